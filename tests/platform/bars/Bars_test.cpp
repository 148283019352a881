/*
 * Docks dialog bars, a status bar and a toolbar in a live MDI frame and checks where they stand,
 * what they show and which commands they send. The fixture fills a resource library, publishes it,
 * and then loads and shows the frame, so templates, strings and the toolbar bitmap are in place
 * before a bar asks for them. Tests create bars as children of that frame, call RecalcLayout where
 * positions matter, then send or post messages and read back rectangles, texts and states. Button
 * commands end up in the frame's command list, which the tests compare.
 */
#include "platform/bars/CDialogBar.h"
#include "platform/bars/CStatusBar.h"
#include "platform/bars/CToolBar.h"
#include "platform/bars/ToolTip.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/resources/ToolbarTemplate.h"
#include "platform/shell/CCmdUI.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowInternals.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <QBuffer>
#include <QImage>

#include <string>
#include <vector>

using namespace dialog_test;
using namespace shell_test;

namespace
{
// The bar ids serve twice, as the id of the dialog template and as the id of the bar's own window.
// kToolbar names both the bitmap and the button layout.
constexpr UINT kTopBar = 600;
constexpr UINT kLeftBar = 601;
constexpr UINT kToolbar = 602;
constexpr WORD kOpenButton = 8000;
// The frame's message map has no entry for this id, which is why the update pass is expected to
// disable its button.
constexpr WORD kUnhandledButton = 8001;
// These three must stay consecutive and in this order, because the frame maps them with one range
// entry from kBold to kPlain.
constexpr WORD kBold = 8100;
constexpr WORD kItalic = 8101;
constexpr WORD kPlain = 8102;

// Pane 0 is the message pane: a separator id brings no text of its own. Panes 1 to 3 take their
// texts from the strings the fixture adds, so pane 1 reads "CAP".
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Counts the commands that reach it and enables 8000 only.
class RMainFrame : public CMDIFrameWnd
{
public:
    std::vector<UINT> commands;

protected:
    LRESULT OnOpen(const MSG&)
    {
        commands.push_back(kOpenButton);
        return 0;
    }
    LRESULT OnStyle(const MSG& message)
    {
        // One handler serves the whole range, so the id has to come from the low word of wParam.
        commands.push_back(LOWORD(message.wParam));
        return 0;
    }
    LRESULT OnUpdateItalic(const MSG& message)
    {
        // Disabling the item here also keeps its command out of OnStyle, although 8101 lies inside
        // the mapped range.
        CommandUIOf(message)->Enable(FALSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RMainFrame, CMDIFrameWnd)
ON_COMMAND(kOpenButton, &RMainFrame::OnOpen)
ON_COMMAND_RANGE(kBold, kPlain, &RMainFrame::OnStyle)
ON_UPDATE_COMMAND_UI(kItalic, &RMainFrame::OnUpdateItalic)
END_MESSAGE_MAP()

std::vector<std::byte> Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const auto* data = reinterpret_cast<const std::byte*>(bytes.constData());
    // The vector copies the bytes, so nothing refers to the local QByteArray after the return.
    return {data, data + bytes.size()};
}

// Bars are locals of the test bodies, so they are destroyed before this fixture's destructor takes
// down the frame that is their parent.
class BarsTest : public RShellFixture
{
protected:
    BarsTest()
    {
        DialogTemplate top = Dialog(WS_CHILD, {Item("Button", kOpenButton, BS_PUSHBUTTON),
                                               Item("Button", kUnhandledButton, BS_PUSHBUTTON)});
        // The height alone is set, since a bar docked on top is stretched to the frame's width.
        // The left bar below sets its width for the same reason.
        top.cy = 30;
        AddDialog(ResourceName::FromId(kTopBar), top);
        DialogTemplate left = Dialog(WS_CHILD, {});
        left.cx = 40;
        AddDialog(ResourceName::FromId(kLeftBar), left);
        // The newline splits the string in two: the part before it is the status bar prompt, the
        // part after it the tooltip.
        AddString(kOpenButton, "Open a project\nOpen");
        AddString(AFX_IDS_IDLEMESSAGE, "Ready");
        AddString(ID_INDICATOR_CAPS, "CAP");
        AddString(ID_INDICATOR_NUM, "NUM");
        AddString(ID_INDICATOR_SCRL, "SCRL");
        // 48 x 15 pixels make three cells of 16 x 15, one for each real button. The 0 in the
        // layout is a separator and uses no cell.
        Library().Add(ResourceName::FromId(2), ResourceName::FromId(kToolbar), Png(48, 15));
        Library().Add(ResourceName::FromId(241), ResourceName::FromId(kToolbar),
                      ToolbarTemplate{ResourceName::FromId(kToolbar), 16, 15, {kBold, kItalic, 0, kPlain}}.Encode());
        Publish();
        m_frame = new RMainFrame;
        EXPECT_TRUE(m_frame->LoadFrame(kMainFrame));
        m_frame->ShowWindow(SW_SHOW);
        SetActiveWindow(m_frame->GetSafeHwnd());
    }
    ~BarsTest() override
    {
        if (IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
    }

    // Gives a window's rectangle in its parent's client coordinates. Just the corner is converted
    // and the size is added back: a screen rectangle (110,70)-(210,100) under a parent whose
    // client area starts at (100,50) becomes (10,20)-(110,50).
    static RECT Rect(const CWnd& window)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        POINT corner{rect.left, rect.top};
        ::ScreenToClient(::GetParent(window.GetSafeHwnd()), &corner);
        return RECT{corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
    }

    // Moves the pointer onto window's centre (or a screen point) as Qt would.
    static void MoveMouseTo(HWND window, POINT client)
    {
        POINT screen = client;
        ::ClientToScreen(window, &screen);
        // The pointer is placed before the message goes out, so code that asks for the cursor
        // position while handling the move finds the same point.
        window_detail::SetCursorPosition(screen);
        ::PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        PumpPostedMessages();
    }

    RMainFrame* m_frame = nullptr;
};

TEST_F(BarsTest, BarsDockedTopAndLeftLeaveTheMdiClientTheRest)
{
    CDialogBar top;
    CDialogBar left;
    CStatusBar status;
    ASSERT_TRUE(top.Create(m_frame, kTopBar, WS_VISIBLE | 0x2830, kTopBar));
    ASSERT_TRUE(left.Create(m_frame, kLeftBar, WS_VISIBLE | 0x1430, kLeftBar));
    ASSERT_TRUE(status.Create(m_frame, 0x50008220));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    // The bar style comes back without the window styles it was passed with: 0x50008220 given to
    // Create reads as 0x8220.
    EXPECT_EQ(top.GetBarStyle(), 0x2830u);
    EXPECT_EQ(status.GetBarStyle(), 0x8220u);
    m_frame->RecalcLayout();

    RECT client;
    m_frame->GetClientRect(&client);
    const RECT topRect = Rect(top);
    const RECT leftRect = Rect(left);
    const RECT statusRect = Rect(status);
    RECT mdi;
    ::GetWindowRect(m_frame->m_hWndMDIClient, &mdi);
    // The MDI client's rectangle is in screen coordinates. Its corner is converted to the frame's
    // client area so that it can be compared with what Rect returns.
    POINT corner{mdi.left, mdi.top};
    ::ScreenToClient(m_frame->GetSafeHwnd(), &corner);

    // The frame's own strips (its menu bar) come first; the bars get the rest.
    const int start = topRect.top;
    EXPECT_GE(start, 0);
    EXPECT_EQ(topRect.right - topRect.left, client.right);
    EXPECT_GT(topRect.bottom, start);
    EXPECT_EQ(leftRect.left, 0);
    EXPECT_EQ(leftRect.top, topRect.bottom);
    // Bars take their strips in sibling order: the left bar was first.
    EXPECT_EQ(leftRect.bottom, client.bottom);
    // The left bar has already taken its strip down to the bottom edge, so the status bar starts
    // to the right of it and does not span the frame.
    EXPECT_EQ(statusRect.left, leftRect.right);
    EXPECT_EQ(statusRect.bottom, client.bottom);
    EXPECT_EQ(corner.x, leftRect.right);
    EXPECT_EQ(corner.y, topRect.bottom);
    EXPECT_EQ(corner.x + (mdi.right - mdi.left), client.right);
    EXPECT_EQ(corner.y + (mdi.bottom - mdi.top), statusRect.top);

    // A hidden bar gives its strip back.
    top.ShowWindow(SW_HIDE);
    m_frame->RecalcLayout();
    // With the top bar hidden, the left bar moves up to the place where the top bar used to begin.
    EXPECT_EQ(Rect(left).top, start);
}

TEST_F(BarsTest, PaneRectanglesFollowSetPaneInfo)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_frame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    m_frame->RecalcLayout();
    RECT client;
    status.GetClientRect(&client);
    const int gap = status.GetDefaultGap();

    RECT panes[4];
    for (int index = 0; index < 4; ++index)
        status.GetItemRect(index, &panes[index]);
    EXPECT_EQ(panes[3].right, client.right);
    for (int index = 1; index < 4; ++index)
        EXPECT_EQ(panes[index].left, panes[index - 1].right + gap);

    struct RCase
    {
        int index;
        int width;
    };
    // The changes build on one another, as they are made on the same status bar: pane 1 goes to
    // 80, pane 2 to 5, and then pane 0 is asked for 300.
    for (const RCase& change : {RCase{1, 80}, RCase{2, 5}, RCase{0, 300}})
    {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        // The current id and style are read first and handed back unchanged, so the width is the
        // one thing SetPaneInfo alters.
        status.GetPaneInfo(change.index, id, style, width);
        RECT before;
        status.GetItemRect(change.index, &before);
        status.SetPaneInfo(change.index, id, style, change.width);
        // Growth is compared, not absolute width, so space a pane adds around its text does not
        // matter: going from a stored width w to 80 must widen the rectangle by 80 - w.
        RECT after;
        status.GetItemRect(change.index, &after);
        int newWidth = 0;
        status.GetPaneInfo(change.index, id, style, newWidth);
        EXPECT_EQ(newWidth, change.width);
        if (style & SBPS_STRETCH)
            EXPECT_EQ(after.right - after.left, before.right - before.left) << "the stretching pane takes the rest";
        else
            EXPECT_EQ((after.right - after.left) - (before.right - before.left), change.width - width);
        RECT last;
        status.GetItemRect(3, &last);
        // The stretching pane absorbs the difference, which keeps the last pane against the right
        // edge after a change.
        EXPECT_EQ(last.right, client.right);
    }
    RECT none;
    // Index 4 is one past the last pane, and the answer must be a rectangle of no width.
    status.GetItemRect(4, &none);
    EXPECT_EQ(none.right - none.left, 0);

    // A child over pane 1 stays where it was put.
    RegisterControlClasses();
    CWnd child;
    RECT pane;
    status.GetItemRect(1, &pane);
    ASSERT_TRUE(child.CreateEx(0, "Button", "", WS_CHILD | WS_VISIBLE, pane.left, pane.top, 20, pane.bottom - pane.top,
                               status.GetSafeHwnd(), HMENU(77)));
    // A second layout is what could move the child. Its parent is the status bar, so Rect gives it
    // in the same coordinates as the pane.
    m_frame->RecalcLayout();
    EXPECT_EQ(Rect(child).left, pane.left);
}

TEST_F(BarsTest, PromptAndTooltipFollowTheMouseAfterTheirDelays)
{
    // Time stands still until Advance is called, and the timers that fall due are delivered by the
    // pump after it.
    RFakeClock clock;
    CDialogBar top;
    CStatusBar status;
    ASSERT_TRUE(top.Create(m_frame, kTopBar, WS_VISIBLE | 0x2830, kTopBar));
    ASSERT_TRUE(status.Create(m_frame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    m_frame->RecalcLayout();
    // The last hit outlives a single bar, so it is set to -1, no hit, before the pointer moves.
    SetLastStatusHit(-1);
    const HWND button = top.GetDlgItem(kOpenButton)->GetSafeHwnd();

    MoveMouseTo(button, POINT{3, 3});
    // Stops one millisecond short of the wait, where the prompt must still be empty; the next
    // single millisecond brings it.
    clock.Advance(kBarWaitMs - 1);
    PumpPostedMessages();
    EXPECT_EQ(status.GetPaneText(0), "");
    clock.Advance(1);
    PumpPostedMessages();
    EXPECT_EQ(status.GetPaneText(0), "Open a project");
    EXPECT_FALSE(RToolTip::ForThread().IsShown());
    // Both delays run from the same mouse move. kBarWaitMs has already passed, so the difference
    // is all that is left to wait.
    clock.Advance(kToolTipDelayMs - kBarWaitMs);
    PumpPostedMessages();
    EXPECT_EQ(RToolTip::ForThread().ShownText(), "Open");

    // Off the bar: the check timer puts the idle message back.
    MoveMouseTo(m_frame->m_hWndMDIClient, POINT{50, 50});
    clock.Advance(kBarCheckMs);
    PumpPostedMessages();
    EXPECT_EQ(status.GetPaneText(0), "Ready");
    EXPECT_EQ(GetLastStatusHit(), -1);
    EXPECT_FALSE(RToolTip::ForThread().IsShown());
}

TEST_F(BarsTest, StatusPanesAndDialogBarControlsFollowTheUpdatePass)
{
    CDialogBar top;
    CStatusBar status;
    ASSERT_TRUE(top.Create(m_frame, kTopBar, WS_VISIBLE | CBRS_TOP, kTopBar));
    ASSERT_TRUE(status.Create(m_frame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 4));
    EXPECT_EQ(status.GetPaneText(1), "CAP");
    // Sent by hand in place of the idle loop. TRUE asks for controls without a command handler to
    // be disabled.
    top.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(top.GetDlgItem(kOpenButton)->IsWindowEnabled());
    EXPECT_FALSE(top.GetDlgItem(kUnhandledButton)->IsWindowEnabled());
    for (int index = 1; index < 4; ++index)
        EXPECT_TRUE(status.GetPaneStyle(index) & SBPS_DISABLED) << "lock indicators stay blank";

    // The frame's message text is the message pane's.
    m_frame->SetMessageText("Printing");
    EXPECT_EQ(status.GetPaneText(0), "Printing");
    char text[32] = {};
    // The size 5 counts the terminating null, so four characters of "Printing" fit.
    EXPECT_EQ(::GetWindowText(status.GetSafeHwnd(), text, 5), 4);
    EXPECT_STREQ(text, "Prin");

    // A click on a bar button reaches the frame.
    ::SendMessage(top.GetDlgItem(kOpenButton)->GetSafeHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kOpenButton});
}

TEST_F(BarsTest, ToolbarFromResourceWithCheckGroupStatesAndUpdates)
{
    CToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR));
    ASSERT_TRUE(toolbar.LoadToolBar(kToolbar));
    EXPECT_EQ(toolbar.GetDlgCtrlID(), 0xE800);
    ASSERT_EQ(toolbar.GetCount(), 4);
    EXPECT_EQ(toolbar.GetButtonStyle(2), TBBS_SEPARATOR);
    // Index 2 is left out so that it stays a separator, which is what splits the check groups.
    for (int index : {0, 1, 3})
        toolbar.SetButtonStyle(index, TBBS_CHECKGROUP);
    m_frame->RecalcLayout();

    // Presses and releases at a point 3 pixels inside the button; both messages carry the same
    // point, so the release counts as a click on that button.
    const auto click = [&](int index)
    {
        RECT rect;
        toolbar.GetItemRect(index, &rect);
        const LPARAM point = MAKELPARAM(static_cast<WORD>(rect.left + 3), static_cast<WORD>(rect.top + 3));
        toolbar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        toolbar.SendMessage(WM_LBUTTONUP, 0, point);
    };
    const auto checked = [&]
    {
        std::vector<int> down;
        for (int index = 0; index < toolbar.GetCount(); ++index)
            if (toolbar.GetButtonState(index) & TBSTATE_CHECKED)
                down.push_back(index);
        return down;
    };
    click(0);
    EXPECT_EQ(checked(), std::vector<int>{0});
    // The separator ends the run: button 3 is a group of its own.
    click(3);
    EXPECT_EQ(checked(), (std::vector<int>{0, 3}));
    // Buttons 0 and 1 form one run, so checking 1 releases 0 and leaves 3 alone.
    click(1);
    EXPECT_EQ(checked(), (std::vector<int>{1, 3}));
    // Italic's update disables it, so the frame drops its command.
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{kBold, kPlain}));

    // These messages address a button by command id, not by index. For an unknown id such as 9999,
    // setting fails and getting answers -1.
    EXPECT_TRUE(toolbar.SendMessage(TB_SETSTATE, kBold, TBSTATE_ENABLED | TBSTATE_CHECKED));
    EXPECT_EQ(toolbar.SendMessage(TB_GETSTATE, kBold), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_FALSE(toolbar.SendMessage(TB_SETSTATE, 9999, 0));
    EXPECT_EQ(toolbar.SendMessage(TB_GETSTATE, 9999), -1);

    // The update pass disables italic; a click on it sends nothing.
    toolbar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(toolbar.GetButtonState(1) & TBSTATE_ENABLED);
    EXPECT_TRUE(toolbar.GetButtonState(0) & TBSTATE_ENABLED);
    // Earlier clicks are forgotten here, so an empty list afterwards proves that this click sent
    // nothing.
    m_frame->commands.clear();
    click(1);
    EXPECT_TRUE(m_frame->commands.empty());

    RECT rect;
    toolbar.GetItemRect(3, &rect);
    TOOLINFO info;
    // A hit answers the button's command id, not its index; a point outside the toolbar answers
    // -1.
    EXPECT_EQ(toolbar.OnToolHitTest(POINT{rect.left + 1, rect.top + 1}, &info), kPlain);
    EXPECT_EQ(toolbar.OnToolHitTest(POINT{-5, -5}, nullptr), -1);
}
} // namespace
