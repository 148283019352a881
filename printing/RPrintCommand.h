// File > Print for a project: the kind's print dialog, then the print run
// with the status window up, its Cancel shared with the run.
#pragma once

#include "platform/WinTypes.h"

class RProject;

// The class library's customary print command.
inline constexpr UINT kFilePrintCommand = 0xE107;
// The tool strip's Print button.
inline constexpr UINT kPrintButtonCommand = 8011;

// False when the user cancelled the dialog or the project cannot print.
bool PrintProject(RProject& project);
