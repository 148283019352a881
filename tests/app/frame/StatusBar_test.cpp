/*
 * Checks the panel buttons and the zoom button of the frame's status bar in a started program. The
 * tests change the current panel, the zoom, the open documents or the system colours, then read
 * back the buttons' check, visibility, text or picture. Some changes reach the bar at once through
 * the frame, while others are read only after an idle update message that the test sends itself.
 * Tests that need a project first build one for the active document, and those that script popups
 * take the shared script away again before they end.
 */
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneView.h"
#include "app/RProjInfoTable.h"
#include "app/frame/RDialogBar.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/printing/RPrintManager.h"
#include "framework/views/RStandaloneView.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/PopupTracking.h"
#include "platform/shell/CCmdUI.h"
#include "projects/RProject.h"
#include "tests/app/frame/FrameTestSupport.h"

#include <new>
#include <tuple>
#include <vector>

using namespace frame_test;

namespace
{
class RStatusBarTest : public RFrameTest
{
protected:
    // The pointer is not checked, so a test asserts started before it calls this.
    CPictureStatusBar& Status() { return *frame->GetStatusBar(); }
    // The message the framework sends to bars when idle; TRUE asks that controls whose command has
    // no handler be disabled.
    void UpdatePass() { Status().SendMessage(WM_IDLEUPDATECMDUI, TRUE); }
    // Gives the active document the project its params describe.
    RProject* MakeActiveProject()
    {
        // Gives null when there is no active document of this type, when it has no project params,
        // or when no printer can be found. Callers assert on the result before using it.
        auto* document = dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument());
        if (!document || !document->GetProjectParams())
            return nullptr;
        auto project = std::make_unique<RProject>(document, *document->GetProjectParams());
        // The document's own printer comes first and the default printer is the fallback;
        // Initialize needs one of them.
        RPrinter* printer = document->GetPrinterA() ? document->GetPrinterA()
                                                    : RPrintManager::GetPrintManager().GetDefaultPrinter();
        if (!printer)
            return nullptr;
        // The project is initialized before the document takes it over. After the move the local
        // pointer is empty, so the result is read back from the document.
        project->Initialize(printer, 0, false);
        document->SetProject(std::move(project));
        return document->GetProject();
    }
};

TEST_F(RStatusBarTest, ShowingAPanelButtonChecksItWhenItsPanelIsCurrent)
{
    ASSERT_TRUE(started);
    // A folded card has several panels.
    ASSERT_TRUE(m_Application.OnCmdMsg(9053, CN_COMMAND, nullptr, nullptr));
    RProject* project = MakeActiveProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(Status().GetActiveProject(), project);
    // Made current before the button is shown, because showing the button is what sets its check
    // here.
    ASSERT_TRUE(project->SetCurrentPanel(1));

    Status().ShowPanelButton(1, TRUE);
    CPictureButton* c = Status().GetPanelButton(1);
    ASSERT_NE(c, nullptr);
    // Panel index and button letter do not run in step: panel 0 has A, panel 1 has C and panel 2
    // has B.
    EXPECT_EQ(c->GetControlId(), kPanelButtonC);
    EXPECT_TRUE(c->IsWindowVisible());
    EXPECT_EQ(c->GetCheck(), 1);
    Status().ShowPanelButton(0, TRUE);
    EXPECT_EQ(Status().GetPanelButton(0)->GetControlId(), kPanelButtonA);
    // Panel 1 is current, so the button of panel 0 appears unchecked.
    EXPECT_EQ(Status().GetPanelButton(0)->GetCheck(), 0);
    EXPECT_EQ(Status().GetPanelButton(2)->GetControlId(), kPanelButtonB);

    // The check can be set and cleared by hand while panel 1 stays the current one.
    Status().CheckPanelButton(1, FALSE);
    EXPECT_EQ(c->GetCheck(), 0);
    Status().CheckPanelButton(1, TRUE);
    EXPECT_EQ(c->GetCheck(), 1);
    Status().ShowPanelButton(1, FALSE);
    EXPECT_FALSE(c->IsWindowVisible());

    // On screen A, B, C stand left to right, B in the middle of the bar.
    Status().ShowPanelButton(0, TRUE);
    Status().ShowPanelButton(1, TRUE);
    Status().ShowPanelButton(2, TRUE);
    RECT a, b, cArea, client;
    Status().GetPanelButton(0)->GetWindowRect(&a);
    Status().GetPanelButton(2)->GetWindowRect(&b);
    c->GetWindowRect(&cArea);
    // By panel index the order on screen is 0, 2, 1. All rectangles are in screen coordinates, so
    // their edges compare directly.
    EXPECT_LT(a.right, b.left);
    EXPECT_LT(b.right, cArea.left);
}

TEST_F(RStatusBarTest, PanelSwitchesAndTheirUndoMoveTheCheckAmongThePanelButtons)
{
    ASSERT_TRUE(started);
    ASSERT_TRUE(m_Application.OnCmdMsg(9053, CN_COMMAND, nullptr, nullptr));
    RProject* project = MakeActiveProject();
    ASSERT_NE(project, nullptr);
    // The loops below touch the buttons of panels 0 to 2.
    ASSERT_GE(project->GetPanelCount(), 3);
    for (int panel = 0; panel < 3; ++panel)
        Status().ShowPanelButton(panel, TRUE);
    // Collects all checked panels, so comparing with a single-element list shows both that the new
    // check is set and that the old one is gone.
    const auto checked = [&]
    {
        std::vector<int> panels;
        for (int panel = 0; panel < 3; ++panel)
            if (Status().GetPanelButton(panel)->GetCheck() != 0)
                panels.push_back(panel);
        return panels;
    };
    ASSERT_EQ(checked(), std::vector<int>{project->GetCurrentPanelIndex()});

    project->SwitchPanel(2);
    ASSERT_EQ(project->GetCurrentPanelIndex(), 2);
    EXPECT_EQ(checked(), std::vector<int>{2});
    project->SwitchPanel(1);
    EXPECT_EQ(checked(), std::vector<int>{1});
    auto* document = dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument());
    ASSERT_NE(document, nullptr);
    // Undoes only the last switch, from 2 to 1, so panel 2 is current again and not the panel the
    // test began with.
    document->GetUndoManager().UndoAction();
    ASSERT_EQ(project->GetCurrentPanelIndex(), 2);
    EXPECT_EQ(checked(), std::vector<int>{2});
}

TEST_F(RStatusBarTest, WithoutAProjectThePanelButtonsHideAndTheirCommandsAreDisabled)
{
    ASSERT_TRUE(started);
    ASSERT_NE(MakeActiveProject(), nullptr);
    // Shown first, so that the hiding checked below is a real change.
    Status().ShowPanelButton(0, TRUE);
    EXPECT_TRUE(Status().GetPanelButton(0)->IsWindowVisible());
    frame->CloseAllDocuments();
    ASSERT_EQ(Status().GetActiveProject(), nullptr);
    for (UINT id : {kPanelButtonA, kPanelButtonB, kPanelButtonC})
        EXPECT_FALSE(IsCommandEnabled(*frame, id)) << id;
    UpdatePass();
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_FALSE(Status().GetPanelButton(panel)->IsWindowVisible()) << panel;
    // Checking without a project changes nothing; the command does nothing.
    const int check = Status().GetPanelButton(0)->GetCheck();
    // Asks for the opposite of the present state: 0 asks for TRUE, anything else for FALSE. A call
    // that took effect would therefore be seen.
    Status().CheckPanelButton(0, check == 0);
    EXPECT_EQ(Status().GetPanelButton(0)->GetCheck(), check);
    // The command is still taken when sent directly, although its update state is disabled.
    EXPECT_TRUE(frame->OnCmdMsg(kPanelButtonA, CN_COMMAND, nullptr, nullptr));
}

TEST_F(RStatusBarTest, WithoutAnActiveViewTheZoomButtonIsEmptyHiddenAndDisabled)
{
    ASSERT_TRUE(started);
    frame->CloseAllDocuments();
    frame->UpdateStatusBarLayout();
    EXPECT_EQ(Status().GetZoomButton().GetText(), "");
    // The layout call above settles the text; visibility and enabling are read after the update
    // pass.
    UpdatePass();
    EXPECT_FALSE(Status().GetZoomButton().IsWindowVisible());
    EXPECT_FALSE(Status().GetZoomButton().IsWindowEnabled());
    EXPECT_FALSE(IsCommandEnabled(*frame, kZoomButton));
}

TEST_F(RStatusBarTest, TheZoomButtonShowsTheViewsZoomAsAPercentage)
{
    ASSERT_TRUE(started);
    // A project document shown in a framework view.
    CDocTemplate views(
        201, [] { return new RCorvaneDocument; }, [] { return new RMdiChildFrame; },
        [] { return new RStandaloneView; });
    auto* document = dynamic_cast<RCorvaneDocument*>(views.OpenDocumentFile(nullptr));
    ASSERT_NE(document, nullptr);
    document->CreateProject(RProjectParams(1, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(1)),
                            false, false);
    ASSERT_NE(MakeActiveProject(), nullptr);
    RView* view = document->RDocument::GetActiveView();
    ASSERT_NE(view, nullptr);
    // The caption shows the zoom of the active view, so the zooms set below must go to that same
    // view.
    ASSERT_EQ(GetActiveRView(), view);

    // The caption is the factor times 100, so 0.25 reads "25%". These factors are exact as floats,
    // and no rounding enters the comparison.
    for (const auto& [zoom, caption] :
         {std::pair{0.25f, "25%"}, std::pair{0.5f, "50%"}, std::pair{1.0f, "100%"}, std::pair{1.5f, "150%"}})
    {
        view->SetZoomLevel(zoom, false);
        frame->UpdateStatusBarLayout();
        EXPECT_EQ(Status().GetZoomButton().GetText(), caption);
    }
    UpdatePass();
    EXPECT_TRUE(Status().GetZoomButton().IsWindowVisible());
    EXPECT_TRUE(Status().GetZoomButton().IsWindowEnabled());
    EXPECT_TRUE(IsCommandEnabled(*frame, kZoomButton));
    // Closed here because the document came from the local template, which is destroyed when the
    // test returns.
    frame->CloseAllDocuments();
}

TEST_F(RStatusBarTest, TheZoomCaptionFollowsEveryZoomOfTheProgramsView)
{
    ASSERT_TRUE(started);
    RCorvaneView* view = GetActiveCorvaneView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetActivePanelView(), nullptr);
    // Nobody lays the bar out by hand: the view's zoom reaches the frame.
    for (const auto& [zoom, fUpdateScrollBars, caption] :
         {std::tuple{0.5f, false, "50%"}, std::tuple{2.0f, true, "200%"}, std::tuple{1.0f, true, "100%"}})
    {
        // The caption has to follow whether or not the scroll bars are updated along with the
        // zoom.
        view->SetZoomLevel(zoom, fUpdateScrollBars);
        EXPECT_EQ(Status().GetZoomButton().GetText(), caption);
    }
    // A zoom command as the menu sends it.
    EXPECT_TRUE(frame->OnCmdMsg(8253, CN_COMMAND, nullptr, nullptr));
    // The loop ended at 100%, so this caption can only come from the command.
    EXPECT_EQ(Status().GetZoomButton().GetText(), "150%");
}

TEST_F(RStatusBarTest, TheZoomCaptionIsRightFromTheFirstShowAndClearsWhenTheProjectCloses)
{
    ASSERT_TRUE(started);
    RCorvaneView* view = GetActiveCorvaneView();
    ASSERT_NE(view, nullptr);
    // No zoom has been asked for: the opening of the window shows the zoom.
    EXPECT_EQ(Status().GetZoomButton().GetText(), FormatZoomCaption(view->GetZoomLevel()));
    // Rules out that the comparison above held merely because both texts were empty.
    EXPECT_FALSE(Status().GetZoomButton().GetText().empty());
    frame->CloseAllDocuments();
    // Neither a layout call nor an update pass comes in between: closing the documents clears the
    // caption by itself.
    EXPECT_EQ(Status().GetZoomButton().GetText(), "");
}

TEST_F(RStatusBarTest, PictureButtonsReloadWhenTheSystemColoursChange)
{
    ASSERT_TRUE(started);
    const int index = COLOR_BTNFACE;
    // The system colour is shared beyond this test, so it is kept here and put back at the end.
    const COLORREF saved = GetSysColor(index);
    const COLORREF face = RGB(12, 34, 56);
    SetSysColors(1, &index, &face);
    Status().SendMessage(WM_SYSCOLORCHANGE);
    // The zoom picture's face grey is now the new face colour.
    const HDC memory = CreateCompatibleDC(HDC());
    // A bitmap's pixels can be read through a device context only while it is selected there. The
    // old object is selected back before the context is deleted, which releases the button's
    // bitmap.
    const HGDIOBJ previous = SelectObject(memory, Status().GetZoomButton().m_bitmap.m_hObject);
    EXPECT_EQ(GetPixel(memory, 3, 3), face);
    SelectObject(memory, previous);
    DeleteDC(memory);
    SetSysColors(1, &index, &saved);
}

TEST_F(RStatusBarTest, AFailureWhileTrackingIsReportedAndEndsTheOperation)
{
    ASSERT_TRUE(started);
    // Thrown from inside the menu tracking, so the frame's TrackPopupMenu has to catch it for the
    // call below to return normally.
    SetPopupScript([](HMENU) -> std::optional<UINT> { throw std::bad_alloc(); });
    // Queued before the call, since the report is shown and answered within it.
    m_Runner.QueueMessageBoxAnswer(IDOK);
    const std::size_t shown = Alerts().size();
    CMenu menu;
    POINT point{5, 5};
    EXPECT_NO_THROW(frame->TrackPopupMenu(&menu, kZoomMenu, &point, nullptr, nullptr));
    SetPopupScript(nullptr);
    EXPECT_EQ(Alerts().size(), shown + 1);
}

TEST_F(RStatusBarTest, TheZoomButtonOpensTheZoomMenuBesideIt)
{
    ASSERT_TRUE(started);
    int shown = 0;
    SetPopupScript(
        [&](HMENU popup) -> std::optional<UINT>
        {
            // The count proves that the script ran; without it the expectations in here would pass
            // unnoticed if no menu opened. Returning nullopt dismisses the menu without a choice.
            ++shown;
            EXPECT_EQ(GetMenuItemCount(popup), 6);
            EXPECT_EQ(GetMenuItemID(popup, 0), 8250u);
            return std::nullopt;
        });
    // As the button's click sends it.
    Status().SendMessage(WM_COMMAND, MAKEWPARAM(kZoomButton, BN_CLICKED),
                         static_cast<LPARAM>(Status().GetZoomButton().m_hWnd.id));
    // The send returns only after the menu has closed, so the script can go now. It holds a
    // reference to the local counter and must not outlive the test.
    SetPopupScript(nullptr);
    EXPECT_EQ(shown, 1);
}
} // namespace
