// The disc launcher's entry: Qt takes its own options out of the arguments
// first; the rest name the product's section.
#include "launchers/disc/DiscLauncher.h"
#include "platform/resources/Modules.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    char path[4096];
    const DWORD length = GetModuleFileName(HMODULE(), path, sizeof path);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunDiscLauncher(GetModuleHandle(nullptr),
                           std::string_view(path, length < sizeof path ? length : 0), arguments);
}
