/*
 * Exercises the MDI shell from loaded resources up to open documents, with most checks made on the
 * real windows. The fixture builds a recording main frame, registers it as the application's main
 * window and adds a template whose factories make a document, a child frame and a counting view.
 * Opening a document through that template sets off the whole chain, and the tests then follow
 * activation, focus, accelerator keys, layout and closing through it. Each test gets a fresh frame
 * and template, so titles start again at Picture1.
 */
#include "platform/shell/CFrameWnd.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/window/KeyState.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <string>
#include <vector>

using namespace shell_test;

namespace
{
// Returns at most 255 characters, as the buffer also holds the terminator.
std::string TextOf(HWND window)
{
    char text[256];
    ::GetWindowText(window, text, sizeof text);
    return text;
}

// Gives the child's outer rectangle in the parent's client coordinates, so expectations do not
// depend on where the frame sits on the screen. Both corners are mapped in one call.
RECT RectIn(HWND parent, HWND child)
{
    RECT rect;
    ::GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(HWND(), parent, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A bar that docks along one edge with a fixed thickness.
LRESULT BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_SIZEPARENT is the question a frame puts to its bars during layout; everything else gets
    // the default handling.
    if (message != WM_SIZEPARENT)
        return DefWindowProc(window, message, wParam, lParam);
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A reference, so that trimming it changes the rectangle the frame passed in. The next bar and
    // finally the pane see just what is left.
    RECT& free = layout->rect;
    const int thickness = 20;
    // Control id 1 docks at the top and any other id at the bottom.
    if (GetDlgCtrlID(window) == 1)
    {
        ::MoveWindow(window, free.left, free.top, free.right - free.left, thickness, TRUE);
        free.top += thickness;
    }
    else
    {
        ::MoveWindow(window, free.left, free.bottom - thickness, free.right - free.left, thickness, TRUE);
        // With 200 pixels of height the bar lands at 180 to 200 and the free area now ends at 180.
        free.bottom -= thickness;
    }
    return 0;
}

// Counts the calls a document makes to its view. OnInitialUpdate does not call the base version,
// which in MFC would call OnUpdate, so opening a document leaves the hint list empty.
class RCountingView : public RBlankView
{
public:
    std::vector<LPARAM> hints;
    int initialUpdates = 0;
    void OnInitialUpdate() override { ++initialUpdates; }
    void OnUpdate(CView*, LPARAM hint, void*) override { hints.push_back(hint); }
};

// Keeps the commands that reach the frame's route.
class RCommandRecordingFrame : public CMDIFrameWnd
{
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // A command that is really being carried out arrives with both pointers null. With
        // handlerInfo set the call merely asks whether a handler exists, and recording it would
        // list the command twice. The base still gets every call.
        if (code == CN_COMMAND && !extra && !handlerInfo)
            commands.push_back(id);
        return CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
};

// Owns the application object and puts a loaded main frame and a document template into it before
// each test. The application is a member and so outlives the destructor body, in which the frame
// is destroyed.
class FramesTest : public RShellFixture
{
protected:
    FramesTest() : RShellFixture({Command(57601, "&Open")})
    {
        m_frame = new RCommandRecordingFrame;
        EXPECT_TRUE(m_frame->LoadFrame(kMainFrame));
        m_app.m_pMainWnd = m_frame;
        m_template = new CDocTemplate(
            kDocumentTemplate, [] { return new CDocument; }, [] { return new CMDIChildWnd; },
            [] { return new RCountingView; });
        // OpenDocumentFile on this template finds its MDI parent through the main window set
        // above.
        m_app.AddDocTemplate(m_template);
    }
    ~FramesTest() override
    {
        // Destroys the frame only while it still has a window, then clears the application's
        // pointer so that it does not name a frame that is gone.
        if (m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    CWinApp m_app{"FramesTest"};
    RCommandRecordingFrame* m_frame = nullptr;
    CDocTemplate* m_template = nullptr;
};

TEST_F(FramesTest, LoadFrameTakesMenuAndCaptionFromTheResources)
{
    const HMENU menu = ::GetMenu(m_frame->GetSafeHwnd());
    ASSERT_TRUE(menu);
    ASSERT_EQ(::GetMenuItemCount(menu), 1);
    // The fixture's menu is one File popup, so the bar has one item and the command sits first
    // inside the popup.
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(menu, 0), 0), 57601u);
    EXPECT_GT(::GetMenuBarHeight(m_frame->GetSafeHwnd()), 0);
    EXPECT_EQ(TextOf(m_frame->GetSafeHwnd()), "Designer");
    EXPECT_TRUE(m_frame->m_hWndMDIClient);

    auto* withoutMenu = new CFrameWnd;
    EXPECT_FALSE(withoutMenu->LoadFrame(kDocumentTemplate)) << "there is no menu 201";
    EXPECT_FALSE(withoutMenu->GetSafeHwnd());
    // LoadFrame failed before there was a window, so no DestroyWindow can end this object and it
    // has to be deleted by hand.
    delete withoutMenu;
}

TEST_F(FramesTest, RecalcLayoutDocksBarsBelowTheMenuBarAndGivesTheRestToThePane)
{
    // A static initialiser runs once per process, so repeating the test does not register the
    // class a second time.
    static const bool registered = []
    {
        WNDCLASS bar;
        bar.lpfnWndProc = &BarProc;
        bar.lpszClassName = "TestDockBar";
        return RegisterClass(&bar) != 0;
    }();
    ASSERT_TRUE(registered);
    const HWND frame = m_frame->GetSafeHwnd();
    // The menu argument of a child window carries its control id, which BarProc reads to choose
    // the edge.
    const HWND top = CreateWindowEx(0, "TestDockBar", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, frame, HMENU(1),
                                    HINSTANCE(), nullptr);
    const HWND bottom = CreateWindowEx(0, "TestDockBar", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, frame,
                                       HMENU(2), HINSTANCE(), nullptr);
    m_frame->MoveWindow(0, 0, 300, 200);
    m_frame->RecalcLayout();
    const int menuBar = ::GetMenuBarHeight(frame);
    ASSERT_GT(menuBar, 0);
    // Below the menu bar of height h, the top bar spans h to h + 20, the bottom bar 180 to 200,
    // and the MDI client gets h + 20 to 180.
    EXPECT_EQ(RectIn(frame, top), (RECT{0, menuBar, 300, menuBar + 20}));
    EXPECT_EQ(RectIn(frame, bottom), (RECT{0, 180, 300, 200}));
    EXPECT_EQ(RectIn(frame, m_frame->m_hWndMDIClient), (RECT{0, menuBar + 20, 300, 180}));
}

TEST_F(FramesTest, MessageTextGoesToTheStatusBar)
{
    RegisterControlClasses();
    AddString(300, "Ready");
    Publish();
    m_frame->SetMessageText("no bar yet"); // nothing to show it in, nothing happens
    // The frame finds its status bar by this control id, so a plain Static control can stand in
    // for one.
    const HWND bar = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                    m_frame->GetSafeHwnd(), HMENU(AFX_IDW_STATUS_BAR), HINSTANCE(), nullptr);
    m_frame->SetMessageText("Printing page 2");
    EXPECT_EQ(TextOf(bar), "Printing page 2");
    // The numeric overload loads string 300, published above, and shows its text.
    m_frame->SetMessageText(300u);
    EXPECT_EQ(TextOf(bar), "Ready");
}

TEST_F(FramesTest, OpenedDocumentsGetChildFramesViewsAndTitles)
{
    CDocument* first = m_template->OpenDocumentFile(nullptr);
    CDocument* second = m_template->OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_template->GetDocuments(), (std::vector<CDocument*>{first, second}));
    EXPECT_EQ(first->GetTitle(), "Picture1");
    EXPECT_EQ(second->GetTitle(), "Picture2");

    // The document opened last holds the activation, so the active child belongs to the second
    // one.
    CMDIChildWnd* active = m_frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->GetActiveView(), nullptr);
    EXPECT_EQ(active->GetActiveView()->GetDocument(), second);
    EXPECT_EQ(active->GetActiveDocument(), second);
    EXPECT_EQ(m_frame->GetActiveFrame(), active);
    EXPECT_EQ(active->GetActiveView()->GetParentFrame(), active);
    // Opening runs the initial update once per view, not once per activation.
    EXPECT_EQ(static_cast<RCountingView*>(active->GetActiveView())->initialUpdates, 1);
    EXPECT_EQ(TextOf(active->GetSafeHwnd()), "Picture2");

    // The first document's child is reached through its view, since the frame hands out only the
    // active child.
    CMDIChildWnd* other = dynamic_cast<CMDIChildWnd*>(first->GetViews().front()->GetParentFrame());
    m_frame->MDIActivate(other);
    EXPECT_EQ(m_frame->MDIGetActive(), other);
    // With two children the next one after the first is the second again.
    m_frame->MDINext();
    EXPECT_EQ(m_frame->MDIGetActive(), active);

    // Closing the active child closes its document and activates the other.
    active->MDIDestroy();
    EXPECT_EQ(m_frame->MDIGetActive(), other);
    EXPECT_EQ(m_template->GetDocuments(), std::vector<CDocument*>{first});
}

TEST_F(FramesTest, TheFocusComingBackToTheFrameGoesOnToTheActiveDocumentsView)
{
    // As when a dialog or menu ends and the frame is activated again.
    ::SetFocus(m_frame->GetSafeHwnd());
    EXPECT_EQ(::GetFocus(), m_frame->GetSafeHwnd()) << "without a document the frame keeps it";

    // Two documents are opened so that the test can tell the active document's view from just any
    // view.
    m_template->OpenDocumentFile(nullptr);
    m_template->OpenDocumentFile(nullptr);
    CMDIChildWnd* active = m_frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    ::SetFocus(HWND());
    ::SetFocus(m_frame->GetSafeHwnd());
    // The focus was first dropped to no window, so the view can have it only because the frame
    // passed it on.
    EXPECT_EQ(::GetFocus(), active->GetActiveView()->GetSafeHwnd());
}

TEST_F(FramesTest, AcceleratorKeysTypedInADocumentGiveTheFramesCommands)
{
    constexpr UINT kUndo = 8100;
    constexpr UINT kRedo = 8101;
    m_frame->SetAccelerators({{'Z', true, false, kUndo}, {'Y', true, false, kRedo}});
    m_template->OpenDocumentFile(nullptr);
    const HWND view = m_frame->MDIGetActive()->GetActiveView()->GetSafeHwnd();
    ::SetFocus(view);
    // A popup owned by the frame but not its child: keys typed there must not reach the frame's
    // accelerator table.
    const HWND other = ::CreateWindowEx(0, FrameWindowClass(), "", WS_POPUP, 0, 0, 10, 10, m_frame->GetSafeHwnd(),
                                        HMENU(), HINSTANCE(), nullptr);

    struct Case
    {
        const char* what;
        HWND target;
        int key;
        bool control;
        bool shift;
        std::vector<UINT> commands;
        bool translated;
    };
    // Modifiers have to match exactly: Ctrl+Z gives 8100, while Z with Shift held as well gives
    // nothing and is left untranslated.
    const std::vector<Case> cases = {
        {"Ctrl+Z in the view undoes", view, 'Z', true, false, {kUndo}, true},
        {"Ctrl+Y in the view redoes", view, 'Y', true, false, {kRedo}, true},
        {"Z alone is typing", view, 'Z', false, false, {}, false},
        {"Ctrl+Shift+Z is no accelerator", view, 'Z', true, true, {}, false},
        {"a window of its own keeps its keys", other, 'Z', true, false, {}, false},
    };
    for (const Case& test : cases)
    {
        m_frame->commands.clear();
        // The message carries just the key, so the modifiers have to be set in the key state
        // before the walk.
        SetKeyDown(VK_CONTROL, test.control);
        SetKeyDown(VK_SHIFT, test.shift);
        MSG message{};
        message.hwnd = test.target;
        message.message = WM_KEYDOWN;
        message.wParam = static_cast<WPARAM>(test.key);
        // A null stop window lets the walk climb from the target through all its parents up to the
        // frame, which holds the accelerators.
        EXPECT_EQ(CWnd::WalkPreTranslateTree(HWND(), &message) != FALSE, test.translated) << test.what;
        EXPECT_EQ(m_frame->commands, test.commands) << test.what;
    }
    // The key state outlives the loop, so held keys are released before the next part and again
    // before the test ends.
    ResetKeyStates();

    // While a modal dialog has disabled the frame, its keys give no command.
    m_frame->commands.clear();
    m_frame->EnableWindow(FALSE);
    SetKeyDown(VK_CONTROL, true);
    MSG message{};
    // The same Ctrl+Z that gave the undo command above, so the disabled frame is the one
    // difference.
    message.hwnd = view;
    message.message = WM_KEYDOWN;
    message.wParam = 'Z';
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(HWND(), &message));
    EXPECT_TRUE(m_frame->commands.empty());
    ResetKeyStates();
    m_frame->EnableWindow(TRUE);
    ::DestroyWindow(other);
}

TEST_F(FramesTest, ADocumentWindowFillsTheClientAreaAndFollowsTheFrame)
{
    m_frame->MoveWindow(0, 0, 400, 300);
    m_frame->RecalcLayout();
    m_template->OpenDocumentFile(nullptr);
    CMDIChildWnd* child = m_frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    const HWND client = m_frame->m_hWndMDIClient;
    // Asked anew at each use, because the area changes when the frame grows.
    const auto clientArea = [&]
    {
        RECT area;
        ::GetClientRect(client, &area);
        return area;
    };
    EXPECT_EQ(RectIn(client, child->GetSafeHwnd()), clientArea());
    // The frame grows (the window manager's maximize): the window follows,
    // and its view fills it.
    m_frame->MoveWindow(0, 0, 900, 700);
    // Guards the next check: if the client area had not grown, a child that failed to follow would
    // still match it.
    ASSERT_GT(clientArea().right, 400);
    EXPECT_EQ(RectIn(client, child->GetSafeHwnd()), clientArea());
    RECT inside;
    child->GetClientRect(&inside);
    EXPECT_EQ(RectIn(child->GetSafeHwnd(), child->GetActiveView()->GetSafeHwnd()), inside);
}

TEST_F(FramesTest, TilingShareTheClientAreaBetweenTheChildren)
{
    // The MDI client is then set to 400 by 300 as well, taking the menu bar out of the sums: the
    // expected tiles are halves of those two numbers.
    m_frame->MoveWindow(0, 0, 400, 300);
    ::MoveWindow(m_frame->m_hWndMDIClient, 0, 0, 400, 300, TRUE);
    for (int i = 0; i < 3; ++i)
        m_template->OpenDocumentFile(nullptr);
    const HWND client = m_frame->m_hWndMDIClient;
    // The handles are collected before tiling, so each rectangle can be matched to its place in
    // the stacking order.
    std::vector<HWND> children; // topmost first, the order tiling fills the grid in
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    ASSERT_EQ(children.size(), 3u);
    m_frame->MDITile(MDITILE_VERTICAL);
    std::vector<RECT> rects;
    for (HWND child : children)
        rects.push_back(RectIn(client, child));
    // Three children make two rows: the first two share the upper one at 200 pixels each, and the
    // last takes the full 400 of the lower one.
    EXPECT_EQ(rects, (std::vector<RECT>{{0, 0, 200, 150}, {200, 0, 400, 150}, {0, 150, 400, 300}}));
    m_frame->MDITile(MDITILE_HORIZONTAL);
    rects.clear();
    for (HWND child : children)
        rects.push_back(RectIn(client, child));
    // Now the grid fills by columns: the first two children stack in the left half, and the last
    // has the right half at full height.
    EXPECT_EQ(rects, (std::vector<RECT>{{0, 0, 200, 150}, {0, 150, 200, 300}, {200, 0, 400, 300}}));
}

TEST_F(FramesTest, DocumentsUpdateTheirViewsAndKeepTheirFlags)
{
    CDocument* document = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    auto* first = static_cast<RCountingView*>(document->GetViews().front());
    auto* second = new RCountingView;
    // Naming the document in the context is what attaches the second view to it when the window is
    // created.
    CCreateContext context;
    context.m_pCurrentDoc = document;
    ASSERT_TRUE(second->CreateEx(0, FrameWindowClass(), "", WS_CHILD, 0, 0, 10, 10,
                                 first->GetParentFrame()->GetSafeHwnd(), HMENU(), &context));
    EXPECT_EQ(document->GetViews(), (std::vector<CView*>{first, second}));

    // The first argument is the sender, which the document skips; passing null would tell both
    // views.
    document->UpdateAllViews(first, 42);
    EXPECT_TRUE(first->hints.empty()) << "the sender is not told";
    EXPECT_EQ(second->hints, std::vector<LPARAM>{42});

    EXPECT_FALSE(document->IsModified());
    document->SetModifiedFlag();
    EXPECT_TRUE(document->IsModified());

    document->SetTitle("Card");
    // A new title reaches the caption of the frame around the view, not just the document.
    EXPECT_EQ(TextOf(first->GetParentFrame()->GetSafeHwnd()), "Card");
    // Sent while the document has two views; no expectation reads a result, so the test just
    // requires that the message is handled.
    m_frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    second->DestroyWindow();
    EXPECT_EQ(document->GetViews(), std::vector<CView*>{first}) << "a view leaves its document when it goes";
}

TEST_F(FramesTest, ClosingADocumentClosesItsFrames)
{
    CDocument* document = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    // The handle is kept instead of the frame pointer, because closing the document destroys the
    // frame and IsWindow can still be asked about a handle.
    const HWND child = document->GetViews().front()->GetParentFrame()->GetSafeHwnd();
    document->OnCloseDocument();
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(m_template->GetDocuments().empty());
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
}
} // namespace
