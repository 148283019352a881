/*
 * Checks which target runs a command that several could take, and that update handlers decide
 * whether it may run at all. The target classes share a recording handler and routing override
 * through one macro, while their message maps differ, so the id alone settles where a command
 * stops. Two global logs hold the handlers that ran and the targets that were entered. The fixture
 * builds frame, document, child and view before each test, which then sends commands directly, as
 * messages, through menus or through an update object.
 */
#include "platform/shell/CCmdUI.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/menus/WindowMenus.h"
#include "platform/window/WindowWidget.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace shell_test;

namespace
{
// Holds entries such as "view 1001", the target's name and the command id. It is global because
// the document template creates targets through functions that have no link to the fixture.
std::vector<std::string> gHandled;
// Targets in the order a command entered them, with immediate repeats merged.
std::vector<std::string> gEntered;

// One command per row of the routing table; each target's map names the
// rows it takes part in.
enum : UINT
{
    // The values matter, since the maps below use ranges: 1001 to 1004 covers the first four rows.
    // 1006 lies outside every map, and 1007 lies outside the ranges, so it needs entries of its
    // own.
    kAllFive = 1001,
    kAllButView = 1002,
    kFrameChildApp = 1003,
    kFrameApp = 1004,
    kAppOnly = 1005,
    kNobody = 1006,
    kViewApp = 1007,
    kDisabledCommand = 2001,
    kEnabledCommand = 2002,
    kCommandWithoutHandler = 2003,
    kCheckedCommand = 2004,
};

// Handle finds the id in the low word of wParam. OnCmdMsg notes a visit only for a real command:
// update passes carry another code, and calls that merely look up a handler pass a non-null info.
// The base class then does the actual routing, so recording does not change the result.
#define ROUTING_TARGET(Class, Base, name)                                                                    \
    LRESULT Handle(const MSG& message)                                                                       \
    {                                                                                                        \
        gHandled.push_back(std::string(name) + " " + std::to_string(LOWORD(message.wParam)));                \
        return 0;                                                                                            \
    }                                                                                                        \
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override                         \
    {                                                                                                        \
        if (code == CN_COMMAND && !info && (gEntered.empty() || gEntered.back() != name))                    \
            gEntered.push_back(name);                                                                        \
        return Base::OnCmdMsg(id, code, extra, info);                                                        \
    }                                                                                                        \
    DECLARE_MESSAGE_MAP()

class RRoutingApp : public CWinApp
{
public:
    RRoutingApp() : CWinApp("Routing") {}
    ROUTING_TARGET(RRoutingApp, CWinApp, "app")
};

class RRoutingDocument : public CDocument
{
public:
    ROUTING_TARGET(RRoutingDocument, CDocument, "document")
};

class RRoutingView : public RBlankView
{
public:
    ROUTING_TARGET(RRoutingView, RBlankView, "view")
};

class RRoutingChild : public CMDIChildWnd
{
public:
    ROUTING_TARGET(RRoutingChild, CMDIChildWnd, "child")
};

class RRoutingFrame : public CMDIFrameWnd
{
public:
    bool runs = false;
    // The frame also has a command handler for this id, so the disabled state is the only thing
    // that can keep the command from running.
    LRESULT OnDisabledUpdate(const MSG& message)
    {
        CommandUIOf(message)->Enable(FALSE);
        return 0;
    }
    LRESULT OnEnabledUpdate(const MSG& message)
    {
        CommandUIOf(message)->Enable(TRUE);
        return 0;
    }
    // Sets no enabled state itself. The item still ends up enabled, because the frame's map has a
    // handler for the command.
    LRESULT OnCheckedUpdate(const MSG& message)
    {
        CommandUIOf(message)->SetCheck(1);
        CommandUIOf(message)->SetText("Checked &item");
        return 0;
    }
    ROUTING_TARGET(RRoutingFrame, CMDIFrameWnd, "frame")
};

// The ranges overlap, so many ids have several candidates. 1003 is in the maps of child, frame and
// application, and the child runs it because its map is tried before the other two. Only 1005 is
// left to the application alone.
BEGIN_MESSAGE_MAP(RRoutingApp, CWinApp)
ON_COMMAND_RANGE(kAllFive, kAppOnly, &ThisClass::Handle)
ON_COMMAND(kViewApp, &ThisClass::Handle)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RRoutingDocument, CDocument)
ON_COMMAND_RANGE(kAllFive, kAllButView, &ThisClass::Handle)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RRoutingView, RBlankView)
ON_COMMAND(kAllFive, &ThisClass::Handle)
ON_COMMAND(kViewApp, &ThisClass::Handle)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RRoutingChild, CMDIChildWnd)
ON_COMMAND_RANGE(kAllFive, kFrameChildApp, &ThisClass::Handle)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RRoutingFrame, CMDIFrameWnd)
ON_COMMAND_RANGE(kAllFive, kFrameApp, &ThisClass::Handle)
ON_COMMAND(kDisabledCommand, &ThisClass::Handle)
ON_UPDATE_COMMAND_UI(kDisabledCommand, &ThisClass::OnDisabledUpdate)
ON_COMMAND(kEnabledCommand, &ThisClass::Handle)
ON_UPDATE_COMMAND_UI(kEnabledCommand, &ThisClass::OnEnabledUpdate)
ON_COMMAND(kCheckedCommand, &ThisClass::Handle)
ON_UPDATE_COMMAND_UI(kCheckedCommand, &ThisClass::OnCheckedUpdate)
END_MESSAGE_MAP()

class CommandRoutingTest : public RShellFixture
{
protected:
    // The four commands passed to the base fixture become the first popup of the menu bar, in this
    // order; the popup test compares its items by position.
    CommandRoutingTest()
        : RShellFixture({Command(kDisabledCommand, "Disabled"), Command(kEnabledCommand, "Enabled"),
                         Command(kCommandWithoutHandler, "Nobody"), Command(kCheckedCommand, "Checked")})
    {
        // The logs outlive a single test, so entries from the previous one have to go first.
        gHandled.clear();
        gEntered.clear();
        m_frame = new RRoutingFrame;
        EXPECT_TRUE(m_frame->LoadFrame(kMainFrame));
        m_app.m_pMainWnd = m_frame;
        auto* docTemplate = new CDocTemplate(
            kDocumentTemplate, [] { return new RRoutingDocument; }, [] { return new RRoutingChild; },
            [] { return new RRoutingView; });
        m_app.AddDocTemplate(docTemplate);
        // A null path makes a new document, along with the child frame and the view that complete
        // the route.
        m_document = docTemplate->OpenDocumentFile(nullptr);
        EXPECT_NE(m_document, nullptr);
    }
    ~CommandRoutingTest() override
    {
        // The application is a member and outlives this body, so the frame goes while the
        // application and its document template still exist.
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        // The update passes wrap their popups in temporary objects.
        CMenu::DeleteTempMap();
    }

    RRoutingApp m_app;
    // Created with new and never deleted here; DestroyWindow in the destructor ends it.
    RRoutingFrame* m_frame = nullptr;
    CDocument* m_document = nullptr;
};

TEST_F(CommandRoutingTest, CommandsGoToTheFirstTargetOnTheRoute)
{
    struct RCase
    {
        UINT id;
        const char* handler; // null: nobody
    } const cases[] = {
        {kAllFive, "view"},   {kViewApp, "view"}, {kAllButView, "document"}, {kFrameChildApp, "child"},
        {kFrameApp, "frame"}, {kAppOnly, "app"},  {kNobody, nullptr},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        gHandled.clear();
        // Calls the routing entry directly, without a window message, so update handlers and the
        // enabled state play no part.
        const BOOL handled = m_frame->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(handled != FALSE, c.handler != nullptr);
        // Compares the whole log, which also proves that no second target ran the command after
        // the first.
        EXPECT_EQ(gHandled,
                  c.handler ? std::vector<std::string>{std::string(c.handler) + " " + std::to_string(c.id)}
                            : std::vector<std::string>{});
    }
}

TEST_F(CommandRoutingTest, AnUnhandledCommandVisitsFrameChildViewDocumentThenApplication)
{
    m_frame->OnCmdMsg(kNobody, CN_COMMAND, nullptr, nullptr);
    // A target may be entered more than once on the way, so only the first entry of each is kept.
    std::vector<std::string> firstVisits;
    for (const std::string& target : gEntered)
        if (std::find(firstVisits.begin(), firstVisits.end(), target) == firstVisits.end())
            firstVisits.push_back(target);
    // The frame is entered first but passes the command down before it tries its own map. That is
    // why the view can win an id such as 1001 which the frame handles too.
    EXPECT_EQ(firstVisits, (std::vector<std::string>{"frame", "child", "view", "document", "app"}));
}

TEST_F(CommandRoutingTest, DisabledMenuCommandNeverRuns)
{
    // Tries the disabled command both sent and posted. The enabled one in between shows that the
    // frame does run commands arriving this way, so the missing entries are due to the disabled
    // state.
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, 0), 0);
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(kEnabledCommand, 0), 0);
    m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(kDisabledCommand, 0), 0);
    PumpPostedMessages();
    EXPECT_EQ(gHandled, std::vector<std::string>{"frame 2002"});
}

TEST_F(CommandRoutingTest, APopupOfTheMenuBarIsUpdatedAsItShowsAndItsDisabledItemNeverRuns)
{
    const HMENU bar = ::GetMenu(m_frame->GetSafeHwnd());
    ASSERT_TRUE(bar);
    const HMENU file = ::GetSubMenu(bar, 0);
    QMenuBar* qbar = GetWindowWidget(m_frame->GetSafeHwnd())->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    QMenu* qfile = qbar->actions().at(0)->menu();
    ASSERT_NE(qfile, nullptr);
    // Starts the update pass as an opening popup would, without showing anything on screen.
    emit qfile->aboutToShow();

    struct RCase
    {
        UINT id;
        bool enabled;
        bool checked;
        const char* text;
    } const cases[] = {
        {kDisabledCommand, false, false, "Disabled"},
        {kEnabledCommand, true, false, "Enabled"},
        {kCommandWithoutHandler, false, false, "Nobody"}, // no handler anywhere on the route
        {kCheckedCommand, true, true, "Checked &item"},
    };
    const QList<QAction*> actions = qfile->actions();
    // The four commands sit at indexes 0 to 3, matching the order of the cases, and the loop below
    // leaves the separator at index 4 alone.
    ASSERT_EQ(actions.size(), 5); // the separator too
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const RCase& c = cases[index];
        SCOPED_TRACE(c.id);
        // The menu handle and the Qt action are two views of one item, so state, check mark and
        // text are compared in both.
        const UINT state = ::GetMenuState(file, c.id, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) == 0, c.enabled);
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checked);
        char text[64];
        ::GetMenuString(file, c.id, text, sizeof text, MF_BYCOMMAND);
        EXPECT_STREQ(text, c.text);
        const QAction* action = actions.at(static_cast<int>(index));
        EXPECT_EQ(action->data().toUInt(), c.id);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(action->isChecked(), c.checked);
        EXPECT_EQ(action->text().toStdString(), c.text);
    }
    EXPECT_TRUE(gHandled.empty()) << "updates run no command";

    // Triggered anyway (a stale or scripted click), the disabled item stays dead.
    for (QAction* action : actions)
        action->trigger();
    // Anything posted by the triggers is delivered before the log is read. 2001 is disabled and
    // 2003 has no handler, so just 2002 and 2004 remain.
    PumpPostedMessages();
    EXPECT_EQ(gHandled, (std::vector<std::string>{"frame 2002", "frame 2004"}));
}

TEST_F(CommandRoutingTest, ATrackedPopupOwnedByTheFrameGetsTheUpdatePass)
{
    // Belongs to no menu bar; its only tie to the frame is the owner window passed to
    // TrackPopupMenu.
    const HMENU popup = ::CreatePopupMenu();
    ::AppendMenu(popup, MF_STRING, kDisabledCommand, "Disabled");
    ::AppendMenu(popup, MF_STRING, kEnabledCommand, "Enabled");
    // Plays the user and picks the disabled command, so that the choice itself is made but must
    // not lead to a handler.
    SetPopupScript([](HMENU) { return std::optional<UINT>(kDisabledCommand); });
    EXPECT_TRUE(::TrackPopupMenu(popup, 0, 0, 0, 0, m_frame->GetSafeHwnd(), nullptr));
    // The script is not tied to this popup, so it is cleared before another test tracks a menu.
    SetPopupScript({});
    PumpPostedMessages();
    EXPECT_TRUE(::GetMenuState(popup, kDisabledCommand, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(popup, kEnabledCommand, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(gHandled.empty());
    ::DestroyMenu(popup);
}

TEST_F(CommandRoutingTest, UpdateObjectActsOnItsWindowAndFollowsItsCurrentId)
{
    // Creating a window of class Button fails unless the control classes are registered first.
    RegisterControlClasses();
    CWnd button;
    // The check box style is needed for the later test, where the update object sets a check mark
    // on this window.
    ASSERT_TRUE(button.CreateEx(0, "Button", "Old", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 40, 20,
                                m_frame->GetSafeHwnd(), HMENU(7)));
    CCmdUI update;
    // With a window set here, Enable, SetCheck and SetText act on that window instead of on a menu
    // item.
    update.m_pOther = &button;
    update.m_nID = kEnabledCommand;
    update.m_nID = kDisabledCommand; // a caller may point the object at another command
    // The id is read when DoUpdate runs, so the second assignment counts and the handler for 2001
    // disables the button.
    EXPECT_TRUE(update.DoUpdate(m_frame, FALSE));
    EXPECT_FALSE(button.IsWindowEnabled());
    update.m_nID = kCheckedCommand;
    update.DoUpdate(m_frame, FALSE);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    char text[32];
    ::GetWindowText(button.GetSafeHwnd(), text, sizeof text);
    EXPECT_STREQ(text, "Checked &item");
    update.m_nID = kAllFive;
    // TRUE asks for the button to be disabled when no target handles the command. 1001 has no
    // update handler but does have command handlers, so the button is enabled; 1006 has neither,
    // so it is disabled.
    update.DoUpdate(m_frame, TRUE);
    EXPECT_TRUE(button.IsWindowEnabled()) << "a handler exists on the route";
    update.m_nID = kNobody;
    update.DoUpdate(m_frame, TRUE);
    EXPECT_FALSE(button.IsWindowEnabled());
}
} // namespace
