/*
 * Runs windows with scroll bars from both sides: through window calls such as ShowScrollBar and
 * SetScrollInfo, and through Qt mouse and wheel events sent to the QScrollBar widgets found under
 * the window's widget. Results are read back from three places that have to agree: the messages
 * the recorder logged, the scroll values the window stores and the state of the Qt bar. The log is
 * shared by all windows, so a test clears it just before the action it measures. The parameterized
 * suite at the end skips the widgets and sends WM_MOUSEWHEEL straight to a window or its child.
 */
#include "platform/window/WindowBars.h"

#include "platform/window/WindowSurface.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace window_test;

namespace
{
// Expected sizes are written in terms of this constant, so a change of the thickness moves the
// expectations along with it.
constexpr int kBar = kWindowScrollBarThickness;
using RScrolls = std::vector<std::pair<WORD, WORD>>;

// Setup and cleanup come from the constructor and destructor of RWindowFixture; there is no SetUp
// or TearDown to call.
class WindowBars : public testing::Test, public RWindowFixture
{
protected:
    // The window is 200 by 150 and visible, and the sizes expected below are worked out from those
    // numbers. The log is emptied after creation, so messages caused by creating the window never
    // count in a test.
    HWND MakeWindow(DWORD style = 0)
    {
        const HWND window = Create(WS_POPUP | WS_VISIBLE | style, HWND(), 0, RECT{0, 0, 200, 150});
        ClearLog();
        return window;
    }

    static RECT Client(HWND window)
    {
        RECT client;
        EXPECT_TRUE(GetClientRect(window, &client));
        return client;
    }

    // Finds the bar by searching all descendants of the window's widget, so a bar inside a child
    // window would match too. Qt calls a widget visible only when its ancestors are shown as well,
    // so a hidden window gives nullptr even if it has bars.
    static QScrollBar* Drawn(HWND window, Qt::Orientation orientation)
    {
        for (QScrollBar* bar : WidgetOf(window)->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation && bar->isVisible())
                return bar;
        return nullptr;
    }

    // Where the style puts a part of the bar, for a click on it.
    static QPoint Centre(QScrollBar* bar, QStyle::SubControl part)
    {
        // QScrollBar keeps its own initStyleOption protected, so the option is filled from public
        // getters. The style derives the thumb's length from range and page step and its place
        // from the slider position; with one of them left out, the centre returned could lie on a
        // different part.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        if (bar->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }

    // Sends the event to the bar directly, without the platform's input, and returns only after
    // the bar has handled it.
    static void Mouse(QScrollBar* bar, QEvent::Type type, QPoint at)
    {
        // Follows Qt's convention: a move names no button as its cause but still lists the left
        // one as held, while a release names the left button and no longer lists it as held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    }

    static void Click(QScrollBar* bar, QPoint at)
    {
        Mouse(bar, QEvent::MouseButtonPress, at);
        Mouse(bar, QEvent::MouseButtonRelease, at);
    }

    // Turns each logged scroll message into a pair of code and position, in the order received.
    // Both are 16-bit halves of wParam, the position being the high one.
    static RScrolls Scrolls(HWND window, UINT message)
    {
        RScrolls scrolls;
        for (const MSG& entry : Log(window, message))
        {
            EXPECT_EQ(entry.lParam, 0); // a window's own bar has no handle
            scrolls.emplace_back(LOWORD(entry.wParam), HIWORD(entry.wParam));
        }
        return scrolls;
    }

    // The maximum is inclusive, so the last position a window can scroll to is max - page + 1.
    // With 399 and 100, the values used most here, that is 300.
    static void SetValues(HWND window, int bar, int max, UINT page, int pos)
    {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = max;
        info.nPage = page;
        info.nPos = pos;
        SetScrollInfo(window, bar, &info, TRUE);
    }
};

TEST_F(WindowBars, ShownBarsTakeTheirThicknessFromTheClientArea)
{
    const HWND window = MakeWindow();
    // Answers -1, -1 when no WM_SIZE was logged, which matches no expected size, so a missing
    // message fails the case. Only the last message counts, so a step may send more than one.
    const auto lastSize = [&]
    {
        const std::vector<MSG> sizes = Log(window, WM_SIZE);
        return sizes.empty() ? std::pair(-1, -1)
                             : std::pair(int(LOWORD(sizes.back().lParam)), int(HIWORD(sizes.back().lParam)));
    };
    // The cases are steps on one window, and each starts from the state the previous one left, so
    // their order matters. "content fits across" has 100 units (0 to 99) on a page of 100, which
    // hides the horizontal bar again; with 0 to 399 it comes back.
    struct RCase
    {
        const char* name;
        std::function<void()> act;
        int width;
        int height;
    } const cases[] = {
        {"vertical shown", [&] { ShowScrollBar(window, SB_VERT, TRUE); }, 200 - kBar, 150},
        {"both shown", [&] { ShowScrollBar(window, SB_HORZ, TRUE); }, 200 - kBar, 150 - kBar},
        {"content fits across", [&] { SetValues(window, SB_HORZ, 99, 100, 0); }, 200 - kBar, 150},
        {"content wider than the page", [&] { SetValues(window, SB_HORZ, 399, 100, 0); }, 200 - kBar,
         150 - kBar},
        {"resized with both",
         [&] { SetWindowPos(window, HWND(), 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER); }, 300 - kBar,
         250 - kBar},
        {"both hidden", [&] { ShowScrollBar(window, SB_BOTH, FALSE); }, 300, 250},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearLog();
        c.act();
        const RECT client = Client(window);
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(std::pair(int(client.right), int(client.bottom)), std::pair(c.width, c.height));
        EXPECT_EQ(lastSize(), std::pair(c.width, c.height));
        // The image the window paints into has to follow the client area, not the outer frame.
        const QImage* backing = GetWindowBackingImage(window);
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(backing->size(), QSize(c.width, c.height));
        RECT frame;
        GetWindowRect(window, &frame);
        // The outer width must not change when a bar appears. With the vertical bar shown the
        // client is 200 - kBar wide and adding kBar gives 200 again; with both hidden nothing is
        // added and 300 is expected.
        EXPECT_EQ(frame.right - frame.left, c.width + (client.right < frame.right - frame.left ? kBar : 0));
    }
    // A change that leaves the bars as they are says nothing.
    ClearLog();
    ShowScrollBar(window, SB_BOTH, FALSE);
    EXPECT_TRUE(Log(window, WM_SIZE).empty());
}

TEST_F(WindowBars, AStyleFromCreationIsDrawnAlongTheRightAndBottomEdges)
{
    const HWND window =
        Create(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, HWND(), 0, RECT{0, 0, 200, 150});
    const RECT client = Client(window);
    EXPECT_EQ(std::pair(int(client.right), int(client.bottom)), std::pair(200 - kBar, 150 - kBar));
    QScrollBar* vertical = Drawn(window, Qt::Vertical);
    QScrollBar* horizontal = Drawn(window, Qt::Horizontal);
    ASSERT_TRUE(vertical && horizontal);
    // Each bar stops where the other begins, which leaves a square of kBar by kBar in the bottom
    // right corner that belongs to neither.
    EXPECT_EQ(vertical->geometry(), QRect(200 - kBar, 0, kBar, 150 - kBar));
    EXPECT_EQ(horizontal->geometry(), QRect(0, 150 - kBar, 200 - kBar, kBar));
    // Children sit in the client area; the bars stay over them.
    const HWND child = Create(WS_CHILD | WS_VISIBLE, window, 1, RECT{0, 0, 200, 150});
    // The child is as large as the whole window, so it would cover both bars if it were stacked
    // above them. Leaving out SWP_NOZORDER makes this call restack the child before the widgets
    // are probed.
    SetWindowPos(child, HWND(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const QWidget* host = WidgetOf(window);
    // Half of kBar from the edge is the middle of the bar's thickness. The last probe, at 10, 10,
    // is clear of both bars and must reach the child.
    EXPECT_EQ(host->childAt(200 - kBar / 2, 10), vertical);
    EXPECT_EQ(host->childAt(10, 150 - kBar / 2), horizontal);
    EXPECT_EQ(host->childAt(10, 10), WidgetOf(child));
    // Clicks in the client area keep their client coordinates: the client
    // starts at the corner of what the window shows inside its frame.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const QPoint shown = host->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(std::pair(int(origin.x), int(origin.y)), std::pair(shown.x(), shown.y()));
}

TEST_F(WindowBars, ClassesThatScrollThemselvesKeepTheirWholeClientArea)
{
    WNDCLASS selfScrolling;
    selfScrolling.lpfnWndProc = &RecorderProc;
    selfScrolling.lpszClassName = "TestScrollsItself";
    RegisterClass(&selfScrolling);
    // The mark goes by class name and is set before the first window of the class exists. From
    // then on neither WS_VSCROLL at creation nor ShowScrollBar later may produce a bar.
    SetClassScrollsItself("TestScrollsItself");
    const HWND window =
        Create(WS_POPUP | WS_VISIBLE | WS_VSCROLL, HWND(), 0, RECT{0, 0, 200, 150}, "TestScrollsItself");
    ShowScrollBar(window, SB_HORZ, TRUE);
    const RECT client = Client(window);
    EXPECT_EQ(std::pair(int(client.right), int(client.bottom)), std::pair(200, 150));
    // Searches for bars directly instead of through Drawn, because Drawn skips hidden ones and
    // here not even a hidden bar may exist.
    EXPECT_TRUE(WidgetOf(window)->findChildren<QScrollBar*>().isEmpty());
}

TEST_F(WindowBars, TheDrawnBarShowsTheValuesTheWindowSets)
{
    const HWND window = MakeWindow();
    SetValues(window, SB_VERT, 399, 100, 120);
    // The pointer is kept for the whole test: later calls have to update this same widget, not
    // replace it.
    QScrollBar* bar = Drawn(window, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    // Qt's range ends where the last page starts.
    EXPECT_EQ(std::pair(bar->minimum(), bar->maximum()), std::pair(0, 300));
    EXPECT_EQ(bar->pageStep(), 100);
    EXPECT_EQ(bar->value(), 120);
    EXPECT_TRUE(bar->isEnabled());
    SetScrollPos(window, SB_VERT, 250, TRUE);
    EXPECT_EQ(bar->value(), 250);
    // The page is still 100, so the last position becomes 199 - 100 + 1 = 100 and the current 250
    // is pulled down to it.
    SetScrollRange(window, SB_VERT, 0, 199, TRUE);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(bar->isEnabled());
    EnableScrollBar(window, SB_VERT, ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar->isEnabled());
    // Kept though there is nothing to scroll: shown, disabled.
    SCROLLINFO fits;
    // 51 units fit on a page of 100, which would normally hide the bar; SIF_DISABLENOSCROLL asks
    // for a disabled bar instead.
    fits.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    fits.nMax = 50;
    fits.nPage = 100;
    SetScrollInfo(window, SB_VERT, &fits, TRUE);
    EXPECT_EQ(Drawn(window, Qt::Vertical), bar);
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(WindowBars, EachPartOfTheBarSendsItsCodeAndTheBarWaitsForTheWindow)
{
    const HWND window = MakeWindow();
    struct RCase
    {
        const char* name;
        int bar;
        QStyle::SubControl part;
        // Flag for EnableScrollBar that says which arrows are off while the case runs.
        UINT disabled;
        // Everything the window hears for one press and release. It has to end with SB_ENDSCROLL
        // and can't be empty, because the loop drops the last entry to get what the press alone
        // sends. For the disabled arrow that leaves nothing for the press, while the release still
        // ends the scroll.
        RScrolls heard;
    } const cases[] = {
        {"down arrow",
         SB_VERT,
         QStyle::SC_ScrollBarAddLine,
         ESB_ENABLE_BOTH,
         {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"up arrow",
         SB_VERT,
         QStyle::SC_ScrollBarSubLine,
         ESB_ENABLE_BOTH,
         {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}}},
        {"below the thumb",
         SB_VERT,
         QStyle::SC_ScrollBarAddPage,
         ESB_ENABLE_BOTH,
         {{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}},
        {"above the thumb",
         SB_VERT,
         QStyle::SC_ScrollBarSubPage,
         ESB_ENABLE_BOTH,
         {{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}},
        {"right of the thumb",
         SB_HORZ,
         QStyle::SC_ScrollBarAddPage,
         ESB_ENABLE_BOTH,
         {{SB_PAGERIGHT, 0}, {SB_ENDSCROLL, 0}}},
        {"left arrow",
         SB_HORZ,
         QStyle::SC_ScrollBarSubLine,
         ESB_ENABLE_BOTH,
         {{SB_LINELEFT, 0}, {SB_ENDSCROLL, 0}}},
        {"up arrow disabled", SB_VERT, QStyle::SC_ScrollBarSubLine, ESB_DISABLE_LTUP, {{SB_ENDSCROLL, 0}}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 150 is the middle of 0 to 300, so there is room to scroll both ways and a page area on
        // either side of the thumb to click on.
        SetValues(window, c.bar, 399, 100, 150);
        EnableScrollBar(window, static_cast<UINT>(c.bar), c.disabled);
        QScrollBar* bar = Drawn(window, c.bar == SB_VERT ? Qt::Vertical : Qt::Horizontal);
        ASSERT_NE(bar, nullptr);
        // Cleared only now, since showing a bar or changing its values may itself send messages.
        ClearLog();
        const UINT message = c.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
        const QPoint at = Centre(bar, c.part);
        // No event loop runs between this press and the release, so a repeat timer can't fire and
        // add further scroll messages.
        Mouse(bar, QEvent::MouseButtonPress, at);
        // Held down, the bar has asked and waits; the release ends the scroll.
        EXPECT_EQ(Scrolls(window, message), RScrolls(c.heard.begin(), c.heard.end() - 1));
        // The bar must not move by itself on a click. It only reports the request, and its
        // position changes once the window sets a new one.
        EXPECT_EQ(bar->sliderPosition(), 150);
        Mouse(bar, QEvent::MouseButtonRelease, at);
        EXPECT_EQ(Scrolls(window, message), c.heard);
        EXPECT_TRUE(Scrolls(window, c.bar == SB_VERT ? WM_HSCROLL : WM_VSCROLL).empty());
        // Nobody moved it, so it stays.
        EXPECT_EQ(bar->value(), 150);
        EXPECT_EQ(bar->sliderPosition(), 150);
        EXPECT_EQ(GetScrollPos(window, c.bar), 150);
        EnableScrollBar(window, static_cast<UINT>(c.bar), ESB_ENABLE_BOTH);
    }
}

TEST_F(WindowBars, ADraggedThumbTracksThenSetsItsPosition)
{
    const HWND window = MakeWindow();
    SetValues(window, SB_VERT, 399, 100, 0);
    QScrollBar* bar = Drawn(window, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    // Stays -1 unless the handler hears SB_THUMBTRACK, so a drag without tracking can't pass by
    // accident.
    int trackDuringDrag = -1;
    // Plays a window that ignores tracking and moves only on the drop. The recorder has already
    // logged the message when this runs, so the handler hides nothing from Scrolls.
    On(window, WM_VSCROLL,
       [&](HWND, WPARAM wParam, LPARAM)
       {
           SCROLLINFO track;
           // SIF_TRACKPOS asks for the position under the dragged thumb, which differs from the
           // stored position until the drop.
           track.fMask = SIF_TRACKPOS;
           GetScrollInfo(window, SB_VERT, &track);
           if (LOWORD(wParam) == SB_THUMBTRACK)
               trackDuringDrag = track.nTrackPos;
           if (LOWORD(wParam) == SB_THUMBPOSITION)
               SetScrollPos(window, SB_VERT, HIWORD(wParam), TRUE);
           return LRESULT(0);
       });
    const QPoint grab = Centre(bar, QStyle::SC_ScrollBarSlider);
    Mouse(bar, QEvent::MouseButtonPress, grab);
    Mouse(bar, QEvent::MouseMove, grab + QPoint(0, 10));
    const RScrolls early = Scrolls(window, WM_VSCROLL);
    // One message in total means the press on the thumb sent none and the move sent exactly one.
    // The assertion also guards the reads of early[0] that follow.
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].first, SB_THUMBTRACK);
    // How far ten pixels scroll depends on the length of the track in the current style, so only
    // the bounds are checked: past the start and short of the last position, 300.
    EXPECT_GT(early[0].second, 0);
    EXPECT_LT(early[0].second, 300);
    EXPECT_EQ(trackDuringDrag, early[0].second);
    // The thumb follows the pointer; the position waits for the drop.
    EXPECT_EQ(bar->sliderPosition(), early[0].second);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
    // Past the travel's end, the thumb stops at the last page.
    Mouse(bar, QEvent::MouseMove, QPoint(grab.x(), bar->height() - 1));
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(grab.x(), bar->height() - 1));
    const RScrolls heard = Scrolls(window, WM_VSCROLL);
    // Skips the message already checked in early. The rest is the move to the end, the drop at the
    // same position and the end of the scroll, in that order.
    EXPECT_EQ(RScrolls(heard.begin() + 1, heard.end()),
              (RScrolls{{SB_THUMBTRACK, 300}, {SB_THUMBPOSITION, 300}, {SB_ENDSCROLL, 0}}));
    // This 300 was stored by the handler on SB_THUMBPOSITION; the bar's value then follows the
    // window.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 300);
    EXPECT_EQ(bar->value(), 300);
}

TEST_F(WindowBars, ADropTheWindowIgnoresPutsTheThumbBack)
{
    const HWND window = MakeWindow();
    SetValues(window, SB_VERT, 399, 100, 0);
    QScrollBar* bar = Drawn(window, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    const QPoint grab = Centre(bar, QStyle::SC_ScrollBarSlider);
    Mouse(bar, QEvent::MouseButtonPress, grab);
    Mouse(bar, QEvent::MouseMove, grab + QPoint(0, 30));
    Mouse(bar, QEvent::MouseButtonRelease, grab + QPoint(0, 30));
    // Proves that the drag reached the window. Without it, the zeros below would also hold if the
    // mouse events had done nothing.
    ASSERT_FALSE(Scrolls(window, WM_VSCROLL).empty());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->sliderPosition(), 0);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}

TEST_F(WindowBars, ADisabledWindowHearsNothingFromItsBars)
{
    const HWND window = MakeWindow();
    SetValues(window, SB_VERT, 399, 100, 150);
    QScrollBar* bar = Drawn(window, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    // The click below lands on an area that sends SB_PAGEDOWN while the window is enabled, so
    // silence can only come from the disabling.
    EnableWindow(window, FALSE);
    ClearLog();
    Click(bar, Centre(bar, QStyle::SC_ScrollBarAddPage));
    EXPECT_TRUE(Scrolls(window, WM_VSCROLL).empty());
    EnableWindow(window, TRUE);
}

TEST_F(WindowBars, TheWheelOverABarGoesToTheWindow)
{
    const HWND window = MakeWindow();
    SetValues(window, SB_VERT, 399, 100, 150);
    QScrollBar* bar = Drawn(window, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    // Empties the queue first, so the message found below can only stem from this wheel event.
    PumpAll();
    // An angle delta of -120 is one notch towards the user. The pixel delta is left empty, as with
    // an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(5, 20), QPointF(bar->mapToGlobal(QPoint(5, 20))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &wheel);
    MSG message;
    // The wheel message is expected in the queue, not in the log. It is taken out without being
    // dispatched, so the window never acts on it and the bar's value has to stay at 150.
    ASSERT_TRUE(PeekMessage(&message, window, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
    // HIWORD is unsigned and gives 65416 here; the cast to SHORT brings back -120.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(message.wParam)), -120);
    // The bar itself did not move.
    EXPECT_EQ(bar->value(), 150);
}
} // namespace

namespace
{
struct RWheelCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    // 120 per notch, positive away from the user. A finer wheel reports smaller steps.
    short delta;
    WPARAM keys;
    bool inChild; // the wheel reaches a child without bars first
    // Makes the vertical page 400, the full length of the range 0 to 399.
    bool nothingToScroll;
    UINT expectedMessage;
    RScrolls expected;
};

class WheelScrolling : public WindowBars, public testing::WithParamInterface<RWheelCase>
{
};

TEST_P(WheelScrolling, TheWheelScrollsTheNearestWindowWithSomethingToScroll)
{
    const RWheelCase& test = GetParam();
    const HWND window = MakeWindow(WS_VSCROLL | WS_HSCROLL);
    SetValues(window, SB_VERT, 399, test.nothingToScroll ? 400 : 100, 150);
    SetValues(window, SB_HORZ, 399, 100, 150);
    const HWND child = Create(WS_CHILD | WS_VISIBLE, window, 1, RECT{0, 0, 50, 50});
    ClearLog();
    // Neither window has a handler for the wheel, so DefWindowProc does the scrolling and, for the
    // child, the passing on. The casts to WORD keep the bits of a negative delta. The pointer
    // position in lParam is 0 in each case, so the receiving window alone sets where the search
    // begins.
    SendMessage(test.inChild ? child : window, WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<WORD>(test.keys), static_cast<WORD>(test.delta)), 0);
    EXPECT_EQ(Scrolls(window, test.expectedMessage), test.expected);
    EXPECT_TRUE(Log(child, WM_VSCROLL).empty());
}

// count lines of code, then the end of the scroll.
RScrolls Lines(WORD code, std::size_t count)
{
    // With a count of 3 this gives three pairs of code and 0, followed by a single SB_ENDSCROLL
    // for the whole turn of the wheel, not one per line.
    RScrolls scrolls(count, {code, 0});
    scrolls.emplace_back(SB_ENDSCROLL, 0);
    return scrolls;
}
// Stands above the suite that uses it, because objects in one source file are initialized from top
// to bottom.
const RScrolls kThreeDown = Lines(SB_LINEDOWN, 3);

// One notch is three lines, so 240 gives 240 / 120 * 3 = 6. A delta of -10 would be a quarter of a
// line and is raised to one full line in its direction. A bar with nothing to scroll sends an
// empty list, without even SB_ENDSCROLL.
INSTANTIATE_TEST_SUITE_P(
    Wheel, WheelScrolling,
    testing::Values(
        RWheelCase{"OneNotchTowardsTheUserIsThreeLinesDown", -120, 0, false, false, WM_VSCROLL, kThreeDown},
        RWheelCase{"TwoNotchesAwayAreSixLinesUp", 240, 0, false, false, WM_VSCROLL, Lines(SB_LINEUP, 6)},
        RWheelCase{"AFineWheelStillMovesOneLine", -10, 0, false, false, WM_VSCROLL, Lines(SB_LINEDOWN, 1)},
        RWheelCase{"ShiftScrollsSideways", -120, MK_SHIFT, false, false, WM_HSCROLL, kThreeDown},
        RWheelCase{"AChildWithoutBarsPassesItToItsParent", -120, 0, true, false, WM_VSCROLL, kThreeDown},
        RWheelCase{"ABarWithNothingToScrollTakesNone", -120, 0, false, true, WM_VSCROLL, {}}),
    [](const testing::TestParamInfo<RWheelCase>& info) { return info.param.name; });
} // namespace
