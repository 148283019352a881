/*
 * Runs the shadow and glow editor on components with stored settings and checks its preset page,
 * custom page, direction view, colour dialog and keyboard handling. Add puts components in the
 * selection, Run opens the editor with a scripted step and then OK, and the result comes back as a
 * verdict plus the settings. Some changes travel as posted messages, so a step must pump them
 * before it reads the preview; Run pumps once more before OK.
 */
#include "editors/RShadowGlowDlg.h"

#include "editors/shadowglow/RShadowGlowControlView.h"
#include "editors/shadowglow/ShadowGlowMessages.h"
#include "framework/selection/RCompositeSelection.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "platform/window/Window.h"
#include "tests/editors/shadowglow/EffectEditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
const float kPi = static_cast<float>(2.0 * std::asin(1.0));

// The editor on real components, with the built resource library's
// templates, presets and pictures; the scripted runner's failures fail the test.
class ShadowGlowEditorTest : public REffectEditorFixture
{
protected:

    // The selection is given a raw pointer while the vector owns the component through a
    // unique_ptr, so earlier pointers stay good when the vector grows. Called twice, it makes a
    // selection of two. Without arguments both effects have their default settings.
    RComponentDocument* Add(const RSoftShadowSettings& shadow = {}, const RSoftGlowSettings& glow = {})
    {
        m_Components.push_back(m_Servers.Make(RMBCString("SquareGraphic")));
        m_Components.back()->SetShadowSettings(shadow);
        m_Components.back()->SetGlowSettings(glow);
        m_Selection.Select(m_Components.back().get());
        return m_Components.back().get();
    }

    // Runs the editor with the step, then OK; the verdict and the settings.
    template <class TSettings>
    bool Run(bool shadow, const std::function<void(RShadowGlowDlg&)>& step, TSettings& out)
    {
        m_Runner.Queue(RShadowGlowDlg::kTemplateId, RDialogScript()
                                                        .Do([&](CDialog& dialog)
                                                            {
                                                                step(static_cast<RShadowGlowDlg&>(dialog));
                                                                // Delivers what the step left in the queue before OK
                                                                // closes the editor.
                                                                PumpPostedMessages();
                                                            })
                                                        .Click(IDOK));
        RShadowGlowDlg editor(&m_Selection, shadow, nullptr);
        EXPECT_EQ(editor.DoModal(), IDOK);
        // Just the getter that takes this type is compiled, as the other would not accept out. The
        // shadow flag must agree with it: true for shadow settings, false for glow settings.
        if constexpr (std::is_same_v<TSettings, RSoftShadowSettings>)
            return editor.GetShadowSettings(out);
        else
            return editor.GetGlowSettings(out);
    }

    static RSoftShadowSettings Preset(UINT id)
    {
        ShadowGlowPreset record;
        // Reads from the library that the base fixture made the current resource module. The ids
        // run along with the grid's items: 4702 is item 2 and 4707 is item 7.
        LoadPreset(AfxGetResourceHandle(), id, true, record);
        return PresetToShadow(record);
    }
    static CWnd* PageItem(RShadowGlowDlg& editor, int id)
    {
        // Looks on the page shown at this moment, so an item must be fetched after switching pages
        // and not before.
        return editor.GetCurrentPage() == RShadowGlowDlg::kPresetPage ? editor.GetPresetPage().GetDlgItem(id)
                                                                      : editor.GetCustomPage().GetDlgItem(id);
    }
    static void Post(RShadowGlowDlg& editor, UINT message, WPARAM wParam, LPARAM lParam = 0)
    {
        editor.PostMessage(message, wParam, lParam);
        // The message has been handled when Post returns, so a caller can check its effect at
        // once.
        PumpPostedMessages();
    }
    // A key pressed on the focused window, through the loop's pre-translation.
    static void Key(int key)
    {
        // Posted, because a sent message goes straight to the window procedure and would skip the
        // pre-translation that moves the focus.
        PostMessage(GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        PumpPostedMessages();
    }
    static int Focused() { return GetDlgCtrlID(GetFocus()); }

    std::vector<std::unique_ptr<RComponentDocument>> m_Components;
    RCompositeSelection m_Selection{nullptr};
};

TEST_F(ShadowGlowEditorTest, OkWithoutChangesAppliesNothing)
{
    Add();
    RSoftShadowSettings out;
    EXPECT_FALSE(Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            EXPECT_FALSE(editor.IsMixed());
            // Off and no preset: the preset page, nothing selected.
            EXPECT_EQ(editor.GetCurrentPage(), RShadowGlowDlg::kPresetPage);
            EXPECT_EQ(editor.GetPresetPage().GetGrid().GetCurSel(), -1);
            EXPECT_EQ(editor.GetPresetPage().GetGrid().GetCount(), 20);
        },
        out));
}

TEST_F(ShadowGlowEditorTest, TwoDifferentShadowsStartFromTheMixedDefaultsAndAlwaysApply)
{
    Add(Preset(4700));
    Add(Preset(4705));
    RSoftShadowSettings out;
    // The step changes nothing, yet the verdict is true: two different shadows give no common
    // start to compare with, so OK counts as a change and returns the defaults checked below.
    EXPECT_TRUE(Run(true, [](RShadowGlowDlg& editor) { EXPECT_TRUE(editor.IsMixed()); }, out));
    EXPECT_FALSE(out.on);
    EXPECT_FLOAT_EQ(out.angle, kPi / 4);
    EXPECT_FLOAT_EQ(out.distance, 0.08f);
    EXPECT_FLOAT_EQ(out.opacity, 0.6f);
}

TEST_F(ShadowGlowEditorTest, AStoredShadowOpensOnItsPresetAndACustomChangeLosesIt)
{
    Add(Preset(4707));
    RSoftShadowSettings out;
    EXPECT_TRUE(Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            EXPECT_EQ(editor.GetCurrentPage(), RShadowGlowDlg::kPresetPage);
            EXPECT_EQ(editor.GetPresetPage().GetGrid().GetCurSel(), 7);
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(kShadowGlowCustomButton, BN_CLICKED));
            ASSERT_EQ(editor.GetCurrentPage(), RShadowGlowDlg::kCustomPage);
            CWnd* opacity = PageItem(editor, kShadowGlowOpacitySlider);
            // Slider positions are hundredths: an opacity of 0.6 shows as 60, and the step to 61
            // below comes back as 0.61.
            EXPECT_EQ(opacity->SendMessage(TBM_GETPOS), 60);
            // One key step on the slider ends with one end-of-track.
            opacity->SendMessage(TBM_SETPOS, TRUE, 61);
            // TBM_SETPOS moves the thumb without telling the parent, so the end-of-track notice is
            // sent by hand.
            opacity->GetParent()->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                                              static_cast<LPARAM>(opacity->GetSafeHwnd().id));
            PumpPostedMessages();
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(kShadowGlowPresetButton, BN_CLICKED));
            // Back on the presets nothing is selected, as an opacity of 0.61 no longer matches
            // preset 4707.
            EXPECT_EQ(editor.GetPresetPage().GetGrid().GetCurSel(), -1);
        },
        out));
    EXPECT_FLOAT_EQ(out.opacity, 0.61f);
}

TEST_F(ShadowGlowEditorTest, AChosenPresetIsEditedAndADoubleClickClosesWithOk)
{
    Add();
    // Run isn't used here, since it would click OK itself. This script has no such click, so the
    // editor has to be closed by the double click.
    m_Runner.Queue(RShadowGlowDlg::kTemplateId,
                   RDialogScript().Do(
                       [](CDialog& dialog)
                       {
                           auto& editor = static_cast<RShadowGlowDlg&>(dialog);
                           RPresetGridCtrl& grid = editor.GetPresetPage().GetGrid();
                           RECT item{};
                           grid.GetItemRect(2, &item);
                           // The middle of item 2, in the grid's own coordinates.
                           const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
                           grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
                           grid.SendMessage(WM_LBUTTONUP, 0, point);
                           PumpPostedMessages();
                           EXPECT_EQ(editor.GetPreviewComponent()->GetShadowSettings(), Preset(4702));
                           // A number that names no preset changes nothing.
                           Post(editor, UM_SHADOWGLOW_PRESET, WPARAM(-1));
                           EXPECT_EQ(editor.GetPreviewComponent()->GetShadowSettings(), Preset(4702));
                           grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, point);
                           PumpPostedMessages();
                       }));
    RShadowGlowDlg editor(&m_Selection, true, nullptr);
    EXPECT_EQ(editor.DoModal(), IDOK);
    RSoftShadowSettings out;
    EXPECT_TRUE(editor.GetShadowSettings(out));
    EXPECT_EQ(out, Preset(4702));
}

TEST_F(ShadowGlowEditorTest, EnteringTheCustomPageSwitchesTheEffectOn)
{
    Add();
    RSoftGlowSettings out;
    EXPECT_TRUE(Run(
        false,
        [](RShadowGlowDlg& editor)
        {
            EXPECT_EQ(editor.m_nIDHelp, RShadowGlowDlg::kGlowHelpId);
            // The component starts with its glow off, so entering the page is a change in itself
            // and OK applies it.
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(kShadowGlowCustomButton, BN_CLICKED));
            EXPECT_TRUE(editor.GetPreviewComponent()->GetGlowSettings().on);
            EXPECT_FALSE(editor.GetDirectionView()->IsInteractive()) << "a glow has no direction";
        },
        out));
    EXPECT_TRUE(out.on);
}

TEST_F(ShadowGlowEditorTest, NoneOnTheGlowPageTakesTheSoftnessAndKeepsTheRest)
{
    RSoftGlowSettings glow;
    glow.on = true;
    glow.opacity = 0.42f;
    glow.softness = 0.33f;
    glow.color = RSolidColor(10, 200, 30);
    Add({}, glow);
    RSoftGlowSettings out;
    EXPECT_TRUE(Run(
        false,
        [](RShadowGlowDlg& editor)
        {
            EXPECT_EQ(editor.GetCurrentPage(), RShadowGlowDlg::kCustomPage) << "on and no preset";
            // The slider follows the settings, so after None it stands at 0, while opacity and
            // colour keep their values.
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(kShadowGlowNoneButton, BN_CLICKED));
            EXPECT_EQ(PageItem(editor, kShadowGlowSoftnessSlider)->SendMessage(TBM_GETPOS), 0);
        },
        out));
    EXPECT_FALSE(out.on);
    EXPECT_EQ(out.softness, 0.0f);
    EXPECT_FLOAT_EQ(out.opacity, 0.42f);
    EXPECT_EQ(out.color, RSolidColor(10, 200, 30));
}

TEST_F(ShadowGlowEditorTest, ADraggedDirectionSurvivesASliderChange)
{
    RSoftShadowSettings shadow = Preset(4700);
    shadow.opacity = 0.37f; // no preset
    Add(shadow);
    RSoftShadowSettings out;
    // Lives outside the step so that the angle seen in the open editor can be compared with the
    // final one.
    float dragged = 0.0f;
    EXPECT_TRUE(Run(
        true,
        [&](RShadowGlowDlg& editor)
        {
            ASSERT_EQ(editor.GetCurrentPage(), RShadowGlowDlg::kCustomPage);
            RShadowGlowControlView* view = editor.GetDirectionView();
            ASSERT_TRUE(view->IsInteractive());
            RECT client{};
            view->GetClientRect(&client);
            const int x = client.right / 2;
            const int y = client.bottom / 2;
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 30));
            view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y - 30));
            dragged = editor.GetPreviewComponent()->GetShadowSettings().angle;
            // Halving the client size can miss the centre by up to a pixel; over 30 pixels that
            // turns the angle by about 1/30, or 0.033, which the tolerance of 0.05 allows.
            EXPECT_NEAR(dragged, 3 * kPi / 2, 0.05f); // straight up, to the pixel
            // Carries the slider's control id and its position, 70 for a softness of 0.7. The
            // handler must change that one value and keep the dragged angle.
            Post(editor, UM_SHADOWGLOW_CUSTOM, kShadowGlowSoftnessSlider, 70);
        },
        out));
    EXPECT_FLOAT_EQ(out.angle, dragged);
    EXPECT_FLOAT_EQ(out.softness, 0.7f);
    EXPECT_FLOAT_EQ(out.opacity, 0.37f);
}

TEST_F(ShadowGlowEditorTest, ASliderDragPostsOneValueOnRelease)
{
    RSoftShadowSettings shadow = Preset(4700);
    shadow.opacity = 0.37f;
    Add(shadow);
    RSoftShadowSettings out;
    EXPECT_TRUE(Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            CWnd* slider = PageItem(editor, kShadowGlowOpacitySlider);
            RECT thumb{};
            slider->SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
            RECT channel{};
            slider->SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            const int y = (thumb.top + thumb.bottom) / 2;
            // Pressing on the thumb's own middle starts a drag; beside the thumb the slider would
            // move by a page instead.
            slider->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
            // Near the right end of the channel, which puts the opacity close to 1 and is why the
            // final check can ask for more than 0.9.
            slider->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(channel.right - 2, y));
            // Pumped before the check, so a value posted too early would show up here.
            PumpPostedMessages();
            EXPECT_FLOAT_EQ(editor.GetPreviewComponent()->GetShadowSettings().opacity, 0.37f)
                << "nothing while dragging";
            slider->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(channel.right - 2, y));
            PumpPostedMessages();
            EXPECT_FLOAT_EQ(editor.GetPreviewComponent()->GetShadowSettings().opacity,
                            static_cast<float>(slider->SendMessage(TBM_GETPOS)) * 0.01f);
        },
        out));
    EXPECT_GT(out.opacity, 0.9f);
}

TEST_F(ShadowGlowEditorTest, CancellingTheColourDialogChangesNothing)
{
    RSoftShadowSettings shadow = Preset(4700);
    shadow.opacity = 0.37f;
    Add(shadow);
    // The scripts are used in turn: the first picks grey and cancels, the second picks white and
    // confirms.
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(90, 90, 90))).Click(IDCANCEL));
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(255, 255, 255))).Click(IDOK));
    RSoftShadowSettings out;
    EXPECT_TRUE(Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            CWnd* colour = PageItem(editor, kShadowGlowColorButton);
            colour->SendMessage(BM_CLICK);
            PumpPostedMessages();
            EXPECT_EQ(editor.GetPreviewComponent()->GetShadowSettings().color, RSolidColor(kColorBlack));
            // The button is checked as well as the preview, since a button that kept the cancelled
            // colour would no longer show the real one.
            EXPECT_EQ(editor.GetCustomPage().GetColorButton().GetColor(), RColor(kColorBlack));
            colour->SendMessage(BM_CLICK);
            PumpPostedMessages();
            EXPECT_EQ(editor.GetDirectionView()->GetBackgroundColor(), RColor(kColorBlack))
                << "a white shadow shows on black";
        },
        out));
    EXPECT_EQ(out.color, RSolidColor(kColorWhite));
}

TEST_F(ShadowGlowEditorTest, TheKeyboardLeavesThePresetGridForTheButtons)
{
    Add();
    RSoftShadowSettings out;
    // The verdict is left unread, as this test is about focus and selection.
    Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            editor.GetPresetPage().GetGrid().SetFocus();
            // Right and Down move forwards through the cycle, Left and Up backwards.
            Key(VK_RIGHT);
            EXPECT_EQ(Focused(), kShadowGlowNoneButton);
            EXPECT_EQ(editor.GetPresetPage().GetGrid().GetCurSel(), -1) << "the arrow selects nothing";
            Key(VK_RIGHT); // on round the cycle: OK, Cancel, the page button, the grid
            EXPECT_EQ(Focused(), IDOK);
            Key(VK_LEFT);
            EXPECT_EQ(Focused(), kShadowGlowNoneButton);
            editor.GetPresetPage().GetGrid().SetFocus();
            // The page button comes just before the grid in the cycle, so one step back reaches
            // it.
            Key(VK_UP);
            EXPECT_EQ(Focused(), kShadowGlowPresetButton);
        },
        out);
}

TEST_F(ShadowGlowEditorTest, TheKeyboardWalksTheCustomPageAndItsArrowsLeaveTheSliders)
{
    RSoftShadowSettings shadow = Preset(4700);
    shadow.opacity = 0.37f; // no preset: the custom page
    Add(shadow);
    RSoftShadowSettings out;
    Run(
        true,
        [](RShadowGlowDlg& editor)
        {
            CWnd* opacity = PageItem(editor, kShadowGlowOpacitySlider);
            opacity->SetFocus();
            Key(VK_RIGHT);
            EXPECT_EQ(Focused(), kShadowGlowSoftnessSlider);
            // Opacity 0.37 is position 37; a trackbar left to itself would have taken the arrow
            // key and moved its thumb.
            EXPECT_EQ(opacity->SendMessage(TBM_GETPOS), 37) << "the arrow moved the focus, not the slider";
            Key(VK_DOWN);
            EXPECT_EQ(Focused(), kShadowGlowColorButton);
            // Tab goes the same way as the forward arrows, here from the page's colour button to
            // the editor's own buttons.
            Key(VK_TAB);
            EXPECT_EQ(Focused(), kShadowGlowNoneButton);
            Key(VK_TAB); // round the editor's own cycle
            EXPECT_EQ(Focused(), IDOK);
        },
        out);
}
} // namespace
