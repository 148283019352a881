// The edit dispatch: which component types open which browser or editor,
// the framework-editor switch, headlines edited in place, calendar days.
#include "collections/RBackdropBrowserDlg.h"
#include "collections/RBordersBrowser.h"
#include "collections/RFrameBrowserDlg.h"
#include "collections/RGrcBrowser.h"
#include "collections/RLinesBrowser.h"
#include "editors/REdgeEffectsDlg.h"
#include "editors/REditDayDialogs.h"
#include "editors/RHeadlineDlg.h"
#include "editors/RShadowGlowDlg.h"
#include "editors/RTabbedEditImage.h"
#include "editors/shadowglow/ShadowGlowMessages.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/images/RBitmapImage.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/menus/MenuDefs.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CWinApp.h"
#include "tests/app/view/ViewFixture.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <map>
#include <set>

namespace
{
// A calendar whose day cells a test controls: the hit code, and what each
// day holds.
struct RCalendarState
{
    // With these defaults each hit test lands on day 12, so a test has to change hitCode to get a
    // miss.
    int hitCode = kCalendarHitDayCell;
    int hitDay = 12;
    std::map<int, RCellContents> cells;
    // Counts the calls of SetCellContents, so a test can tell a day that was left alone from one
    // stored again with the same contents.
    int stores = 0;
};

// The component, its clones and the interfaces it hands out hold the same RCalendarState by shared
// pointer. A test can therefore change the state between edits and read back what an edit stored,
// whichever object the editor worked on.
class RFakeCalendar : public RTestBox
{
public:
    explicit RFakeCalendar(std::shared_ptr<RCalendarState> state) : m_pState(std::move(state)) {}
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        // A new Cells object is made for each request and carries no data of its own, so dropping
        // it loses nothing. Other ids get null.
        return id == kCalendarCellInterfaceId ? std::make_unique<Cells>(m_pState) : nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        // The clone shares the state instead of copying it, so a day stored through a clone shows
        // up in the test's counters too.
        return std::make_unique<RFakeCalendar>(m_pState);
    }

private:
    struct Query : RCalendarQuery
    {
        // Day 12 has every flag set and the other days have none, whatever bit is asked for. It is
        // the same day the default hit test reports.
        bool IsFlagSet(int day, std::uint32_t) const override { return day == 12; }
        void SetFlag(int, std::uint32_t, bool) override {}
        RRealRect GetCellArea(int, const RRealSize&, int) const override { return RRealRect(); }
        void RenderCellBackground(RDrawingSurface&, int, const RRealSize&, const R2dTransform&) const override
        {
        }
    };
    struct Cells : RCalendarCellInterface
    {
        explicit Cells(std::shared_ptr<RCalendarState> state) : m_pState(std::move(state)) {}
        void ClearAllCells() override { m_pState->cells.clear(); }
        int HitTest(const RRealPoint&, int& day) const override
        {
            // The day is filled in even when hitCode reports a miss, so the caller has to decide
            // by the returned code and not by the day.
            day = m_pState->hitDay;
            return m_pState->hitCode;
        }
        const RCellContents* GetCellContents(int day) const override
        {
            // The lookup uses find, because operator[] would add an empty cell for a day that was
            // just read. A day not stored yet gives null. The pointer leads into the map and stays
            // good until that entry is erased, for instance by ClearAllCells.
            const auto found = m_pState->cells.find(day);
            return found != m_pState->cells.end() ? &found->second : nullptr;
        }
        void SetCellContents(int day, std::unique_ptr<RCellContents> contents) override
        {
            // The contents are copied into the map and the passed object is freed on return. The
            // pointer must not be null, since it is dereferenced unchecked.
            m_pState->cells[day] = *contents;
            ++m_pState->stores;
        }
        RRealRect GetCellArea(int, int) const override { return RRealRect(); }
        std::unique_ptr<RCalendarQuery> CreateQuery() const override { return std::make_unique<Query>(); }
        std::shared_ptr<RCalendarState> m_pState;
    };
    std::shared_ptr<RCalendarState> m_pState;
};

// Fixture for the edit dispatch. Tests put a component on the panel with Add, queue a script for
// the dialog they expect, and then call Edit, which runs that dialog to its end before returning.
class ViewEditTest : public ServerBackedViewTest
{
protected:
    void SetUp() override
    {
        ServerBackedViewTest::SetUp();
        // The project has to be on the document before a test calls Add or PanelView, since both
        // work on its panel.
        Project(4, 6);
        m_View.InitialUpdate();
        // Both calendar types are bound to the one state. The lambda copies the shared pointer
        // here, so tests must change the object it points to; assigning a new one to m_pCalendar
        // would not reach calendars made later.
        for (const char* type : {"Monthly Calendar", "Daily Calendar"})
            Register(type, [state = m_pCalendar] { return std::make_unique<RFakeCalendar>(state); });
        Register("IKD Photo", [] { return std::make_unique<RTestBox>(); });
    }

    // Asks the window's view directly and hands its answer to the caller, who owns it: a new
    // component when the editor made one, otherwise null. The undo id is dropped, so tests that
    // look at undo steps go through commands or the panel view instead.
    std::unique_ptr<RComponentDocument> Edit(RComponentDocument* component,
                                             EActivationMethod method = kActivateByDoubleClick)
    {
        std::uint16_t undo = 0;
        // The point (10, 10) lies inside the 100 by 100 frames most tests give their components.
        return m_View.EditComponent(component, method, RRealPoint(10, 10), undo);
    }

    // Made with the fixture object, so it already exists when SetUp copies it into the calendar
    // factories.
    std::shared_ptr<RCalendarState> m_pCalendar = std::make_shared<RCalendarState>();
    // Whatever the runner complains of becomes a non-fatal failure, so the test goes on and later
    // cases are still checked.
    RScriptedModalRunner m_Runner{[](const std::string& message) { ADD_FAILURE() << message; }};
};

TEST_F(ViewEditTest, EachTypeOpensItsBrowserUntilTheFrameworkSwitchIsOn)
{
    const struct
    {
        const char* type;
        UINT dialog;
    } cases[] = {{"SquareGraphic", kGraphicsBrowserTemplate},
                 {"IKD Photo", kGraphicsBrowserTemplate},
                 {"Image", kGraphicsBrowserTemplate},
                 {"Border", kBordersBrowserTemplate},
                 {"HorizontalLine", kLinesBrowserTemplate}};
    for (const auto& c : cases)
    {
        RComponentDocument* component = Add(c.type, RRealRect(0, 0, 100, 100), false);
        // The script must be queued before the edit, because the dialog runs modally inside the
        // call and there is no later moment to click Cancel.
        m_Runner.Queue(c.dialog, RDialogScript().Click(IDCANCEL));
        EXPECT_EQ(Edit(component), nullptr) << c.type;
        // Checked after each case: the first three cases share one template, so a script left over
        // from one of them could otherwise be used up by the next and hide the missing dialog.
        m_Runner.CheckAllUsed();
    }
    // The command is a toggle. Sent once it turns the framework editors on, and the same command
    // below turns them off again.
    Command(8967);
    for (const auto& c : cases) // unscripted dialogs would fail the test
        EXPECT_EQ(Edit(Add(c.type, RRealRect(0, 0, 100, 100), false)), nullptr) << c.type;
    Command(8967);
    // One type is enough to show that the switch went back and the browsers open again.
    m_Runner.Queue(kGraphicsBrowserTemplate, RDialogScript().Click(IDCANCEL));
    Edit(Add("SquareGraphic", RRealRect(0, 0, 100, 100), false));
    m_Runner.CheckAllUsed();
}

TEST_F(ViewEditTest, BackdropsGroupsAndTextsAreAlwaysTheFrameworks)
{
    // No script is queued, so a dialog opening for one of these types would be reported by the
    // runner.
    for (const char* type : {"Backdrop", "Group", "Text"})
        EXPECT_EQ(Edit(Add(type, RRealRect(0, 0, 100, 100), false)), nullptr) << type;
    EXPECT_EQ(RCorvaneView::FindEditRoutine(RMBCString("Backdrop")), nullptr);
    // The lookup takes just the type name, so a type this fixture does not register can be asked
    // for as well.
    EXPECT_EQ(RCorvaneView::FindEditRoutine(RMBCString("Yearly Calendar")), nullptr);
}

TEST_F(ViewEditTest, BordersOpenTheBrowserInTheirModeAndLinesInTheirDirection)
{
    const struct
    {
        const char* type;
        UINT dialog;
        // The meaning of the flag depends on the dialog: mini border mode for the borders browser,
        // vertical direction for the lines browser.
        bool flag;
    } cases[] = {{"MiniBorder", kBordersBrowserTemplate, true},
                 {"Border", kBordersBrowserTemplate, false},
                 {"VerticalLine", kLinesBrowserTemplate, true},
                 {"HorizontalLine", kLinesBrowserTemplate, false}};
    for (const auto& c : cases)
    {
        // Stays empty if the dialog does not run, so a case expecting false cannot pass by
        // accident.
        std::optional<bool> seen;
        m_Runner.Queue(c.dialog, RDialogScript()
                                     .Do(
                                         [&](CDialog& dialog)
                                         {
                                             // The pointer form of dynamic_cast gives null for the
                                             // other browser, so one script serves both kinds and
                                             // one of the two branches sets seen.
                                             if (auto* borders = dynamic_cast<RBordersBrowser*>(&dialog))
                                                 seen = borders->IsMiniBorder();
                                             if (auto* lines = dynamic_cast<RLinesBrowser*>(&dialog))
                                                 seen = lines->IsVertical();
                                         })
                                     .Click(IDCANCEL));
        Edit(Add(c.type, RRealRect(0, 0, 100, 100), false));
        EXPECT_EQ(seen, std::optional<bool>(c.flag)) << c.type;
    }
    m_Runner.CheckAllUsed();
}

TEST_F(ViewEditTest, GraphicsReopenTheBrowserOnTheirOwnType)
{
    std::optional<std::uint32_t> seen;
    m_Runner.Queue(
        kGraphicsBrowserTemplate,
        RDialogScript()
            .Do([&](CDialog& dialog) { seen = dynamic_cast<RGrcBrowser&>(dialog).GetRequestedTypeCode(); })
            .Click(IDCANCEL));
    Edit(Add("RowGraphic", RRealRect(0, 0, 100, 100), false));
    // For a RowGraphic the browser must be asked for type code 4. An empty value here means the
    // browser did not open at all.
    EXPECT_EQ(seen, std::optional<std::uint32_t>(4));
}

TEST_F(ViewEditTest, WithTheInPlaceItemCheckedHeadlinesEditInPlaceButNewOnesOpenTheEditor)
{
    // The in-place setting is the check mark of a menu item on the application's main window, so
    // this test needs an application object, a real frame window and a menu carrying that command.
    CWinApp application("ViewEditTest");
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->CreateEx(0, FrameWindowClass(), "", 0, 0, 0, 100, 100, HWND(), HMENU()));
    const HMENU menu = ::CreateMenu();
    ::AppendMenu(menu, MF_STRING | MF_CHECKED, RCorvaneView::kEditHeadlinesInPlaceCommand, "In place");
    ::SetMenu(frame->GetSafeHwnd(), menu);
    // Set after the menu is attached, so the first edit already finds the checked item.
    application.m_pMainWnd = frame;

    // The test's headline type has no headline interface: an editor that
    // opens says so (one alert) and cancels.
    RecordingAlerts alerts;
    EXPECT_EQ(Edit(Add("Headline", RRealRect(0, 0, 100, 100), false)), nullptr); // no editor opens
    EXPECT_EQ(alerts.Requests().size(), 0u);
    // A new headline opens the editor although the item is still checked, which gives the first
    // alert.
    Command(8351);
    EXPECT_EQ(alerts.Requests().size(), 1u);

    ::CheckMenuItem(menu, RCorvaneView::kEditHeadlinesInPlaceCommand, MF_BYCOMMAND | MF_UNCHECKED);
    EXPECT_EQ(Edit(Add("Headline", RRealRect(0, 0, 100, 100), false)), nullptr);
    // The count adds up over the test: none for the edit in place, one for the new headline, and
    // the second for this edit with the item unchecked.
    EXPECT_EQ(alerts.Requests().size(), 2u);
    m_Runner.CheckAllUsed();
    // Cleared before the frame is destroyed, so the application is not left pointing at a window
    // that is gone.
    application.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

TEST_F(ViewEditTest, AddingAComponentEndsTheEditingInPlace)
{
    // The text is read through the text interface further down, so the fixture's plain test box
    // for this type is replaced by the servers' component.
    UseServerType("Text");
    // The interface is dereferenced unchecked, so this works just for components that answer
    // kTextInterfaceId. The temporary interface lives until the end of the full expression, and
    // the text is returned by value.
    const auto textOf = [](RComponentDocument* component)
    { return static_cast<RTextInterface&>(*component->GetInterface(kTextInterfaceId)).GetText(0); };
    // Finds the newest component by taking the end of the collection. The panel must hold at least
    // one, or Count() - 1 would wrap around.
    const auto last = [this]
    {
        const RComponentCollection& components = PanelDocument().GetComponentCollection();
        return components.GetAt(components.Count() - 1);
    };
    Command(8352);
    // An assertion and not an expectation, because the lines below dereference the active
    // component this call sets up.
    ASSERT_TRUE(PanelView().CallEditComponent(last(), kActivateByDoubleClick, RRealPoint()));
    RComponentDocument* edited = PanelView().GetActiveComponent();
    m_View.OnXCharacter('a', 0);
    // Taken after the first key, so the comparison at the end shows whether the second key reached
    // the old text.
    const RMBCString typed = textOf(edited);

    Command(8352); // Add > Text
    // The added text is selected but not active: the old editing has ended and no new one has
    // begun.
    EXPECT_EQ(PanelView().GetActiveComponent(), nullptr);
    EXPECT_TRUE(PanelView().GetSelection()->IsSelected(last()));
    // With no component being edited, this key must leave the first text as it was.
    m_View.OnXCharacter('b', 0);
    EXPECT_EQ(textOf(edited), typed);
}

TEST_F(ViewEditTest, ACalendarDayDialogOpensOnlyForADayOfTheCalendarBeingEdited)
{
    // The day editor's preview keeps the day's text in the servers' text component.
    UseServerType("Text");
    // The frame's size matters: the day dialog must later report 1000 by 1000 as its reference
    // size.
    RComponentDocument* calendar = Add("Monthly Calendar", RRealRect(0, 0, 1000, 1000), false);
    // Not yet the component being edited: the calendar edits in place.
    EXPECT_EQ(Edit(calendar), nullptr);
    EXPECT_EQ(m_pCalendar->stores, 0);

    // Activating the calendar is what lets the next edits ask which day was hit. Before it, the
    // same call opened no day dialog.
    PanelView().ActivateComponent(calendar);
    m_pCalendar->hitCode = kCalendarHitNothing;
    EXPECT_EQ(Edit(calendar), nullptr); // no day hit: no dialog

    m_pCalendar->hitCode = kCalendarHitDayCell;
    // Gives the day a text before the dialog opens. Without it the cancelled edit would have
    // nothing to preserve and the check below would prove little.
    m_pCalendar->cells[12].text = RMBCString("Before");
    m_Runner.Queue(kMonthlyDayTemplate, RDialogScript().Click(IDCANCEL));
    Edit(calendar);
    // Cancel must not store at all. Comparing the text alone would miss a store of unchanged
    // contents.
    EXPECT_EQ(m_pCalendar->stores, 0);
    EXPECT_EQ(m_pCalendar->cells[12].text, RMBCString("Before")) << "a cancelled day stays as it was";
    EXPECT_FALSE(m_Document.IsModified());

    m_Runner.Queue(kMonthlyDayTemplate, RDialogScript()
                                            .Do(
                                                [](CDialog& dialog)
                                                {
                                                    auto& day = dynamic_cast<REditGenericDayDialog&>(dialog);
                                                    // A failed assertion leaves this lambda but not the
                                                    // test. The script still clicks OK, so the dialog
                                                    // closes either way.
                                                    ASSERT_NE(day.GetCellContents(), nullptr);
                                                    // The day comes from the calendar's hit test, which
                                                    // still reports day 12.
                                                    EXPECT_EQ(day.GetCellContents()->dayIndex, 12);
                                                    EXPECT_EQ(day.GetReferenceSize(), RIntSize(1000, 1000));
                                                    // The text goes into the control itself, so the test
                                                    // covers the dialog reading it back when OK is
                                                    // clicked.
                                                    day.GetTextBox()->SetWindowText("After");
                                                })
                                            .Click(IDOK));
    Edit(calendar);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(m_pCalendar->stores, 1);
    // Looks for the typed word within the stored text and does not demand that nothing surrounds
    // it.
    EXPECT_NE(m_pCalendar->cells[12].text.ToStdString().find("After"), std::string::npos);
    EXPECT_NE(m_pCalendar->cells[12].flags & kCellMarkedFlag, 0u) << "the monthly calendar marks the day";
    EXPECT_TRUE(m_Document.IsModified()) << "a stored day is a change to save";
}
} // namespace

namespace
{
TEST_F(ViewEditTest, EditingInsideThePanelViewIsDecidedByTheWindowsView)
{
    RComponentDocument* graphic = Add("SquareGraphic", RRealRect(0, 0, 100, 100), false);
    m_Runner.Queue(kGraphicsBrowserTemplate, RDialogScript().Click(IDCANCEL));
    // The call goes in at the panel view, yet the browser that opens is the one the window's view
    // picks. The result is false because the cancelled browser made nothing to put in the
    // graphic's place.
    EXPECT_FALSE(PanelView().CallEditComponent(graphic, kActivateByDoubleClick, RRealPoint(50, 50)));
    m_Runner.CheckAllUsed();
}
} // namespace

namespace
{
constexpr UINT kBackdropBrowserTemplate = 13108;
constexpr UINT kImageEditorTemplate = 13112;
constexpr UINT kShadowGlowTemplate = 1611;

TEST_F(ViewEditTest, TheBackdropBrowserPreselectsOnlyBackdropsAndPhotos)
{
    const struct
    {
        const char* type;
        // The browser opens in all three cases. What differs is whether it is given the component
        // as the one being edited, so a graphic opens it with nothing preselected.
        bool preselected;
    } cases[] = {{"Backdrop", true}, {"IKD Photo", true}, {"SquareGraphic", false}};
    for (const auto& c : cases)
    {
        RComponentDocument* component = Add(c.type, RRealRect(0, 0, 100, 100), false);
        std::optional<bool> seen;
        m_Runner.Queue(
            kBackdropBrowserTemplate,
            RDialogScript()
                .Do([&](CDialog& dialog)
                    { seen = dynamic_cast<RBackdropBrowserDlg&>(dialog).GetEditedComponent() != nullptr; })
                .Click(IDCANCEL));
        // Called directly with the command activation, since the double-click route opens no
        // browser for a backdrop.
        EXPECT_EQ(m_View.EditBackdrop(component, kActivateByCommand, RRealPoint(), 0), nullptr);
        EXPECT_EQ(seen, std::optional<bool>(c.preselected)) << c.type;
    }
    m_Runner.CheckAllUsed();
}

TEST_F(ViewEditTest, ImagePagesOpenTheImageEditorOnTheirPage)
{
    // Add also selects the image, and the commands below act on the selection.
    Add("Image", RRealRect(0, 0, 100, 100));
    // Each pair is a command and the page the editor must start on. Two commands share page 0,
    // while 8464 leads to page 2 and 8468 to page 4.
    const std::pair<YCommandId, int> cases[] = {{8450, 0}, {8460, 0}, {8464, 2}, {8468, 4}};
    for (const auto& [id, page] : cases)
    {
        EXPECT_EQ(Update(id).m_Enabled, std::optional<bool>(true)) << id;
        std::optional<int> seen;
        m_Runner.Queue(
            kImageEditorTemplate,
            RDialogScript()
                .Do([&](CDialog& dialog) { seen = dynamic_cast<RTabbedEditImage&>(dialog).GetInitialPage(); })
                .Click(IDOK));
        Command(id);
        EXPECT_EQ(seen, std::optional<int>(page)) << id;
    }
    m_Runner.CheckAllUsed();
    // The editor was closed with OK four times without a change. The single image left shows that
    // OK alone adds no component.
    EXPECT_EQ(PanelDocument().GetComponentCollection().Count(), 1u) << "nothing edited, nothing replaced";
}

TEST_F(ViewEditTest, ShadowAndGlowOpenTheirEditor)
{
    Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    // One dialog serves both commands: 8454 must open it for the shadow and 8456 for the glow.
    for (const auto& [id, shadow] : {std::pair<YCommandId, bool>{8454, true}, {8456, false}})
    {
        EXPECT_EQ(Update(id).m_Enabled, std::optional<bool>(true));
        std::optional<bool> seen;
        m_Runner.Queue(
            kShadowGlowTemplate,
            RDialogScript()
                .Do([&](CDialog& dialog) { seen = dynamic_cast<RShadowGlowDlg&>(dialog).IsShadow(); })
                .Click(IDOK));
        // Read before each command, so the comparison after it covers this one dialog. OK without
        // a choice must not leave an empty undo step.
        const int steps = Undo().CountUndoableActions();
        Command(id);
        EXPECT_EQ(seen, std::optional<bool>(shadow));
        EXPECT_EQ(Undo().CountUndoableActions(), steps) << "the editor chose nothing to apply";
    }
    m_Runner.CheckAllUsed();
}

// The sample masks are photos, so this fixture keeps the real photo type.
class ViewEdgeMaskTest : public ServerBackedViewTest
{
protected:
    void SetUp() override
    {
        ServerBackedViewTest::SetUp();
        // These registrations take the place of the base fixture's picture box and must come
        // before the first Add, since existing components are not converted.
        UseServerType("Image");
        UseServerType("IKD Photo");
        Project(4, 6);
        m_View.InitialUpdate();
    }

    RScriptedModalRunner m_Runner{[](const std::string& message) { ADD_FAILURE() << message; }};
};

TEST_F(ViewEdgeMaskTest, AnotherEdgeMaskReplacesThePhotosMaskAsOneUndoStep)
{
    RComponentDocument* photo = Add("Image", RRealRect(0, 0, 1440, 1080));
    // The test keeps its own reference to the old mask, so after the undo it can check that the
    // very same image object is back and not a copy.
    auto oldMask = std::make_shared<RBitmapImage>();
    oldMask->Initialize(8, 8, 24);
    // The id 999 and the 8 by 8 bitmap mark the old mask, so a newly chosen one can be told apart
    // by both its id and its image.
    photo->SetSpecialEdgeSettings(RSpecialEdgeSettings{oldMask, 999, kSpecialEdgeEdgeMask, 0});
    m_Runner.Queue(REdgeEffectsDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               auto& editor = dynamic_cast<REdgeEffectsDlg&>(dialog);
                               // The dialog must open on the edge masks because that is what the
                               // photo already has. On another kind, the grid used below would not
                               // be the one shown.
                               ASSERT_EQ(editor.GetShownKind(), kEdgeEffectEdgeMask);
                               RGridCtrlBase& masks = editor.GetMaskGrid();
                               masks.SetCurSel(0);
                               // Setting the selection from code sends no notification, so the
                               // list's change message is sent by hand, with the grid's handle in
                               // LPARAM as a real control would do. Without it the dialog would
                               // not hear of the new choice.
                               dialog.SendMessage(WM_COMMAND, MAKEWPARAM(REdgeEffectsDlg::kMaskGridId, LBN_SELCHANGE),
                                                  static_cast<LPARAM>(masks.GetSafeHwnd().id));
                           })
                       .Click(IDOK));
    const int steps = Undo().CountUndoableActions();
    Command(8458);
    m_Runner.CheckAllUsed();
    // An assertion, because the undo below would otherwise take back some other action.
    ASSERT_EQ(Undo().CountUndoableActions(), steps + 1);
    EXPECT_NE(photo->GetAlphaMask().maskId, 999u);
    EXPECT_NE(photo->GetAlphaMask().image, oldMask);
    Undo().UndoAction();
    EXPECT_EQ(photo->GetAlphaMask().maskId, 999u);
    EXPECT_EQ(photo->GetAlphaMask().image, oldMask);
}

TEST_F(ViewEditTest, AShadowPresetGoesOnEverySelectedComponentAsOneUndoStep)
{
    RComponentDocument* first = Add("SquareGraphic", RRealRect(0, 0, 100, 100));
    // Add selects this graphic as well, so both are in the selection when the command runs.
    RComponentDocument* second = Add("SquareGraphic", RRealRect(200, 0, 300, 100));
    m_Runner.Queue(kShadowGlowTemplate, RDialogScript()
                                            .Do(
                                                [](CDialog& dialog)
                                                {
                                                    // The message is posted, not sent, so it waits in
                                                    // the queue. Pumping handles it before the script
                                                    // clicks OK; otherwise the dialog could close
                                                    // without the preset.
                                                    dialog.PostMessage(UM_SHADOWGLOW_PRESET, 3);
                                                    PumpPostedMessages();
                                                })
                                            .Click(IDOK));
    const int steps = Undo().CountUndoableActions();
    Command(8454);
    m_Runner.CheckAllUsed();
    // Two components changed but just one step added, so a single undo has to restore both.
    ASSERT_EQ(Undo().CountUndoableActions(), steps + 1);
    ShadowGlowPreset record;
    // The expected shadow is read from the same resources the dialog uses. The posted index 3
    // corresponds to the record kShadowPresetFirstId + 3.
    ASSERT_TRUE(LoadPreset(AfxGetResourceHandle(), kShadowPresetFirstId + 3, true, record));
    for (RComponentDocument* component : {first, second})
        EXPECT_EQ(component->GetShadowSettings(), PresetToShadow(record));
    Undo().UndoAction();
    for (RComponentDocument* component : {first, second})
        EXPECT_FALSE(component->GetShadowSettings().on);
}
} // namespace

TEST_F(ViewEditTest, AChosenMiniBorderReopensTheBrowserOnItsItemAndOption)
{
    // Picks the item by name, since its position depends on the loaded collection, and then the
    // second option by a click on its label. If the name is missing the selection stays as it was,
    // and the check on reopening fails.
    auto chooseMiniDots = [](CDialog& dialog)
    {
        auto& browser = dynamic_cast<RBordersBrowser&>(dialog);
        ASSERT_NE(browser.GetResults(), nullptr);
        for (int index = 0; index < browser.GetResults()->Count(); ++index)
            if (std::string((*browser.GetResults())[index].name) == "Mini Dots")
                browser.GetItemGrid().SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1241, STN_CLICKED)); // the second option's label
    };
    m_Runner.Queue(kBordersBrowserTemplate, RDialogScript().Do(chooseMiniDots).Click(IDOK));
    // The new border belongs to the test and is not on the panel. Reopening therefore depends on
    // what the component itself remembers of its item and option.
    std::unique_ptr<RComponentDocument> made = Edit(Add("MiniBorder", RRealRect(0, 0, 100, 100), false));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetComponentType(), RMBCString("MiniBorder"));

    std::string reopenedOn;
    m_Runner.Queue(kBordersBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               auto& browser = dynamic_cast<RBordersBrowser&>(dialog);
                               const int index = browser.GetItemGrid().GetCurSel();
                               // Guards the indexing below: with nothing selected the index is
                               // negative.
                               ASSERT_GE(index, 0);
                               reopenedOn = std::string((*browser.GetResults())[index].name);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersSecondOptionRadioId), BST_CHECKED);
                               EXPECT_TRUE(browser.IsMiniBorder());
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(Edit(made.get()), nullptr);
    EXPECT_EQ(reopenedOn, "Mini Dots");
    m_Runner.CheckAllUsed();
}

namespace
{
constexpr UINT kFrameBrowserTemplate = 13118;
constexpr YCommandId kNewLineCommand = 8384;
constexpr YCommandId kNewPhotoFrameCommand = 8390;

// The name of the item a browser has selected; empty for none.
std::string SelectedName(CDialog& dialog)
{
    // The reference cast throws if the dialog is not a category browser, so a wrong dialog cannot
    // pass for one with no selection.
    auto& browser = dynamic_cast<RCategoryBrowserDlg&>(dialog);
    const int index = browser.GetItemGrid().GetCurSel();
    // The results are tested for null before Count is called on them, and the index is checked at
    // both ends before it is used.
    if (browser.GetResults() == nullptr || index < 0 || index >= browser.GetResults()->Count())
        return {};
    return (*browser.GetResults())[index].name;
}

void SelectByName(CDialog& dialog, const std::string& name)
{
    auto& browser = dynamic_cast<RCategoryBrowserDlg&>(dialog);
    ASSERT_NE(browser.GetResults(), nullptr);
    for (int index = 0; index < browser.GetResults()->Count(); ++index)
        if ((*browser.GetResults())[index].name == name)
            browser.GetItemGrid().SetCurSel(index);
    // Reads the selection back, which also catches a name that was not in the results. The
    // assertion returns from this helper alone; the script then goes on to its OK click.
    ASSERT_EQ(SelectedName(dialog), name);
}

// Lines and frames are inserted by their commands, borders of the project
// replaced by editing them: each is undone, and each reopens its browser on
// the item chosen while it is there.
TEST_F(ViewEditTest, ChosenLinesFramesAndBordersAreUndoneAndReopenTheirBrowserOnTheirItem)
{
    const struct
    {
        const char* replaced; // null: inserted by the command
        YCommandId command;
        UINT dialog;
        const char* item;
        const char* madeType;
    } cases[] = {{nullptr, kNewLineCommand, kLinesBrowserTemplate, "Wave Line", "HorizontalLine"},
                 {nullptr, kNewPhotoFrameCommand, kFrameBrowserTemplate, "Oval Frame", "Photo Frame"},
                 {"Border", 0, kBordersBrowserTemplate, "Double Border", "Border"},
                 {"MiniBorder", 0, kBordersBrowserTemplate, "Mini Dots", "MiniBorder"}};
    for (const auto& c : cases)
    {
        // A reference to the live collection, so the counts below follow each insertion,
        // replacement and undo.
        const RComponentCollection& components = PanelDocument().GetComponentCollection();
        RComponentDocument* old = c.replaced ? Add(c.replaced, RRealRect(0, 0, 100, 100), false) : nullptr;
        // The components present before the edit, including the one to be replaced. The new one is
        // found as the component missing from this set, wherever in the order it was put.
        std::set<const RComponentDocument*> present;
        for (const auto& component : components)
            present.insert(component.get());
        const std::size_t before = components.Count();
        const int steps = Undo().CountUndoableActions();
        m_Runner.Queue(c.dialog,
                       RDialogScript().Do([&](CDialog& dialog) { SelectByName(dialog, c.item); }).Click(IDOK));
        // Goes through the panel view and not the fixture's Edit, because here the replacement has
        // to land in the document with its undo step.
        const bool fDone = old != nullptr
                               ? PanelView().CallEditComponent(old, kActivateByDoubleClick, RRealPoint(50, 50))
                               : Command(c.command);
        EXPECT_TRUE(fDone) << c.item;
        m_Runner.CheckAllUsed();
        // A replacement leaves the count as it was, while an inserted line or frame raises it by
        // one.
        ASSERT_EQ(components.Count(), old ? before : before + 1) << c.item;
        RComponentDocument* made = nullptr;
        for (const auto& component : components)
            if (!present.contains(component.get()))
                made = component.get();
        ASSERT_NE(made, nullptr) << c.item;
        EXPECT_EQ(made->GetComponentType(), RMBCString(c.madeType)) << c.item;
        EXPECT_EQ(Undo().CountUndoableActions(), steps + 1) << c.item;

        std::string reopenedOn;
        m_Runner.Queue(c.dialog,
                       RDialogScript().Do([&](CDialog& dialog) { reopenedOn = SelectedName(dialog); }).Click(IDCANCEL));
        // The reopening is cancelled, so it makes nothing and adds no step. The undo below thus
        // takes back the insertion or replacement.
        EXPECT_EQ(Edit(made), nullptr);
        m_Runner.CheckAllUsed();
        EXPECT_EQ(reopenedOn, c.item);

        Undo().UndoAction();
        EXPECT_EQ(components.Count(), before) << c.item;
        // After the undo, made serves just as a key to search for and is not dereferenced here.
        EXPECT_EQ(components.IndexOf(made), RComponentCollection::npos) << c.item;
        if (old != nullptr)
        {
            // Searching by pointer shows that the original object returns, not a new component
            // like it.
            EXPECT_NE(components.IndexOf(old), RComponentCollection::npos) << c.item << " is back";
        }
    }
}

TEST_F(ViewEditTest, HelpInTheBordersBrowserIsOnTheMiniBorderTopicOnlyForMiniBorders)
{
    CWinApp application("ViewEditTest");
    // The expected topics are 1610 for the mini border and the template's own id, 13110, for the
    // ordinary border.
    for (const auto& [type, topic] : {std::pair<const char*, UINT>{"MiniBorder", 1610},
                                      {"Border", kBordersBrowserTemplate}})
    {
        // The help command leaves the dialog open, so the script still needs its Cancel.
        m_Runner.Queue(kBordersBrowserTemplate,
                       RDialogScript().Do([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, ID_HELP); })
                           .Click(IDCANCEL));
        Edit(Add(type, RRealRect(0, 0, 100, 100), false));
        // Protects the calls of back() below. In the second round the first request is still in
        // the list, but its topic differs, so a missing new request would show.
        ASSERT_FALSE(application.WinHelpRequests().empty()) << type;
        EXPECT_EQ(application.WinHelpRequests().back().data, topic) << type;
        EXPECT_EQ(application.WinHelpRequests().back().command, HELP_CONTEXT) << type;
    }
    m_Runner.CheckAllUsed();
}
} // namespace
