// Carrying the shared store into the launcher's settings file at start and
// back at exit, so the launcher and the main program share the browser and
// the connection settings.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

// "RUNDLL32.EXE <system folder>\RNAUI.DLL,RnaDial <connection name>".
std::string MakeDialUpCommand(std::string_view connectionName);

// Both do nothing for an empty path.
void ImportSharedConfiguration(HINSTANCE instance, const char* iniPath);
// A value too long for its field in the store leaves the field as it was.
void ExportSharedConfiguration(HINSTANCE instance, const char* iniPath);
