/*
 * Exercises the trackbar, up-down and progress controls by sending them input and set messages,
 * then checking positions and what the parent hears. Scroll messages are read from the parent's
 * log through Scrolls, while up-down notices arrive in m_notices once RecordNotices has been
 * called. Both stores accumulate, so loops clear them before each case. Several case tables are
 * sequences run on one control, where each expected value builds on the state the previous row
 * left behind.
 */
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

using namespace control_test;

namespace
{
class Ranges : public RControlFixture
{
protected:
    // The scroll codes (and positions) the parent heard, in order.
    std::vector<std::pair<WORD, WORD>> Scrolls(UINT message) const
    {
        // The low word of wParam is the scroll code and the high word the position, which stays 0
        // for codes that carry none.
        std::vector<std::pair<WORD, WORD>> scrolls;
        for (const MSG& entry : Log(Parent(), message))
            scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
        return scrolls;
    }
};

using RScrolls = std::vector<std::pair<WORD, WORD>>;

TEST_F(Ranges, TrackbarEndsEachDragAndKeyStepOnce)
{
    // Channel 8..208 for 0..100: two pixels a step.
    const HWND bar = Make("msctls_trackbar32", 0, 100, RECT{0, 0, 216, 30});
    // Position 50 puts the thumb at pixel 8 + 50 * 2 = 108, exactly where the drag below takes
    // hold of it.
    SendMessage(bar, TBM_SETPOS, TRUE, 50);
    struct RCase
    {
        // The cases share one trackbar, so pos runs on from row to row: 50, 60, 61, 21, 41, 100.
        // Reordering or removing a row changes the expected values after it.
        const char* name;
        std::function<void()> act;
        RScrolls heard;
        LRESULT pos;
    } const cases[] = {
        {"drag",
         [&]
         {
             SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, Point(108, 10));
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(120, 10));
             // Only y differs from the move before, so the position stays (120 - 8) / 2 = 56 and
             // no second TB_THUMBTRACK is expected.
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(120, 12));
             SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, Point(128, 10));
             SendMessage(bar, WM_LBUTTONUP, 0, Point(128, 10));
         },
         {{TB_THUMBTRACK, 56}, {TB_THUMBTRACK, 60}, {TB_THUMBPOSITION, 60}, {TB_ENDTRACK, 0}},
         60},
        {"key step",
         [&]
         {
             SendMessage(bar, WM_KEYDOWN, VK_RIGHT, 1);
             SendMessage(bar, WM_KEYUP, VK_RIGHT, 1);
         },
         {{TB_LINEDOWN, 0}, {TB_ENDTRACK, 0}},
         61},
        {"repeated key",
         [&]
         {
             SendMessage(bar, WM_KEYDOWN, VK_PRIOR, 1);
             // Bit 30 of lParam marks a key that was already down, as in auto-repeat. Each repeat
             // moves a page and sends its own code, but the single key-up gives one TB_ENDTRACK:
             // 61 - 20 - 20 = 21.
             SendMessage(bar, WM_KEYDOWN, VK_PRIOR, 1 | (1 << 30));
             SendMessage(bar, WM_KEYUP, VK_PRIOR, 1);
         },
         {{TB_PAGEUP, 0}, {TB_PAGEUP, 0}, {TB_ENDTRACK, 0}},
         21},
        {"channel click",
         [&]
         {
             // Position 21 puts the thumb at pixel 50, so a click at 200 lies beyond it and moves
             // one page of 20 up the range, to 41, rather than jumping to the pointer.
             SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 10));
             SendMessage(bar, WM_LBUTTONUP, 0, Point(200, 10));
         },
         {{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}},
         41},
        {"home and end",
         [&]
         {
             SendMessage(bar, WM_KEYDOWN, VK_END, 1);
             SendMessage(bar, WM_KEYUP, VK_END, 1);
         },
         {{TB_BOTTOM, 0}, {TB_ENDTRACK, 0}},
         100},
    };
    for (const RCase& c : cases)
    {
        // Drops the previous case's messages, so heard holds only what this action sends.
        ClearLog();
        c.act();
        EXPECT_EQ(Scrolls(WM_HSCROLL), c.heard) << c.name;
        EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), c.pos) << c.name;
    }
    // The log was cleared before the last case, so this looks at that case's messages. Their
    // lParam identifies the trackbar by its window id.
    for (const MSG& entry : Log(Parent(), WM_HSCROLL))
        EXPECT_EQ(static_cast<std::uint32_t>(entry.lParam), bar.id);
}

TEST_F(Ranges, TrackbarRangeTicksAndPage)
{
    const HWND bar = Make("msctls_trackbar32", TBS_AUTOTICKS | TBS_VERT);
    SendMessage(bar, TBM_SETRANGE, TRUE, MAKELPARAM(10, 60));
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), 60);
    // A position past the end is clamped to the maximum, 60, not refused.
    SendMessage(bar, TBM_SETPOS, TRUE, 99);
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 60);
    SendMessage(bar, TBM_SETTICFREQ, 10, 0);
    // The two range ends count as ticks, and a frequency of 10 adds 20, 30, 40 and 50 between
    // them.
    EXPECT_EQ(SendMessage(bar, TBM_GETNUMTICS, 0, 0), 2 + 4);
    EXPECT_FALSE(SendMessage(bar, TBM_SETTIC, 0, 70));
    EXPECT_TRUE(SendMessage(bar, TBM_SETTIC, 0, 25));
    // Tick indexes leave out the ends and follow position, not order of insertion: index 0 is 20,
    // and the new tick at 25 comes before 30.
    EXPECT_EQ(SendMessage(bar, TBM_GETTIC, 1, 0), 25);
    // The old page size returned is a fifth of the range: (60 - 10) / 5 = 10.
    EXPECT_EQ(SendMessage(bar, TBM_SETPAGESIZE, 0, 7), 10);
    // The position is already at the maximum, yet the parent still hears the page and end codes.
    SendMessage(bar, WM_KEYDOWN, VK_NEXT, 1);
    SendMessage(bar, WM_KEYUP, VK_NEXT, 1);
    EXPECT_EQ(Scrolls(WM_VSCROLL), (RScrolls{{TB_PAGEDOWN, 0}, {TB_ENDTRACK, 0}}));
    SendMessage(bar, WM_KEYDOWN, VK_PRIOR, 1);
    // Page up uses the new page size: 60 - 7 = 53.
    EXPECT_EQ(SendMessage(bar, TBM_GETPOS, 0, 0), 53);
}

TEST_F(Ranges, UpDownDeltaSignFollowsArrowAndRangeDirection)
{
    struct RCase
    {
        int lower;
        int upper;
        DWORD style;
        POINT click;
        // The up or right arrow moves towards upper, so with lower 10 and upper 0 it counts down
        // and the delta is -1.
        int delta;
        int pos;
    } const cases[] = {
        {0, 10, 0, {5, 2}, +1, 6},  {0, 10, 0, {5, 18}, -1, 4},         {10, 0, 0, {5, 2}, -1, 4},
        {10, 0, 0, {5, 18}, +1, 6}, {0, 10, UDS_HORZ, {15, 10}, +1, 6}, {0, 10, UDS_HORZ, {2, 10}, -1, 4},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.lower << ".." << c.upper << " at " << c.click.x << "," << c.click.y);
        const HWND spin = Make("msctls_updown32", c.style, 100, RECT{0, 0, 20, 20});
        SendMessage(spin, UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
        SendMessage(spin, UDM_SETPOS32, 0, 5);
        // Notices from the previous case must go first, because the checks below read index 0.
        m_notices.clear();
        RecordNotices(sizeof(NMUPDOWN));
        ClearLog();
        SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, Point(c.click.x, c.click.y));
        SendMessage(spin, WM_LBUTTONUP, 0, Point(c.click.x, c.click.y));
        ASSERT_EQ(NoticeCodes(), std::vector<UINT>{UDN_DELTAPOS});
        EXPECT_EQ(m_notices[0].As<NMUPDOWN>().iDelta, c.delta);
        // UDN_DELTAPOS comes before the change, so iPos still holds the old 5 while the scroll
        // messages carry the new position.
        EXPECT_EQ(m_notices[0].As<NMUPDOWN>().iPos, 5);
        EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), c.pos);
        EXPECT_EQ(Scrolls((c.style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL),
                  (RScrolls{{SB_THUMBPOSITION, static_cast<WORD>(c.pos)},
                            {SB_ENDSCROLL, static_cast<WORD>(c.pos)}}));
        DestroyWindow(spin);
    }
}

TEST_F(Ranges, UpDownRefusalWrapAndBuddy)
{
    const HWND buddy = Make("Edit", 0, 101);
    const HWND spin = Make("msctls_updown32", UDS_SETBUDDYINT | UDS_WRAP, 100, RECT{0, 0, 20, 20});
    SendMessage(spin, UDM_SETBUDDY, static_cast<WPARAM>(buddy.id), 0);
    SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(3, 1)); // upper 3, lower 1
    EXPECT_EQ(SendMessage(spin, UDM_GETRANGE, 0, 0), static_cast<LRESULT>(MAKELONG(3, 1)));
    SendMessage(spin, UDM_SETPOS, 0, MAKELPARAM(3, 0));
    EXPECT_EQ(TextOf(buddy), "3");
    // UDS_WRAP takes a step past the upper limit 3 round to the lower limit 1.
    SendMessage(spin, WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1);
    // A nonzero answer to UDN_DELTAPOS refuses the step, so from here on both the position and the
    // buddy's text must stay at 1.
    RecordNotices(sizeof(NMUPDOWN), TRUE);
    SendMessage(spin, WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1);
    EXPECT_EQ(TextOf(buddy), "1");
}

// Each half shows an arrow pointing its way: near the tip the arrow's
// colour, beside the tip the face.
TEST_F(Ranges, UpDownHalvesShowTheirArrows)
{
    const struct
    {
        DWORD style;
        POINT tipSide[2];   // inside each arrow, next to its tip
        POINT besideTip[2]; // the face, near the tip (the arrow's base if it pointed the other way)
    } cases[] = {
        {0, {POINT{20, 6}, POINT{20, 34}}, {POINT{17, 6}, POINT{17, 34}}},
        {UDS_HORZ, {POINT{6, 20}, POINT{34, 20}}, {POINT{6, 17}, POINT{34, 17}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        const HWND spin = Make("msctls_updown32", c.style, 100, RECT{0, 0, 40, 40});
        // Paints now, so that the pixels read below are the control's own drawing.
        UpdateWindow(spin);
        const HDC dc = GetDC(spin);
        for (int half = 0; half < 2; ++half)
        {
            EXPECT_EQ(GetPixel(dc, c.tipSide[half].x, c.tipSide[half].y), GetSysColor(COLOR_BTNTEXT)) << half;
            EXPECT_EQ(GetPixel(dc, c.besideTip[half].x, c.besideTip[half].y), GetSysColor(COLOR_BTNFACE))
                << half;
        }
        ReleaseDC(spin, dc);
        DestroyWindow(spin);
    }
}

TEST_F(Ranges, ProgressRangesAreThirtyTwoBit)
{
    const HWND bar = Make("msctls_progress32", 0);
    // The old range comes back packed into two 16-bit words, low then high; the default is 0 to
    // 100.
    EXPECT_EQ(SendMessage(bar, PBM_SETRANGE32, 0, 144000), static_cast<LRESULT>(MAKELONG(0, 100)));
    PBRANGE range;
    // FALSE asks for the high limit as the return value, while the struct receives both limits.
    EXPECT_EQ(SendMessage(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 144000);
    EXPECT_EQ(range.iLow, 0);
    struct RCase
    {
        UINT message;
        WPARAM wParam;
        // Rows run in order on one bar. 200000 is clamped to 144000, PBM_SETSTEP answers with the
        // old step of 10, and a step of 1000 from the maximum wraps round to 1000. The last row
        // passes a negative number, which is clamped to 0.
        LRESULT previous;
        LRESULT now;
    } const cases[] = {
        {PBM_SETPOS, 70000, 0, 70000},        {PBM_DELTAPOS, 70000, 70000, 140000},
        {PBM_SETPOS, 200000, 140000, 144000}, {PBM_SETSTEP, 1000, 10, 144000},
        {PBM_STEPIT, 0, 144000, 1000},        {PBM_SETPOS, static_cast<WPARAM>(-5), 1000, 0},
    };
    for (const RCase& c : cases)
    {
        EXPECT_EQ(SendMessage(bar, c.message, c.wParam, 0), c.previous) << c.message;
        EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), c.now) << c.message;
    }
}
} // namespace
