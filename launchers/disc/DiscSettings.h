// The disc launcher's INI file: the program's own path with ".ini" added,
// one section per product, named by the command line.
#pragma once

#include "launchers/disc/DiscLauncherState.h"

#include <string>
#include <string_view>
#include <vector>

std::string DiscLauncherIniPath(std::string_view programPath);
// The arguments joined by single blanks, as written.
std::string SectionOfArguments(const std::vector<std::string>& arguments);

// Reads Name, FileCheck and Exe (required), Message and Title into state;
// answers the first required key that has no value, empty when none lacks.
std::string ReadDiscSettings(DiscLauncherState& state, const std::string& iniPath,
                             const std::string& section);
