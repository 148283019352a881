// Painting the visible rows of an owner-drawn list: the cost follows the
// rows on screen, not the items the list holds (1,000 against 144,000).
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/MessageQueue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Fills an owner-drawn list with numbered items and times its repainting. The list asks its owner
// for the row height and then sends WM_DRAWITEM for each row it paints; OwnerProc answers 18
// pixels and draws the number held in itemData. PaintVisibleRows sets all this up before the timed
// loop.
LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM)
    {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18;
        return TRUE;
    }
    if (message == WM_DRAWITEM)
    {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FillRect(draw->hDC, &draw->rcItem,
                 GetSysColorBrush((draw->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const std::string text = "Item " + std::to_string(draw->itemData);
        TextOut(draw->hDC, draw->rcItem.left + 2, draw->rcItem.top + 1, text.c_str(),
                static_cast<int>(text.size()));
        return TRUE;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void PaintVisibleRows(benchmark::State& state)
{
    // The library may call this function several times per argument, but the window class is
    // registered only once.
    static const bool registered = []
    {
        RegisterControlClasses();
        WNDCLASS owner;
        owner.lpfnWndProc = &OwnerProc;
        owner.lpszClassName = "BenchListOwner";
        RegisterClass(&owner);
        return true;
    }();
    (void)registered;
    const HWND parent = CreateWindowEx(0, "BenchListOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 480, HWND(),
                                       HMENU(), HINSTANCE(), nullptr);
    const HWND list = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 0, 0, 300,
                                     460, parent, HMENU(1u), HINSTANCE(), nullptr);
    const auto count = static_cast<int>(state.range(0));
    SendMessage(list, LB_INITSTORAGE, static_cast<WPARAM>(count), 0);
    // Without LBS_HASSTRINGS the list keeps the value passed as the item's data, not as a text
    // pointer.
    for (int i = 0; i < count; ++i)
        SendMessage(list, LB_ADDSTRING, 0, i);
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(count / 2), 0);
    // Three rows below the top one, so a highlighted row is always in view: with 1,000 items the
    // top is 500 and the selection 503.
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(count / 2 + 3), 0);
    for (auto _ : state)
    {
        InvalidateRect(list, nullptr, TRUE);
        // Sends WM_PAINT at once, which keeps the painting inside the timed iteration.
        UpdateWindow(list);
    }
    // About 25.6, since the last row is cut off by the list's lower edge.
    state.counters["rows"] = 460.0 / 18.0;
    DestroyWindow(parent);
}
BENCHMARK(PaintVisibleRows)->Arg(1000)->Arg(144000)->Unit(benchmark::kMicrosecond);
} // namespace
