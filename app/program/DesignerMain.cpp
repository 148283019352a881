// The designer program's entry: the one application object, made before
// main runs, is started by the class library's entry once Qt is up (Qt
// takes its own options, such as -platform, out of the arguments first).
#include "app/RCorvaneApplication.h"

#include <QApplication>

namespace
{
RCorvaneApplication theApplication;
}

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    return AfxWinMain(argc, argv);
}
