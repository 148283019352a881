/*
 * Drives the edge effects editor modally on one picture component and checks what it opens on,
 * what its preview shows and what it reports after OK. A test gives the picture an edge, or none,
 * then passes Run a step that acts inside the open dialog. Run copies the editor's results into
 * the fixture, so checks sit in two places: in the step for the open dialog, and after Run for the
 * outcome. Colour dialog scripts must be queued before Run, since the editor opens that dialog
 * while the step is running.
 */
#include "editors/REdgeEffectsDlg.h"

#include "editors/shadowglow/RShadowGlowControlDoc.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/images/RBitmapImage.h"
#include "framework/selection/RCompositeSelection.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "tests/editors/shadowglow/EffectEditorFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The editor on a real picture component, with the built resource library
// and the sample mask collections of the program folder.
class EdgeEffectsEditorTest : public REffectEditorFixture
{
protected:
    EdgeEffectsEditorTest()
    {
        m_pPhoto = m_Servers.Make(RMBCString("Image"), 1440, 1080);
        m_Selection.Select(m_pPhoto.get());
    }

    // Runs the editor with the step, then OK; the verdict and the kind.
    bool Run(const std::function<void(REdgeEffectsDlg&)>& step, int& kind)
    {
        // The script is queued first because DoModal doesn't return until the dialog has closed.
        // Capturing the step by reference holds, as the script runs within this call.
        m_Runner.Queue(REdgeEffectsDlg::kTemplateId, RDialogScript()
                                                         .Do(
                                                             [&](CDialog& dialog)
                                                             {
                                                                 step(static_cast<REdgeEffectsDlg&>(dialog));
                                                                 // Delivers what the step has posted before OK is
                                                                 // clicked, so the verdict includes it.
                                                                 PumpPostedMessages();
                                                             })
                                                         .Click(IDOK));
        REdgeEffectsDlg editor(&m_Selection, &m_Info, nullptr);
        EXPECT_EQ(editor.DoModal(), IDOK);
        // Copied out here because the editor is local to Run and is gone when the test goes on.
        m_Vignette = editor.GetVignetteSettings();
        m_Outline = editor.GetEdgeOutlineSettings();
        m_MaskId = editor.GetSelectedMaskId();
        m_fMaskImage = editor.CreateMaskImage() != nullptr;
        return editor.GetChosenEffect(kind);
    }
    static void Choose(RGridCtrlBase& grid, int index)
    {
        grid.SetCurSel(index);
        // The grid's parent gets the notice that a user's choice would send, so the editor reacts
        // to the new selection. With an index of -1 the notice arrives with nothing selected.
        grid.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(grid.GetDlgCtrlID(), LBN_SELCHANGE),
                                      static_cast<LPARAM>(grid.GetSafeHwnd().id));
    }
    // Sent rather than posted, so the editor has handled the button when this returns.
    static void Click(REdgeEffectsDlg& editor, int id) { editor.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
    // The id of the first item of the sample edge masks.
    static std::uint32_t FirstEdgeMaskId()
    {
        RArray<RChunkStorage*>& collections =
            RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kEdgeMaskCollection);
        // Stays zero when the search finds nothing; the test that needs a real mask asserts on
        // that.
        std::uint32_t id = 0;
        {
            // The inner block ends the searcher's life before the collections it works on are
            // closed, and the id is copied out while the results still exist.
            RCollectionSearcher<REdgeMaskSearchCollection> searcher(collections);
            RArray<SearchResult>& results = searcher.Search(0);
            if (results.Count() > 0)
                id = results[0].id;
        }
        RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kEdgeMaskCollection);
        return id;
    }
    void GiveMask(std::uint32_t id, std::uint32_t kind)
    {
        auto mask = std::make_shared<RBitmapImage>();
        mask->Initialize(8, 8, 24);
        m_pPhoto->SetSpecialEdgeSettings(RSpecialEdgeSettings{mask, id, kind, 0});
    }

    // Declared before the selection that points to it, so it is destroyed after it.
    std::unique_ptr<RComponentDocument> m_pPhoto;
    RCompositeSelection m_Selection{nullptr};
    // The sizes a project gives new components.
    RShadowGlowControlDoc m_Info;
    // The results of the latest Run; a second Run overwrites them.
    RSoftVignetteSettings m_Vignette;
    REdgeOutlineSettings m_Outline;
    std::uint32_t m_MaskId = 0;
    bool m_fMaskImage = false;
};

TEST_F(EdgeEffectsEditorTest, APictureWithoutAnEdgeOpensOnTheSoftEdgesAndNoneChangesNothing)
{
    int kind = 0;
    EXPECT_FALSE(Run(
        [](REdgeEffectsDlg& editor)
        {
            EXPECT_FALSE(editor.IsNotAnImage());
            EXPECT_EQ(editor.GetShownKind(), kEdgeEffectVignette);
            EXPECT_EQ(editor.GetPresetGrid().GetCount(), 8);
            EXPECT_EQ(editor.GetPresetGrid().GetCurSel(), -1);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectNotChosen);
    // None on a picture without an edge is reported as the chosen kind, yet the verdict stays
    // false, since nothing would change.
    EXPECT_FALSE(Run([](REdgeEffectsDlg& editor) { Click(editor, REdgeEffectsDlg::kNoneButtonId); }, kind));
    EXPECT_EQ(kind, kEdgeEffectNone);
}

TEST_F(EdgeEffectsEditorTest, ATableVignetteOpensOnItsPresetAndOnlyAnotherOneApplies)
{
    m_pPhoto->SetVignetteSettings(RSoftVignetteSettings{true, 0.5f});
    int kind = -1;
    EXPECT_FALSE(Run(
        [](REdgeEffectsDlg& editor)
        {
            EXPECT_EQ(editor.GetPresetGrid().GetCurSel(), 3);
            // The level 0.5 is already preset 3, so choosing it again is no change.
            Choose(editor.GetPresetGrid(), 3);
        },
        kind));
    // The first run left the picture alone, so this one starts from preset 3 again and 4 is a
    // change.
    EXPECT_TRUE(Run(
        [](REdgeEffectsDlg& editor)
        {
            Choose(editor.GetPresetGrid(), 4);
            EXPECT_EQ(editor.GetPreviewComponent()->GetVignetteSettings().level, 0.63f);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectVignette);
    EXPECT_EQ(m_Vignette.level, 0.63f);
    EXPECT_EQ(m_pPhoto->GetVignetteSettings().level, 0.5f) << "the editor works on a copy";
}

TEST_F(EdgeEffectsEditorTest, AnOutlineOpensOnItsStyleAndItsColourCounts)
{
    // A style of 2.7 opens on outline 2: the fraction is dropped, not rounded up to 3.
    m_pPhoto->SetEdgeOutlineSettings(REdgeOutlineSettings{true, 2.7f, RSolidColor(10, 20, 30)});
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(200, 0, 0))).Click(IDOK));
    int kind = -1;
    EXPECT_TRUE(Run(
        [](REdgeEffectsDlg& editor)
        {
            EXPECT_EQ(editor.GetShownKind(), kEdgeEffectOutline);
            EXPECT_EQ(editor.GetPresetGrid().GetCurSel(), 2);
            Click(editor, REdgeEffectsDlg::kColorButtonId);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectOutline);
    EXPECT_EQ(m_Outline.color, RSolidColor(200, 0, 0));
    // The scripts are used in the order queued: red first, then the original 10, 20, 30. The
    // verdict compares the final colour with the one at opening, so the way there doesn't count.
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(200, 0, 0))).Click(IDOK));
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(10, 20, 30))).Click(IDOK));
    EXPECT_FALSE(Run(
        [](REdgeEffectsDlg& editor)
        {
            Click(editor, REdgeEffectsDlg::kColorButtonId);
            Click(editor, REdgeEffectsDlg::kColorButtonId);
        },
        kind))
        << "set back to the colour it had";
}

TEST_F(EdgeEffectsEditorTest, AColourBeforeAnyOutlineChoosesTheFirstOutline)
{
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(0, 90, 0))).Click(IDOK));
    int kind = -1;
    EXPECT_TRUE(Run(
        [](REdgeEffectsDlg& editor)
        {
            Click(editor, REdgeEffectsDlg::kOutlineButtonId);
            ASSERT_EQ(editor.GetShownKind(), kEdgeEffectOutline);
            // No outline is selected yet, so the colour has to pick one itself; otherwise OK would
            // apply nothing although a colour was chosen.
            Click(editor, REdgeEffectsDlg::kColorButtonId);
            EXPECT_EQ(editor.GetPresetGrid().GetCurSel(), 0);
            EXPECT_TRUE(editor.GetPreviewComponent()->GetEdgeOutlineSettings().on);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectOutline) << "OK applies what the preview shows";
    EXPECT_TRUE(m_Outline.on);
    EXPECT_EQ(m_Outline.style, 0.0f);
}

TEST_F(EdgeEffectsEditorTest, ANoticeWithoutASelectionChangesNothing)
{
    int kind = 0;
    // The notice arrives with -1 as the selection, which must not be taken for a preset, so the
    // kind stays not chosen.
    EXPECT_FALSE(Run([](REdgeEffectsDlg& editor) { Choose(editor.GetPresetGrid(), -1); }, kind));
    EXPECT_EQ(kind, kEdgeEffectNotChosen);
}

TEST_F(EdgeEffectsEditorTest, AMaskOfNoKnownKindIsFoundAmongTheEdgeMasks)
{
    const std::uint32_t first = FirstEdgeMaskId();
    ASSERT_NE(first, 0u);
    // This kind doesn't tell which collection the mask is from, so the editor has to find it by
    // its id. The verdict stays false because finding it is not a choice.
    GiveMask(first, kSpecialEdgeFromPicture);
    int kind = -1;
    EXPECT_FALSE(Run(
        [](REdgeEffectsDlg& editor)
        {
            EXPECT_EQ(editor.GetShownKind(), kEdgeEffectEdgeMask);
            EXPECT_EQ(editor.GetMaskGrid().GetCurSel(), 0);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectEdgeMask);
}

TEST_F(EdgeEffectsEditorTest, AFullMaskOpensOnTheFullMasksAndAMaskFoundNowhereOnTheSoftEdges)
{
    const struct
    {
        std::uint32_t id;
        std::uint32_t kind;
        int shown;
        int selected;
    } cases[] = {
        {61, kSpecialEdgeFullMask, kEdgeEffectFullMask, 0}, // the sample full mask
        {4242, kSpecialEdgeFromPicture, kEdgeEffectVignette, -1},
    };
    for (const auto& c : cases)
    {
        // Replaces the mask of the row before, so the cases can share one picture.
        GiveMask(c.id, c.kind);
        int kind = -1;
        Run(
            [&](REdgeEffectsDlg& editor)
            {
                EXPECT_EQ(editor.GetShownKind(), c.shown) << c.id;
                if (c.shown == kEdgeEffectFullMask)
                    EXPECT_EQ(editor.GetMaskGrid().GetCurSel(), c.selected);
                else
                    EXPECT_EQ(editor.GetPresetGrid().GetCurSel(), c.selected);
            },
            kind);
    }
}

TEST_F(EdgeEffectsEditorTest, AnotherEdgeMaskIsChosenFromTheCollection)
{
    const std::uint32_t first = FirstEdgeMaskId();
    // A mask that is no longer installed: the masks are offered, none selected.
    GiveMask(first + 1000, kSpecialEdgeEdgeMask);
    int kind = -1;
    EXPECT_TRUE(Run(
        [](REdgeEffectsDlg& editor)
        {
            ASSERT_EQ(editor.GetShownKind(), kEdgeEffectEdgeMask);
            // The first grid item is the first search result, so the id reported after OK must
            // equal the one fetched above.
            Choose(editor.GetMaskGrid(), 0);
            EXPECT_EQ(editor.GetPreviewComponent()->GetAlphaMask().kind, kSpecialEdgeEdgeMask);
            EXPECT_NE(editor.GetPreviewComponent()->GetAlphaMask().image, nullptr);
        },
        kind));
    EXPECT_EQ(kind, kEdgeEffectEdgeMask);
    EXPECT_EQ(m_MaskId, first);
    EXPECT_TRUE(m_fMaskImage);
}

TEST_F(EdgeEffectsEditorTest, TheEditorClosesOnlyTheCollectionsItOpened)
{
    // Fetched before the hold below is taken, because FirstEdgeMaskId closes the collections
    // again.
    GiveMask(FirstEdgeMaskId(), kSpecialEdgeEdgeMask);
    // A browser holds the edge masks open all along.
    RArray<RChunkStorage*>& held =
        RCollectionManager::TheCollectionManager().OpenCollectionsOfType(kEdgeMaskCollection);
    ASSERT_GT(held.Count(), 0);
    int kind = -1;
    Run(
        [](REdgeEffectsDlg& editor)
        {
            EXPECT_EQ(editor.GetShownKind(), kEdgeEffectEdgeMask);
            // Leaves the masks while the editor is still open, so the count below covers both this
            // switch and the editor's closing.
            Click(editor, REdgeEffectsDlg::kVignetteButtonId);
        },
        kind);
    EXPECT_GT(held.Count(), 0) << "the browser's collections stay open";
    RCollectionManager::TheCollectionManager().CloseCollectionsOfType(kEdgeMaskCollection);
}
} // namespace
