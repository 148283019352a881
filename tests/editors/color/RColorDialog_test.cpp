/*
 * Runs the skinned colour dialog through the framework's dialog class, from the flags and start
 * colour to the answer, the colour read back and the stored list of recent colours. The fixture
 * installs the factory in the application globals, and flags with bit 4 set then lead to the
 * skinned dialog. Each run follows one order: queue a script under the template's id, set the
 * start colour where it matters, call DoModal, then check the results. The scripts act on the
 * palette nested in the dialog, while OK and Cancel belong to the dialog itself.
 */
#include "editors/color/RColorDialog.h"

#include "editors/color/IColorDialogImp.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/controls/ControlDefs.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
// The skinned dialog runs from the program's templates, with a store of its
// own for the recent colours.
class SkinnedColorDialogTest : public RHeadlineEditorFixture
{
protected:
    SkinnedColorDialogTest()
    {
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = &CreateColorDialogInterface;
    }
    // The factory pointer is global, so left in place it would still redirect colour dialogs in
    // tests that run later in the same process.
    ~SkinnedColorDialogTest() override
    {
        RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog = nullptr;
    }

    // Makes a script step that clicks a solid swatch of the palette. The index is captured by
    // value because the step runs later, inside DoModal, when the caller's loop variable may have
    // changed or gone. The cast holds only for scripts queued under the skinned dialog's template
    // id.
    static RDialogScript::RStep Pick(int solidIndex)
    {
        return [solidIndex](CDialog& dialog)
        {
            auto& skin = static_cast<RColorDialog&>(dialog);
            EXPECT_FALSE(dialog.GetDlgItem(57670)->IsWindowVisible()); // no help
            skin.GetPalette().SendDlgItemMessage(RWinColorPaletteDlgEx::kFirstSolidButton + solidIndex,
                                                 BM_CLICK);
        };
    }
    static RSolidColor Solid(int index) { return RWinColorPaletteDlgEx::SolidColors()[std::size_t(index)]; }

    // Made anew for each test, so the recent colours start out empty; the Cancel test and the
    // exact lists expected elsewhere depend on that.
    CScratchFolder m_Scratch;
};

TEST_F(SkinnedColorDialogTest, OkTakesThePickedColourAndPutsItFirstAmongTheRecentColours)
{
    // All three have bit 4 set, and bit 1 is what the palette must report as its own flag: 0 for
    // 4, and 1 for both 5 and 7.
    for (unsigned short flags : {4, 5, 7})
    {
        SCOPED_TRACE(flags);
        m_Runner.Queue(RColorDialog::kTemplateId,
                       RDialogScript()
                           .Do(
                               [flags](CDialog& dialog)
                               {
                                   auto& skin = static_cast<RColorDialog&>(dialog);
                                   EXPECT_EQ(skin.GetPalette().GetFlag(), flags & 1);
                                   EXPECT_TRUE(skin.GetPalette().IsWindowVisible());
                               })
                           .Do(Pick(5))
                           .Click(IDOK));
        RWinColorDlg dialog(nullptr, flags);
        dialog.SetColor(RColor(kColorBlack));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.SelectedColor(), RColor(Solid(5)));
        // The store lasts from one round to the next, so from the second round on this also shows
        // that picking a colour already in the list does not add it twice.
        EXPECT_EQ(RWinColorPaletteDlgEx::LoadRecentColors(), std::vector<RSolidColor>{Solid(5)});
    }
}

TEST_F(SkinnedColorDialogTest, CancelAnswers2AndKeepsTheColourAndTheRecentColours)
{
    const RColor gradient = RColor::Gradient(EGradientType::kLinear, 0.5f,
                                             {{0.0f, RSolidColor(1, 2, 3)}, {1.0f, RSolidColor(9, 9, 9)}});
    // The gradient matches no solid swatch, so it shows that a colour the palette cannot offer
    // still reaches it whole and comes back whole after Cancel.
    for (const RColor& start : {RColor(RSolidColor(7, 7, 7)), gradient})
    {
        m_Runner.Queue(RColorDialog::kTemplateId, RDialogScript()
                                                      .Do(
                                                          [&](CDialog& dialog)
                                                          {
                                                              auto& skin = static_cast<RColorDialog&>(dialog);
                                                              EXPECT_EQ(skin.GetPalette().GetSelectedColor(),
                                                                        start);
                                                          })
                                                      .Do(Pick(3))
                                                      .Click(IDCANCEL));
        RWinColorDlg dialog(nullptr, 7);
        dialog.SetColor(start);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.SelectedColor(), start);
        // Swatch 3 was clicked in the script before Cancel, so an empty list means that the click
        // alone stores nothing.
        EXPECT_TRUE(RWinColorPaletteDlgEx::LoadRecentColors().empty());
    }
}

TEST_F(SkinnedColorDialogTest, EightRecentColoursAreKeptNewestFirstAndEachOnce)
{
    // Picks 0 to 7 fill the eight places. Pick 8 pushes out the oldest, 0, which leaves 8, 7, 6,
    // 5, 4, 3, 2, 1. The second pick of 2 moves it to the front and pushes nothing out, giving 2,
    // 8, 7, 6, 5, 4, 3, 1.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 2})
    {
        m_Runner.Queue(RColorDialog::kTemplateId, RDialogScript().Do(Pick(index)).Click(IDOK));
        RWinColorDlg dialog(nullptr, 4);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    const std::vector<RSolidColor> expected = {Solid(2), Solid(8), Solid(7), Solid(6),
                                               Solid(5), Solid(4), Solid(3), Solid(1)};
    EXPECT_EQ(RWinColorPaletteDlgEx::LoadRecentColors(), expected);

    // A recent colour can be picked again.
    m_Runner.Queue(RColorDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // Slot 7 is the last of the eight and holds the oldest colour,
                               // Solid(1) in the list above. After OK it has to move to the front.
                               static_cast<RColorDialog&>(dialog).GetPalette().SendDlgItemMessage(
                                   RWinColorPaletteDlgEx::kFirstRecentButton + 7, BM_CLICK);
                           })
                       .Click(IDOK));
    RWinColorDlg dialog(nullptr, 4);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.SelectedColor(), RColor(Solid(1)));
    EXPECT_EQ(RWinColorPaletteDlgEx::LoadRecentColors().front(), Solid(1));
}

// A swatch's pixel inside its frames, and the one where the selection's
// black frame runs.
COLORREF SwatchPixel(RWinColorPaletteDlgEx& palette, int id, bool onMark)
{
    const HWND swatch = palette.GetDlgItem(id)->GetSafeHwnd();
    RECT client;
    ::GetClientRect(swatch, &client);
    // Both points lie on the middle column. Row 1 is where the black frame passes when the swatch
    // is selected; on any other swatch that row has the swatch's own colour.
    return onMark ? skin_test::PixelOf(swatch, client.right / 2, 1)
                  : skin_test::PixelOf(swatch, client.right / 2, client.bottom / 2);
}

TEST_F(SkinnedColorDialogTest, EverySwatchShowsItsColourAndTheSelectedOneIsFramed)
{
    // One recent colour; the other recent slots stay empty.
    m_Runner.Queue(RColorDialog::kTemplateId, RDialogScript().Do(Pick(13)).Click(IDOK));
    RWinColorDlg first(nullptr, 4);
    ASSERT_EQ(first.DoModal(), IDOK);

    // Walks over all solid swatches and not just the marked one, so a frame left behind on the
    // swatch selected before fails the test too.
    const auto expectMarked = [this](RWinColorPaletteDlgEx& palette, int markedSolid)
    {
        for (int index = 0; index < int(RWinColorPaletteDlgEx::SolidColors().size()); ++index)
        {
            SCOPED_TRACE(index);
            const int id = RWinColorPaletteDlgEx::kFirstSolidButton + index;
            EXPECT_EQ(SwatchPixel(palette, id, false), Solid(index).GetValue());
            if (index == markedSolid)
                EXPECT_EQ(SwatchPixel(palette, id, true), RGB(0, 0, 0));
            else
                EXPECT_EQ(SwatchPixel(palette, id, true), Solid(index).GetValue());
        }
        const int recent = RWinColorPaletteDlgEx::kFirstRecentButton;
        EXPECT_EQ(SwatchPixel(palette, recent, false), Solid(13).GetValue());
        // Only one colour has been stored, so the second recent slot is empty and shows the plain
        // button face.
        EXPECT_EQ(SwatchPixel(palette, recent + 1, false), GetSysColor(COLOR_BTNFACE));
    };
    m_Runner.Queue(RColorDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RWinColorPaletteDlgEx& palette = static_cast<RColorDialog&>(dialog).GetPalette();
                               // Swatch 5 is marked before any click because the dialog was opened
                               // with Solid(5) as its colour.
                               expectMarked(palette, 5);
                               // The mark follows a click.
                               palette.SendDlgItemMessage(RWinColorPaletteDlgEx::kFirstSolidButton + 2,
                                                          BM_CLICK);
                               expectMarked(palette, 2);
                               // The skin's own faces on OK and Cancel, neither focused.
                               palette.GetDlgItem(RWinColorPaletteDlgEx::kFirstSolidButton)->SetFocus();
                               EXPECT_TRUE(skin_test::ShowsFace(*dialog.GetDlgItem(IDOK), 22206));
                               EXPECT_TRUE(skin_test::ShowsFace(*dialog.GetDlgItem(IDCANCEL), 22212));
                           })
                       .Click(IDCANCEL));
    RWinColorDlg dialog(nullptr, 4);
    dialog.SetColor(RColor(Solid(5)));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
