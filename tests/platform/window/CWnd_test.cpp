/*
 * Checks how CWnd routes messages: through the message map of the class and its bases, then to the
 * window's old procedure, with control notifications reflected to the control's own object first.
 * Handlers write a line into a shared list, and the tests compare that list and the returned
 * values with what they expect. Further tests cover the update query before commands,
 * self-deleting objects, subclassing, temporary objects and pre-translation in the message loop.
 */
#include "platform/window/CWnd.h"

#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace window_test;

namespace
{
constexpr UINT kCodeChanged = 5;
// The negative code wraps round to a large unsigned value, 4294966745 for a 32-bit UINT, and the
// map entry and the header must both use that form.
constexpr UINT kTabSelChange = static_cast<UINT>(-551);

// Shared by the handlers below; the fixture empties it for each test, and tests empty it again
// between steps.
std::vector<std::string> gCalls;

class RBaseWnd : public CWnd
{
public:
    // The comma writes the call down first and then gives the result, here 1, by which a test can
    // tell which handler answered.
    LRESULT OnBaseOnly(const MSG&) { return gCalls.push_back("base only"), 1; }
    LRESULT OnShared(const MSG&) { return gCalls.push_back("base shared"), 2; }
    LRESULT OnSetText(const MSG&) { return gCalls.push_back("settext"), TRUE; }
    DECLARE_MESSAGE_MAP()
};

// Message WM_USER + 2 and command 100 also stand in the derived map, so for a RDialogWnd these
// entries must lose.
BEGIN_MESSAGE_MAP(RBaseWnd, CWnd)
ON_MESSAGE(WM_USER + 1, &RBaseWnd::OnBaseOnly)
ON_MESSAGE(WM_USER + 2, &RBaseWnd::OnShared)
ON_COMMAND(100, &RBaseWnd::OnBaseOnly)
END_MESSAGE_MAP()

class RDialogWnd : public RBaseWnd
{
public:
    // Chooses whether OnSetText lets the text through to the default processing or swallows it.
    bool passTextOn = true;
    LRESULT OnShared(const MSG&) { return gCalls.push_back("derived shared"), 3; }
    LRESULT OnHundred(const MSG&) { return gCalls.push_back("command 100"), 0; }
    LRESULT OnRange(const MSG& message)
    {
        return gCalls.push_back("range " + std::to_string(LOWORD(message.wParam))), 0;
    }
    LRESULT OnChanged(const MSG&) { return gCalls.push_back("parent changed"), 0; }
    LRESULT OnTab(const MSG& message)
    {
        // For WM_NOTIFY, lParam is the address of the header, which must stay alive during the
        // send.
        gCalls.push_back("tab " + std::to_string(reinterpret_cast<NMHDR*>(message.lParam)->idFrom));
        return 17;
    }
    LRESULT OnDrawItem(const MSG&) { return gCalls.push_back("parent draws"), TRUE; }
    LRESULT OnSetText(const MSG&)
    {
        gCalls.push_back("derived settext");
        // Default takes no arguments because it works on the message being handled. Returning TRUE
        // without it claims success while the text stays as it was.
        return passTextOn ? Default() : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// Searched before the map of RBaseWnd; what has no entry here, such as WM_USER + 1, falls through
// to that one.
BEGIN_MESSAGE_MAP(RDialogWnd, RBaseWnd)
ON_MESSAGE(WM_USER + 2, &RDialogWnd::OnShared)
ON_MESSAGE(WM_SETTEXT, &RDialogWnd::OnSetText)
ON_COMMAND(100, &RDialogWnd::OnHundred)
ON_COMMAND_RANGE(200, 205, &RDialogWnd::OnRange)
ON_CONTROL(kCodeChanged, 10, &RDialogWnd::OnChanged)
ON_CONTROL(kCodeChanged, 11, &RDialogWnd::OnChanged)
ON_NOTIFY(kTabSelChange, 12, &RDialogWnd::OnTab)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// A control that handles its own change notification and draws itself.
class ROwnerDrawControl : public CWnd
{
public:
    LRESULT OnChangedReflect(const MSG&) { return gCalls.push_back("control changed"), 0; }
    // The reflected message carries the same structure address that the parent was sent.
    LRESULT OnDraw(const MSG& message)
    {
        gCalls.push_back("control draws " +
                         std::to_string(reinterpret_cast<DRAWITEMSTRUCT*>(message.lParam)->itemID));
        return TRUE;
    }
    // An arbitrary value that shows the control's answer coming back through the parent.
    LRESULT OnColour(const MSG&) { return 0x1234; }
    DECLARE_MESSAGE_MAP()
};

// The OCM_ messages are the forms in which a parent hands a control its own notifications back.
BEGIN_MESSAGE_MAP(ROwnerDrawControl, CWnd)
ON_CONTROL_REFLECT(kCodeChanged, &ROwnerDrawControl::OnChangedReflect)
ON_MESSAGE(OCM_DRAWITEM, &ROwnerDrawControl::OnDraw)
ON_MESSAGE(OCM_CTLCOLORBTN, &ROwnerDrawControl::OnColour)
END_MESSAGE_MAP()

class CWndTest : public testing::Test, public RWindowFixture
{
protected:
    CWndTest() { gCalls.clear(); }

    // Called at the start of a test, not from the constructor. A failed ASSERT leaves only the
    // function it stands in, which has to return void.
    void CreateDialog()
    {
        ASSERT_TRUE(m_dialog.CreateEx(0, kRecorderClass, "", WS_POPUP, 0, 0, 300, 200, HWND(), HMENU()));
        ASSERT_TRUE(
            m_control.CreateEx(0, kRecorderClass, "", WS_CHILD, 0, 0, 50, 20, m_dialog.m_hWnd, HMENU(10)));
        // A bare window with no CWnd object, the counterpart to m_control, which has one.
        m_plain = Create(WS_CHILD, m_dialog.m_hWnd, 11);
        // Drops whatever the handlers wrote down while the windows were being made.
        gCalls.clear();
    }

    RDialogWnd m_dialog;
    ROwnerDrawControl m_control;
    HWND m_plain;
};

TEST_F(CWndTest, MessageMapsChainToTheBaseClass)
{
    CreateDialog();
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LRESULT result;
        std::vector<std::string> calls;
    };
    // No map has WM_USER + 3, and 206 lies one past the range 200 to 205, so both answer 0 and
    // call nothing.
    const Case cases[] = {
        {WM_USER + 1, 0, 1, {"base only"}},
        {WM_USER + 2, 0, 3, {"derived shared"}},
        {WM_USER + 3, 0, 0, {}},
        {WM_COMMAND, 100, 0, {"command 100"}},
        {WM_COMMAND, 203, 0, {"range 203"}},
        {WM_COMMAND, 206, 0, {}},
    };
    for (const Case& c : cases)
    {
        gCalls.clear();
        EXPECT_EQ(m_dialog.SendMessage(c.message, c.wParam, 0), c.result) << c.message << " " << c.wParam;
        EXPECT_EQ(gCalls, c.calls) << c.message << " " << c.wParam;
    }
    // The recorder class logs what reaches its procedure: the unhandled message once, a handled
    // one not at all.
    EXPECT_EQ(Log(m_dialog.m_hWnd, WM_USER + 3).size(), 1u)
        << "what the map does not take reaches the old procedure";
    EXPECT_TRUE(Log(m_dialog.m_hWnd, WM_USER + 1).empty());
}

TEST_F(CWndTest, DefaultRunsTheCurrentMessagesDefaultProcessing)
{
    CreateDialog();
    m_dialog.SetWindowText("kept");
    char text[16];
    GetWindowText(m_dialog.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    m_dialog.passTextOn = false;
    m_dialog.SetWindowText("dropped");
    GetWindowText(m_dialog.m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    // The handler ran both times, so the difference in the text comes from Default alone.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"derived settext", "derived settext"}));
}

TEST_F(CWndTest, NotificationsAreReflectedToControlsThatTakeThem)
{
    CreateDialog();
    struct Case
    {
        HWND from;
        UINT id;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {m_control.m_hWnd, 10, {"control changed"}}, // reflected, the parent never hears it
        {m_plain, 11, {"parent changed"}},           // no object to reflect to
    };
    for (const Case& c : cases)
    {
        gCalls.clear();
        // The low word is the control's id, the high word the notification code, and lParam the
        // control's handle.
        m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(c.id), kCodeChanged),
                             static_cast<LPARAM>(c.from.id));
        EXPECT_EQ(gCalls, c.calls) << c.id;
    }

    gCalls.clear();
    // The entry is found by the id in the header, 12, although the window itself was made with id
    // 11. The handler's 17 must come back to the sender.
    NMHDR header{m_plain, 12, kTabSelChange};
    EXPECT_EQ(m_dialog.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&header)), 17);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"tab 12"}));

    gCalls.clear();
    DRAWITEMSTRUCT control;
    control.CtlType = ODT_BUTTON;
    control.CtlID = 10;
    control.itemID = 4;
    control.hwndItem = m_control.m_hWnd;
    // A menu item has no control window to reflect to, so the parent draws it.
    DRAWITEMSTRUCT menu;
    menu.CtlType = ODT_MENU;
    menu.itemID = 9;
    m_dialog.SendMessage(WM_DRAWITEM, 10, reinterpret_cast<LPARAM>(&control));
    m_dialog.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menu));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"control draws 4", "parent draws"}));
    EXPECT_EQ(m_dialog.SendMessage(WM_CTLCOLORBTN, 0, static_cast<LPARAM>(m_control.m_hWnd.id)), 0x1234);
}

TEST_F(CWndTest, MenuCommandsAskTheUpdateQueryFirst)
{
    CreateDialog();
    // Static so that the lambda can reach it without a capture; its value would outlast the test,
    // hence the reset on the next line.
    static UINT asked;
    asked = 0;
    const RCommandUpdateQuery previous = SetCommandUpdateQuery(
        [](CWnd&, UINT id)
        {
            asked = id;
            return id != 100;
        });
    m_dialog.SendMessage(WM_COMMAND, 100, 0);
    EXPECT_EQ(asked, 100u);
    EXPECT_TRUE(gCalls.empty()) << "a disabled command never runs";
    m_dialog.SendMessage(WM_COMMAND, 201, 0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"range 201"}));
    asked = 0;
    // A code and a control handle mark this as a notification; asked was set back to 0 so that a
    // query would show.
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(11, kCodeChanged), static_cast<LPARAM>(m_plain.id));
    EXPECT_EQ(asked, 0u) << "control notifications are not asked";
    // The query is not tied to one window, so the previous one is put back for the tests that
    // follow.
    SetCommandUpdateQuery(previous);
}

class RSelfDeleting : public CWnd
{
public:
    explicit RSelfDeleting(std::vector<std::string>& events) : m_events(events) {}
    ~RSelfDeleting() override { m_events.push_back("deleted"); }
    // The handler still uses m_events after DestroyWindow, so the deletion in PostNcDestroy must
    // wait until it has returned. The handle, though, is already gone by then.
    LRESULT OnClose(const MSG&)
    {
        DestroyWindow();
        m_events.push_back(std::string("handler goes on, handle ") + (m_hWnd ? "kept" : "gone"));
        return 0;
    }

protected:
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_events;
};

BEGIN_MESSAGE_MAP(RSelfDeleting, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(CWndTest, AnObjectThatDestroysItselfInAHandlerIsFreedAfterTheHandler)
{
    // The object keeps a reference to this list and writes to it from its destructor, so the list
    // must outlive it.
    std::vector<std::string> events;
    // The object owns itself and is freed by closing its window; the test must neither delete it
    // nor use the pointer after the close.
    auto* frame = new RSelfDeleting(events);
    ASSERT_TRUE(frame->CreateEx(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU()));
    const HWND window = frame->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(window), frame);
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"handler goes on, handle gone", "deleted"}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

TEST_F(CWndTest, SubclassingRoutesThroughTheObjectAndBack)
{
    const HWND raw = Create(WS_POPUP);
    const auto original = GetWindowLongPtr(raw, GWLP_WNDPROC);
    {
        // The inner block ends the object's life before the checks that the window has outlived
        // it.
        RDialogWnd object;
        ASSERT_TRUE(object.SubclassWindow(raw));
        EXPECT_EQ(GetWindowLongPtr(raw, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&CWnd::StandardWindowProc));
        EXPECT_EQ(SendMessage(raw, WM_USER + 2, 0, 0), 3);
        // With no entry in the map, the message goes on to the procedure that was there before,
        // which logs it.
        EXPECT_EQ(SendMessage(raw, WM_USER + 4, 0, 0), 0);
        EXPECT_EQ(Log(raw, WM_USER + 4).size(), 1u);
        EXPECT_EQ(object.UnsubclassWindow(), raw);
    }
    EXPECT_TRUE(IsWindow(raw)) << "an object let go of its window leaves it alive";
    EXPECT_EQ(GetWindowLongPtr(raw, GWLP_WNDPROC), original);
    // The window has no lasting object now, so a temporary one is made and given again on the next
    // call, while the permanent lookup still finds nothing.
    CWnd* temporary = CWnd::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temporary);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    // Frees the temporary objects, so the pointer above must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(raw)) << "temporary objects never destroy their window";
}

class REscapeEater : public CWnd
{
public:
    // Returning TRUE eats the message, so it is never dispatched to its window.
    BOOL PreTranslateMessage(MSG* message) override
    {
        return message->message == WM_KEYDOWN && message->wParam == static_cast<WPARAM>(VK_ESCAPE);
    }
};

TEST_F(CWndTest, TheLoopOffersPostedMessagesToPreTranslationUpTheParents)
{
    REscapeEater dialog;
    ASSERT_TRUE(dialog.CreateEx(0, kRecorderClass, "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU()));
    // The child has no object of its own, so its keys can only be stopped by the parent's object.
    const HWND edit = Create(WS_CHILD, dialog.m_hWnd, 5);
    PostMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(edit, WM_KEYDOWN, VK_F1, 0);
    RunQtLoop();
    const auto keys = Log(edit, WM_KEYDOWN);
    // Two keys were posted and one arrives: Escape was eaten on the way, F1 was let through.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_F1));
}
} // namespace
