// Banner panels laid out against a known sheet: the headline between the
// margins, the banner's length in sheets, its tiles, the components kept in
// place as it grows, and its printing sheet by sheet.
#include "projects/RBannerPanel.h"

#include "framework/documents/RUndoManager.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "projects/RSetBannerConfigurationAction.h"
#include "tests/projects/BannerFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

namespace
{

// Lets the cases be written in inches; the layout itself works in units of kInch to the inch.
RRealRect Inches(float left, float top, float right, float bottom)
{
    return RRealRect(left * kInch, top * kInch, right * kInch, bottom * kInch);
}

// Swaps the two axes, so that a vertical banner can be held against the same expected rectangle as
// a horizontal one. Bounds of 2.25, 1, 4.75, 31 become 1, 2.25, 31, 4.75.
RRealRect Exchanged(const RRealRect& rect)
{
    return RRealRect(rect.top, rect.left, rect.bottom, rect.right);
}

// Compares edge by edge with one logical unit of slack, which absorbs the rounding of scaled
// positions.
void ExpectNear(const RRealRect& actual, const RRealRect& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1.0f);
    EXPECT_NEAR(actual.top, expected.top, 1.0f);
    EXPECT_NEAR(actual.right, expected.right, 1.0f);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1.0f);
}

// Works on its own copy, so a caller can keep the old configuration to compare with. The flag and
// the sheet count are set together because the count is meant to apply only to a fixed length.
BannerConfiguration FixedLength(BannerConfiguration configuration, std::int32_t sheets)
{
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = sheets;
    return configuration;
}

using BannerLayoutTest = BannerTest;

// A natural headline of 12 by 1 inches grows to the 2.5-inch height and so to 30 inches; two
// 1-inch margins make 32, which needs 4 sheets of 10. One of 4 by 1 would need only 12 inches, so
// the two-sheet minimum of 20 wins and the headline fills 18. The longest case would reach 20000
// inches but stops at 10000, giving 10002 with margins and 1001 sheets. Across, the headline is
// centred: (7 - 2.5) / 2 is 2.25.
TEST_F(BannerLayoutTest, TheHeadlineSizesTheBannerInSheets)
{
    // Sheets of 10 printable inches along and 7 across; 1-inch margins, a 2.5-inch headline.
    const struct
    {
        const char* banner;
        RRealSize natural;     // the headline's own length and cross size
        std::int32_t fixed;    // 0: not fixed
        RRealRect headline;    // in banner terms, inches
        float length;          // inches
        LONG sheets;
    } cases[] = {
        {"a short word fills the two-sheet minimum", {4 * kInch, kInch}, 0, Inches(1, 2.25f, 19, 4.75f), 20, 2},
        {"a 30-inch headline", {12 * kInch, kInch}, 0, Inches(1, 2.25f, 31, 4.75f), 32, 4},
        {"a fixed 3 sheets squeezes it", {12 * kInch, kInch}, 3, Inches(1, 2.25f, 29, 4.75f), 30, 3},
        {"a fixed 3 sheets stretches it", {4 * kInch, kInch}, 3, Inches(1, 2.25f, 29, 4.75f), 30, 3},
        {"no cross size: the sheets govern", {4 * kInch, 0}, 0, Inches(1, 2.25f, 19, 4.75f), 20, 2},
        {"the longest headline", {8000 * kInch, kInch}, 0, Inches(1, 2.25f, 10001, 4.75f), 10002, 1001},
    };
    for (const auto& c : cases)
        for (std::int32_t orientation : {1, 0})
        {
            SCOPED_TRACE(std::string(c.banner) + (orientation == 1 ? ", horizontal" : ", vertical"));
            // Set before the banner is made, so that its first layout already starts from this
            // natural size.
            m_Natural = c.natural;
            RBannerProject& project = MakeBanner(orientation);
            RBannerPanel& panel = Panel(project);
            if (c.fixed != 0)
                panel.SetBannerConfiguration(FixedLength(panel.GetBannerConfiguration(), c.fixed), false);
            const bool horizontal = orientation == 1;
            EXPECT_EQ(Headline(project).GetComponentType(),
                      RMBCString(horizontal ? "SpecialHeadline" : "VerticalSpecialHeadline"));
            const RRealRect bounds = Headline(project).GetBoundingRect();
            // The expected rectangle is in banner terms, along first and across second, so only
            // the vertical banner needs its axes exchanged.
            ExpectNear(horizontal ? bounds : Exchanged(bounds), c.headline);
            const RIntRect size = panel.GetSize(true);
            // The length comes from a scaled headline and gets a unit of slack; the cross size is
            // that of the sheet and must match exactly.
            EXPECT_NEAR(float(horizontal ? size.Width() : size.Height()), c.length * kInch, 1.0f);
            EXPECT_EQ(horizontal ? size.Height() : size.Width(), LONG(7 * kInch));
            const RIntSize grid = project.GetTileGrid();
            EXPECT_EQ(grid, horizontal ? RIntSize(c.sheets, 1) : RIntSize(1, c.sheets));
            // The expected count is held to 0xFFFF, the largest 16-bit value. The longest case,
            // with 1001 sheets, stays well below it.
            EXPECT_GE(panel.GetMaxItemCount(), std::min<LONG>(c.sheets, 0xFFFF));
            // There must be an item info for each sheet the panel may count, or printing by item
            // would run past the collection.
            EXPECT_GE(panel.GetItemInfos().Count(), int(panel.GetMaxItemCount()));
        }
}

// The headline's place follows from the banner's layout, so the user can neither move it nor
// unlock it. The fixed unique id tells it from the other components on the panel.
TEST_F(BannerLayoutTest, TheHeadlineIsLockedAndItsIdIsTheBanners)
{
    RBannerProject& project = MakeBanner();
    const RComponentAttributes& attributes = Headline(project).GetComponentAttributes();
    EXPECT_EQ(attributes.GetUniqueId(), RBannerPanel::kHeadlineUniqueId);
    EXPECT_TRUE(attributes.IsLocked());
    EXPECT_FALSE(attributes.CanChangeLockState());
    EXPECT_FALSE(attributes.IsMovable());
    EXPECT_EQ(Panel(project).GetScale(), (YFloatPair{1.0f, 1.0f}));
}

// Two sheets across make 14 inches, so the 2.5-inch headline starts at (14 - 2.5) / 2 = 5.75 and
// ends at 8.25. The length stays at two sheets, which makes the grid 2 by 2.
TEST_F(BannerLayoutTest, ATallerBannerCentresItsHeadlineAcrossAllItsSheets)
{
    RBannerProject& project = MakeBanner();
    BannerConfiguration configuration = Panel(project).GetBannerConfiguration();
    configuration.height = 2;
    Panel(project).SetBannerConfiguration(configuration, false);
    ExpectNear(Headline(project).GetBoundingRect(), Inches(1, 5.75f, 19, 8.25f));
    EXPECT_EQ(project.GetTileGrid(), RIntSize(2, 2));
}

// What is kept is a component's share of the free length, which is the banner's length less the
// component's own. A 2-inch box at 4.5 has used a quarter of 18 inches; on the 40-inch banner a
// quarter of 38 puts it at 9.5. The box at the end has used all of it and goes from 18 to 38.
// Widths and positions across do not change.
TEST_F(BannerLayoutTest, ComponentsKeepTheirPlaceAlongAGrowingBanner)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    // The banner is 20 inches long: a box touching its end, and one a quarter into the free space.
    RComponentDocument& atEnd = AddBox(project, Inches(18, 1, 20, 2));
    RComponentDocument& atQuarter = AddBox(project, Inches(4.5f, 5, 6.5f, 6));
    panel.SetBannerConfiguration(FixedLength(panel.GetBannerConfiguration(), 4), true);
    ExpectNear(atEnd.GetBoundingRect(), Inches(38, 1, 40, 2));
    ExpectNear(atQuarter.GetBoundingRect(), Inches(9.5f, 5, 11.5f, 6));
    // The headline does not follow that rule: it is laid out anew between the margins and
    // stretches to 38 inches.
    ExpectNear(Headline(project).GetBoundingRect(), Inches(1, 2.25f, 39, 4.75f));
}

// The change goes through the document as an action, so one undo has to bring back the
// configuration, the tiles, the box and the headline together.
TEST_F(BannerLayoutTest, ALengthChangeIsOneUndoableStep)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    RComponentDocument& box = AddBox(project, Inches(18, 1, 20, 2));
    const BannerConfiguration before = panel.GetBannerConfiguration();
    BannerConfiguration after = FixedLength(before, 3);
    // Margins lie inside a fixed length, so changing them moves the headline but leaves the banner
    // at 30 inches. The box at the end therefore lands at 28 whatever the margins are.
    after.headMargin = 2 * kInch;
    after.tailMargin = 0;
    m_Document.SendAction(std::make_unique<RSetBannerConfigurationAction>(&panel, after));
    EXPECT_EQ(panel.GetBannerConfiguration(), after);
    EXPECT_EQ(project.GetTileGrid(), RIntSize(3, 1));
    ExpectNear(box.GetBoundingRect(), Inches(28, 1, 30, 2));

    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(panel.GetBannerConfiguration(), before);
    EXPECT_EQ(project.GetTileGrid(), RIntSize(2, 1));
    ExpectNear(box.GetBoundingRect(), Inches(18, 1, 20, 2));
    ExpectNear(Headline(project).GetBoundingRect(), Inches(1, 2.25f, 19, 4.75f));
}

// The saved scale is the banner's cross size over the headline's height, 7 / 2.5 = 2.8. With two
// sheets across it becomes 14 / 2.5 = 5.6, twice as much, so the box doubles in both position and
// size. The headline keeps its 2.5 inches because its height comes from the configuration.
TEST_F(BannerLayoutTest, APaperChangeScalesTheOtherComponentsWithTheBannersHeight)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    RComponentDocument& box = AddBox(project, Inches(4, 1, 6, 2));
    YPanelPrintableAreaScaleCollection scales;
    // Saved before the height changes: restoring compares this record with the banner as it is
    // then, and a later save would find no difference to apply.
    project.SavePanelScales(scales);
    ASSERT_EQ(scales.Count(), 1);
    EXPECT_NEAR(scales.Start()->scale.x, 7.0f / 2.5f, 0.001f);

    BannerConfiguration taller = panel.GetBannerConfiguration();
    taller.height = 2;
    panel.SetBannerConfiguration(taller, false);
    project.RestorePanelScales(scales);
    ExpectNear(box.GetBoundingRect(), Inches(8, 2, 12, 4));
    EXPECT_NEAR(Headline(project).GetBoundingRect().Height(), 2.5f * kInch, 1.0f);

    project.RestorePanelScales(YPanelPrintableAreaScaleCollection());
    // No record changes nothing.
    ExpectNear(box.GetBoundingRect(), Inches(8, 2, 12, 4));
}

// Only the selectable state may flip. The lock and the unique id must survive the change, since
// the panel relies on both to keep hold of its headline.
TEST_F(BannerLayoutTest, TheSelectableCommandFlipsOnlyTheHeadlinesSelection)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    EXPECT_TRUE(panel.IsHeadlineSelectable());
    panel.ToggleHeadlineSelectable();
    EXPECT_FALSE(panel.IsHeadlineSelectable());
    const RComponentAttributes& attributes = Headline(project).GetComponentAttributes();
    EXPECT_FALSE(attributes.IsSelectable());
    EXPECT_TRUE(attributes.IsLocked());
    EXPECT_FALSE(attributes.CanChangeLockState());
    EXPECT_EQ(attributes.GetUniqueId(), RBannerPanel::kHeadlineUniqueId);
    panel.ToggleHeadlineSelectable();
    EXPECT_TRUE(Headline(project).GetComponentAttributes().IsSelectable());
}

TEST_F(BannerLayoutTest, SheetBoundariesShowOnScreenOnly)
{
    RBannerProject& project = MakeBanner();
    Panel(project).SetBannerConfiguration(FixedLength(Panel(project).GetBannerConfiguration(), 3), false);
    for (bool printing : {false, true})
    {
        // The same frame is drawn twice, and the surface's printing flag is the only difference
        // between the rounds.
        RRecordingSurface surface(printing);
        Panel(project).RenderFrame(surface, R2dTransform(), RIntRect(0, 0, 100000, 100000));
        if (printing)
        {
            EXPECT_TRUE(surface.m_Lines.empty());
            continue;
        }
        // Dotted lines 10 and 20 inches along the 30-inch banner, across its 7 inches.
        ASSERT_EQ(surface.m_Lines.size(), 2u);
        // Lines stand only between sheets, so 3 sheets give 2 lines, and neither end of the banner
        // gets one.
        for (int i = 0; i < 2; ++i)
        {
            const RRecordingSurface::RLine& line = surface.m_Lines[std::size_t(i)];
            EXPECT_EQ(line.penStyle, 2);
            EXPECT_EQ(line.from, RIntPoint(LONG((i + 1) * 10 * kInch), 0));
            EXPECT_EQ(line.to, RIntPoint(LONG((i + 1) * 10 * kInch), LONG(7 * kInch)));
        }
    }
}

} // namespace

namespace
{

using BannerPrintTest = BannerTest;

TEST_F(BannerPrintTest, AThreeSheetBannerPrintsEachThirdOnASheetAtFullSize)
{
    RBannerProject& project = MakeBanner();
    Panel(project).SetBannerConfiguration(FixedLength(Panel(project).GetBannerConfiguration(), 3), false);
    project.Print(nullptr);
    // Stops the test here if a page is missing, since the pixel checks below index the pages.
    ASSERT_EQ(m_TestPrinter.PageCount(), 3u);
    EXPECT_EQ(Panel(project).GetScale(), (YFloatPair{1.0f, 1.0f}));
    // 100 dots an inch; the printable area starts 0.5 inch in and 0.75 inch down. The headline
    // runs from 1 to 29 inches along the banner and from 2.25 to 4.75 across.
    const auto dot = [](float inchesAlong, float inchesAcross)
    { return std::pair{int((0.5f + inchesAlong) * 100), int((0.75f + inchesAcross) * 100)}; };
    // Each page shows its own 10 inches of the banner. On page 0, half an inch along is still in
    // the head margin, and 1 inch across lies above the headline. On page 2, 9.5 is 29.5 inches
    // along the banner, past the headline's end at 29.
    const struct
    {
        std::size_t page;
        float along; // on the page's own sheet
        float across;
        bool black;
    } dots[] = {
        {0, 0.5f, 3.5f, false}, {0, 5, 3.5f, true},  {0, 5, 1, false},
        {1, 5, 3.5f, true},     {2, 5, 3.5f, true},  {2, 9.5f, 3.5f, false},
    };
    for (const auto& d : dots)
    {
        // For 5 inches along and 3.5 across, the dot is (0.5 + 5) * 100 = 550 by (0.75 + 3.5) *
        // 100 = 425.
        const auto [x, y] = dot(d.along, d.across);
        SCOPED_TRACE(std::to_string(d.page) + ": " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(m_TestPrinter.SheetPixel(d.page, x, y) == RGB(0, 0, 0), d.black);
    }
}

} // namespace

namespace
{

using BannerFileTest = BannerTest;

// Writes a changed banner to a stream and reads it into a fresh one, whose default length of two
// sheets cannot pass for the stored three.
TEST_F(BannerFileTest, ABannerReopensWithItsConfigurationTilesAndComponents)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    panel.SetBannerConfiguration(FixedLength(panel.GetBannerConfiguration(), 3), false);
    AddBox(project, Inches(7, 1, 9, 2));
    panel.ToggleHeadlineSelectable();

    RBufferStream stream;
    {
        // The writer lives in its own block and is closed there, so the chunks are complete before
        // the stream is rewound for the reader.
        RChunkStorage writer(stream, 1);
        writer.AddChunk(RProject::kPanelChunkTag);
        panel.Write(writer);
        writer.SelectParentChunk();
        writer.Close();
    }
    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    ASSERT_FALSE(reader.Start(RProject::kPanelChunkTag, 0).End());
    RBannerProject& reopened = MakeBanner();
    // PreRead comes first and restores the configuration alone; Read then brings the components
    // into a banner that already has its final length.
    Panel(reopened).PreRead(reader, 0, 0);
    EXPECT_EQ(Panel(reopened).GetBannerConfiguration(), panel.GetBannerConfiguration());
    Panel(reopened).Read(reader, 0, 0);

    EXPECT_EQ(Panel(reopened).GetBannerConfiguration(), panel.GetBannerConfiguration());
    EXPECT_EQ(reopened.GetTileGrid(), RIntSize(3, 1));
    EXPECT_EQ(Panel(reopened).GetSize(true), panel.GetSize(true));
    ExpectNear(Headline(reopened).GetBoundingRect(), Headline(project).GetBoundingRect());
    const RComponentCollection& components = Panel(reopened).GetPanelView()->GetRDocument()->GetComponentCollection();
    // Exactly the headline and the box: the headline the fresh banner made for itself must not
    // remain beside the stored one.
    ASSERT_EQ(components.Count(), 2u);
    ExpectNear(components.GetAt(1)->GetBoundingRect(), Inches(7, 1, 9, 2));
    EXPECT_TRUE(Panel(reopened).IsHeadlineSelectable()) << "selectability is not stored";
    // The headline was written while it could not be selected. Activating the panel must bring it
    // back in line with the panel's own setting.
    Panel(reopened).Activate();
    EXPECT_TRUE(Headline(reopened).GetComponentAttributes().IsSelectable()) << "whatever the stored attributes say";
}

// The panel chunk is present but empty, so PreRead finds its chunk yet no configuration in it, and
// must leave the defaults as they are.
TEST_F(BannerFileTest, APanelWithoutItsConfigurationChunkKeepsTheDefaults)
{
    RBufferStream stream;
    {
        RChunkStorage writer(stream, 1);
        writer.AddChunk(RProject::kPanelChunkTag);
        writer.SelectParentChunk();
        writer.Close();
    }
    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    ASSERT_FALSE(reader.Start(RProject::kPanelChunkTag, 0).End());
    RBannerProject& project = MakeBanner();
    Panel(project).PreRead(reader, 0, 0);
    EXPECT_EQ(Panel(project).GetBannerConfiguration(), BannerConfiguration());
}

} // namespace
