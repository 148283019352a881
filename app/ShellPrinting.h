// Printing from a shell: "designer --print FILE..." on the default printer,
// "designer --print-to NAME FILE..." on the printer NAME. Nothing is shown:
// alerts and reports go to the standard error stream, questions take their
// default answer, and the run ends with an exit status.
#pragma once

#include <string>
#include <vector>

class RCommandLineInfo;

inline constexpr int kShellPrintDone = 0;
inline constexpr int kShellPrintFailed = 1;
inline constexpr int kShellPrintUsage = 2;
inline constexpr int kShellPrintSignalled = 130;

// Whether the arguments after the program's name ask for a print run.
bool AsksForShellPrint(const std::vector<std::string>& arguments);

// Prints every file the command line names, each as its kind's print dialog
// prints when OK is pressed at once; answers the exit status: 0 when all
// printed, 1 when a file, the printer or a print failed or an error was
// reported, 2 for an incomplete command line, 130 after SIGINT or SIGTERM.
int PrintFromShell(const RCommandLineInfo& info);
