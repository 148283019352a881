/*
 * Checks scroll bars of both kinds, the separate control and the bars a window owns, through the
 * Win32 calls. The first tests set range, page and position and read back the clamped values, the
 * style bits and the arrow states. The later ones send mouse and key input to a bar control and
 * look at the WM_VSCROLL or WM_HSCROLL messages its parent receives. The bar only reports what was
 * asked for; its position changes when the parent sets it.
 */
#include "platform/controls/ScrollBars.h"

#include "tests/platform/controls/ControlTestSupport.h"

using namespace control_test;

namespace
{
using RScrolls = std::vector<std::pair<WORD, WORD>>;

class ScrollBars : public RControlFixture
{
protected:
    // Turns the logged messages of one kind into pairs of scroll code, from the low word of
    // wParam, and position, from the high word. They come from the parent's log because that is
    // where a bar reports.
    RScrolls Scrolls(UINT message) const
    {
        RScrolls scrolls;
        for (const MSG& entry : Log(Parent(), message))
            scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
        return scrolls;
    }

    static SCROLLINFO Read(HWND window, int bar)
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(GetScrollInfo(window, bar, &info));
        return info;
    }

    static DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }
};

TEST_F(ScrollBars, PositionsClampToRangeLessPageOnControlsAndWindowBars)
{
    struct RCase
    {
        const char* name;
        int min;
        int max;
        UINT page;
        int pos;
        UINT pageRead;
        int posRead;
    } const cases[] = {
        {"past the end with a page", 0, 100, 10, 95, 10, 91},
        {"no page", 0, 100, 0, 150, 0, 100},
        {"page of one", 0, 100, 1, 150, 1, 100},
        {"before the start", 10, 20, 5, 0, 5, 10},
        {"negative", 0, 100, 10, -5, 10, 0},
        {"page larger than the range", 0, 9, 20, 5, 10, 0},
        {"inside", -50, 50, 25, 10, 25, 10},
    };
    const HWND control = Make("ScrollBar", SBS_VERT, 100, RECT{0, 0, 16, 200});
    const HWND window = Create(WS_POPUP | WS_VISIBLE);
    // Both bars live through all the cases. Range, page and position are all set each time, so
    // nothing carries over from the case before.
    for (const RCase& c : cases)
        for (const auto& [target, bar] : {std::pair(control, SB_CTL), std::pair(window, SB_VERT)})
        {
            SCOPED_TRACE(std::string(c.name) + (bar == SB_CTL ? " control" : " window"));
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = c.min;
            info.nMax = c.max;
            info.nPage = c.page;
            info.nPos = c.pos;
            // SetScrollInfo answers the position after clamping, unlike SetScrollPos below.
            EXPECT_EQ(SetScrollInfo(target, bar, &info, TRUE), c.posRead);
            const SCROLLINFO read = Read(target, bar);
            EXPECT_EQ(read.nMin, c.min);
            EXPECT_EQ(read.nMax, c.max);
            EXPECT_EQ(read.nPage, c.pageRead);
            EXPECT_EQ(read.nPos, c.posRead);
            // SetScrollPos clamps the same way and answers the old position.
            EXPECT_EQ(SetScrollPos(target, bar, c.max + 1000, TRUE), c.posRead);
            // The highest position again, from the page as it was read back: for -50..50 with a
            // page of 25 it is 50 - 25 + 1 = 26.
            EXPECT_EQ(GetScrollPos(target, bar), std::max(c.min, c.max - std::max<int>(c.pageRead, 1) + 1));
        }
}

TEST_F(ScrollBars, ANewPageOrRangeMovesAPositionBackInside)
{
    const HWND control = Make("ScrollBar", 0, 100, RECT{0, 0, 200, 16});
    ASSERT_TRUE(SetScrollRange(control, SB_CTL, 0, 100, TRUE));
    SetScrollPos(control, SB_CTL, 100, TRUE);
    SCROLLINFO page;
    page.fMask = SIF_PAGE;
    page.nPage = 20;
    SetScrollInfo(control, SB_CTL, &page, TRUE);
    // The position was 100 while there was no page. A page of 20 lowers the limit to 100 - 20 + 1
    // = 81, although the call did not mention the position.
    EXPECT_EQ(GetScrollPos(control, SB_CTL), 81);
    SetScrollRange(control, SB_CTL, 0, 50, TRUE);
    // The page of 20 outlives the new range, so the limit is now 50 - 20 + 1 = 31.
    EXPECT_EQ(GetScrollPos(control, SB_CTL), 31);
    int min = -1;
    int max = -1;
    ASSERT_TRUE(GetScrollRange(control, SB_CTL, &min, &max));
    EXPECT_EQ(std::pair(min, max), std::pair(0, 50));
}

TEST_F(ScrollBars, AWindowsOwnBarShowsWhileThereIsSomethingToScroll)
{
    const HWND window = Create(WS_POPUP | WS_VISIBLE);
    struct RCase
    {
        const char* name;
        UINT mask;
        int max;
        UINT page;
        bool shown;
    } const cases[] = {
        {"content taller than the page", SIF_RANGE | SIF_PAGE, 300, 100, true},
        {"content fits", SIF_RANGE | SIF_PAGE, 99, 100, false},
        {"empty range", SIF_RANGE | SIF_PAGE, 0, 0, false},
        {"fits, kept disabled", SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 50, 100, true},
        {"bigger again", SIF_RANGE | SIF_PAGE, 300, 100, true},
    };
    // The cases share one window and run in order, so the bar has to come and go. A maximum of 99
    // makes 100 units, which a page of 100 shows whole, so the bar hides; SIF_DISABLENOSCROLL
    // keeps it in view even when everything fits.
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SCROLLINFO info;
        info.fMask = c.mask;
        info.nMax = c.max;
        info.nPage = c.page;
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
        EXPECT_EQ((Style(window) & WS_HSCROLL) != 0, c.shown);
        // Work on the horizontal bar must leave the vertical one hidden.
        EXPECT_EQ(Style(window) & WS_VSCROLL, 0u);
    }
    // Only a new range or page shows or hides it.
    SetScrollPos(window, SB_HORZ, 0, TRUE);
    ShowScrollBar(window, SB_BOTH, FALSE);
    EXPECT_EQ(Style(window) & (WS_HSCROLL | WS_VSCROLL), 0u);
    // The hidden bar still stores its position: the 10 set here is read back at the end of the
    // test.
    SetScrollPos(window, SB_HORZ, 10, TRUE);
    EXPECT_EQ(Style(window) & (WS_HSCROLL | WS_VSCROLL), 0u);
    ShowScrollBar(window, SB_VERT, TRUE);
    EXPECT_EQ(Style(window) & (WS_HSCROLL | WS_VSCROLL), WS_VSCROLL);
    // The bars of two windows are apart.
    const HWND other = Create(WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(GetScrollPos(other, SB_HORZ), 0);
    EXPECT_EQ(GetScrollPos(window, SB_HORZ), 10);
}

// The answer is TRUE only when the call changes the arrows, so the steps depend on their order:
// enabling fresh arrows and disabling them a second time both answer FALSE.
TEST_F(ScrollBars, EnableScrollBarAnswersWhetherTheArrowsChanged)
{
    const HWND window = Create(WS_POPUP | WS_VISIBLE);
    const HWND control = Make("ScrollBar", 0);
    for (const auto& [target, bar] :
         {std::pair(window, static_cast<UINT>(SB_BOTH)), std::pair(control, static_cast<UINT>(SB_CTL))})
    {
        EXPECT_FALSE(EnableScrollBar(target, bar, ESB_ENABLE_BOTH));
        EXPECT_TRUE(EnableScrollBar(target, bar, ESB_DISABLE_BOTH));
        EXPECT_FALSE(EnableScrollBar(target, bar, ESB_DISABLE_BOTH));
        EXPECT_TRUE(EnableScrollBar(target, bar, ESB_ENABLE_BOTH));
    }
    // 7 is outside the ESB_ values, which run from 0 to 3, so the call is refused.
    EXPECT_FALSE(EnableScrollBar(window, SB_HORZ, 7));
}

// A vertical bar 16 x 216: arrows of 16, a track of 184; range 0..100 with a
// page of 20 gives a thumb of 36 pixels travelling 148 over positions 0..81.
// At position 40 the thumb spans 89..125.
TEST_F(ScrollBars, EachInputSendsItsCodeAndTheParentMovesTheBar)
{
    const HWND bar = Make("ScrollBar", SBS_VERT, 100, RECT{0, 0, 16, 216});
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 100;
    info.nPage = 20;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // The heights used below pick the part that is hit: 5 is in the upper arrow, 210 in the lower
    // one, 50 in the track above the thumb at 89 and 150 in the track below its end at 125.
    const auto click = [&](int y)
    {
        SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, Point(8, y));
        SendMessage(bar, WM_LBUTTONUP, 0, Point(8, y));
    };
    const auto key = [&](int vk)
    {
        SendMessage(bar, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        SendMessage(bar, WM_KEYUP, static_cast<WPARAM>(vk), 1);
    };
    int trackDuringDrag = -1;
    struct RCase
    {
        const char* name;
        std::function<void()> act;
        RScrolls heard;
    } const cases[] = {
        {"up arrow", [&] { click(5); }, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
        {"down arrow", [&] { click(210); }, {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"track above the thumb", [&] { click(50); }, {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
        {"track below the thumb", [&] { click(150); }, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"up key", [&] { key(VK_UP); }, {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
        {"page down key", [&] { key(VK_NEXT); }, {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"home", [&] { key(VK_HOME); }, {{SB_TOP, 0}, {SB_ENDSCROLL, 0}}},
        {"end", [&] { key(VK_END); }, {{SB_BOTTOM, 0}, {SB_ENDSCROLL, 0}}},
        {"thumb drag",
         [&]
         {
             // The press lands 11 pixels into the thumb, and the drag keeps that distance. At 111
             // the thumb top is at 100, 84 pixels down the track, and 84 * 81 / 148 rounds to 46.
             // At 112 it is 85 pixels, which rounds to 47. At 400 the position stops at 81.
             SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, Point(8, 100));
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(8, 111));
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(8, 112));
             // Asked in the middle of the drag, since the track position runs ahead of nPos, which
             // stays at 40.
             SCROLLINFO track;
             track.fMask = SIF_TRACKPOS;
             GetScrollInfo(bar, SB_CTL, &track);
             trackDuringDrag = track.nTrackPos;
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(8, 400));
             SendMessage(bar, WM_LBUTTONUP, 0, Point(8, 400));
         },
         {{SB_THUMBTRACK, 46},
          {SB_THUMBTRACK, 47},
          {SB_THUMBTRACK, 81},
          {SB_THUMBPOSITION, 81},
          {SB_ENDSCROLL, 0}}},
        {"disabled up arrow",
         [&]
         {
             // With the upper arrow disabled, clicking it and pressing Home both send just
             // SB_ENDSCROLL, while the lower arrow still scrolls. The arrows are enabled again so
             // that the bar is left as it was.
             EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP);
             click(5);
             key(VK_HOME);
             click(210);
             EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH);
         },
         {{SB_ENDSCROLL, 0}, {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts from 40, the position the pixel sums above rely on. The log is cleared
        // after this call so that it holds only what the input causes.
        SetScrollPos(bar, SB_CTL, 40, TRUE);
        ClearLog();
        c.act();
        EXPECT_EQ(Scrolls(WM_VSCROLL), c.heard);
        EXPECT_TRUE(Scrolls(WM_HSCROLL).empty());
        // The bar waits for its parent to move it.
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
        // lParam names the bar that sent the message, which is how a parent with several bars
        // tells them apart.
        for (const MSG& entry : Log(Parent(), WM_VSCROLL))
            EXPECT_EQ(static_cast<std::uint32_t>(entry.lParam), bar.id);
    }
    EXPECT_EQ(trackDuringDrag, 47);
}

TEST_F(ScrollBars, AParentThatFollowsTheCodesMovesTheThumbWithinItsRange)
{
    const HWND bar = Make("ScrollBar", 0, 100, RECT{0, 0, 216, 16});
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 100;
    info.nPage = 20;
    info.nPos = 40;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // Plays the part of an ordinary parent. It reads the position from the bar, as line and page
    // codes come with 0 in the high word, and it does no clamping of its own.
    On(Parent(), WM_HSCROLL,
       [](HWND, WPARAM wParam, LPARAM lParam)
       {
           const HWND from(static_cast<std::uint32_t>(lParam));
           const int pos = GetScrollPos(from, SB_CTL);
           switch (LOWORD(wParam))
           {
           case SB_LINELEFT:
               SetScrollPos(from, SB_CTL, pos - 1, TRUE);
               break;
           case SB_PAGERIGHT:
               SetScrollPos(from, SB_CTL, pos + 20, TRUE);
               break;
           case SB_LEFT:
               SetScrollPos(from, SB_CTL, 0, TRUE);
               break;
           case SB_THUMBPOSITION:
               SetScrollPos(from, SB_CTL, HIWORD(wParam), TRUE);
               break;
           default:
               break;
           }
           return LRESULT(0);
       });
    // Each key starts where the last one ended. The third page down asks for 79 + 20 = 99 and is
    // held at 81; the final left key asks for -1 and is held at 0.
    struct RCase
    {
        int vk;
        int pos;
    } const cases[] = {{VK_LEFT, 39}, {VK_NEXT, 59}, {VK_NEXT, 79},
                       {VK_NEXT, 81}, {VK_HOME, 0},  {VK_LEFT, 0}};
    for (const RCase& c : cases)
    {
        SendMessage(bar, WM_KEYDOWN, static_cast<WPARAM>(c.vk), 1);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.pos) << c.vk;
    }
}
} // namespace
