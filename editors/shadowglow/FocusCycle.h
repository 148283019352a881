// Keyboard focus moves of the effect editors: Tab, Right and Down go
// forward through a fixed cycle of controls, Shift+Tab, Left and Up back.
#pragma once

#include "platform/window/Messages.h"

#include <optional>
#include <span>

// Forward or backward for a key-down of Tab or an arrow; none for any other
// message.
std::optional<bool> FocusMoveOfKey(const MSG& message);
bool IsArrowKey(const MSG& message);

// The id after (forward) or before id in the cycle, with wrap-around; none
// when id is not in it.
std::optional<int> NextInCycle(std::span<const int> cycle, int id, bool forward);
