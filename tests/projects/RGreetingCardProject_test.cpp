/*
 * Checks how folded greeting cards are laid out on a sheet, scaled, drawn on screen and printed.
 * The tests start from one quarter-fold record, change the fields or card type they are about,
 * initialize a project with it and read its panels: 0 is the front, 1 the back and 2 the inside.
 * Recording surfaces catch clips and framed shapes, a bitmap shows the page against the desk, and
 * the last fixture prints a real PDF and measures its ink. Record sizes are in inches and layout
 * rectangles in 1/1440 inch, and a project is set up by Initialize before its panels are used.
 */
#include "projects/RGreetingCardProject.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "projects/RGreetingCardPanel.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

// Must differ from white, or the page could not be told from what lies around it.
constexpr COLORREF kDesk = RGB(200, 200, 255);

// A Letter sheet folded twice: three 4.25 x 5.5 inch panels, the front and
// back upside down, each scaled to keep its shape in its part of the sheet.
// Type 11 folds at the side and lies tall, 13 folds at the top and lies wide.
RProjInfo QuarterFoldCardRecord(EProjType type)
{
    RProjInfo record = MakeRecord(4.25f, 5.5f);
    record.m_Category = 4;
    record.m_ProjectType = type;
    record.m_PanelCount = 3;
    record.m_PanelsPerSide = 2;
    record.m_Panel1Size = {4.25f, 5.5f};
    record.m_Panel2Size = {4.25f, 5.5f};
    // In panel order: front and back are turned by 180, the inside stands upright.
    record.m_PanelAngles = {180.0f, 180.0f, 0.0f};
    record.m_ScaleMode = 2;
    return record;
}

class GreetingCardProjectTest : public EdgeToEdgeProjectTest
{
protected:
    RGreetingCardProject& MakeCard(EProjType type)
    {
        const RProjInfo record = QuarterFoldCardRecord(type);
        auto project = std::make_unique<RGreetingCardProject>(
            &m_Document, RProjectParams(record.m_ProjectType, 0, 0, record), true);
        // The reference is taken before the pointer moves into m_Projects. Moving a unique_ptr
        // leaves the object where it is, so the reference stays good for as long as the fixture
        // keeps the project.
        RGreetingCardProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }
};

TEST_F(GreetingCardProjectTest, EachPanelsPageIsThePanelNotItsStripOfTheSheet)
{
    for (EProjType type : {EProjType(11), EProjType(13)})
    {
        RGreetingCardProject& card = MakeCard(type);
        ASSERT_EQ(card.GetPanelCount(), 3);
        for (int index = 0; index < 3; ++index)
        {
            const RPanel& panel = *card.GetPanel(index);
            // The size is in the panel's own coordinates, so it says how large the frame should be
            // and not where it lies on the sheet.
            const RIntRect size = panel.GetSize(true);
            const RIntRect frame = panel.GetFrameRect();
            const RIntRect page = panel.GetThirdRect();
            EXPECT_EQ(frame.Width(), size.Width()) << "type " << type << " panel " << index;
            // The page holds the frame with as much beyond it on the far
            // sides as on the near ones: no strip of the sheet below or beside.
            EXPECT_EQ(frame.left - page.left, page.right - frame.right)
                << "type " << type << " panel " << index;
            EXPECT_EQ(frame.top - page.top, page.bottom - frame.bottom)
                << "type " << type << " panel " << index;
            EXPECT_GE(frame.left, page.left) << "type " << type << " panel " << index;
            EXPECT_GE(frame.top, page.top) << "type " << type << " panel " << index;
        }
    }
}

TEST_F(GreetingCardProjectTest, NoWhiteBandBelowThePage)
{
    RPanel& panel = *MakeCard(11).GetPanel(0);
    // The front's frame is at the page's corner: the page is the panel.
    const RIntRect page = panel.GetSize(true);
    // 1/40 of the logical size: the panel and a band of its own height below.
    const float scale = 1.0f / 40.0f;
    const auto width = static_cast<std::uint32_t>(float(page.Width()) * scale) + 20;
    // Twice the page's height, so a page as tall as a whole strip of the sheet would show as white
    // in the lower half. A panel of 6120 x 7920 gives an image of 173 x 416 pixels.
    const auto height = static_cast<std::uint32_t>(float(page.Height()) * scale) * 2 + 20;
    RBitmapImage image;
    image.Initialize(width, height, 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        surface.SetFillColor(RColor(RSolidColor(kDesk)));
        surface.SetPenColor(RColor());
        // The desk is painted first, so a pixel that RenderBackground leaves alone keeps the desk
        // colour.
        surface.FillRectangle(RIntRect(0, 0, LONG(width), LONG(height)));
        R2dTransform transform;
        transform.PostScale(scale, scale);
        panel.RenderBackground(surface, transform, RIntRect());
        // The surface gives the image back before it goes out of scope; the pixels are read from
        // the image afterwards.
        surface.ReleaseImage();
    }
    const auto pageBottom = static_cast<std::uint32_t>(float(page.bottom) * scale);
    EXPECT_EQ(image.GetPixelColor(width / 3, pageBottom / 2), RSolidColor(kColorWhite));
    // Past the page and its shadow the desk shows.
    for (std::uint32_t y = pageBottom + 10; y < height; y += 7)
        EXPECT_EQ(image.GetPixelColor(width / 3, y), RSolidColor(kDesk)) << "row " << y;
}

} // namespace

namespace
{

// Letter with the unprintable margins left 0.25, top 0.5, right 0.25 and
// bottom 0.75 inch, tall and wide.
constexpr RECT kMarginedTall = {360, 720, 12240 - 360, 15840 - 1080};
// The margins belong to the sides of the sheet as it lies and do not turn with it: the bottom one
// is 1080 here too, which leaves 12240 - 1080 = 11160.
constexpr RECT kMarginedWide = {360, 720, 15840 - 360, 12240 - 1080};

// The parts of the sheet that a panel can take: a quarter, a half for a spread or a card folded
// once, or the whole side.
enum EPart
{
    kTL,
    kTR,
    kBL,
    kBR,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kWhole
};

// One card type with what is expected of it. Both arrays are indexed by panel, so parts[2] and
// margins[2] belong to the inside.
struct PlacementCase
{
    EProjType type;
    std::int32_t orientation;
    std::array<EPart, 3> parts;
    std::array<LONG, 3> margins; // without the fixed 144
};

RIntRect PartOfSheet(EPart part, LONG width, LONG height)
{
    const LONG w = width / 2;
    const LONG h = height / 2;
    switch (part)
    {
    case kTL: return RIntRect(0, 0, w, h);
    // Right and bottom parts are measured back from the far edge. With an odd size the halves
    // would leave one unit between them; the Letter sizes used here are even, and the parts meet
    // at 6120 or 7920.
    case kTR: return RIntRect(width - w, 0, width, h);
    case kBL: return RIntRect(0, height - h, w, height);
    case kBR: return RIntRect(width - w, height - h, width, height);
    case kLeft: return RIntRect(0, 0, w, height);
    case kRight: return RIntRect(width - w, 0, width, height);
    case kTop: return RIntRect(0, 0, width, h);
    case kBottom: return RIntRect(0, height - h, width, height);
    // Leaves the switch for the return below, which gives the full sheet.
    case kWhole: break;
    }
    return RIntRect(0, 0, width, height);
}

class GreetingCardPlacementTest : public ProjectTest
{
protected:
    // Replaces the fixture's default printable areas with the margined ones, since equal or
    // missing margins could not show which of them a panel uses.
    GreetingCardPlacementTest() : ProjectTest(kMarginedTall, kMarginedWide) {}

    RGreetingCardProject& MakeCard(EProjType type, std::int32_t orientation)
    {
        RProjInfo record = QuarterFoldCardRecord(type);
        // The record and the project parameters both carry the orientation, and they have to agree
        // for the row being tested.
        record.m_DefaultOrientation = orientation;
        auto project = std::make_unique<RGreetingCardProject>(
            &m_Document, RProjectParams(type, orientation, 0, record), true);
        RGreetingCardProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }
};

TEST_F(GreetingCardPlacementTest, EachPanelTakesItsPartOfTheSheetLessItsMargin)
{
    // Each card type lies one way only, so each meets one row of its group.
    // Max of all four margins 1080; of left, right and top 720; of left,
    // right and bottom 1080; of bottom, top and left 1080; of right and bottom 1080.
    const PlacementCase cases[] = {
        {7, 1, {kRight, kLeft, kRight}, {1080, 1080, 1080}},
        {8, 1, {kRight, kLeft, kWhole}, {1080, 1080, 1080}},
        {9, 0, {kBottom, kTop, kBottom}, {1080, 1080, 1080}},
        {10, 0, {kBottom, kTop, kWhole}, {1080, 1080, 1080}},
        {11, 0, {kTL, kTR, kBR}, {720, 720, 1080}},
        {12, 0, {kTL, kTR, kBottom}, {720, 720, 1080}},
        {13, 1, {kTL, kBL, kBR}, {1080, 1080, 1080}},
        {14, 1, {kTL, kBL, kRight}, {1080, 1080, 1080}},
        {15, 0, {kTR, kTL, kTL}, {1080, 1080, 1080}},
        {16, 0, {kTR, kTL, kTop}, {1080, 1080, 1080}},
        {17, 1, {kTL, kBL, kBL}, {1080, 1080, 1080}},
        {18, 1, {kTL, kBL, kLeft}, {1080, 1080, 1080}},
        {77, 0, {kTR, kTL, kTL}, {1080, 1080, 1080}},
        {78, 0, {kTR, kTL, kTop}, {1080, 1080, 1080}},
        {79, 1, {kTL, kBL, kBL}, {1080, 1080, 1080}},
        {80, 1, {kTL, kBL, kLeft}, {1080, 1080, 1080}},
        {140, 0, {kTL, kTR, kBR}, {720, 720, 1080}},
        {143, 1, {kTL, kBL, kRight}, {1080, 1080, 1080}},
        // A type of no card kind: the plain quarters, no margins.
        {999, 0, {kTL, kTR, kBL}, {0, 0, 0}},
    };
    for (const PlacementCase& c : cases)
    {
        RGreetingCardProject& card = MakeCard(c.type, c.orientation);
        // Stops here if the project chose another orientation, as the paper size and parts below
        // would then be those of the wrong sheet.
        ASSERT_EQ(card.GetOrientation(), c.orientation) << "type " << c.type;
        const LONG width = c.orientation == 0 ? 12240 : 15840;
        const LONG height = c.orientation == 0 ? 15840 : 12240;
        EXPECT_EQ(card.GetPaperRect(), RIntRect(0, 0, width, height)) << "type " << c.type;
        for (int index = 0; index < 3; ++index)
        {
            const RIntRect part = PartOfSheet(c.parts[std::size_t(index)], width, height);
            // The same inset goes on all four sides. For type 11 the front's quarter (0, 0, 6120,
            // 7920) shrinks by 720 + 144 = 864 to (864, 864, 5256, 7056). The inside takes 1080 +
            // 144 = 1224 and becomes (7344, 9144, 11016, 14616). Type 999 still loses the fixed
            // 144.
            const LONG inset = c.margins[std::size_t(index)] + 144;
            const RIntRect expected(part.left + inset, part.top + inset, part.right - inset, part.bottom - inset);
            const RPanel& panel = *card.GetPanel(index);
            EXPECT_EQ(panel.GetSheetRect(), expected) << "type " << c.type << " orientation "
                                                      << c.orientation << " panel " << index;
            // The frame prints clear of the margins.
            const RIntRect frame = panel.GetFrameRect();
            EXPECT_GE(frame.left, expected.left) << "type " << c.type << " panel " << index;
            EXPECT_GE(frame.top, expected.top) << "type " << c.type << " panel " << index;
            EXPECT_LE(frame.right, expected.right) << "type " << c.type << " panel " << index;
            EXPECT_LE(frame.bottom, expected.bottom) << "type " << c.type << " panel " << index;
        }
    }
}

} // namespace

namespace
{
// What the card's panels draw over themselves on screen.
class GreetingCardOverlayTest : public GreetingCardProjectTest
{
protected:
    static std::vector<RPath> FramedPaths(RPanel& panel, bool printing = false)
    {
        // The flag makes the surface report itself as printing, which is how the tests ask for
        // output without the screen's extras.
        RRecordingSurface surface(printing);
        panel.DrawFrame(surface, R2dTransform(), RIntRect());
        panel.RenderOverlays(surface, R2dTransform(), RIntRect());
        return surface.m_FramedPaths;
    }
    // Counts rectangles, which the recorder keeps apart from framed paths, and draws the overlays
    // alone so that DrawFrame cannot add to the number.
    static std::size_t FramedRects(RPanel& panel)
    {
        RRecordingSurface surface;
        panel.RenderOverlays(surface, R2dTransform(), RIntRect());
        return surface.m_Framed.size();
    }
};

TEST_F(GreetingCardOverlayTest, ASpreadInsideShowsItsFoldAcrossTheLongerSide)
{
    RGreetingCardProject& spread = MakeCard(12);
    RPanel& inside = *spread.GetPanel(2);
    const std::vector<RPath> fold = FramedPaths(inside);
    ASSERT_EQ(fold.size(), 1u);
    const RIntRect frame = inside.GetFrameRect();
    const LONG w = frame.Width();
    const LONG h = frame.Height();
    // The fold is a bare line, so its bounding rectangle has no thickness: in a frame 8000 x 5000
    // it would be (4000, 0, 4000, 5000). The coordinates start at the frame's own corner and not
    // at its place on the sheet.
    const RIntRect expected = w > h ? RIntRect(w / 2, 0, w / 2, h) : RIntRect(0, h / 2, w, h / 2);
    EXPECT_EQ(fold[0].GetBoundingRect(), expected);

    EXPECT_TRUE(FramedPaths(*spread.GetPanel(0)).empty());
    EXPECT_TRUE(FramedPaths(*spread.GetPanel(1)).empty());
    EXPECT_TRUE(FramedPaths(inside, true).empty()) << "the fold never prints";
    EXPECT_TRUE(FramedPaths(*MakeCard(11).GetPanel(2)).empty()) << "one page folds nowhere";
}

TEST_F(GreetingCardOverlayTest, PhotoCornersRunHalfAnInchAlongEachEdgeFromEachCorner)
{
    const RIntRect guide(1000, 2000, 4000, 6000);
    const std::vector<RFlatFigure> corners = RPictureGreetingCardPanel::MakePhotoCorners(guide).Flatten();
    ASSERT_EQ(corners.size(), 4u);
    // In the order the path holds its figures: top left, top right, bottom left, bottom right.
    const RRealPoint at[] = {{1000, 2000}, {4000, 2000}, {1000, 6000}, {4000, 6000}};
    for (std::size_t c = 0; c < 4; ++c)
    {
        SCOPED_TRACE(c);
        const RFlatFigure& corner = corners[c];
        ASSERT_GE(corner.points.size(), 2u);
        // An open figure, because a closed one would add a line from its end back to its start
        // across the corner.
        EXPECT_FALSE(corner.closed);
        // It starts on a vertical edge and ends on the horizontal one, 720 units in.
        EXPECT_EQ(corner.points.front().x, at[c].x);
        // The distance is taken without its sign, as the figures run inwards from different sides.
        // The first starts at (1000, 2720) and ends at (1720, 2000).
        EXPECT_EQ(std::abs(corner.points.front().y - at[c].y), 720.0f);
        EXPECT_EQ(corner.points.back().y, at[c].y);
        EXPECT_EQ(std::abs(corner.points.back().x - at[c].x), 720.0f);
        for (const RRealPoint& point : corner.points)
        {
            // No point of the flattened figure may lie further out than its ends, so the shape
            // stays in a 720 unit square at its corner.
            EXPECT_LE(std::abs(point.x - at[c].x), 720.0f);
            EXPECT_LE(std::abs(point.y - at[c].y), 720.0f);
        }
    }
}

TEST_F(GreetingCardOverlayTest, CardGuidesAreNeverFramedAsRectangles)
{
    RProjInfo record = QuarterFoldCardRecord(128);
    // The guide has to be in the record before the project is made from it, which is why this test
    // does not use MakeCard.
    record.m_Layout.m_Guide1 = RRealRect(0.5f, 0.5f, 3.5f, 3.0f);
    auto project = std::make_unique<RGreetingCardProject>(&m_Document, RProjectParams(128, 0, 0, record), true);
    RGreetingCardProject& photo = *project;
    photo.Initialize(&Printer(), 0, false);
    m_Projects.push_back(std::move(project));

    // One path, because the four corners are separate figures of the same path.
    EXPECT_EQ(FramedPaths(*photo.GetPanel(0)).size(), 1u) << "the front's corners";
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(FramedRects(*photo.GetPanel(panel)), 0u) << panel;
    EXPECT_TRUE(FramedPaths(*photo.GetPanel(1)).empty());
    EXPECT_EQ(FramedRects(*MakeCard(11).GetPanel(0)), 0u);
}
} // namespace

namespace
{
// Where a card's panel prints its item, once per copy on the sheet.
std::vector<RIntRect> PrintedPlaces(RPanel& panel, RPrinter& printer)
{
    RRecordingSurface surface(true);
    // Rendering sets a clip for each copy of the item, so the recorded clips give both the number
    // of copies and their places, in printing order.
    panel.GetDeviceTransform(surface, R2dTransform(), &printer, RIntRect(), 0, 0, true);
    return surface.m_Clips;
}

TEST_F(GreetingCardProjectTest, FourPanelNoteCardsPrintTwoCopiesAndCountBoth)
{
    RGreetingCardProject& single = MakeCard(11);
    RGreetingCardProject& twoUp = MakeCard(77);
    RPanel& front = *twoUp.GetPanel(0);
    const std::vector<RIntRect> places = PrintedPlaces(front, Printer());
    ASSERT_EQ(places.size(), 2u);
    const RIntRect item = front.GetItemRect(0);
    const RIntPoint origin(item.left, item.top);
    RIntRect second = places[0];
    // The step down is the item's height plus its top gap twice, once below the first copy and
    // once above the second. A gap of 1000 and a height of 5000 would put the copy 7000 lower.
    second.Offset(RIntSize(0, 2 * origin.y + front.GetSize(true).Height()));
    EXPECT_EQ(places[1], second);
    EXPECT_EQ(PrintedPlaces(*single.GetPanel(0), Printer()).size(), 1u);

    // The qualified call goes past the card panel's override to the plain count of RPanel, which
    // does not know about the second copy.
    EXPECT_EQ(front.GetPrintItemCount(), 2 * front.RPanel::GetPrintItemCount());
    EXPECT_EQ(single.GetPanel(0)->GetPrintItemCount(), single.GetPanel(0)->RPanel::GetPrintItemCount());
}

TEST_F(GreetingCardProjectTest, A4FourPanelNoteCardsPutTheSecondCopyAtThePitch)
{
    RProjInfo record = QuarterFoldCardRecord(102);
    // A pitch of 0 across and 5 inches down: the second copy lies straight below the first, 7200
    // units further on. Here the record's pitch decides, not the item's height.
    record.m_Layout.m_Pitch = {0.0f, 5.0f};
    auto project = std::make_unique<RGreetingCardProject>(&m_Document, RProjectParams(102, 0, 0, record), true);
    project->Initialize(&Printer(), 0, false);
    // The places are read while project still owns the card; after the move below the pointer is
    // null.
    const std::vector<RIntRect> places = PrintedPlaces(*project->GetPanel(0), Printer());
    m_Projects.push_back(std::move(project));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1].top - places[0].top, 5 * 1440);
    EXPECT_EQ(places[1].left, places[0].left);
}
} // namespace

namespace
{
TEST_F(GreetingCardProjectTest, MiniFoldCardsLieInTheirCellsAndPrintFourTimesAtThePitch)
{
    RProjInfo record = QuarterFoldCardRecord(115);
    record.m_Layout.m_Margins = {0.5f, 0.5f};
    // Margins, card size and pitch all differ between their two directions or from one another, so
    // an exchange that was missed would show in the results.
    record.m_Layout.m_CardSize = {3.0f, 2.0f};
    record.m_Layout.m_Pitch = {4.0f, 5.0f};
    auto project = std::make_unique<RGreetingCardProject>(&m_Document, RProjectParams(115, 0, 0, record), true);
    RGreetingCardProject& card = *project;
    card.Initialize(&Printer(), 0, false);
    m_Projects.push_back(std::move(project));

    // The side-fold mini-fold lies wide: its cells and pitch turn with it.
    ASSERT_EQ(card.GetOrientation(), 1);
    const LONG in = RGreetingCardPanel::kExtraMargin;
    // The card size of 3 x 2 inches is exchanged to 2 across and 3 down, so the back's cell is
    // (720, 720, 3600, 5040). The front's starts where it ends, at 3600.
    const RIntRect back(720, 720, 720 + 2 * 1440, 720 + 3 * 1440);
    RIntRect front = back;
    front.Offset(RIntSize(2 * 1440, 0));
    const auto inset = [in](RIntRect rect) { return RIntRect(rect.left + in, rect.top + in, rect.right - in, rect.bottom - in); };
    EXPECT_EQ(card.GetPanel(1)->GetSheetRect(), inset(back));
    EXPECT_EQ(card.GetPanel(0)->GetSheetRect(), inset(front));
    EXPECT_EQ(card.GetPanel(2)->GetSheetRect(), inset(front)) << "one page: the inside is the front's cell";

    RPanel& panel = *card.GetPanel(1);
    const std::vector<RIntRect> places = PrintedPlaces(panel, Printer());
    ASSERT_EQ(places.size(), 4u);
    // The pitch is exchanged as well, 5 inches across and 4 down. Copies go across first and then
    // down: 7200 to the right, 5760 below, then both.
    const RIntSize shifts[] = {{0, 0}, {5 * 1440, 0}, {0, 4 * 1440}, {5 * 1440, 4 * 1440}};
    for (std::size_t copy = 0; copy < 4; ++copy)
    {
        RIntRect expected = places[0];
        expected.Offset(shifts[copy]);
        EXPECT_EQ(places[copy], expected) << copy;
    }
    EXPECT_EQ(panel.GetPrintItemCount(), 4 * panel.RPanel::GetPrintItemCount());
}
} // namespace

namespace
{
TEST_F(GreetingCardProjectTest, PhotoFrameCardsKeepClearOnTheirOuterEdgesOnly)
{
    RProjInfo record = QuarterFoldCardRecord(128);
    auto project = std::make_unique<RGreetingCardProject>(&m_Document, RProjectParams(128, 0, 0, record), true);
    RGreetingCardProject& card = *project;
    card.Initialize(&Printer(), 0, false);
    m_Projects.push_back(std::move(project));
    // The expectations below cover both ways the sheet can lie, so the test does not fix the
    // card's orientation.
    const bool tall = card.GetOrientation() == 0;

    // Left 100, top 200, right 300, bottom 400: a = 400, b = 300.
    const RCardMargins margins = RCardMargins::FromUnprintable(100, 200, 300, 400);
    const LONG in = RGreetingCardPanel::kExtraMargin;
    const RIntRect part(0, 0, 6000, 8000);
    // ApplyMargins changes the rectangle it is given, so each call works on a fresh copy of part.
    // The cast to a reference throws if the panel is not a card panel, which fails the test and
    // does not go on with a null pointer.
    const auto marginsOf = [&](int index)
    {
        RIntRect rect = part;
        dynamic_cast<RGreetingCardPanel&>(*card.GetPanel(index)).ApplyMargins(rect, margins);
        return rect;
    };
    // One edge gets the extra margin alone: for the front the top when tall and the left when
    // wide, for the back the bottom when tall and the right when wide. The other three also take
    // 300 at the sides or 400 at the top or bottom.
    const RIntRect front = tall ? RIntRect(300 + in, in, 5700 - in, 7600 - in)
                                : RIntRect(in, 400 + in, 5700 - in, 7600 - in);
    const RIntRect back = tall ? RIntRect(300 + in, 400 + in, 5700 - in, 8000 - in)
                               : RIntRect(300 + in, 400 + in, 6000 - in, 7600 - in);
    EXPECT_EQ(marginsOf(0), front);
    EXPECT_EQ(marginsOf(2), front);
    EXPECT_EQ(marginsOf(1), back);
}
} // namespace

namespace
{
TEST_F(GreetingCardProjectTest, ACardsBleedKeepsItsPanelsInside)
{
    // A card of the same type without a bleed gives the base, so the test does not depend on the
    // margins themselves.
    const RIntRect plain = MakeCard(11).GetPanel(0)->GetSheetRect();
    RProjInfo record = QuarterFoldCardRecord(11);
    record.m_Bleed = {0.125f, 0.25f};
    auto project = std::make_unique<RGreetingCardProject>(&m_Document, RProjectParams(11, 0, 0, record), true);
    RGreetingCardProject& bled = *project;
    bled.Initialize(&Printer(), 0, false);
    m_Projects.push_back(std::move(project));
    ASSERT_EQ(bled.GetOrientation(), 0);
    // 0.125 inch is 180 units and 0.25 inch is 360. The bleed is taken from both sides in its
    // direction, so the panel's part gets 360 narrower and 720 lower.
    EXPECT_EQ(bled.GetPanel(0)->GetSheetRect(),
              RIntRect(plain.left + 180, plain.top + 360, plain.right - 180, plain.bottom - 360));
}
} // namespace

namespace
{
TEST_F(GreetingCardProjectTest, ACardPanelFitsItsShapeIntoWhatEveryItemReaches)
{
    RPanel& front = *MakeCard(11).GetPanel(0);
    const float aspect = 4.25f / 5.5f;
    RIntRectList items;
    items.Append(RIntRect(1000, 1000, 5000, 9000)); // 4000 x 8000 reachable
    front.ComputePrintScale(aspect, RIntRect(0, 0, 12240, 15840), RIntRect(0, 0, 12240, 15840), items);
    // The height would allow 8000 / 7920, a little over 1, while the width allows 4000 / 6120,
    // about 0.654. The smaller one goes to both axes, or the panel would lose its shape.
    const float expected = 4000.0f / 6120.0f; // the width decides: 8000 is taller than the shape needs
    EXPECT_NEAR(front.GetScale().x, expected, 0.001f);
    EXPECT_NEAR(front.GetScale().y, expected, 0.001f);

    const YFloatPair before = front.GetScale();
    front.ComputePrintScale(0.0f, RIntRect(0, 0, 12240, 15840), RIntRect(0, 0, 12240, 15840), items);
    EXPECT_EQ(front.GetScale(), before) << "a panel without a shape keeps its scale";
}
} // namespace

namespace
{
TEST_F(GreetingCardProjectTest, A4FourPanelNoteCardsLayTheirItemsOverThePrintableArea)
{
    RGreetingCardProject& card = MakeCard(102);
    RPanel& front = *card.GetPanel(0);
    const RIntRect paper = card.GetPaperRect();
    // Four different gaps, so the result shows which of them sets the item's distance from the
    // area's edge.
    const RIntRect area(100, 200, paper.right - 300, paper.bottom - 400);
    const RIntRect sheet = front.GetSheetRect();
    RIntRectList out;
    RIntRect content;
    // The call returns the panel's largest item count, while the list receives a single rectangle.
    EXPECT_EQ(front.GetSheetLayout(area, out, content), front.GetMaxItemCount());
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(content, area);
    // The inset is 400 on every side, as much as the largest of the four gaps, and it is measured
    // from the printable area and not from the paper.
    EXPECT_EQ(out[0], RIntRect(area.left + 400, area.top + 400, area.right - 400, area.bottom - 400));
    EXPECT_EQ(front.GetSheetRect(), sheet) << "the panel keeps its part of the sheet";
}
} // namespace

#include "framework/components/RComponentManager.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/documents/RDocument.h"
#include "framework/printing/RPrintManager.h"
#include "projects/RPanelView.h"
#include "tests/projects/BannerFixture.h"
#include "tests/support/GreyPage.h"

#include <filesystem>
#include <regex>

namespace
{

// A quarter-page card printed to the PDF printer: one sheet, the front in
// its top-left quarter and the inside in its bottom-right one, each where
// the layout puts the panel.
class GreetingCardPdfTest : public EdgeToEdgeProjectTest
{
protected:
    // The manager in place is saved before the body below replaces it, so that it can be put back.
    GreetingCardPdfTest() : m_pSavedManager(RApplication::m_gsApplicationGlobals.m_pComponentManager)
    {
        m_Manager.RegisterComponentType(RMBCString("Box"),
                                        [](const RMBCString& type, const RComponentAttributes& attributes) {
                                            // Makes a box component whenever type Box is asked
                                            // for; Fill relies on this registration.
                                            return std::make_unique<RComponentDocument>(
                                                attributes, type, std::make_unique<RPlainBox>());
                                        });
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &m_Manager;
    }
    // Runs after a failed assertion too. m_Manager is destroyed right after this body, so the
    // global pointer must not be left on it.
    ~GreetingCardPdfTest() override { RApplication::m_gsApplicationGlobals.m_pComponentManager = m_pSavedManager; }

    // A black box over the whole of the panel, in its own coordinates.
    void Fill(RPanel& panel)
    {
        RDocument& components = *panel.GetPanelView()->GetRDocument();
        // The box takes the panel's own size, so the ink on the printed sheet shows the bounds of
        // the whole panel.
        const RIntRect page = panel.GetSize(true);
        components.AddComponent(m_Manager.CreateNewComponent(
            RMBCString("Box"), &components, nullptr, RComponentAttributes(),
            RRealVectorRect(RRealRect(float(page.left), float(page.top), float(page.right), float(page.bottom))), 0));
    }

    RComponentManager m_Manager;
    RComponentManager* m_pSavedManager;
};

// The bounds of the dark pixels of the page within the area.
RIntRect DarkBounds(const RGreyPage& page, const RIntRect& area)
{
    // Starts inside out, as no dark pixel may be found. An empty area (306, 0, 612, 396) keeps
    // left at 612 and right at 305, so its width is -307.
    RIntRect bounds(area.right, area.bottom, area.left - 1, area.top - 1);
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x)
            if (page.Dark(int(x), int(y)))
                bounds = RIntRect(std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                                  std::max(bounds.bottom, y + 1));
    return bounds;
}

TEST_F(GreetingCardPdfTest, AQuarterPageCardPrintsItsFrontTopLeftAndItsInsideBottomRight)
{
    RPrinter* pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
    ASSERT_NE(pdf, nullptr);
    m_Document.SetPrinterA(pdf);
    m_Document.SetTitle("Card");
    // As the shipped table gives it: every panel on one side of the sheet.
    RProjInfo record = QuarterFoldCardRecord(11);
    // With all three panels on one side the card needs a single sheet, which the page count below
    // checks.
    record.m_PanelsPerSide = 3;
    auto project = std::make_unique<RGreetingCardProject>(
        &m_Document, RProjectParams(record.m_ProjectType, 0, 0, record), true);
    RGreetingCardProject& card = *project;
    card.Initialize(pdf, 0, false);
    m_Projects.push_back(std::move(project));
    // The panels are there to be filled only after Initialize. The back is left empty on purpose,
    // so its quarter must stay free of ink.
    Fill(*card.GetPanel(0));
    Fill(*card.GetPanel(2));
    card.Print(nullptr);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PdfFolder()))
        files.push_back(entry.path().string());
    // The folder must hold this print and nothing else, since files[0] is taken to be it.
    ASSERT_EQ(files.size(), 1u);
    // No result means the tool could not be run, so the rest is skipped and not failed. That the
    // card was printed to one file has been checked by then.
    const std::optional<std::string> info = RunTool({"pdfinfo", files[0]});
    if (!info)
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    EXPECT_TRUE(std::regex_search(*info, std::regex("Pages:\\s+1\\n"))) << *info;
    // At 72 dots per inch a pixel is one point, so pixel positions can be compared directly with
    // layout units divided by 20.
    const std::optional<RGreyPage> page = RenderFirstPage(files[0], 72, PdfFolder() + "page");
    ASSERT_TRUE(page.has_value());
    const LONG width = page->width;
    const LONG height = page->height;
    const struct
    {
        int panel;
        RIntRect quarter;
    } cases[] = {{0, RIntRect(0, 0, width / 2, height / 2)}, {2, RIntRect(width / 2, height / 2, width, height)}};
    for (const auto& c : cases)
    {
        // The panel's place on the sheet, 1/1440 inch, is 1/20 point.
        const RIntRect placed = card.GetPanel(c.panel)->GetItemInfos()[0].m_Rect;
        // The search is kept to one quarter, or the ink of the front and the inside would join
        // into one rectangle. The tolerance of one pixel below covers edges that fall between
        // pixels.
        const RIntRect inked = DarkBounds(*page, c.quarter);
        EXPECT_NEAR(double(inked.left), placed.left / 20.0, 1.0) << c.panel;
        EXPECT_NEAR(double(inked.top), placed.top / 20.0, 1.0) << c.panel;
        EXPECT_NEAR(double(inked.right), placed.right / 20.0, 1.0) << c.panel;
        EXPECT_NEAR(double(inked.bottom), placed.bottom / 20.0, 1.0) << c.panel;
    }
    // A single dark pixel would make the width 1; an empty quarter leaves it negative.
    EXPECT_LT(DarkBounds(*page, RIntRect(width / 2, 0, width, height / 2)).Width(), 1) << "the back is empty";
}

} // namespace
