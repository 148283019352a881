/*
 * Drives the drag, resize and rotate trackers over one selected box and checks the frame they
 * leave and the undo steps they record. A track runs from BeginTracking through ContinueTracking
 * to EndTracking, or is dropped with CancelTracking. The box belongs to the document, whose undo
 * manager the tests count and step through. Three small subclasses override the constraint hooks
 * to show that the hooks' results reach the outcome.
 */
#include "framework/selection/RMouseTracker.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/selection/RCompositeSelection.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class TrackerTest : public ::testing::Test
{
protected:
    TrackerTest()
    {
        auto box = MakeTestBox(RRealRect(1000, 1000, 2000, 1500));
        // The raw pointer is taken before the box moves into the document, which owns it from then
        // on.
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        m_Selection.Select(m_pBox);
    }

    // Plays a whole track with one stop halfway. The end point differs from that stop, so
    // EndTracking has to apply its own position and not keep the last one.
    void Track(RMouseTracker& tracker, RRealPoint from, RRealPoint to, unsigned flags = 0)
    {
        tracker.BeginTracking(from, flags);
        tracker.ContinueTracking(RRealPoint((from.x + to.x) / 2, (from.y + to.y) / 2), flags);
        tracker.EndTracking(to, flags);
    }

    RStandaloneDocument m_Document;
    // Holds the document's address, so the document must stay declared before it.
    RCompositeSelection m_Selection{&m_Document};
    RComponentDocument* m_pBox;
};

TEST_F(TrackerTest, DragResizeAndTurnAreOneUndoStepEach)
{
    const RRealRect start = m_pBox->GetBoundingRect();
    RDragSelectionTracker drag(&m_Selection);
    // The pointer moves by (300, 200), and so does the box.
    Track(drag, RRealPoint(1500, 1200), RRealPoint(1800, 1400));
    EXPECT_EQ(m_pBox->GetBoundingRect(), RRealRect(1300, 1200, 2300, 1700));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);

    RResizeSelectionTracker resize(&m_Selection);
    // The handle follows from where the track begins. Moving this corner by (500, 250) takes 1000
    // by 500 to 1500 by 750, a factor of 1.5 each way.
    Track(resize, RRealPoint(2300, 1700), RRealPoint(2800, 1950)); // bottom-right corner
    EXPECT_EQ(resize.GetHandle(), kBottomRightHandle);
    EXPECT_NEAR(m_pBox->GetSize().width, 1500, 0.5);
    EXPECT_NEAR(m_pBox->GetSize().height, 750, 0.5);
    EXPECT_NEAR(m_pBox->GetBoundingRect().left, 1300, 0.5); // the opposite corner stays
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 2);

    const RRealPoint centre = m_pBox->GetFrame().GetCenterPoint();
    RRotateSelectionTracker rotate(&m_Selection);
    // The pointer goes from right of the centre to below it. With y running downwards that is a
    // positive quarter turn.
    Track(rotate, RRealPoint(centre.x + 500, centre.y), RRealPoint(centre.x, centre.y + 500));
    float rotation = 0, sx = 0, sy = 0;
    m_pBox->GetFrame().m_Transform.Decompose(rotation, sx, sy);
    EXPECT_NEAR(rotation, 3.14159265f / 2, 1e-3);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 3);

    // Undo goes back through the turn, the resize and the drag, one call each; the redo then
    // brings back the drag alone.
    m_Document.GetUndoManager().UndoAction();
    m_pBox->GetFrame().m_Transform.Decompose(rotation, sx, sy);
    EXPECT_NEAR(rotation, 0, 1e-4);
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(m_pBox->GetBoundingRect(), RRealRect(1300, 1200, 2300, 1700));
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(m_pBox->GetBoundingRect(), start);
    m_Document.GetUndoManager().RedoAction();
    EXPECT_EQ(m_pBox->GetBoundingRect(), RRealRect(1300, 1200, 2300, 1700));
}

TEST_F(TrackerTest, AClickWithoutMovingRecordsNothing)
{
    RDragSelectionTracker drag(&m_Selection);
    Track(drag, RRealPoint(1500, 1200), RRealPoint(1500, 1200));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
}

TEST_F(TrackerTest, ALockedSelectionIsNotMoved)
{
    RComponentAttributes locked;
    locked.SetLocked(true);
    m_pBox->SetComponentAttributes(locked);
    RDragSelectionTracker drag(&m_Selection);
    Track(drag, RRealPoint(1500, 1200), RRealPoint(1800, 1400));
    EXPECT_EQ(m_pBox->GetBoundingRect(), RRealRect(1000, 1000, 2000, 1500));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
}

// Trackers as a bounded editor narrows them.
class RightLimitedDrag : public RDragSelectionTracker
{
public:
    using RDragSelectionTracker::RDragSelectionTracker;
    void ApplyConstraint(RRealPoint& point) override
    {
        // Holds x to 100 right of the start and leaves y free. The drag below asks for (400, 100),
        // so the box moves by (100, 100).
        point.x = std::min(point.x, GetTrackingStart().x + 100);
    }
};

class CappedResize : public RResizeSelectionTracker
{
public:
    using RResizeSelectionTracker::RResizeSelectionTracker;
    void ConstrainScaleFactor(RRealSize& factor) override
    {
        // The base class applies its own constraint first, so the cap of 1.2 has the last word on
        // the width.
        RResizeSelectionTracker::ConstrainScaleFactor(factor);
        factor.width = std::min(factor.width, 1.2f);
    }
};

class NoTurn : public RRotateSelectionTracker
{
public:
    using RRotateSelectionTracker::RRotateSelectionTracker;
    float ConstrainAngle(float angle) override
    {
        // Halves the constrained angle and does not stop the turn: a quarter turn comes out as 45
        // degrees.
        return RRotateSelectionTracker::ConstrainAngle(angle) * 0.5f;
    }
};

TEST_F(TrackerTest, TheConstraintHooksShapeTheResult)
{
    RightLimitedDrag drag(&m_Selection);
    Track(drag, RRealPoint(1500, 1200), RRealPoint(1900, 1300));
    EXPECT_EQ(m_pBox->GetBoundingRect(), RRealRect(1100, 1100, 2100, 1600));

    CappedResize resize(&m_Selection);
    // The drag left the box at 1100 to 2100 across, so this is the middle of its right side.
    // Moving it by 1000 would double the width; the cap makes it 1200, and a side handle leaves
    // the height at 500.
    Track(resize, RRealPoint(2100, 1350), RRealPoint(3100, 1350)); // right side, wants 2x
    EXPECT_NEAR(m_pBox->GetSize().width, 1200, 0.5);
    EXPECT_NEAR(m_pBox->GetSize().height, 500, 0.5);

    const RRealPoint centre = m_pBox->GetFrame().GetCenterPoint();
    NoTurn rotate(&m_Selection);
    Track(rotate, RRealPoint(centre.x + 500, centre.y), RRealPoint(centre.x, centre.y + 500));
    EXPECT_NEAR(rotate.GetAngle(), 3.14159265f / 4, 1e-3);
}

TEST_F(TrackerTest, ShiftSnapsTheTurnAndKeepsTheCornerAspect)
{
    RRotateSelectionTracker rotate(&m_Selection);
    const RRealPoint centre = m_pBox->GetFrame().GetCenterPoint();
    rotate.BeginTracking(RRealPoint(centre.x + 500, centre.y), kTrackShift);
    rotate.ContinueTracking(RRealPoint(centre.x + 500, centre.y + 190), kTrackShift); // about 20.8 degrees
    // With Shift the turn snaps to steps of 15 degrees. 20.8 lies below 22.5, halfway between 15
    // and 30, so it becomes 15.
    EXPECT_NEAR(rotate.GetAngle(), 3.14159265f / 12 * 1, 1e-4);
    // Cancelling drops the turn, so the box's bottom-right corner is back at (2000, 1500), where
    // the resize begins.
    rotate.CancelTracking();

    RResizeSelectionTracker resize(&m_Selection);
    resize.BeginTracking(RRealPoint(2000, 1500), kTrackShift);
    resize.ContinueTracking(RRealPoint(3000, 1600), kTrackShift); // 2x wide, 1.2x high
    EXPECT_FLOAT_EQ(resize.GetScaleFactor().width, resize.GetScaleFactor().height);
    // With Shift a corner takes one factor for both directions, here the smaller of 2 and 1.2.
    EXPECT_NEAR(resize.GetScaleFactor().width, 1.2f, 1e-4);
}
} // namespace
