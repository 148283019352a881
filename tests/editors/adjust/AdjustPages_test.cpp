/*
 * Drives the colour, effects and brightness pages inside the real image editor and compares the
 * resulting pixels with pictures computed outside the dialog. Run queues a script, opens the
 * editor on a page, closes it with a button and returns the detached picture. Tests that need the
 * editor after the modal loop queue their scripts themselves, always before DoModal. Within a
 * script, messages and page calls change settings, and each page's document counts the undo steps.
 * The small source picture lets previews be compared with full results pixel by pixel.
 */
#include "editors/EditPageMessages.h"
#include "editors/RTabbedEditImage.h"
#include "editors/adjust/RAdjustColorPage.h"
#include "editors/adjust/RBrightFocusPage.h"
#include "editors/adjust/RCastLUTs.h"
#include "editors/adjust/REffectsPage.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
RTabbedEditImage& Editor(CDialog& dialog)
{
    // The reference cast throws std::bad_cast if the script runs in another dialog, instead of
    // giving a null pointer.
    return dynamic_cast<RTabbedEditImage&>(dialog);
}

bool IsGrey(const RBitmapImage& image)
{
    // The first pixel with unequal channels decides the answer; a picture without pixels would
    // count as grey.
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
        {
            const RSolidColor c = image.GetPixelColor(x, y);
            if (c.GetRed() != c.GetGreen() || c.GetGreen() != c.GetBlue())
                return false;
        }
    return true;
}

// A 24-bit colour picture of 60 x 40 pixels, smaller than every page's
// previews, edited through the image editor run by scripts.
class AdjustPagesTest : public ::testing::Test
{
protected:
    AdjustPagesTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_pSource = m_Servers.Make("Image", 1440, 960);
        m_Picture.Initialize(60, 40, 24);
        // Red rises to 59 * 4 = 236 across and green to 39 * 6 = 234 down, so neither wraps. Blue
        // alternates between 200 and 40 like a chessboard, which gives blur and sharpening hard
        // edges to change.
        for (std::uint32_t y = 0; y < 40; ++y)
            for (std::uint32_t x = 0; x < 60; ++x)
                m_Picture.SetPixelColor(
                    x, y, RSolidColor(std::uint8_t(x * 4), std::uint8_t(y * 6), std::uint8_t((x + y) % 2 ? 200 : 40)));
        auto object = m_pSource->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(m_Picture);
    }
    ~AdjustPagesTest() override { m_Runner.CheckAllUsed(); }

    // Runs the editor on page with the step, then closes it with button;
    // answers the picture handed back, or none when nothing was edited.
    std::optional<RBitmapImage> Run(int page, const RDialogScript::RStep& step, int button = IDOK)
    {
        // The script must be queued before DoModal, because it performs the step and clicks the
        // closing button while the modal loop runs.
        m_Runner.Queue(RTabbedEditImage::kTemplateId, RDialogScript().Do(step).Click(button));
        RTabbedEditImage editor(m_pSource.get(), page, nullptr);
        EXPECT_EQ(editor.DoModal(), button);
        std::unique_ptr<RComponentDocument> edited = editor.DetachComponent();
        // An empty result means that the editor had no edited component to give, which differs
        // from a returned picture that happens to equal the source.
        if (edited == nullptr)
            return std::nullopt;
        auto object = edited->GetInterface(kImageInterfaceId);
        // The optional receives its own copy of the picture, so the result outlives the editor,
        // the detached component and its interface object.
        return *dynamic_cast<const RBitmapImage*>(dynamic_cast<RImageInterface&>(*object).GetImage());
    }

    static RAdjustColorPage& Colour(CDialog& dialog) { return Editor(dialog).GetAdjustColorPage(); }
    static REffectsPage& Effects(CDialog& dialog) { return Editor(dialog).GetEffectsPage(); }
    static RBrightFocusPage& Bright(CDialog& dialog) { return Editor(dialog).GetBrightFocusPage(); }
    // Counts steps in the page's own document, so edits made on another page are not included.
    static int Steps(RImageAdjustPage& page) { return page.GetDocument().GetUndoCount(); }

    // A slider moved to position; the drag ends only when end is set.
    static void Slide(RBrightFocusPage& page, int id, int position, bool end = true)
    {
        CWnd* slider = page.GetDlgItem(id);
        // A fatal assertion returns from this helper only; the calling test carries on.
        ASSERT_NE(slider, nullptr);
        // TBM_SETPOS moves the thumb without notifying the parent, so the scroll message that a
        // user's drag would cause has to follow by hand. Negative positions pass through LPARAM
        // with their sign.
        slider->SendMessage(TBM_SETPOS, TRUE, LPARAM(position));
        // The high word stays 0 even for a tracking message, so the page has to take the position
        // from the slider itself. SB_ENDSCROLL marks the end of a drag and SB_THUMBTRACK a
        // position on the way.
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(end ? SB_ENDSCROLL : SB_THUMBTRACK, 0),
                         LPARAM(slider->GetSafeHwnd().id));
    }
    static int SliderPosition(RBrightFocusPage& page, int id)
    {
        return int(page.GetDlgItem(id)->SendMessage(TBM_GETPOS, 0, 0));
    }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    std::unique_ptr<RComponentDocument> m_pSource;
    RBitmapImage m_Picture;
};

// ---- The editor's pages ------------------------------------------------------

TEST_F(AdjustPagesTest, TabsSelectThePagesAndLeavingOneAppliesItsChange)
{
    // The change is made on the effects page, but the editor is closed from the brightness page.
    // The returned picture can therefore hold the effect only if switching tabs applied it.
    const std::optional<RBitmapImage> result =
        Run(RTabbedEditImage::kEffectsPage,
            [this](CDialog& dialog)
            {
                RTabbedEditImage& editor = Editor(dialog);
                EXPECT_EQ(editor.GetCurrentPage(), &editor.GetEffectsPage());
                EXPECT_EQ(int(dialog.SendDlgItemMessage(1000, TCM_GETITEMCOUNT)), RTabbedEditImage::kPageCount);
                EXPECT_EQ(int(dialog.SendDlgItemMessage(1000, TCM_GETCURSEL)), RTabbedEditImage::kEffectsPage);
                // Cells are numbered three to an effect: 3 * 4 + 2 = 14 gives effect 14 / 3 = 4 at
                // level 14 % 3 = 2, the same pair passed to ApplyEffect below.
                Effects(dialog).ChooseCell(3 * 4 + 2); // solarize, strongest
                editor.SelectPage(RTabbedEditImage::kBrightFocusPage);
                EXPECT_FALSE(editor.GetEffectsPage().IsWindowVisible());
                // The next page starts from the changed picture.
                EXPECT_TRUE(SamePixels(*editor.GetBrightFocusPage().GetAfterPreview(), *editor.GetImageCopy()));
                // Guards against an effect that changes nothing, which would let the preview
                // comparison above pass without proving that anything was applied.
                EXPECT_FALSE(SamePixels(*editor.GetImageCopy(), m_Picture));
            });
    ASSERT_TRUE(result);
    // Computed from the fixture's picture with the same static function, outside the editor, so
    // the test checks that the effect was applied exactly once.
    RBitmapImage expected(m_Picture);
    REffectsPage::ApplyEffect(expected, 4, 2);
    EXPECT_TRUE(SamePixels(*result, expected));
}

TEST_F(AdjustPagesTest, ResetStartsThePageOverFromTheSource)
{
    // Queued here rather than through Run, because the picture is read from the editor after
    // DoModal returns.
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RBrightFocusPage& page = Bright(dialog);
                               // Contrast and curve type are both changed first, so the checks
                               // after the reset cover a slider value and a button choice.
                               Slide(page, RBrightFocusPage::kContrastSlider, 60);
                               page.SendMessage(WM_COMMAND, MAKEWPARAM(RBrightFocusPage::kLinearButton, BN_CLICKED),
                                                0);
                               EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowVisible());
                           })
                       .Click(RTabbedEditImage::kResetButtonId)
                       .Do(
                           [this](CDialog& dialog)
                           {
                               RBrightFocusPage& page = Bright(dialog);
                               // The reset empties the undo list instead of adding a step of its
                               // own.
                               EXPECT_EQ(Steps(page), 0);
                               EXPECT_FLOAT_EQ(page.GetContrast(), 0.0f);
                               EXPECT_FALSE(page.IsLinear());
                               EXPECT_EQ(SliderPosition(page, RBrightFocusPage::kContrastSlider), 0);
                               // The OK button was visible after the edits and is hidden again now
                               // that nothing is edited. The script therefore finishes with
                               // End(IDOK) instead of a click on that button.
                               EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowVisible());
                               EXPECT_TRUE(SamePixels(*page.GetAfterPreview(), m_Picture));
                           })
                       .End(IDOK));
    RTabbedEditImage editor(m_pSource.get(), RTabbedEditImage::kBrightFocusPage, nullptr);
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(SamePixels(*editor.GetImageCopy(), m_Picture));
}

// ---- Adjust colour -----------------------------------------------------------

TEST_F(AdjustPagesTest, ColourStepsTowardsAHueOneThirdAtATimeUntilTheLimit)
{
    Run(RTabbedEditImage::kAdjustColorPage,
        [](CDialog& dialog)
        {
            RAdjustColorPage& page = Colour(dialog);
            page.StepTowards(RHexColorGrid::kRed);
            EXPECT_EQ(page.GetHue(), 0);
            // The grid allows three steps in a direction, so one move gives 1/3, three moves give
            // 1, and an undo from there gives 2/3.
            EXPECT_FLOAT_EQ(page.GetStrength(), 1.0f / 3.0f);
            EXPECT_EQ(Steps(page), 1);
            EXPECT_FALSE(SamePixels(*page.GetCentrePreview(), *page.GetSourcePreview()));
            page.StepTowards(RHexColorGrid::kRed);
            page.StepTowards(RHexColorGrid::kRed);
            EXPECT_EQ(Steps(page), 3);
            // A refused move must not add an undo step; otherwise the next undo would appear to do
            // nothing.
            page.StepTowards(RHexColorGrid::kRed); // at the limit: no step
            EXPECT_EQ(Steps(page), 3);
            EXPECT_FLOAT_EQ(page.GetStrength(), 1.0f);
            page.SendMessage(kEditPageUndo, 0, 0);
            EXPECT_FLOAT_EQ(page.GetStrength(), 2.0f / 3.0f);
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, LeavingTheColourPageUnchangedKeepsThePicture)
{
    // Opening the page and leaving it again must not count as an edit: the pixels stay equal and
    // there is no component to detach.
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do([](CDialog& dialog)
                           { Editor(dialog).SelectPage(RTabbedEditImage::kCropPage); })
                       .End(IDOK));
    RTabbedEditImage editor(m_pSource.get(), RTabbedEditImage::kAdjustColorPage, nullptr);
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(SamePixels(*editor.GetImageCopy(), m_Picture));
    EXPECT_EQ(editor.DetachComponent(), nullptr);
}

TEST_F(AdjustPagesTest, GreyCountsOnceUntilACastFollowsAndItsUndoGivesColourBackAtTheMainSize)
{
    Run(RTabbedEditImage::kAdjustColorPage,
        [](CDialog& dialog)
        {
            RAdjustColorPage& page = Colour(dialog);
            // A copy by value, because the page's source preview changes when the grey step is
            // applied.
            const RBitmapImage colour(*page.GetSourcePreview());
            page.OnGreyScale();
            // Nothing has changed since the first grey step, so this call adds neither to the
            // count nor to the undo list.
            page.OnGreyScale();
            EXPECT_EQ(page.GetGreyCount(), 1);
            EXPECT_EQ(Steps(page), 1);
            EXPECT_TRUE(IsGrey(*page.GetSourcePreview()));
            page.StepTowards(RHexColorGrid::kBlue);
            // A cast now lies over the grey picture, so greying counts again. It also clears the
            // cast, which is why the strength drops to 0.
            page.OnGreyScale();
            EXPECT_EQ(page.GetGreyCount(), 2);
            EXPECT_FLOAT_EQ(page.GetStrength(), 0.0f);
            // Undo runs backwards through grey, blue, grey. The first undo must bring back the
            // cast that the second grey step cleared as well as lower the count.
            page.SendMessage(kEditPageUndo, 0, 0); // the second grey step
            EXPECT_EQ(page.GetGreyCount(), 1);
            EXPECT_GT(page.GetStrength(), 0.0f);
            page.SendMessage(kEditPageUndo, 0, 0); // the blue step
            page.SendMessage(kEditPageUndo, 0, 0); // the first grey step
            EXPECT_EQ(page.GetGreyCount(), 0);
            // Grey pixels cannot be turned back into colour by calculation, so an exact match
            // shows that the undo restored the colour picture.
            EXPECT_TRUE(SamePixels(*page.GetSourcePreview(), colour));
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, AWeightingChangeRebuildsAllSevenPreviewsAndUndoes)
{
    Run(RTabbedEditImage::kAdjustColorPage,
        [](CDialog& dialog)
        {
            RAdjustColorPage& page = Colour(dialog);
            // A cast is needed first: at strength 0 both weightings give identity tables, and the
            // centre preview would look the same under either.
            page.StepTowards(RHexColorGrid::kGreen);
            const RBitmapImage midtones(*page.GetCentrePreview());
            // The count is kept as a base because previews were already built when the page opened
            // and when the green step was made.
            const int before = page.GetPreviewRebuildCount();
            page.SendMessage(WM_COMMAND, MAKEWPARAM(RAdjustColorPage::kUniformButton, BN_CLICKED), 0);
            EXPECT_EQ(page.GetWeighting(), 1);
            EXPECT_EQ(page.GetPreviewRebuildCount() - before, 7);
            EXPECT_FALSE(SamePixels(*page.GetCentrePreview(), midtones));
            // Choosing the weighting already in force must rebuild nothing, so the difference
            // stays at 7 instead of becoming 14. It must not add an undo step either, since the
            // single undo below returns to the midtone weighting.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(RAdjustColorPage::kUniformButton, BN_CLICKED), 0);
            EXPECT_EQ(page.GetPreviewRebuildCount() - before, 7); // already on
            page.SendMessage(kEditPageUndo, 0, 0);
            EXPECT_EQ(page.GetWeighting(), 0);
            // Undo has to update the radio buttons as well as the stored weighting, or the page
            // would show a choice that it no longer uses.
            EXPECT_EQ(page.IsDlgButtonChecked(RAdjustColorPage::kMidtoneButton), UINT(BST_CHECKED));
            EXPECT_TRUE(SamePixels(*page.GetCentrePreview(), midtones));
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, OkGivesTheCastTablesOverTheGreyPicture)
{
    const std::optional<RBitmapImage> result = Run(RTabbedEditImage::kAdjustColorPage,
                                                   [](CDialog& dialog)
                                                   {
                                                       RAdjustColorPage& page = Colour(dialog);
                                                       // Greying comes before the two casts, and the
                                                       // expected picture is built in the same order.
                                                       // Tables applied to the colour picture first would
                                                       // lose their tint in the greying.
                                                       page.OnGreyScale();
                                                       page.StepTowards(RHexColorGrid::kRed);
                                                       page.StepTowards(RHexColorGrid::kYellow);
                                                   });
    ASSERT_TRUE(result);
    RBitmapImage expected(m_Picture);
    RImageLibrary library;
    library.MakeGrayscale(expected);
    // A separate grid receives the same two moves and supplies the hue and strength, so the test
    // compares the page's path to the picture without fixing those numbers here.
    RHexColorGrid grid;
    grid.Move(RHexColorGrid::kRed);
    grid.Move(RHexColorGrid::kYellow);
    int hue = 0;
    float strength = 0.0f;
    grid.GetHueAndStrength(&hue, &strength);
    // The final 0 selects the midtone weighting, which the page uses until the uniform button is
    // pressed.
    RCastLUTs cast(hue, strength, 0);
    RImageAdjustPage::ApplyTables(expected, cast);
    EXPECT_TRUE(SamePixels(*result, expected));
}

// ---- Effects -----------------------------------------------------------------

TEST_F(AdjustPagesTest, EveryCellGivesItsEffectAndLevelAndTheSameCellRedrawsNothing)
{
    Run(RTabbedEditImage::kEffectsPage,
        [](CDialog& dialog)
        {
            REffectsPage& page = Effects(dialog);
            EXPECT_EQ(page.GetEffect(), REffectsPage::kNoEffect);
            EXPECT_EQ(page.GetGrid().GetCellCount(), 27);
            // Visits the 9 effects at 3 levels each; for example, cell 26 is effect 8 at level 2.
            for (int cell = 0; cell < 27; ++cell)
            {
                page.ChooseCell(cell);
                EXPECT_EQ(page.GetEffect(), cell / 3) << cell;
                EXPECT_EQ(page.GetLevel(), cell % 3) << cell;
            }
            const int drawn = page.GetPreviewCount();
            // Cell 26 is still selected from the end of the loop, so choosing it again must not
            // draw another preview.
            page.ChooseCell(26);
            EXPECT_EQ(page.GetPreviewCount(), drawn);
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, NoEffectAndUndoLeaveThePictureAsItWas)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               REffectsPage& page = Effects(dialog);
                               // Cell 0 is a real choice, effect 0 at level 0, and so differs from
                               // kNoEffect. Undoing it must return to no effect and leave nothing
                               // more to undo.
                               page.ChooseCell(0);
                               page.SendMessage(kEditPageUndo, 0, 0);
                               EXPECT_EQ(page.GetEffect(), REffectsPage::kNoEffect);
                               EXPECT_FALSE(page.GetDlgItem(RImageAdjustPage::kUndoButton)->IsWindowEnabled());
                           })
                       .Click(IDOK));
    RTabbedEditImage editor(m_pSource.get(), RTabbedEditImage::kEffectsPage, nullptr);
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(SamePixels(*editor.GetImageCopy(), m_Picture));
}

TEST_F(AdjustPagesTest, TintedGreyGreysTheSourceInPlaceOnlyAtLevelsOneAndTwo)
{
    for (int level = 0; level < 3; ++level)
    {
        // A fresh copy for each level, because the call may change its argument and a grey source
        // would spoil the next round.
        RBitmapImage source(m_Picture);
        const RBitmapImage tinted = REffectsPage::ApplyTintedGrey(source, level);
        // At level 0 the source keeps its colours and only the returned picture is tinted. At
        // levels 1 and 2 the source itself turns grey, so a caller must not expect its colours
        // afterwards.
        EXPECT_EQ(IsGrey(source), level != 0) << level;
        EXPECT_FALSE(IsGrey(tinted)) << level;
        EXPECT_EQ(SamePixels(source, m_Picture), level == 0) << level;
    }
}

TEST_F(AdjustPagesTest, ThePictureAppliedIsThePreviewShown)
{
    // The picture is smaller than the preview, so the preview is at its size.
    for (const int cell : {1, 5 * 3 + 2, 6 * 3 + 2, 8 * 3})
    {
        RBitmapImage shown;
        const std::optional<RBitmapImage> result = Run(RTabbedEditImage::kEffectsPage,
                                                       [&shown, cell](CDialog& dialog)
                                                       {
                                                           Effects(dialog).ChooseCell(cell);
                                                           // The preview is copied inside the script while the
                                                           // page is still open, for comparison once the editor
                                                           // has closed.
                                                           shown = *Effects(dialog).GetPreview();
                                                       });
        ASSERT_TRUE(result) << cell;
        EXPECT_TRUE(SamePixels(*result, shown)) << cell;
        EXPECT_FALSE(SamePixels(*result, m_Picture)) << cell;
    }
}

// ---- Brightness and focus ----------------------------------------------------

TEST_F(AdjustPagesTest, ADragIsOneStepWhenItEnds)
{
    Run(RTabbedEditImage::kBrightFocusPage,
        [](CDialog& dialog)
        {
            RBrightFocusPage& page = Bright(dialog);
            // Three tracking messages without an end must leave the undo list empty; otherwise one
            // drag would need several undos.
            for (const int position : {10, 20, 30})
                Slide(page, RBrightFocusPage::kBrightnessSlider, position, false);
            EXPECT_EQ(Steps(page), 0);
            Slide(page, RBrightFocusPage::kBrightnessSlider, 40);
            EXPECT_EQ(Steps(page), 1);
            // The slider counts in hundredths: position 40 is stored as 0.4.
            EXPECT_FLOAT_EQ(page.GetBrightness(), 0.4f);
            EXPECT_TRUE(page.GetDlgItem(RImageAdjustPage::kUndoButton)->IsWindowEnabled());
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, FocusAloneRedrawsWithoutRebuildingTheTables)
{
    Run(RTabbedEditImage::kBrightFocusPage,
        [](CDialog& dialog)
        {
            RBrightFocusPage& page = Bright(dialog);
            const int builds = page.GetToneBuildCount();
            const int drawn = page.GetPreviewCount();
            Slide(page, RBrightFocusPage::kFocusSlider, 2);
            EXPECT_EQ(page.GetFocus(), 2);
            // Focus is not part of the tone tables, so a focus change has to draw one new preview
            // while the table build count stays put.
            EXPECT_EQ(page.GetToneBuildCount(), builds);
            EXPECT_EQ(page.GetPreviewCount(), drawn + 1);
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, TheCurveButtonAlreadyOnIsStillAStep)
{
    Run(RTabbedEditImage::kBrightFocusPage,
        [](CDialog& dialog)
        {
            RBrightFocusPage& page = Bright(dialog);
            const int builds = page.GetToneBuildCount();
            // The page starts with the curved setting, so this click changes no value, yet it must
            // still count as a step and rebuild the tables. The weighting buttons on the colour
            // page ignore such a click.
            page.SendMessage(WM_COMMAND, MAKEWPARAM(RBrightFocusPage::kCurvedButton, BN_CLICKED), 0);
            EXPECT_EQ(Steps(page), 1);
            EXPECT_EQ(page.GetToneBuildCount(), builds + 1);
            EXPECT_FALSE(page.IsLinear());
            page.SendMessage(WM_COMMAND, MAKEWPARAM(RBrightFocusPage::kLinearButton, BN_CLICKED), 0);
            EXPECT_TRUE(page.IsLinear());
            // Undoes the linear click alone; the page returns to the state after the first click,
            // which was curved too.
            page.SendMessage(kEditPageUndo, 0, 0);
            EXPECT_FALSE(page.IsLinear());
            EXPECT_EQ(page.IsDlgButtonChecked(RBrightFocusPage::kCurvedButton), UINT(BST_CHECKED));
        },
        IDCANCEL);
}

TEST_F(AdjustPagesTest, StrongBlurPreviewAndResultGetTheSamePasses)
{
    RImageLibrary library;
    {
        // Wide enough that each blur keeps its own radius.
        RBitmapImage wide;
        wide.Initialize(500, 20, 24);
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 500; ++x)
                if ((x / 25) % 2 == 0)
                    wide.SetPixelColor(x, y, RSolidColor(0, 0, 0));
        RBitmapImage passes(wide);
        // A focus of -4 with the flag set stands for three passes in this order. The shorter list
        // below shows that the third pass still changes this picture, so leaving it out would be
        // noticed.
        for (const int strength : {-4, -2, -4})
            library.Sharpen(passes, strength);
        RBitmapImage fewer(wide);
        for (const int strength : {-4, -2})
            library.Sharpen(fewer, strength);
        RBitmapImage focused(wide);
        RBrightFocusPage::ApplyFocus(focused, -4, true);
        EXPECT_TRUE(SamePixels(focused, passes));
        EXPECT_FALSE(SamePixels(focused, fewer));
    }
    // On the small picture the reference comes from ApplyFocus itself, since its passes have just
    // been checked on the wide one.
    RBitmapImage passes(m_Picture);
    RBrightFocusPage::ApplyFocus(passes, -4, true);

    RBitmapImage shown;
    const std::optional<RBitmapImage> result =
        Run(RTabbedEditImage::kBrightFocusPage,
            [&shown](CDialog& dialog)
            {
                RBrightFocusPage& page = Bright(dialog);
                // The reference holds focus passes only, so the comparison also needs linear
                // tables at zero brightness and contrast to change nothing.
                page.SendMessage(WM_COMMAND, MAKEWPARAM(RBrightFocusPage::kLinearButton, BN_CLICKED), 0);
                Slide(page, RBrightFocusPage::kFocusSlider, -4);
                shown = *page.GetAfterPreview();
            });
    ASSERT_TRUE(result);
    EXPECT_TRUE(SamePixels(*result, passes));
    EXPECT_TRUE(SamePixels(shown, passes));
}

TEST_F(AdjustPagesTest, UndoPutsEachSliderBackAtItsExactValue)
{
    Run(RTabbedEditImage::kBrightFocusPage,
        [](CDialog& dialog)
        {
            RBrightFocusPage& page = Bright(dialog);
            for (const int id : {RBrightFocusPage::kBrightnessSlider, RBrightFocusPage::kContrastSlider})
                for (int value = -100; value <= 100; ++value)
                {
                    Slide(page, id, value);
                    // The second move must be a real change to give undo something to reverse. It
                    // goes to 0, or to 50 when the value under test is 0 itself.
                    Slide(page, id, value == 0 ? 50 : 0);
                    page.SendMessage(kEditPageUndo, 0, 0);
                    // The position passes through a stored fraction and back, so the conversion
                    // must round to the same whole number for each of the 201 positions. Losing
                    // one unit would make undo shift the slider.
                    ASSERT_EQ(SliderPosition(page, id), value) << id;
                }
            // Focus is checked with one negative value, because its slider uses small whole steps
            // and GetFocus returns them unchanged.
            Slide(page, RBrightFocusPage::kFocusSlider, -3);
            Slide(page, RBrightFocusPage::kFocusSlider, 1);
            page.SendMessage(kEditPageUndo, 0, 0);
            EXPECT_EQ(SliderPosition(page, RBrightFocusPage::kFocusSlider), -3);
            EXPECT_EQ(page.GetFocus(), -3);
        },
        IDCANCEL);
}
} // namespace
