/*
 * Holds one atomic byte per virtual key, which SetKeyDown writes and both queries read; codes
 * outside 0 to 255 read as 0 and are ignored on writing.
 */
#include "platform/window/KeyState.h"

#include <array>
#include <atomic>

namespace
{
constexpr int kKeyCount = 256;
constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggled = 0x01;

std::array<std::atomic<std::uint8_t>, kKeyCount> gKeys{};

bool InRange(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < kKeyCount;
}
} // namespace

SHORT GetKeyState(int virtualKey)
{
    if (!InRange(virtualKey))
        return 0;
    const std::uint8_t state = gKeys[virtualKey].load();
    // 0x8000 makes the SHORT negative, so callers can test for below zero.
    return static_cast<SHORT>(((state & kDown) ? 0x8000 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return GetKeyState(virtualKey);
}

void SetKeyDown(int virtualKey, bool down)
{
    if (!InRange(virtualKey))
        return;
    std::uint8_t state = gKeys[virtualKey].load();
    const bool wasDown = (state & kDown) != 0;
    // Auto-repeat must not flip the toggle: press 0x81, repeat 0x81, release 0x01, press 0x80.
    if (down && !wasDown)
        state ^= kToggled;
    state = static_cast<std::uint8_t>(down ? (state | kDown) : (state & ~kDown));
    gKeys[virtualKey].store(state);
}

void ResetKeyStates()
{
    for (auto& key : gKeys)
        key.store(0);
}
