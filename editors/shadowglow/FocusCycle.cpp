/*
 * Turns a key into a direction, and a direction with the focused control's id into the id to focus
 * next.
 */
#include "editors/shadowglow/FocusCycle.h"

#include "platform/window/KeyState.h"

#include <algorithm>

std::optional<bool> FocusMoveOfKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return std::nullopt;
    switch (static_cast<int>(message.wParam))
    {
    case VK_TAB:
        // The high bit is set while Shift is down, so Tab alone gives true.
        return (GetKeyState(VK_SHIFT) & 0x8000) == 0;
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    case VK_LEFT:
    case VK_UP:
        return false;
    default:
        return std::nullopt;
    }
}

bool IsArrowKey(const MSG& message)
{
    const int key = static_cast<int>(message.wParam);
    return message.message == WM_KEYDOWN && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN);
}

std::optional<int> NextInCycle(std::span<const int> cycle, int id, bool forward)
{
    const auto found = std::find(cycle.begin(), cycle.end(), id);
    if (found == cycle.end())
        return std::nullopt;
    const auto count = static_cast<std::ptrdiff_t>(cycle.size());
    const std::ptrdiff_t index = found - cycle.begin();
    // Adding count - 1 steps back without a negative remainder: of 5 ids, index 0 goes to (0 + 4)
    // % 5 = 4.
    return cycle[static_cast<std::size_t>((index + (forward ? 1 : count - 1)) % count)];
}
