/*
 * Exercises the main frame through its messages and command routing: its bars, the closing of
 * documents, prompts, outside programs, activation and the About box. Results are read from probe
 * documents and views, from recorded alerts and from a recorder that takes the place of the
 * process starter. Message box answers and dialog scripts go into the runner before the message
 * that opens the box, because SendMessage comes back only once the box has closed. Tests that
 * change the busy flag, the key state, the restore flag or the main window pointer put them back.
 */
#include "app/frame/RAboutBoxDialog.h"
#include "app/frame/RDialogBar.h"
#include "editors/color/IColorDialogImp.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/core/MessageBoxSink.h"
#include "platform/menus/CMenu.h"
#include "platform/paint/Paint.h"
#include "platform/shell/CCmdUI.h"
#include "platform/system/Process.h"
#include "platform/controls/ControlDefs.h"
#include "platform/window/KeyState.h"
#include "tests/app/frame/FrameTestSupport.h"

#include <fstream>
#include <tuple>

namespace frame_test
{
// Both commands end in one handler that notes what arrived in heard. kPanelButtonA is mapped here
// although the status bar claims it, so an empty heard proves that the bar was asked before the
// view.
BEGIN_MESSAGE_MAP(RProbeView, CView)
ON_COMMAND(kViewCommand, &RProbeView::OnCommandHeard)
ON_COMMAND(kPanelButtonA, &RProbeView::OnCommandHeard)
END_MESSAGE_MAP()
} // namespace frame_test

using namespace frame_test;

namespace
{
std::string MenuText(HMENU menu, UINT id)
{
    // Filled with zeros, so a menu without the item gives an empty string.
    char text[256] = {};
    GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST_F(RFrameTest, CarriesTheStatusBarAndBothDialogBarsWithTheirBackgrounds)
{
    ASSERT_TRUE(started);
    ASSERT_NE(frame, nullptr);
    CPictureStatusBar& status = *frame->GetStatusBar();
    ASSERT_TRUE(status.m_hWnd);
    EXPECT_TRUE(status.IsWindowVisible());
    // Four panes, of which the first three carry a button; the fourth, the scroll lock indicator,
    // has none.
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetItemID(0), ID_SEPARATOR);
    EXPECT_EQ(status.GetItemID(1), ID_INDICATOR_CAPS);
    EXPECT_EQ(status.GetItemID(3), ID_INDICATOR_SCRL);
    for (int panel = 0; panel < 3; ++panel)
    {
        ASSERT_NE(status.GetPanelButton(panel), nullptr);
        EXPECT_TRUE(status.GetPanelButton(panel)->m_hWnd);
        // The button windows exist from the start but stay hidden while nothing needs them.
        EXPECT_FALSE(status.GetPanelButton(panel)->IsWindowVisible()) << panel;
    }
    EXPECT_EQ(status.GetPanelButton(3), nullptr);
    EXPECT_EQ(status.GetZoomMenu().GetMenuItemCount(), 6u);

    for (RBitmapDialogBar* bar : {static_cast<RBitmapDialogBar*>(frame->GetMainDialogBar()),
                                  static_cast<RBitmapDialogBar*>(frame->GetComponentDialogBar())})
    {
        ASSERT_TRUE(bar->m_hWnd);
        EXPECT_TRUE(bar->IsWindowVisible());
        EXPECT_TRUE(bar->HasBackgroundBitmap());
    }
    EXPECT_EQ(frame->GetMainDialogBar()->GetBackgroundBitmapId(), 11420u);
    EXPECT_EQ(frame->GetComponentDialogBar()->GetBackgroundBitmapId(), 11421u);
    // The main bar shows its background's top row (a soft blue-grey).
    frame->GetMainDialogBar()->Invalidate(FALSE);
    // Paints at once. Otherwise the pixel below could be read before the pending paint has run.
    frame->GetMainDialogBar()->UpdateWindow();
    const HDC dc = GetDC(*frame->GetMainDialogBar());
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(206, 214, 226));
    ReleaseDC(*frame->GetMainDialogBar(), dc);
    // The navigator's bar object is there, but its window has not been created.
    EXPECT_FALSE(frame->GetLabelNavigatorDialogBar()->m_hWnd);
    // Start-up installed the program's colour dialogs.
    EXPECT_EQ(RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog, &CreateColorDialogInterface);
}

TEST_F(RFrameTest, TheStatusBarIsAskedFirstAndWhatNoBarClaimsReachesTheView)
{
    ASSERT_TRUE(started);
    RProbeView* view = ProbeView(OpenProbe());
    ASSERT_NE(view, nullptr);

    EXPECT_TRUE(frame->OnCmdMsg(kPanelButtonA, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(view->heard.empty());
    AFX_CMDHANDLERINFO info;
    // With an info structure the routing names the handler's target and does not run the handler,
    // so this shows who claimed the command in the call before.
    EXPECT_TRUE(frame->OnCmdMsg(kPanelButtonA, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.target, static_cast<CCmdTarget*>(frame->GetStatusBar()));

    EXPECT_TRUE(frame->OnCmdMsg(kViewCommand, CN_COMMAND, nullptr, nullptr));
    // Comparing the whole list also shows that the earlier panel command did not reach the view
    // late.
    EXPECT_EQ(view->heard, std::vector<UINT>{kViewCommand});
}

TEST_F(RFrameTest, TheReservedCommandIsClaimedAndChangesNothing)
{
    ASSERT_TRUE(started);
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(frame->OnCmdMsg(kCmdReserved, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.target, static_cast<CCmdTarget*>(frame));
    // Having a handler is what keeps the item enabled, even though that handler does nothing.
    EXPECT_TRUE(IsCommandEnabled(*frame, kCmdReserved));
    const std::size_t documents = OpenDocumentCount();
    frame->SendMessage(WM_COMMAND, kCmdReserved);
    EXPECT_EQ(OpenDocumentCount(), documents);
}

TEST_F(RFrameTest, CloseAllClosesEveryDocument)
{
    ASSERT_TRUE(started);
    OpenProbe();
    OpenProbe();
    // The document opened at start-up plus the two probes.
    ASSERT_EQ(OpenDocumentCount(), 3u);
    frame->SendMessage(WM_COMMAND, kCmdCloseAll);
    EXPECT_EQ(OpenDocumentCount(), 0u);
    EXPECT_EQ(frame->GetActiveStandaloneDocument(), nullptr);
}

TEST_F(RFrameTest, CloseAllStopsAtOnceWhenTheActiveDocumentStaysOpen)
{
    ASSERT_TRUE(started);
    OpenProbe();
    // This probe refuses to close. Being opened last, it is the active document and so the first
    // one to be asked.
    RProbeDocument* stubborn = OpenProbe(true);
    ASSERT_EQ(frame->GetActiveStandaloneDocument(), stubborn);
    frame->CloseAllDocuments();
    // All three remain, the two willing ones included: the first refusal ends the loop. Going on
    // to the next document would have left one.
    EXPECT_EQ(OpenDocumentCount(), 3u);
    EXPECT_EQ(frame->GetActiveStandaloneDocument(), stubborn);
}

TEST_F(RFrameTest, TurnPaperAnswersNothingWhileBusyAndOtherwiseAsks)
{
    ASSERT_TRUE(started);
    OpenProbe();
    RApplication::m_gsApplicationGlobals.m_fBusy = true;
    // No answer is queued for this call, since a busy program must return 0 without opening a box.
    EXPECT_EQ(frame->SendMessage(kTurnPaperMessage, 7, 9), 0);
    RApplication::m_gsApplicationGlobals.m_fBusy = false;
    const std::size_t shown = Alerts().size();

    m_Runner.QueueMessageBoxAnswer(IDCANCEL);
    // The frame turns the message box's button id into its own alert result, so IDCANCEL comes
    // back as kAlertCancel and IDOK as kAlertOk.
    EXPECT_EQ(frame->SendMessage(kTurnPaperMessage), kAlertCancel);
    m_Runner.QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(frame->SendMessage(kTurnPaperMessage), kAlertOk);
    const std::vector<std::string> alerts = Alerts();
    ASSERT_EQ(alerts.size(), shown + 2);
    EXPECT_EQ(alerts.back(), ResourceString(7942));
}

TEST_F(RFrameTest, TheStatusBarItemSaysWhatChoosingItWillDo)
{
    ASSERT_TRUE(started);
    CMenu view;
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, ID_VIEW_STATUS_BAR, "Status Bar");
    // Opening a popup is when the frame refreshes its items, so the call is made directly in place
    // of a user opening the menu.
    frame->OnInitMenuPopup(&view, 0, FALSE);
    EXPECT_EQ(MenuText(view, ID_VIEW_STATUS_BAR), ResourceString(19523) + ResourceString(7953));

    // The command switches the bar off, after which the item must be built from the other prefix,
    // 19522 in place of 19523, with the same ending.
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame->GetStatusBar()->IsWindowVisible());
    frame->OnInitMenuPopup(&view, 0, FALSE);
    EXPECT_EQ(MenuText(view, ID_VIEW_STATUS_BAR), ResourceString(19522) + ResourceString(7953));

    // An update from elsewhere than a menu sets no text.
    struct RTextRecorder : CCmdUI
    {
        void SetText(const char* text) override { texts.push_back(text); }
        std::vector<std::string> texts;
    } bar;
    // The update carries an id but no menu, which is how the handler can tell it from a menu
    // item's update.
    bar.m_nID = ID_VIEW_STATUS_BAR;
    frame->OnCmdMsg(ID_VIEW_STATUS_BAR, CN_UPDATE_COMMAND_UI, &bar, nullptr);
    EXPECT_TRUE(bar.texts.empty());
}

TEST_F(RFrameTest, ReadmeIsOfferedOnlyWhenTheFileIsThereAndOpensThroughTheOpener)
{
    ASSERT_TRUE(started);
    // Points the program at the empty scratch folder, so the readme is missing until the test
    // writes it.
    SetProgramFolder(m_Scratch.Path());
    RSpawnRecorder recorder;
    // From here to the end of the test, starts go to the recorder and no real program is launched.
    RScopedProcessStarter scoped(recorder);

    EXPECT_FALSE(IsCommandEnabled(*frame, kCmdOpenReadme));
    // Sent although the item is disabled, to show that the handler looks for the file itself and
    // does not rely on the menu state.
    frame->SendMessage(WM_COMMAND, kCmdOpenReadme);
    EXPECT_TRUE(recorder.records.empty());

    const std::string path = RCorvaneMainframe::GetReadmePath();
    EXPECT_EQ(path, m_Scratch.Path() + ResourceString(27895));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the next check looks for it.
    std::ofstream(path) << "read me";
    EXPECT_TRUE(IsCommandEnabled(*frame, kCmdOpenReadme));
    const std::size_t shown = Alerts().size();
    frame->SendMessage(WM_COMMAND, kCmdOpenReadme);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].arguments.back(), path);
    EXPECT_EQ(Alerts().size(), shown);

    // The file is still there but the opener now fails to start, the one case in this test that
    // shows an alert.
    recorder.failStarts = true;
    m_Runner.QueueMessageBoxAnswer(IDOK);
    frame->SendMessage(WM_COMMAND, kCmdOpenReadme);
    ASSERT_EQ(Alerts().size(), shown + 1);
    EXPECT_EQ(Alerts().back(), ResourceString(7939));
}

TEST_F(RFrameTest, WebPagesOpenOnlyWebAddresses)
{
    ASSERT_TRUE(started);
    RSpawnRecorder recorder;
    RScopedProcessStarter scoped(recorder);
    // Nothing has been configured for this address here, so the built-in default is expected.
    frame->SendMessage(WM_COMMAND, kCmdOpenWebSite1);
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].arguments.back(),
              std::string(RMainframeConfiguration::kDefaultWebSiteAddress1.c_str()));

    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://www.example.org/other", true}, {"http://www.example.org/plain", true},
        {"file:///etc/passwd", false},           {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
    };
    // Of the five addresses the http and https ones are opened; the file address, the bare path
    // and the script address start nothing.
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.address);
        RMainframeConfiguration().SetStringValue(RMainframeConfiguration::kWebSiteAddress2, test.address);
        // Emptied for every address so that the count belongs to this case alone.
        recorder.records.clear();
        frame->SendMessage(WM_COMMAND, kCmdOpenWebSite2);
        ASSERT_EQ(recorder.records.size(), test.opened ? 1u : 0u);
        if (test.opened)
        {
            EXPECT_EQ(recorder.records[0].arguments.back(), test.address);
        }
    }
    // Nothing is shown for a refused address.
    EXPECT_TRUE(m_Runner.MessageBoxes().empty() || Alerts().back() != ResourceString(7939));
}

TEST_F(RFrameTest, ActivationAppliesTheProgramsColoursAndDeactivationGivesThemBack)
{
    ASSERT_TRUE(started);
    // Starts from the inactive state, so that the activation that follows really has colours to
    // apply.
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0), 0);
    EXPECT_FALSE(m_Application.AreAppColorsInForce());
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0), 0);
    EXPECT_TRUE(m_Application.AreAppColorsInForce());
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0), 0);
    EXPECT_FALSE(m_Application.AreAppColorsInForce());
}

TEST_F(RFrameTest, WhileTheRestoreColoursFlagIsClearDeactivationKeepsTheProgramsColours)
{
    ASSERT_TRUE(started);
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0), 0);
    ASSERT_TRUE(m_Application.AreAppColorsInForce());
    m_Application.SetRestoreColorsFlag(false);
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0), 0);
    EXPECT_TRUE(m_Application.AreAppColorsInForce());
    m_Application.SetRestoreColorsFlag(true);
    // With the flag set again an ordinary deactivation must still be able to restore the colours,
    // so the skipped one may not have lost them.
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_INACTIVE, 0), 0);
    EXPECT_FALSE(m_Application.AreAppColorsInForce());
}

TEST_F(RFrameTest, BecomingActiveBringsAnOpenModalDialogForward)
{
    ASSERT_TRUE(started);
    // The frame is given as owner, which lets GetLastActivePopup report this window for the frame.
    // The second window below has no owner.
    const HWND popup = CreateWindowEx(0, FrameWindowClass(), "Dialog", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                      frame->GetSafeHwnd(), HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(popup);
    // Another program's window, then the frame activated again.
    const HWND other = CreateWindowEx(0, FrameWindowClass(), "Other", WS_POPUP | WS_VISIBLE, 100, 10, 50, 50,
                                      HWND(), HMENU(), HINSTANCE(), nullptr);
    SetActiveWindow(popup);
    ASSERT_EQ(GetLastActivePopup(frame->GetSafeHwnd()), popup);
    // Takes the foreground away from the popup, so that the frame has to bring it back for the
    // check to hold.
    SetForegroundWindow(other);
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_ACTIVE, 0), 0);
    EXPECT_EQ(GetForegroundWindow(), popup);

    // A disabled one stays where it is.
    SetForegroundWindow(other);
    EnableWindow(popup, FALSE);
    // Uses the other way of becoming active, by a click; with the popup disabled the foreground
    // must stay with the other window.
    frame->SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(WA_CLICKACTIVE, 0), 0);
    EXPECT_EQ(GetForegroundWindow(), other);
    DestroyWindow(popup);
    DestroyWindow(other);
}

TEST_F(RFrameTest, APaletteChangeStopsAtTheFrame)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    bar.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0));
    frame->SendMessage(WM_PALETTECHANGED, 0);
    // The bar shows whether the change was handed down to it. The 0 below is the answer of a
    // window that realized no palette.
    EXPECT_FALSE(bar.IsForcingBackground());
    EXPECT_EQ(frame->SendMessage(WM_QUERYNEWPALETTE), 0);
}

TEST_F(RFrameTest, TheAboutBoxRunsUntilOk)
{
    ASSERT_TRUE(started);
    m_Runner.Queue(RAboutBoxDialog::kTemplateId, RDialogScript().Click(IDOK));
    frame->SendMessage(WM_COMMAND, kCmdAbout);
}

TEST_F(RFrameTest, TheAboutBoxShowsEachTabsPageAndClosesWithOk)
{
    ASSERT_TRUE(started);
    const auto visiblePage = [](RAboutBoxDialog& about) {
        CDialog* pages[] = {&about.ApplicationPage(), &about.SystemPage(), &about.CreditsPage()};
        int shown = -1;
        // Gives the index of the visible page, -1 for none and 9 for more than one: with pages 0
        // and 2 visible it goes from -1 to 0 to 9.
        for (int i = 0; i < 3; ++i)
            if (pages[i]->IsWindowVisible())
                shown = shown == -1 ? i : 9;
        return shown;
    };
    // The script runs inside the modal loop, while the dialog and its pages still exist.
    m_Runner.Queue(RAboutBoxDialog::kTemplateId, RDialogScript().Do([&](CDialog& dialog) {
        auto& about = static_cast<RAboutBoxDialog&>(dialog);
        const HWND tabs = about.GetDlgItem(RAboutBoxDialog::kTabControl)->GetSafeHwnd();
        EXPECT_EQ(::SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(visiblePage(about), 0);
        // Every page takes the placeholder's place.
        RECT first{}, credits{};
        about.ApplicationPage().GetWindowRect(&first);
        about.CreditsPage().GetWindowRect(&credits);
        EXPECT_EQ(std::tie(first.left, first.top, first.right, first.bottom),
                  std::tie(credits.left, credits.top, credits.right, credits.bottom));
        EXPECT_FALSE(about.CreditsPage().IsTimerRunning());

        // The key message carries just the Tab; the Ctrl key is read from the key state, so it
        // must be held down there first.
        SetKeyDown(VK_CONTROL, true);
        MSG key{};
        key.hwnd = tabs;
        key.message = WM_KEYDOWN;
        key.wParam = VK_TAB;
        EXPECT_TRUE(about.PreTranslateMessage(&key));
        EXPECT_EQ(visiblePage(about), 1);
        const HWND list = about.SystemPage().GetDlgItem(RSystemChildDialog::kMainList)->GetSafeHwnd();
        EXPECT_GE(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 8);
        // The values take what the labels leave of the list's width.
        RECT client;
        ::GetClientRect(list, &client);
        EXPECT_EQ(::SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 150);
        // The second column gets at least 200. A client width of 420 leaves 420 - 150 = 270, while
        // one of 300 would leave 150 and so gives 200.
        EXPECT_EQ(::SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), std::max<LONG>(200, client.right - 150));
        const HWND folders = about.SystemPage().GetDlgItem(RSystemChildDialog::kFolderList)->GetSafeHwnd();
        EXPECT_EQ(::SendMessage(folders, LVM_GETITEMCOUNT, 0, 0), 1);
        EXPECT_TRUE(about.PreTranslateMessage(&key));
        EXPECT_EQ(visiblePage(about), 2);
        EXPECT_TRUE(about.CreditsPage().IsTimerRunning());
        // The first tick brings the first credits page up.
        EXPECT_EQ(about.CreditsPage().CurrentCreditsId(), RCreditsChildDialog::kFirstCredits);
        about.CreditsPage().SendMessage(WM_TIMER, RCreditsChildDialog::kTimerId);
        // The id has moved on as the first text came up, so from now on it names the text that is
        // due next.
        EXPECT_EQ(about.CreditsPage().CurrentCreditsId(), RCreditsChildDialog::kFirstCredits + 1);
        const RECT shown = about.CreditsPage().Destination();
        const HWND page = about.CreditsPage().GetSafeHwnd();
        ::UpdateWindow(page);
        const HDC screen = ::GetDC(page);
        int dark = 0, white = 0;
        // Samples every second pixel of each row. Text counts as red below 128 and background as
        // pure white; finding both, with more white than dark, shows text drawn on a white page.
        for (int y = shown.top; y < shown.bottom; ++y)
            for (int x = shown.left; x < shown.right; x += 2)
            {
                const COLORREF pixel = ::GetPixel(screen, x, y);
                dark += GetRValue(pixel) < 128 ? 1 : 0;
                white += pixel == RGB(255, 255, 255) ? 1 : 0;
            }
        ::ReleaseDC(page, screen);
        EXPECT_GT(dark, 20);
        EXPECT_GT(white, dark);
        // Each cycle brings up the next text; after the last the first comes again.
        std::vector<UINT> next;
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            // One text lasts 212 ticks, so three rounds go through the cycle once: 17306, then
            // back to 17304, then 17305.
            for (int tick = 0; tick < 212; ++tick)
                about.CreditsPage().SendMessage(WM_TIMER, RCreditsChildDialog::kTimerId);
            next.push_back(about.CreditsPage().CurrentCreditsId());
        }
        EXPECT_EQ(next, (std::vector<UINT>{17306, 17304, 17305}));
        // Noted before the page is left, to compare with the count when it is shown again.
        const int ticks = about.CreditsPage().Scroll()->Ticks();
        // From the last page Ctrl+Tab wraps round to the first, and hiding the credits stops their
        // timer.
        EXPECT_TRUE(about.PreTranslateMessage(&key));
        SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(visiblePage(about), 0);
        EXPECT_EQ(::SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
        EXPECT_FALSE(about.CreditsPage().IsTimerRunning());
        // Shown again, the credits go on where they stopped.
        about.ShowControl(RCreditsChildDialog::kTemplateId, TRUE);
        EXPECT_TRUE(about.CreditsPage().IsTimerRunning());
        EXPECT_EQ(about.CreditsPage().Scroll()->Ticks(), ticks);
        about.SendMessage(WM_CLOSE);
        // Closing the window ends the box with the same result as its OK button.
        EXPECT_EQ(about.ModalResult(), IDOK);
    }));
    frame->SendMessage(WM_COMMAND, kCmdAbout);
}

TEST_F(RFrameTest, GetActiveCorvaneViewFindsOnlyTheProgramsView)
{
    ASSERT_TRUE(started);
    // The keyword project's view is the program's.
    EXPECT_NE(GetActiveCorvaneView(), nullptr);
    // A view of another class is no answer.
    OpenProbe();
    // The probe is now the active child, so the program's view is not found even though it is
    // still open.
    EXPECT_EQ(GetActiveCorvaneView(), nullptr);
    // Without an active child.
    frame->CloseAllDocuments();
    EXPECT_EQ(GetActiveCorvaneView(), nullptr);
    EXPECT_EQ(GetActiveRView(), nullptr);
    // Without a main window.
    m_Application.m_pMainWnd = nullptr;
    EXPECT_EQ(GetActiveCorvaneView(), nullptr);
    EXPECT_EQ(GetActiveRView(), nullptr);
    // The pointer goes back so that the fixture finds its main window again.
    m_Application.m_pMainWnd = frame;
}
} // namespace
