/*
 * Checks where an envelope lands on Letter paper for a given feed position, how far it is turned,
 * and what is drawn around it. A project subclass makes panels that fill themselves black, so a
 * preview can be judged by its black pixels, and a recording surface keeps the points of the cut
 * and fold outline. The fixture sets the feed, lays the panels out and hands back the project; the
 * tests then read the panel, or place it a second time from the record's own angle and alignment.
 * Lengths are in 1/1440 inch.
 */
#include "projects/REnvelopeProject.h"

#include "framework/images/RBitmapImage.h"
#include "printing/REnvelopeFeed.h"
#include "printing/RPrintPrefs.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The value is not looked at, but the type is: the test that sets m_Throw expects an exception of
// type int.
constexpr int kThrowsWhileDrawing = 1;

// An envelope whose "components" fill their place black, or throw when told.
class RFillingEnvelopePanel : public REnvelopePanel
{
public:
    using REnvelopePanel::REnvelopePanel;

    void RenderComponents(RDrawingSurface& surface, const R2dTransform&, const RIntRect& rect, int) override
    {
        if (m_Throw)
            throw kThrowsWhileDrawing;
        surface.SetFillColor(RColor(kColorBlack));
        surface.SetPenColor(RColor());
        surface.FillRectangle(rect);
    }
    // Back at the record's angle and alignment, as a layout starts.
    void Restart()
    {
        // LayoutPanels has already placed the panel once, so the feed may have changed both
        // values. A second placement starting from those would not show what the feed does to the
        // record's own angle and alignment.
        m_Angle = m_pProject->GetProjInfo().m_PanelAngles[0];
        m_AlignCode = m_pProject->GetProjInfo().m_AlignCode;
    }
    int AlignCode() const { return m_AlignCode; }
    bool m_Throw = false;
};

class RFillingEnvelopeProject : public REnvelopeProject
{
public:
    using REnvelopeProject::REnvelopeProject;

    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RFillingEnvelopePanel(index, printer, this, GetDocument(), flag);
    }
    // The cast is unchecked. It holds because CreatePanel above makes no other type of panel.
    RFillingEnvelopePanel& Panel() { return static_cast<RFillingEnvelopePanel&>(*GetPanel(0)); }
};

class RPolylineSurface : public RRecordingSurface
{
public:
    using RRecordingSurface::RRecordingSurface;
    // Assigning replaces the earlier points, so m_Points holds the last polyline drawn and stays
    // empty if there was none.
    void Polyline(const RIntPoint* points, int count) override { m_Points.assign(points, points + count); }
    std::vector<RIntPoint> m_Points;
};

// A No. 10 envelope, 9.5 x 4.125 in, fed wide.
RProjInfo EnvelopeRecord()
{
    // The short side comes first. Orientation 1 lays the envelope 9.5 inches wide; orientation 0,
    // as the statement envelopes use it, keeps the short side across the paper.
    RProjInfo record = MakeRecord(4.125f, 9.5f);
    record.m_Category = 5;
    record.m_ProjectType = 23;
    record.m_AlignCode = 5;
    return record;
}

class EnvelopeTest : public ProjectTest
{
protected:
    RFillingEnvelopeProject& Envelope(int feed, const RProjInfo& record = EnvelopeRecord(), int orientation = 1)
    {
        RFillingEnvelopeProject& project = MakeProject<RFillingEnvelopeProject>(record, orientation);
        // The feed has to be set before LayoutPanels, which places the panel by it. Set
        // afterwards, it would leave the panel where the earlier feed put it.
        project.GetPrintPrefs()->m_eFeedPosition = feed;
        project.LayoutPanels(&Printer(), 0);
        return project;
    }

    // Where the feed places the envelope on the paper, and its angle and alignment.
    struct RPlaced
    {
        RIntRect envelope;
        float angle;
        int alignCode;
    };
    RPlaced Place(RFillingEnvelopeProject& project)
    {
        RFillingEnvelopePanel& panel = project.Panel();
        RIntRect envelope = panel.GetSize(false);
        panel.Restart();
        // The rectangle goes in as the panel's size and comes out moved to its place on the paper,
        // so it is both input and result.
        panel.PlaceForFeed(&Printer(), project.GetPaperRect(), envelope);
        return {envelope, panel.GetAngle(), panel.AlignCode()};
    }
};

constexpr LONG kWide = 13680;  // 9.5 in
constexpr LONG kHigh = 5940;   // 4.125 in
constexpr LONG kDx = 15840 - kWide;
constexpr LONG kDy = 12240 - kHigh;
constexpr LONG kTurnedDx = 15840 - kHigh;
// Negative: 12240 - 13680 = -1440. The turned envelope is longer than the wide sheet is high, so
// it overhangs by an inch, and the centred feeds start at -720.
constexpr LONG kTurnedDy = 12240 - kWide;

RIntRect Upright(LONG x, LONG y)
{
    return RIntRect(x, y, x + kWide, y + kHigh);
}

RIntRect Turned(LONG x, LONG y)
{
    return RIntRect(x, y, x + kHigh, y + kWide);
}

// The wide Letter printable area (540, 360, 15300, 11880) less the flaps (turned, the top flap on the
// left and the bottom one on the right), the envelope turned in it.
const RIntRect kTemplatePlace(3645 + (7470 - kHigh) / 2, 1665, 3645 + (7470 - kHigh) / 2 + kHigh, 10575);

TEST_F(EnvelopeTest, EveryFeedPositionTurnsAlignsAndMovesTheEnvelopeOnThePaper)
{
    // Rows that share an alignment code need not share a place: 9 stands both for the middle of
    // the left edge (feed 1) and the middle of the top edge (feed 7). On the template, feeds 6 and
    // 20, the place runs from 3645 + 765 = 4410 to 10350 across and from 1665 to 10575 down, so
    // the 13680 length is cut to 8910 while the width stays 5940.
    const struct
    {
        int feed;
        float angle;
        int alignCode;
        RIntRect envelope;
    } cases[] = {
        {0, 180, 5, Upright(0, 0)},
        {1, 180, 9, Upright(0, kDy / 2)},
        {2, 180, 7, Upright(0, kDy)},
        {3, 90, 5, Turned(0, 0)},
        {4, 90, 9, Turned(0, kTurnedDy / 2)},
        {5, 90, 7, Turned(0, kTurnedDy)},
        {6, -90, 4, kTemplatePlace},
        {7, 180, 9, Upright(kDx / 2, 0)},
        {8, 180, 8, Upright(kDx, 0)},
        {9, 180, 10, Upright(kDx, kDy / 2)},
        {10, 180, 6, Upright(kDx, kDy)},
        {11, 90, 8, Turned(kTurnedDx, 0)},
        {12, 90, 10, Turned(kTurnedDx, kTurnedDy / 2)},
        {13, 90, 6, Turned(kTurnedDx, kTurnedDy)},
        {14, 0, 5, Upright(0, 0)},
        {15, 0, 9, Upright(0, kDy / 2)},
        {16, 0, 7, Upright(0, kDy)},
        {17, -90, 5, Turned(0, 0)},
        {18, -90, 9, Turned(0, kTurnedDy / 2)},
        {19, -90, 7, Turned(0, kTurnedDy)},
        {20, -270, 4, kTemplatePlace},
        {21, 180, 8, Upright(kDx, 0)},
        {22, 0, 8, Upright(kDx, 0)},
        {23, 0, 10, Upright(kDx, kDy / 2)},
        {24, 0, 6, Upright(kDx, kDy)},
        {25, -90, 8, Turned(kTurnedDx, 0)},
        {26, -90, 10, Turned(kTurnedDx, kTurnedDy / 2)},
        {27, -90, 6, Turned(kTurnedDx, kTurnedDy)},
        {28, 180, 5, Upright(0, 0)},
    };
    for (const auto& c : cases)
    {
        const RPlaced placed = Place(Envelope(c.feed));
        EXPECT_FLOAT_EQ(placed.angle, c.angle) << c.feed;
        EXPECT_EQ(placed.alignCode, c.alignCode) << c.feed;
        EXPECT_EQ(placed.envelope, c.envelope) << c.feed;
    }
}

TEST_F(EnvelopeTest, ATurnedEnvelopeExchangesItsFirstOriginAndTheContentIsTheFramePlusHalfAnInch)
{
    // One feed that keeps the envelope upright, one that turns it by 90 and the template, since
    // the half inch around the frame must not depend on the turn.
    for (int feed : {2, 3, 6})
    {
        RFillingEnvelopePanel& panel = Envelope(feed).Panel();
        const RIntRect frame = panel.GetFrameRect();
        const RIntRect content = panel.GetThirdRect();
        EXPECT_EQ(content.left, 0) << feed;
        EXPECT_EQ(content.top, 0) << feed;
        EXPECT_EQ(frame.left, 720) << feed;
        EXPECT_EQ(frame.top, 720) << feed;
        EXPECT_EQ(content.Width(), frame.Width() + 1440) << feed;
        EXPECT_EQ(content.Height(), frame.Height() + 1440) << feed;
    }
    // Feed 11 turns the envelope by 90 at the paper's right: its origin's values are exchanged.
    EXPECT_EQ(Envelope(11).Panel().GetItemOrigins()[0], RIntPoint(kTurnedDx, 0));
    // A turn by 180 leaves width and height in their places, so nothing is exchanged and the
    // origin is the placed corner, (0, 6300).
    EXPECT_EQ(Envelope(2).Panel().GetItemOrigins()[0], RIntPoint(0, kDy));
}

TEST_F(EnvelopeTest, StatementEnvelopesMoveAcrossTheirUprightPaper)
{
    RProjInfo record = MakeRecord(3.875f, 8.875f);
    record.m_Category = 17;
    record.m_ProjectType = 26;
    record.m_AlignCode = 5;
    // 3.875 x 1440 = 5580 and 8.875 x 1440 = 12780. On paper 12240 wide this leaves 6660 free
    // across, so the envelope starts at 0, 3330 or 6660 and stays at the top edge.
    const LONG width = 5580;
    const LONG height = 12780;
    const struct
    {
        int feed;
        int alignCode;
        LONG left;
    } cases[] = {{0, 5, 0}, {7, 9, (12240 - width) / 2}, {21, 8, 12240 - width}};
    for (const auto& c : cases)
    {
        const RPlaced placed = Place(Envelope(c.feed, record, 0));
        EXPECT_EQ(placed.alignCode, c.alignCode) << c.feed;
        EXPECT_EQ(placed.envelope, RIntRect(c.left, 0, c.left + width, height)) << c.feed;
    }
}

TEST_F(EnvelopeTest, OnlyTheTemplateFeedPrintsTheCutAndFoldOutline)
{
    RFillingEnvelopeProject& project = Envelope(6);
    RPolylineSurface printing(true);
    project.Panel().RenderFrame(printing, R2dTransform(), RIntRect());
    ASSERT_EQ(printing.m_Points.size(), 13u) << "twelve corners, closed";
    EXPECT_EQ(printing.m_Points.front(), printing.m_Points.back());
    const RIntRect size = project.Panel().GetSize(true);
    // The outline runs 45 units outside the envelope. The flaps narrow towards their ends: the top
    // one starts at x = -45 and has moved in by 90, to 45, at its full height of 3060.
    EXPECT_EQ(printing.m_Points[0], RIntPoint(-45, -45));
    EXPECT_EQ(printing.m_Points[1], RIntPoint(45, -45 - 3060)) << "the top flap";
    EXPECT_EQ(printing.m_Points[7], RIntPoint(size.right + 45 - 90, size.bottom + 45 + 4140)) << "the bottom flap";
    EXPECT_EQ(printing.m_Points[4], RIntPoint(size.right + 45 + 1260, -45 + 180)) << "a side flap";
    ASSERT_FALSE(printing.m_Clips.empty());
    // The clip must reach as far as the flaps do, 1260 at the sides, 3060 above and 4140 below; a
    // clip at the envelope's own size would cut them off.
    EXPECT_EQ(printing.m_Clips.back(),
              RIntRect(-45 - 1260, -45 - 3060, size.right + 45 + 1260, size.bottom + 45 + 4140));

    RPolylineSurface screen(false);
    project.Panel().RenderFrame(screen, R2dTransform(), RIntRect());
    EXPECT_TRUE(screen.m_Points.empty());

    // With the layout switched away from printing, even a printing surface gets no outline, so the
    // surface's flag alone does not decide.
    project.SetLayoutForPrinting(0);
    RPolylineSurface preview(true);
    project.Panel().RenderFrame(preview, R2dTransform(), RIntRect());
    EXPECT_TRUE(preview.m_Points.empty());

    RPolylineSurface turned(true);
    // Feed 20 lands in the same place as feed 6 but at another angle, and it draws no outline.
    Envelope(20).Panel().RenderFrame(turned, R2dTransform(), RIntRect());
    EXPECT_TRUE(turned.m_Points.empty());
}

// The bounds of the black pixels of a bitmap.
RIntRect BlackBounds(const RBitmapImage& image)
{
    // Starts inside out, so the first black pixel sets all four sides. Right and bottom lie one
    // past the last pixel: a single one at (3, 4) gives (3, 4, 4, 5). Without black the width
    // stays negative.
    RIntRect bounds(1 << 20, 1 << 20, -1, -1);
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
            if (image.GetPixelColor(x, y).GetValue() == RGB(0, 0, 0))
                bounds = RIntRect(std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                                  std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1));
    return bounds;
}

TEST_F(EnvelopeTest, ThePreviewIsUprightCentredAndFittedWhateverTheFeed)
{
    std::vector<RIntRect> shown;
    for (int feed : {0, 3, 10, 6})
    {
        RFillingEnvelopeProject& project = Envelope(feed);
        std::unique_ptr<RBitmapImage> preview(project.GetPreviewBitmap(RIntSize(300, 300), RColor(kColorWhite), 24));
        ASSERT_NE(preview, nullptr);
        const RIntRect black = BlackBounds(*preview);
        EXPECT_GT(black.Width(), black.Height()) << feed << ": upright";
        const LONG width = static_cast<LONG>(preview->GetWidthInPixels());
        EXPECT_NEAR(black.left, width - black.right, 3) << feed << ": centred";
        EXPECT_GT(black.Width(), width * 8 / 10) << feed << ": fitted to the printable area";
        shown.push_back(black);
        // Drawing the preview must leave the project laid out for printing again.
        EXPECT_EQ(project.IsLayoutForPrinting(), 1u);
    }
    for (const RIntRect& black : shown)
        EXPECT_EQ(black, shown.front());
}

TEST_F(EnvelopeTest, APreviewThatThrowsLeavesTheEnvelopeAtItsFeedPosition)
{
    RFillingEnvelopeProject& project = Envelope(3);
    // Read before the preview, as the place to compare with once the exception has passed through.
    // Feed 3 turns the envelope by 90, so a preview layout left behind would show in the angle.
    const RIntPoint fed = project.Panel().GetItemOrigins()[0];
    project.Panel().m_Throw = true;
    EXPECT_THROW(project.GetPreviewBitmap(RIntSize(200, 200), RColor(kColorWhite), 24), int);
    EXPECT_EQ(project.IsLayoutForPrinting(), 1u);
    EXPECT_FLOAT_EQ(project.Panel().GetAngle(), 90.0f);
    EXPECT_EQ(project.Panel().GetItemOrigins()[0], fed);
}

TEST_F(EnvelopeTest, TheFeedTransformMovesAsThePanelPlacementDoes)
{
    const RIntRect paper(0, 0, 15840, 12240);
    const RIntRect envelope = Upright(0, 0);
    R2dTransform moved;
    ApplyEnvelopeFeed(moved, 10, paper, envelope);
    // Feed 10 turns by 180 about the centre and moves right and down by the free space.
    const RRealPoint corner = RRealPoint(0.0f, 0.0f) * moved;
    // The turn takes (0, 0) to (13680, 5940), and the free space of 2160 and 6300 moves it on to
    // (15840, 12240), the paper's far corner. The half unit allows for rounding in the rotation.
    EXPECT_NEAR(corner.x, kDx + kWide, 0.5);
    EXPECT_NEAR(corner.y, kDy + kHigh, 0.5);

    R2dTransform still;
    // Feed 14 neither turns nor moves, so the transform has to stay exactly the identity, with no
    // rounding left in it.
    ApplyEnvelopeFeed(still, 14, paper, envelope);
    EXPECT_EQ(still, R2dTransform());
}

} // namespace
