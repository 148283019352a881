// Saves what a window shows among the test run's artefacts (the build tree's
// test-artefacts folder), for people to look at; nothing compares them.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>

// Answers how many distinct colours the picture holds, or 0 when the window
// shows nothing or the file could not be written.
std::size_t SaveWindowScreenshot(HWND window, const std::string& name);
