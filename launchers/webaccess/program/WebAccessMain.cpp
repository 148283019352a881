// The internet access launcher's entry: Qt takes its own options out of the
// arguments first; the rest are handed on to the 16-bit sibling when it
// takes over.
#include "launchers/webaccess/WebAccessLauncher.h"
#include "platform/resources/Modules.h"
#include "platform/window/Window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    std::string commandLine;
    for (int index = 1; index < argc; ++index)
        commandLine += (index > 1 ? " " : "") + std::string(argv[index]);
    return RunWebAccessLauncher(GetModuleHandle(nullptr), commandLine, SW_SHOWNORMAL);
}
