/*
 * Runs the tabbed headline editor as a real modal dialog and checks what it shows, what its pages
 * hold and what it makes. Each test queues a script under the dialog's template id before it calls
 * DoModal, because the steps run while that call blocks; the script's last step presses Cancel or
 * sends OK and so lets the call return. Inside the steps, helpers send the window messages that a
 * user's clicks, tab changes and keys would cause, and the checks read the pages, the controls and
 * the preview component. What outlives the dialog, such as its result, the alerts raised and the
 * component it creates, is checked after DoModal.
 */
#include "editors/RHeadlineTabbedDlg.h"

#include "platform/controls/ControlDefs.h"
#include "platform/menus/MenuDefs.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

namespace
{
// Zero-based tab positions, which ShowTab passes unchanged to the tab control, so they must follow
// the order in which the dialog adds its tabs. Position 2 has no name here because no test selects
// it by number.
constexpr int kFaceTab = 0;
constexpr int kShapeTab = 1;
constexpr int kOutlineTab = 3;
constexpr int kDepthTab = 4;

// The helpers are static so that the script steps, which are mostly lambdas without a capture, can
// call them. A step that needs the fixture's own members has to capture this, as the test with the
// missing page does.
class TabbedHeadlineEditorTest : public RHeadlineEditorFixture
{
protected:
    // The cast is unchecked, so it holds only in a script queued under
    // RHeadlineTabbedDlg::kTemplateId. A script that also runs for another dialog has to keep to
    // plain CDialog calls.
    static RHeadlineTabbedDlg& Editor(CDialog& dialog) { return static_cast<RHeadlineTabbedDlg&>(dialog); }
    // IsWindowVisible also looks at the parent windows, so this answers true only while the dialog
    // itself is on screen. The id must belong to a control of the dialog, since the pointer is
    // used without a check.
    static bool Shown(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    // Takes any window, not just the dialog, because the pages and the font panel have child
    // controls of their own. Pumping afterwards lets work that the click posted finish before the
    // caller checks its effect.
    static void Click(CWnd& window, int id)
    {
        window.GetDlgItem(id)->SendMessage(BM_CLICK);
        PumpPostedMessages();
    }
    static void ShowTab(CDialog& dialog, int tab)
    {
        // TCM_SETCURSEL moves the selection without telling the parent, so the TCN_SELCHANGE that
        // a user's click would cause has to be sent by hand. Without it the tab would change and
        // the page would not. The selection comes first because the handler may ask the control
        // which tab is current.
        dialog.GetDlgItem(RHeadlineTabbedDlg::kTabControl)->SendMessage(TCM_SETCURSEL, WPARAM(tab));
        NMHDR header{dialog.GetDlgItem(RHeadlineTabbedDlg::kTabControl)->GetSafeHwnd(),
                     UINT_PTR(RHeadlineTabbedDlg::kTabControl), UINT(TCN_SELCHANGE)};
        dialog.SendMessage(WM_NOTIFY, WPARAM(RHeadlineTabbedDlg::kTabControl), LPARAM(&header));
    }
    // The user picks a page's preset picture.
    static void ChoosePreset(RHeadlinePresetPage& page, int item)
    {
        // The item is selected before the notification goes out, so that a page reading its grid
        // in response finds the new choice. The WM_COMMAND carries the grid's id in the low word,
        // LBN_SELCHANGE in the high word and the grid's handle in lParam, as a control sends it to
        // its parent.
        page.GetGrid().SetCurSel(item);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(RHeadlinePresetPage::kPresetGrid, LBN_SELCHANGE),
                         LPARAM(page.GetGrid().GetSafeHwnd().id));
        PumpPostedMessages();
    }
    // Sends the menu-character message straight to the dialog and hands back its answer, which
    // PressAlt cannot do. The action is in the high word of the result: 0x10000 is 1 there,
    // MNC_CLOSE, meaning that the letter was taken; 0 is MNC_IGNORE, meaning that it was not.
    static LRESULT AltLetter(CDialog& dialog, char letter)
    {
        return dialog.SendMessage(WM_MENUCHAR, MAKEWPARAM(letter, MF_POPUP), 0);
    }
    // Alt and the letter as the keyboard gives them to the dialog.
    static void PressAlt(CDialog& dialog, char letter)
    {
        // The message is addressed to the window with the focus, which must be the dialog or one
        // of its children, or IsDialogMessage would not take it. This covers the whole keyboard
        // route, including button mnemonics, where AltLetter covers only the dialog's own handler.
        MSG message{};
        message.hwnd = ::GetFocus();
        message.message = WM_SYSCHAR;
        message.wParam = WPARAM(letter);
        EXPECT_TRUE(dialog.IsDialogMessage(&message));
        PumpPostedMessages();
    }
};

TEST_F(TabbedHeadlineEditorTest, TheModeButtonsSwapTheReadyMadesForThePages)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               EXPECT_EQ(editor.GetMode(), RHeadlineTabbedDlg::kReadyMadeMode);
                               EXPECT_TRUE(Shown(dialog, RHeadlineTabbedDlg::kReadyMadeGrid));
                               EXPECT_TRUE(Shown(dialog, RHeadlineTabbedDlg::kReadyMadeModeControl));
                               EXPECT_FALSE(Shown(dialog, RHeadlineTabbedDlg::kTabControl));
                               EXPECT_FALSE(editor.GetFontPanel().IsWindowVisible());
                               // The face page is already the current one in ready-made mode,
                               // though hidden, so that entering tab mode has a page to show.
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetFacePage());
                               EXPECT_FALSE(editor.GetFacePage().IsWindowVisible());
                           })
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               EXPECT_EQ(editor.GetMode(), RHeadlineTabbedDlg::kTabMode);
                               EXPECT_FALSE(Shown(dialog, RHeadlineTabbedDlg::kReadyMadeGrid));
                               EXPECT_FALSE(Shown(dialog, RHeadlineTabbedDlg::kReadyMadeModeControl));
                               EXPECT_TRUE(Shown(dialog, RHeadlineTabbedDlg::kTabControl));
                               EXPECT_TRUE(editor.GetFontPanel().IsWindowVisible());
                               EXPECT_TRUE(editor.GetFacePage().IsWindowVisible());
                               // Leaving the face page before going back means that the return to
                               // ready-made mode must hide whichever page is current, not just the
                               // first one.
                               ShowTab(dialog, kDepthTab);
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetDepthPage());
                               EXPECT_TRUE(editor.GetDepthPage().IsWindowVisible());
                               EXPECT_FALSE(editor.GetFacePage().IsWindowVisible());
                           })
                       .Click(RHeadlineTabbedDlg::kReadyMadeModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               EXPECT_TRUE(Shown(dialog, RHeadlineTabbedDlg::kReadyMadeGrid));
                               EXPECT_FALSE(editor.GetDepthPage().IsWindowVisible());
                               EXPECT_FALSE(editor.GetFontPanel().IsWindowVisible());
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(TabbedHeadlineEditorTest, AltAndATabsLetterShowsThatTabInTabModeOnly)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // Still in ready-made mode, where a tab's letter must be refused: d
                               // finds the depth tab only after the switch below.
                               EXPECT_EQ(AltLetter(dialog, 'd'), 0);
                               PressAlt(dialog, 't');
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               // An ASSERT leaves only this lambda, so the script still goes on to
                               // Cancel and the dialog closes even when the mode is wrong.
                               ASSERT_EQ(editor.GetMode(), RHeadlineTabbedDlg::kTabMode);
                               PressAlt(dialog, 'o');
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetOutlinePage());
                               EXPECT_EQ(AltLetter(dialog, 'd'), 0x10000);
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetDepthPage());
                               // The earlier letters were lower case; this one shows that a
                               // capital finds its tab as well.
                               EXPECT_EQ(AltLetter(dialog, 'F'), 0x10000);
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetFacePage());
                               // The letter must move the tab control's selection too, not just
                               // swap the page, or the highlighted tab and the page below it would
                               // disagree.
                               EXPECT_EQ(dialog.GetDlgItem(RHeadlineTabbedDlg::kTabControl)->SendMessage(TCM_GETCURSEL),
                                         kFaceTab);
                               // "P&roportion" marks r, not p.
                               EXPECT_EQ(AltLetter(dialog, 'r'), 0x10000);
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetProportionPage());
                               // No tab answers to q, so the answer is 0 and the page chosen by
                               // the previous letter stays.
                               EXPECT_EQ(AltLetter(dialog, 'q'), 0);
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetProportionPage());
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(TabbedHeadlineEditorTest, APageThatCannotBeMadeLeavesThePreviousPageShown)
{
    const RMBCString text("Cannot open");
    // Has to exist before DoModal: it supplies the alert's text and records the request, which is
    // counted once the dialog has closed.
    RecordingAlerts alerts({{RHeadlineEditorBase::kCannotOpenAlert, text}});
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [this](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               // Without the library the depth page's template is not found.
                               AfxSetResourceHandle(m_PreviousResources);
                               // Resources are reached by two routes, the module's resource handle
                               // and the resource manager, so both are turned away from the
                               // library. The two lines after ShowTab undo this in reverse order
                               // before anything else is checked.
                               RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
                               ShowTab(dialog, kDepthTab);
                               RResourceManager::GetResourceManager().AddResourceFile(m_Library);
                               AfxSetResourceHandle(HINSTANCE(m_Library.id));
                               EXPECT_EQ(editor.GetCurrentPage(), &editor.GetFacePage());
                               EXPECT_TRUE(editor.GetFacePage().IsWindowVisible());
                               // A null handle shows that the page has no window. It also shows
                               // that switching to tab mode had not made one for the depth page,
                               // which waits until its tab is first chosen.
                               EXPECT_EQ(editor.GetDepthPage().GetSafeHwnd(), HWND());
                               // ShowTab had already moved the selection to 4, so finding 0 here
                               // proves that the dialog put it back after the failure.
                               EXPECT_EQ(dialog.GetDlgItem(RHeadlineTabbedDlg::kTabControl)->SendMessage(TCM_GETCURSEL),
                                         kFaceTab);
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    // Exactly one alert is expected for the one failed switch. ASSERT is needed because the next
    // line reads the first entry.
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].text, text);
}

TEST_F(TabbedHeadlineEditorTest, PagePresetsChangeTheHeadlineThatOkMakes)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               ChoosePreset(editor.GetFacePage(), 3); // linear, along the line
                               ShowTab(dialog, kDepthTab);
                               // No depth yet: the first picture, and no colour to choose.
                               EXPECT_EQ(editor.GetDepthPage().GetGrid().GetCurSel(), 0);
                               EXPECT_FALSE(editor.GetDepthPage().GetDlgItem(RHeadlinePresetPage::kColorButton)
                                                ->IsWindowEnabled());
                               ChoosePreset(editor.GetDepthPage(), 1); // a plain shadow
                               EXPECT_TRUE(editor.GetDepthPage().GetDlgItem(RHeadlinePresetPage::kColorButton)
                                               ->IsWindowEnabled());
                               // The depth page told the others: the face page sees the same face.
                               const RHeadlineData preview = DataOf(*editor.GetPreviewComponent());
                               EXPECT_EQ(editor.GetFacePage().GetFaceColor(), preview.faceColor);
                               // Once a page has changed the headline it no longer matches a
                               // ready-made, so the ready-made grid must have no selection, which
                               // is -1.
                               EXPECT_EQ(editor.GetReadyMades().GetCurSel(), -1);
                           })
                       .Click(IDOK));
    RHeadlineTabbedDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    // The component is made after the dialog has closed, so the editor must keep its result beyond
    // the life of its windows.
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    const RHeadlineData data = DataOf(*made);
    // The gradient came from the face page's preset 3, chosen before the shadow, so this shows
    // that the depth page's change kept the face. Depth preset 1 accounts for the other three
    // values: shadow effect 1, no projection, and an offset of 6 and -6.
    EXPECT_EQ(data.faceColor.GetKind(), EColorKind::kGradient);
    EXPECT_EQ(data.shadowEffect, 1);
    EXPECT_EQ(data.projectionEffect, 0);
    EXPECT_EQ(data.shadowOffset, (RRealPoint{6, -6}));
}

TEST_F(TabbedHeadlineEditorTest, AChangeOnOnePageReloadsThePagesItAffects)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               ShowTab(dialog, kDepthTab);
                               ChoosePreset(editor.GetDepthPage(), 1); // a shadow
                               ShowTab(dialog, kOutlineTab);
                               // Style 9 leaves no room for a shadow: the depth page sees it go.
                               ChoosePreset(editor.GetOutlinePage(), 13);
                               // Grid items and outline styles are numbered differently: item 13
                               // gives style 2 here, and item 9 gives style 5 below.
                               ASSERT_EQ(editor.GetOutlinePage().GetStyle(), 2);
                               ChoosePreset(editor.GetOutlinePage(), 9); // style 5
                               ASSERT_EQ(DataOf(*editor.GetPreviewComponent()).outlineStyle, 5);
                               // The depth page is hidden at this point, so its value dropping
                               // from the shadow chosen earlier to 0 shows that pages out of view
                               // are reloaded too.
                               EXPECT_EQ(editor.GetDepthPage().GetState().value1, 0);
                               // A shadow again turns style 5 plain, and the outline page sees it.
                               ShowTab(dialog, kDepthTab);
                               ChoosePreset(editor.GetDepthPage(), 1);
                               // The same link in the other direction: the outline page is now the
                               // hidden one, and its style goes from 5 to 1 because of a choice
                               // made on the depth page.
                               EXPECT_EQ(editor.GetOutlinePage().GetStyle(), 1);
                               // A shape centres left-aligned text, and the font panel shows it.
                               Click(editor.GetFontPanel(), 1005);
                               // Sets the starting point. Only if the text is left-aligned,
                               // justification 0, does the centre button found checked after the
                               // shape is chosen prove that the shape moved it.
                               ASSERT_EQ(DataOf(*editor.GetPreviewComponent()).justification, 0);
                               ShowTab(dialog, kShapeTab);
                               ChoosePreset(editor.GetShapePage(), 3);
                               EXPECT_EQ(editor.GetFontPanel().IsDlgButtonChecked(1006), UINT(BST_CHECKED));
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(TabbedHeadlineEditorTest, CheckingGlowGivesANewGlowInTheOutlineColour)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               ShowTab(dialog, kOutlineTab);
                               RHeadlindOutlinePage& page = editor.GetOutlinePage();
                               Click(page, RHeadlindOutlinePage::kGlowCheck);
                               // Read from the preview component rather than from the page, so the
                               // check box must have reached the headline itself. This is a copy
                               // taken while the glow is on; the second click is checked by asking
                               // the component again.
                               const RSoftGlowSettings glow = editor.GetPreviewComponent()->GetGlowSettings();
                               EXPECT_TRUE(glow.on);
                               EXPECT_FLOAT_EQ(glow.opacity, 0.7f);
                               EXPECT_FLOAT_EQ(glow.softness, 0.19f);
                               EXPECT_EQ(glow.color, DataOf(*editor.GetPreviewComponent()).outlineColor);
                               Click(page, RHeadlindOutlinePage::kGlowCheck);
                               EXPECT_FALSE(editor.GetPreviewComponent()->GetGlowSettings().on);
                               // Unchecking only switches the glow off. The opacity of 0.7 stays
                               // in the settings.
                               EXPECT_FLOAT_EQ(editor.GetPreviewComponent()->GetGlowSettings().opacity, 0.7f);
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(TabbedHeadlineEditorTest, ATwoLineTextCannotGoDownThePage)
{
    const RMBCString message("One line only");
    RecordingAlerts alerts({{RHeadlineShapePage::kOneLineOnlyMessage, message}});
    // The text is given two lines before the tabs are opened, and the focus is then set on Cancel
    // without pressing it, so the text field does not hold the focus when the mode changes.
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .SetText(1000, "Grand\r\nOpening")
                       .Do([](CDialog& dialog) { dialog.GetDlgItem(IDCANCEL)->SetFocus(); })
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               ShowTab(dialog, kShapeTab);
                               Click(editor.GetShapePage(), RHeadlineShapePage::kVerticalButton);
                               // The refusal has to undo the click completely: the direction stays
                               // 0, and the horizontal button is checked again although the user
                               // pressed the vertical one.
                               EXPECT_EQ(editor.GetShapePage().GetTextDirection(), 0);
                               EXPECT_EQ(editor.GetShapePage().IsDlgButtonChecked(
                                             RHeadlineShapePage::kHorizontalButton),
                                         UINT(BST_CHECKED));
                           })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].text, message);
}

TEST_F(TabbedHeadlineEditorTest, ShapesAndWarpingFromTheShapePage)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript()
                       .Click(RHeadlineTabbedDlg::kTabModeButton)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineTabbedDlg& editor = Editor(dialog);
                               ShowTab(dialog, kShapeTab);
                               RHeadlineShapePage& page = editor.GetShapePage();
                               // The strip and the item count change together with the kind of
                               // shape offered: 9 plain shapes here, 47 warped ones after the
                               // check box, and 19 once the text runs down the page.
                               EXPECT_EQ(page.GetStripId(), 14109u);
                               EXPECT_EQ(page.GetGrid().GetCount(), 9);
                               ChoosePreset(page, 2);
                               // An item's position is not its shape number. In the plain strip
                               // item 2 stands for kind 1, number 5; in the warped strip item 1
                               // stands for kind 2, number 34.
                               EXPECT_EQ(page.GetShapeKind(), 1);
                               EXPECT_EQ(page.GetShapeNumber(), 5);
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).justification, 1);
                               // Item 0 is straight text, kind 0, so the shape just chosen is
                               // cleared before warping is turned on.
                               ChoosePreset(page, 0);
                               EXPECT_EQ(page.GetShapeKind(), 0);
                               // Warping shows the warped shapes and starts from straight text.
                               Click(page, RHeadlineShapePage::kWarpCheck);
                               EXPECT_EQ(page.GetStripId(), 14102u);
                               EXPECT_EQ(page.GetGrid().GetCount(), 47);
                               ChoosePreset(page, 1);
                               EXPECT_EQ(page.GetShapeKind(), 2);
                               EXPECT_EQ(page.GetShapeNumber(), 34);
                               Click(page, RHeadlineShapePage::kVerticalButton);
                               // Turning the text vertical drops warped shape 34 and starts again
                               // from kind 0 with number 81, since the vertical grid has its own
                               // set of shapes.
                               EXPECT_EQ(page.GetShapeKind(), 0);
                               EXPECT_EQ(page.GetShapeNumber(), 81);
                               EXPECT_EQ(page.GetGrid().GetCount(), 19);
                               // With vertical text the field accepts a single line, which keeps
                               // the user from typing the two-line text that the vertical button
                               // refuses.
                               EXPECT_EQ(editor.GetEdit().GetMaxLines(), 1);
                           })
                       .Click(IDOK));
    RHeadlineTabbedDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    // The direction decides the type of component made, while the warp setting chosen before the
    // direction changed is still carried in its data.
    EXPECT_EQ(made->GetComponentType(), RMBCString("VerticalHeadline"));
    EXPECT_EQ(DataOf(*made).warpFlag, 1);
}

TEST_F(TabbedHeadlineEditorTest, AReadyMadeLoadsEveryPage)
{
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId,
                   RDialogScript().Do(
                       [](CDialog& dialog)
                       {
                           RHeadlineTabbedDlg& editor = Editor(dialog);
                           // The script never enters tab mode, so no page has been shown when the
                           // ready-made is picked. The pages must therefore take and return their
                           // values without being on screen.
                           editor.GetReadyMades().SetCurSel(4);
                           dialog.SendMessage(WM_COMMAND,
                                              MAKEWPARAM(RHeadlineTabbedDlg::kReadyMadeGrid, LBN_SELCHANGE),
                                              LPARAM(editor.GetReadyMades().GetSafeHwnd().id));
                           const RHeadlineData data = DataOf(*editor.GetPreviewComponent());
                           EXPECT_EQ(editor.GetFacePage().GetFaceColor(), data.faceColor);
                           EXPECT_EQ(editor.GetOutlinePage().GetStyle(), data.outlineStyle);
                           EXPECT_EQ(editor.GetDepthPage().GetState().value2, data.projectionEffect);
                           EXPECT_EQ(editor.GetShapePage().GetShapeKind(), data.shapeKind);
                           // Nothing was typed, so the text is still "Headline" after the
                           // ready-made is applied.
                           EXPECT_EQ(data.text, RMBCString("Headline"));
                       })
                       .Click(IDCANCEL));
    RHeadlineTabbedDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(TabbedHeadlineEditorTest, TypedTextThenOkMakesWhatTheOtherEditorMakes)
{
    // A function rather than one script, so that each dialog gets a fresh script with the same
    // steps. OK is sent as a command, not clicked, so no button takes the focus from the text
    // field first: the dialog has to pick up the typed text while it handles OK. Only CDialog
    // calls are used, as the second dialog is not a tabbed editor.
    const auto script = [] { return RDialogScript().SetText(1000, "Summer Sale").Do([](CDialog& dialog) {
                                 dialog.SendMessage(WM_COMMAND, IDOK);
                             }); };
    // Both scripts can wait in the queue together because each is tied to a template id, and each
    // dialog picks up the one queued under its own.
    m_Runner.Queue(RHeadlineTabbedDlg::kTemplateId, script());
    m_Runner.Queue(RHeadlineDlg::kTemplateId, script());
    RHeadlineTabbedDlg tabbed(nullptr);
    ASSERT_EQ(tabbed.DoModal(), IDOK);
    RHeadlineDlg plain(nullptr);
    ASSERT_EQ(plain.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> fromTabs = tabbed.CreateComponent(nullptr);
    std::unique_ptr<RComponentDocument> fromPlain = plain.CreateComponent(nullptr);
    ASSERT_NE(fromTabs, nullptr);
    ASSERT_NE(fromPlain, nullptr);
    // Checked on its own because the comparison below would also pass if both editors had missed
    // the typed text in the same way.
    EXPECT_EQ(DataOf(*fromTabs).text, RMBCString("Summer Sale"));
    EXPECT_EQ(DataOf(*fromTabs), DataOf(*fromPlain));
    EXPECT_EQ(fromTabs->GetComponentType(), fromPlain->GetComponentType());
    // Type and size are compared apart from the headline data, as they are asked of the component
    // itself.
    EXPECT_EQ(fromTabs->GetSize(), fromPlain->GetSize());
}
} // namespace
