/*
 * Checks how windows relate to each other: the order of siblings, owners, coordinates, visibility,
 * focus, capture, activation and destruction. Each test builds a small tree with Create, calls the
 * window functions and compares both their answers and the messages the recorder logged on the
 * way. Where only a later action matters, the log is cleared first, since creating and showing
 * windows fills it as well.
 */
#include "platform/window/Window.h"

#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace window_test;

namespace
{
class WindowTree : public testing::Test, public RWindowFixture
{
};

TEST_F(WindowTree, ChildrenKeepSiblingOrderAndIdsAndHandlesAreNeverReused)
{
    const HWND dialog = Create(WS_POPUP, HWND(), 0, RECT{100, 100, 400, 300});
    const HWND first = Create(WS_CHILD | WS_TABSTOP | WS_GROUP, dialog, 1001);
    const HWND second = Create(WS_CHILD | WS_TABSTOP, dialog, 1002);
    const HWND third = Create(WS_CHILD, dialog, 1003);
    const HWND grandchild = Create(WS_CHILD, second, 7);

    EXPECT_EQ(GetWindow(dialog, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), third);
    EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), HWND());
    EXPECT_EQ(GetWindow(third, GW_HWNDPREV), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDLAST), third);
    EXPECT_EQ(GetDlgItem(dialog, 1002), second);
    EXPECT_EQ(GetDlgItem(dialog, 7), HWND()) << "only direct children are dialog items";
    EXPECT_EQ(GetDlgCtrlID(third), 1003);
    EXPECT_EQ(GetParent(grandchild), second);
    EXPECT_TRUE(IsChild(dialog, grandchild));
    EXPECT_FALSE(IsChild(first, grandchild));
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), dialog);
    // Masked because the style also holds WS_CHILD, which is not the point here.
    EXPECT_EQ(GetWindowLongPtr(first, GWL_STYLE) & (WS_GROUP | WS_TABSTOP), WS_GROUP | WS_TABSTOP);

    DestroyWindow(third);
    // The new window takes the place of the destroyed one at the end of the sibling chain but must
    // get a different handle, so that a stale copy of the old one never reaches it.
    const HWND fourth = Create(WS_CHILD, dialog, 1004);
    EXPECT_NE(fourth, third);
    EXPECT_FALSE(IsWindow(third));
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), fourth);
}

TEST_F(WindowTree, OwnedPopupAndLastActivePopup)
{
    const HWND frame = Create(WS_OVERLAPPEDWINDOW, HWND(), 0, RECT{0, 0, 300, 200});
    // Without WS_CHILD the parent argument names an owner. The popup is therefore found through
    // GW_OWNER, not among the children of the frame.
    const HWND popup = Create(WS_POPUP, frame);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
    EXPECT_EQ(GetParent(popup), frame) << "a popup's parent is its owner";
    // A popup that was never active doesn't count, so the frame answers with itself. Once the
    // popup has been active and is destroyed, the answer falls back to the frame again.
    EXPECT_EQ(GetLastActivePopup(frame), frame);
    SetActiveWindow(popup);
    EXPECT_EQ(GetLastActivePopup(frame), popup);
    DestroyWindow(popup);
    EXPECT_EQ(GetLastActivePopup(frame), frame);
}

TEST_F(WindowTree, RectanglesAndCoordinateMapping)
{
    const HWND top = Create(WS_POPUP, HWND(), 0, RECT{100, 50, 400, 350});
    const HWND child = Create(WS_CHILD, top, 1, RECT{10, 20, 60, 70});
    // Positions add up along the parents: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75 down. Ten
    // more for the size gives the right and bottom edges, 125 and 85.
    const HWND inner = Create(WS_CHILD, child, 2, RECT{5, 5, 15, 15});
    RECT rect;
    ASSERT_TRUE(GetWindowRect(inner, &rect));
    EXPECT_EQ(rect, (RECT{115, 75, 125, 85}));
    // A client rectangle starts at 0, 0 whatever the window's position, so only the size of 50 by
    // 50 is left.
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 50, 50}));

    POINT point{1, 2};
    // Adds the inner window's screen origin: 1 + 115 and 2 + 75. ScreenToClient then takes off the
    // child's origin, 110, 70, leaving 6, 7.
    ClientToScreen(inner, &point);
    EXPECT_EQ(point, (POINT{116, 77}));
    ScreenToClient(child, &point);
    EXPECT_EQ(point, (POINT{6, 7}));
    POINT points[2] = {{0, 0}, {3, 4}};
    // Seen from the top window, the inner one starts at 10 + 5, 20 + 5. Each point in the array is
    // shifted by that amount, so 3, 4 becomes 18, 29.
    MapWindowPoints(inner, top, points, 2);
    EXPECT_EQ(points[0], (POINT{15, 25}));
    EXPECT_EQ(points[1], (POINT{18, 29}));
}

TEST_F(WindowTree, WindowFromPointFindsTheDeepestVisibleEnabledWindow)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{200, 200, 400, 400});
    const HWND panel = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 110, 110});
    const HWND button = Create(WS_CHILD | WS_VISIBLE, panel, 2, RECT{10, 10, 30, 30});
    const HWND disabled = Create(WS_CHILD | WS_VISIBLE | WS_DISABLED, panel, 3, RECT{40, 40, 60, 60});
    const HWND hidden = Create(WS_CHILD, panel, 4, RECT{70, 70, 90, 90});

    struct Case
    {
        POINT screen;
        HWND expected;
    };
    // Points are in screen coordinates. The panel covers 210 to 310 both ways, the button 220 to
    // 240, the disabled child 250 to 270 and the hidden one 280 to 300. So 350 is outside the
    // panel but inside the top window, and 100 is outside them all.
    const Case cases[] = {
        {{225, 225}, button},
        {{255, 255}, panel} /* disabled gives its parent */,
        {{285, 285}, panel} /* hidden is skipped */,
        {{350, 350}, top},
        {{100, 100}, HWND()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.screen.x << "," << c.screen.y;
    (void)disabled;
    (void)hidden;
    // Takes client coordinates of the panel, unlike the calls above: 75, 75 falls into the hidden
    // child's 70 to 90. A point inside the panel but on no child gives the panel itself, and one
    // outside gives a null handle.
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{75, 75}), hidden) << "hidden children count here";
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{95, 5}), panel);
    EXPECT_EQ(ChildWindowFromPoint(panel, POINT{500, 5}), HWND());
}

TEST_F(WindowTree, SetWindowPosReordersSiblingsAndReportsMoveAndSize)
{
    const HWND top = Create(WS_POPUP);
    const HWND a = Create(WS_CHILD, top, 1);
    const HWND b = Create(WS_CHILD, top, 2);
    const HWND c = Create(WS_CHILD, top, 3);
    // Siblings start in the order of creation: a, b, c. Raising c gives c, a, b, and lowering it
    // restores a, b, c.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    // A window as second argument means directly behind that window, so the order becomes b, a, c.
    // The three checks walk the whole chain.
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);

    ClearLog();
    // With SWP_NOZORDER the second argument is ignored and the order stays. The message parameters
    // pack two values each: width and height for WM_SIZE, x and y for WM_MOVE.
    SetWindowPos(a, HWND(), 5, 6, 70, 80, SWP_NOZORDER);
    const auto sizes = Log(a, WM_SIZE);
    const auto moves = Log(a, WM_MOVE);
    ASSERT_EQ(sizes.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(70, 80));
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(5, 6));
    ClearLog();
    // Repeats the rectangle just set, so neither message may be sent again.
    MoveWindow(a, 5, 6, 70, 80, TRUE);
    EXPECT_TRUE(Messages(a, {WM_SIZE, WM_MOVE}).empty()) << "nothing changed, nothing reported";
}

TEST_F(WindowTree, VisibilityEnablingAndTheirMessages)
{
    const HWND top = Create(WS_POPUP);
    const HWND child = Create(WS_CHILD | WS_VISIBLE, top, 1);
    EXPECT_FALSE(IsWindowVisible(child)) << "a hidden parent hides its children";
    // The answer is the visibility before the call, not whether the call worked, hence false the
    // first time and true the second.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    // at() throws when the log is empty, so a missing message fails the test instead of reading
    // past the end.
    EXPECT_EQ(Log(top, WM_SHOWWINDOW).at(0).wParam, static_cast<WPARAM>(TRUE));
    EXPECT_TRUE(ShowWindow(top, SW_SHOW)) << "answers that it was visible";

    ClearLog();
    SetFocus(child);
    // Answers whether the window was disabled before, so the first disabling gives false and the
    // later enabling true.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_EQ(GetFocus(), HWND()) << "a disabled window loses the focus";
    EXPECT_EQ(Log(child, WM_ENABLE).at(0).wParam, static_cast<WPARAM>(FALSE));
    EXPECT_TRUE(EnableWindow(child, TRUE)) << "answers that it was disabled";
    EXPECT_TRUE(IsWindowEnabled(child));

    // Disabling cancels what the window holds: its capture goes, another's stays.
    const HWND sibling = Create(WS_CHILD | WS_VISIBLE, top, 8);
    SetCapture(child);
    // Disables a window that doesn't hold the capture, so the child has to keep it.
    EnableWindow(sibling, FALSE);
    EXPECT_EQ(GetCapture(), child);
    ClearLog();
    EnableWindow(child, FALSE);
    // WM_CANCELMODE tells the child to give up what it was doing; having no handler for it, the
    // child leaves that to DefWindowProc.
    EXPECT_EQ(Log(child, WM_CANCELMODE).size(), 1u);
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(WindowTree, FocusCaptureAndActivationTellBothWindows)
{
    const HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND left = Create(WS_CHILD | WS_VISIBLE, frame, 1);
    const HWND right = Create(WS_CHILD | WS_VISIBLE, frame, 2);
    SetFocus(left);
    ClearLog();
    // Answers the window that had the focus before. The two messages name each other's window: the
    // loser is told who gets the focus, the winner who had it.
    EXPECT_EQ(SetFocus(right), left);
    EXPECT_EQ(GetFocus(), right);
    ASSERT_EQ(Log(left, WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(Log(left, WM_KILLFOCUS)[0].wParam, static_cast<WPARAM>(right.id));
    ASSERT_EQ(Log(right, WM_SETFOCUS).size(), 1u);
    EXPECT_EQ(Log(right, WM_SETFOCUS)[0].wParam, static_cast<WPARAM>(left.id));

    EXPECT_EQ(SetCapture(left), HWND());
    EXPECT_EQ(SetCapture(right), left);
    // Exactly one, although two captures were set: the first took it from nobody, and only the
    // second took it from left.
    EXPECT_EQ(Log(left, WM_CAPTURECHANGED).size(), 1u);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), HWND());

    const HWND other = Create(WS_OVERLAPPEDWINDOW);
    ClearLog();
    // Answers the window that was active before. The new one is not visible, and it is activated
    // all the same.
    EXPECT_EQ(SetActiveWindow(other), frame);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(LOWORD(Log(frame, WM_ACTIVATE).at(0).wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(Log(other, WM_ACTIVATE).at(0).wParam), WA_ACTIVE);
    // The window has no handler for WM_ACTIVATE, so it is DefWindowProc that sets the focus here.
    EXPECT_EQ(GetFocus(), other) << "default activation focuses the window";
}

TEST_F(WindowTree, WindowLongsSubclassingAndText)
{
    const HWND window = Create(WS_POPUP);
    EXPECT_EQ(SetWindowLongPtr(window, GWLP_USERDATA, 42), 0);
    EXPECT_EQ(GetWindowLongPtr(window, GWLP_USERDATA), 42);
    SetWindowLongPtr(window, GWLP_ID, 77);
    EXPECT_EQ(GetDlgCtrlID(window), 77);

    // Only a lambda without captures converts to a WNDPROC, so whatever the filter needs has to
    // live in statics. The counter is set to 0 at run time because a static keeps its value if the
    // test runs again in the same process.
    static WNDPROC previous;
    static int seen;
    seen = 0;
    // Read before the filter is installed. Read afterwards, it would be the filter itself, which
    // would then call itself without end.
    previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    const WNDPROC filter = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
    {
        // Answers this one message itself, counting it and returning 99; all others go on to the
        // recorder's procedure.
        if (message == WM_USER + 1)
            return ++seen, 99;
        return CallWindowProc(previous, hwnd, message, wParam, lParam);
    };
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(filter));
    EXPECT_EQ(SendMessage(window, WM_USER + 1, 0, 0), 99);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(SetWindowText(window, "Hello — world"));
    char text[64];
    // The length is counted in bytes. In UTF-8 the dash takes three, so these 13 characters make
    // 15.
    EXPECT_EQ(GetWindowText(window, text, sizeof text), static_cast<int>(std::strlen("Hello — world")));
    EXPECT_STREQ(text, "Hello — world");
    // Room for five characters and the terminating zero, which the answer doesn't count.
    char small[6];
    EXPECT_EQ(GetWindowText(window, small, sizeof small), 5) << "truncated, terminated";
    EXPECT_STREQ(small, "Hello");
    EXPECT_EQ(Log(window, WM_SETTEXT).size(), 1u) << "texts travel as messages through the old procedure";
}

TEST_F(WindowTree, DestroyKillsTheHandleAtOnceAndTellsChildrenAfterTheParent)
{
    const HWND top = Create(WS_POPUP);
    const HWND child = Create(WS_CHILD, top, 1);
    const HWND popup = Create(WS_POPUP, top);
    bool aliveInDestroy = false;
    bool childAliveInDestroy = false;
    // Runs in the middle of the destruction, when the window and its child must both still be
    // valid, so that a handler can read from its children for the last time.
    On(top, WM_DESTROY,
       [&](HWND window, WPARAM, LPARAM)
       {
           aliveInDestroy = IsWindow(window);
           childAliveInDestroy = IsWindow(child);
           return LRESULT(0);
       });
    bool deadAfter = false;
    On(top, WM_USER,
       [&](HWND window, WPARAM, LPARAM)
       {
           // Destroys the window from inside its own message. The handle must be dead as soon as
           // the call returns, while the handler itself runs to its end and its 5 still reaches
           // the sender.
           DestroyWindow(window);
           deadAfter = !IsWindow(window);
           return LRESULT(5);
       });
    ClearLog();
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 5) << "a handler that destroys its window finishes";
    EXPECT_TRUE(deadAfter);
    EXPECT_TRUE(aliveInDestroy);
    EXPECT_TRUE(childAliveInDestroy);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";

    std::vector<std::pair<HWND, UINT>> order;
    // Reads the whole log, since Log picks a single window and message and would lose the order
    // between windows.
    for (const MSG& entry : State().log)
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY)
            order.emplace_back(entry.hwnd, entry.message);
    // The owned popup goes first and completely. Then the top window hears WM_DESTROY before its
    // child does, but WM_NCDESTROY only after the child is gone, so its own last message closes
    // the sequence.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {popup, WM_DESTROY}, {popup, WM_NCDESTROY}, {top, WM_DESTROY},
        {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    // The handler set above would answer 5, so 0 shows that it is no longer reached.
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 0) << "a dead handle answers nothing";
    EXPECT_FALSE(PostMessage(top, WM_USER, 0, 0));
}

TEST_F(WindowTree, CreationCanBeRefusedAndTellsTheParent)
{
    const HWND top = Create(WS_POPUP);
    ClearLog();
    const HWND child = Create(WS_CHILD, top, 12);
    const auto notes = Log(top, WM_PARENTNOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    // The low word names the event and the high word the child's id, with the child's handle in
    // lParam, so a parent can tell its children apart.
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_CREATE);
    EXPECT_EQ(HIWORD(notes[0].wParam), 12);
    EXPECT_EQ(static_cast<std::uint32_t>(notes[0].lParam), child.id);

    EXPECT_EQ(
        CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr),
        HWND());
    EXPECT_EQ(
        CreateWindowEx(0, kRecorderClass, "", WS_CHILD, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr),
        HWND())
        << "a child needs a parent";

    // CreateWindowEx gives back a null handle when refused, so the procedure has to note the
    // handle for the check at the end. It is static because the lambda can't capture.
    static HWND refused;
    WNDCLASS refusing;
    refusing.lpszClassName = "TestRefusing";
    refusing.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
    {
        refused = window;
        // Answering -1 to WM_CREATE cancels the creation: the caller gets a null handle, and the
        // one seen by the procedure is no longer a window.
        return message == WM_CREATE ? -1 : DefWindowProc(window, message, wParam, lParam);
    };
    RegisterClass(&refusing);
    EXPECT_EQ(RegisterClass(&refusing), 0) << "a class name is registered once (any case)";
    EXPECT_EQ(
        CreateWindowEx(0, "testREFUSING", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr),
        HWND());
    EXPECT_FALSE(IsWindow(refused));
}
} // namespace
