/*
 * Checks the rules behind the picker's pages: where the format buttons go, which resource numbers
 * belong to a kind and option, which paper a choice means and where the focus moves next. The
 * functions are given plain values and their results compared, so no window is needed and the
 * tests do not depend on each other.
 */
#include "projects/picker/RPickerPageRules.h"

#include "projects/picker/RPickerRules.h"

#include <gtest/gtest.h>

using namespace picker;

namespace
{
TEST(FormatButtonLayout, RowsAndColumnsForTwoToSixButtons)
{
    const RECT area{100, 50, 700, 450}; // 600 x 400
    const SIZE label{80, 20};
    struct Case
    {
        int n;
        std::vector<POINT> topLefts;
    };
    // Two and four buttons stand in two columns of 300, the others in three columns of 200. For
    // the last of four, the centre is x = 100 + 150 - 5 + 300 = 545 and y = 50 + 79 + 200 = 329;
    // taking off half of 138 gives 476, 260.
    const Case cases[] = {
        // centre x = left + cell width / 2 - 5 + column * cell width, y = top + 79 + row * cell height
        {2, {{176, 60}, {476, 60}}},
        {3, {{126, 60}, {326, 60}, {526, 60}}},
        {4, {{176, 60}, {476, 60}, {176, 260}, {476, 260}}},
        {5, {{126, 60}, {326, 60}, {526, 60}, {126, 260}, {326, 260}}},
        {6, {{126, 60}, {326, 60}, {526, 60}, {126, 260}, {326, 260}, {526, 260}}},
    };
    for (const Case& c : cases)
    {
        const auto places = LayoutFormatButtons(c.n, area, label);
        // The size is asserted first, because the loop indexes topLefts by the number of places
        // returned.
        ASSERT_EQ(places.size(), c.topLefts.size()) << c.n;
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            const RECT& button = places[i].button;
            EXPECT_EQ((POINT{button.left, button.top}), c.topLefts[i]) << c.n << " button " << i;
            EXPECT_EQ(button.right - button.left, 138);
            EXPECT_EQ(button.bottom - button.top, 138);
            // The label is centred under the button and then moved 3 to the left: (138 - 80) / 2 -
            // 3 = 26. Its top lies 147 below the button's top, 9 past the bottom edge.
            EXPECT_EQ(places[i].label.x, button.left + (138 - 80) / 2 - 3);
            EXPECT_EQ(places[i].label.y, button.top + 147);
        }
    }
}

TEST(StickerSheetEntries, PerPaperSet)
{
    using Entries = std::array<std::uint32_t, 6>;
    // Sets 1 and 3 share the same six entries, while 6 and 2 have their own lists with 27950 in
    // common.
    EXPECT_EQ(StickerSheetEntries(1), (Entries{27933, 27934, 27935, 27936, 27772, 27773}));
    EXPECT_EQ(StickerSheetEntries(3), (Entries{27933, 27934, 27935, 27936, 27772, 27773}));
    EXPECT_EQ(StickerSheetEntries(6), (Entries{27945, 27946, 27950, 27944, 27947, 27948}));
    EXPECT_EQ(StickerSheetEntries(2), (Entries{27881, 27940, 27950, 27939, 27941, 27942}));
}

TEST(PaperItems, BothPagesMeanTheSamePaper)
{
    struct Case
    {
        int kind;
        int item;
        std::uint32_t flags;
        std::int32_t formats;
        std::int32_t theme;
    };
    // For post cards the flags decide what an item means: with 1, item 1 gives paper 2; with 2,
    // item 0 does. Flags of 6 act like 2 here. For signs the two functions can differ: item 1 with
    // flags 2 gives 2 for the formats and 0 for the theme.
    const Case cases[] = {
        {kPostCard, 0, 1, 0, 0}, {kPostCard, 1, 1, 2, 2}, {kPostCard, 0, 2, 2, 2}, {kPostCard, 1, 2, 0, 0},
        {kPostCard, 1, 6, 0, 0}, {kSign, 1, 2, 2, 0},     {kSign, 0, 1, 0, 0},     {kSign, 0, 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FormatsPaperSize(c.kind, c.item, c.flags), c.formats) << c.kind << " " << c.item;
        EXPECT_EQ(ThemePaperSize(c.kind, c.item, c.flags), c.theme) << c.kind << " " << c.item;
    }
    EXPECT_EQ(PaperComboItems(1), (std::array<std::uint32_t, 2>{27865, 27868}));
    EXPECT_EQ(PaperComboItems(3), (std::array<std::uint32_t, 2>{27887, 27889}));
}

TEST(FocusRings, WrapBothWaysAndSkipWhatIsNotInTheRing)
{
    EXPECT_EQ(NextInRing(kProjectPageRing, 1020, true), 1022);
    EXPECT_EQ(NextInRing(kProjectPageRing, 1022, false), 1020);
    // 1026 is the last entry and 1025 the first, so a step past either end comes out at the other.
    EXPECT_EQ(NextInRing(kProjectPageRing, 1026, true), 1025);
    EXPECT_EQ(NextInRing(kProjectPageRing, 1025, false), 1026);
    // 1021 is not in the ring, so it comes back unchanged; the loop below confirms that it is
    // missing.
    EXPECT_EQ(NextInRing(kProjectPageRing, 1021, true), 1021);
    for (int id : kProjectPageRing)
        EXPECT_NE(id, 1021);
}

TEST(PagePreviews, ByKindAndOption)
{
    EXPECT_EQ(ConstructionPreview(kSign, kStartBlank), 25144u);
    EXPECT_EQ(ConstructionPreview(kSign, kStartFromReadyMade), 25145u);
    // With no option chosen, -1, the preview is the same as for a blank start.
    EXPECT_EQ(ConstructionPreview(kSign, -1), 25144u);
    EXPECT_EQ(ConstructionPreview(kGreetingCard, kStartFromReadyMade), 25143u);
    EXPECT_EQ(TypePreview(1, 1), 25684u);
    EXPECT_EQ(TypePreview(1, 2), 25685u);
    EXPECT_EQ(TypePreview(2, 1), 25682u);
    EXPECT_EQ(TypePreview(-1, 2), 25683u);
    EXPECT_EQ(FormatsPreview(kBanner, 2, 0), 25222u);
    // No choice gives a different picture from option 2, so -1 must be handled apart from the real
    // options.
    EXPECT_EQ(FormatsPreview(kBanner, -1, 0), 25221u);
    EXPECT_EQ(FormatsPreview(kSticker, -1, 4), 25274u);
    EXPECT_EQ(FormatsPreview(kGreetingCard, 2, 0), 25220u);
    EXPECT_EQ(KindPreviewBitmap(0), 27015u);
    EXPECT_EQ(KindPreviewBitmap(14), 27005u);
    // 14 is the last index with a bitmap; the next one gives 0 rather than a resource number.
    EXPECT_EQ(KindPreviewBitmap(15), 0u);
    EXPECT_EQ(FormatLook(kEnvelope, 1).label1, 27760u);
    EXPECT_EQ(FormatLook(kEnvelope, 3).label1, 27842u);
}
} // namespace
