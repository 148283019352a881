// The designer program's entry: the one application object, made before
// main runs, is started by the class library's entry once Qt is up (Qt
// takes its own options, such as -platform, out of the arguments first).
#include "app/RCorvaneApplication.h"
#include "app/ShellPrinting.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>

namespace
{
RCorvaneApplication theApplication;

// A print run from a shell shows nothing, so it needs no display unless a
// platform is asked for.
void ChooseOffscreenForShellPrint(int argc, char** argv)
{
    if (!AsksForShellPrint(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc)))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
} // namespace

int main(int argc, char** argv)
{
    ChooseOffscreenForShellPrint(argc, argv);
    QApplication qt(argc, argv);
    return AfxWinMain(argc, argv);
}
