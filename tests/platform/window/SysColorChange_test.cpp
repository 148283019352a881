/*
 * Changing a system colour must tell top-level windows about it, and a refused change must not. A
 * window procedure counts WM_SYSCOLORCHANGE per window id in a global map, which the test clears
 * once its windows exist and then compares after SetSysColors.
 */
#include "platform/gdi/SysColors.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
std::map<std::uint32_t, int> gChanges;

LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOLORCHANGE)
        ++gChanges[window.id];
    return DefWindowProc(window, message, wParam, lParam);
}

TEST(SysColorChange, EveryTopLevelWindowHearsAChangedColourTableOnce)
{
    // A static initialiser registers the class once per process, even when the test is repeated.
    static const bool registered = []
    {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &CountingProc;
        windowClass.lpszClassName = "ColourListener";
        return RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    const HWND first = CreateWindowEx(0, "ColourListener", "", WS_OVERLAPPED, 0, 0, 50, 50, HWND(), HMENU(),
                                      HINSTANCE(), nullptr);
    const HWND second =
        CreateWindowEx(0, "ColourListener", "", WS_POPUP, 0, 0, 50, 50, first, HMENU(), HINSTANCE(), nullptr);
    const HWND child = CreateWindowEx(0, "ColourListener", "", WS_CHILD, 0, 0, 10, 10, first, HMENU(1),
                                      HINSTANCE(), nullptr);
    ASSERT_TRUE(first && second && child);
    gChanges.clear();

    const int index = COLOR_BTNFACE;
    const COLORREF original = GetSysColor(index);
    const COLORREF changed = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &index, &changed));
    // Comparing the whole map also proves that the child heard nothing. The second window has an
    // owner but is a popup, so it counts as top-level.
    EXPECT_EQ(gChanges, (std::map<std::uint32_t, int>{{first.id, 1}, {second.id, 1}}));
    const int bad = 99;
    EXPECT_FALSE(SetSysColors(1, &bad, &changed));
    EXPECT_EQ(gChanges[first.id], 1) << "a refused change tells nobody";
    // The colour table outlives the test, so the original colour is put back.
    ASSERT_TRUE(SetSysColors(1, &index, &original));
    DestroyWindow(first);
}
} // namespace
