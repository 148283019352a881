// What the disc launcher knows once its section of the INI file is read.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>

inline constexpr std::size_t kDiscPathSize = 260;
inline constexpr std::size_t kDiscMessageSize = 512;
inline constexpr std::size_t kDiscTitleSize = 256;

struct DiscLauncherState
{
    HINSTANCE instance; // strings and the insert-disc dialog
    // The program to start; as a drive path it takes the letter of the
    // drive where the disc was found.
    std::string exePath;
    // The file whose presence proves the disc.
    std::string checkPath;
    std::string message; // text of the insert-disc dialog
    std::string title;   // its caption
};
