/*
 * Tests how a crop outline is drawn, closed, edited, cleared and turned into a path, without any
 * window. Presses go straight to the outline, and the ones that close it are followed by an action
 * sent through a document, as a view would do. A fake view gives the actions their outline and
 * counts repaints. The outline's mode decides what a press means, so the tests set a mode first
 * and check how each press moves it on.
 */
#include "editors/RCropOutline.h"

#include "editors/REditCropActions.h"
#include "framework/documents/RScrollControlDocument.h"

#include <gtest/gtest.h>

namespace
{
class RTestCropDocument : public RScrollControlDocument
{
public:
    // The document serves here for its undo history alone, so it has no view to make.
    RControlView* CreateView(CDialog*, int) override { return nullptr; }
};

// The crop view as the actions see it: the outline and a repaint count.
class RFakeCropView : public ICropOutlineView
{
public:
    RCropOutline& GetOutline() override { return m_Outline; }
    void InvalidateOutline() override { ++m_Repaints; }

    RCropOutline m_Outline;
    int m_Repaints = 0;
};

class CropOutlineTest : public ::testing::Test
{
protected:
    // Presses as the view makes them; a close sends the closing action.
    RCropOutline::EPress Press(float x, float y, bool secondClick = false)
    {
        // Filled by a closing press with the points that the action is to store. Points that are
        // merely added make no undo step, so the whole outline later counts as one.
        RArray<RRealPoint> closing;
        const RCropOutline::EPress result = m_View.m_Outline.Press(
            RRealPoint(x, y), m_Picture.PointInRect(RRealPoint(x, y)), secondClick, closing);
        if (result == RCropOutline::EPress::kClose)
            m_Document.SendAction(std::make_unique<REditModeAction>(&m_View, closing, kCropModeEditPoints));
        return result;
    }
    void ClearPath()
    {
        // With no points there is nothing to clear, and the guard keeps an empty step out of the
        // history.
        if (m_View.m_Outline.GetPointCount() > 0)
            m_Document.SendAction(
                std::make_unique<REditModeAction>(&m_View, RArray<RRealPoint>(), kCropModeNone));
    }
    void Undo()
    {
        m_Document.GetUndoManager().UndoAction();
        // Frees the action just undone, so it cannot be redone. The first test checks that the
        // redo count is then 0.
        m_Document.GetUndoManager().FreeUndoneActions();
    }
    RCropOutline& Outline() { return m_View.m_Outline; }

    // The picture is 1000 × 600 units about the origin. Drags are pinned to this rectangle, and a
    // press at x = 900 falls outside it.
    RRealRect m_Picture = RRealRect(-500, -300, 500, 300);
    RTestCropDocument m_Document;
    RFakeCropView m_View;
};

TEST_F(CropOutlineTest, DrawingClosingAndUndoingAnOutline)
{
    using EPress = RCropOutline::EPress;
    Outline().SetMode(kCropModeStartPath);
    EXPECT_EQ(Press(900, 0), EPress::kIgnored); // outside the picture
    EXPECT_EQ(Outline().GetMode(), kCropModeStartPath);
    EXPECT_EQ(Press(-100, -100), EPress::kAdded);
    EXPECT_EQ(Outline().GetMode(), kCropModeAddPoints);
    EXPECT_EQ(Press(100, -100), EPress::kAdded);
    EXPECT_EQ(Press(100, 100), EPress::kAdded);
    ASSERT_EQ(Outline().GetHandles().Count(), 3);
    // The first handle is 120 units wide and reaches 60 to each side of its point, the others are
    // 90 wide. The closing press below is 30 off in both directions and so still hits the first
    // handle.
    EXPECT_FLOAT_EQ(Outline().GetHandles()[0].Width(), 8 * 15.0f);
    EXPECT_FLOAT_EQ(Outline().GetHandles()[1].Width(), 6 * 15.0f);
    // a press on the first handle closes the outline without adding a point
    EXPECT_EQ(Press(-100 + 30, -100 + 30), EPress::kClose);
    EXPECT_EQ(Outline().GetMode(), kCropModeEditPoints);
    EXPECT_EQ(Outline().GetPointCount(), 3);
    EXPECT_EQ(m_Document.GetUndoCount(), 1);

    // One undo takes away all three points at once and ends in no mode at all, not back in the
    // middle of drawing.
    Undo();
    EXPECT_EQ(Outline().GetMode(), kCropModeNone);
    EXPECT_EQ(Outline().GetPointCount(), 0);
    EXPECT_EQ(m_Document.GetUndoManager().CountRedoableActions(), 0);
}

TEST_F(CropOutlineTest, DoubleClickAddsTheFirstPressOnly)
{
    Outline().SetMode(kCropModeStartPath);
    Press(0, 0);
    Press(200, 0);
    // The spot is 200 units from the first point, well off its handle, so it is the second-click
    // flag that closes the outline. The double click's own position is not added, which leaves two
    // points.
    EXPECT_EQ(Press(200, 0, true), RCropOutline::EPress::kClose);
    EXPECT_EQ(Outline().GetPointCount(), 2);
    EXPECT_EQ(Outline().GetMode(), kCropModeEditPoints);
}

TEST_F(CropOutlineTest, OnePointOutlineClosesOnItsOwnHandle)
{
    Outline().SetMode(kCropModeStartPath);
    Press(10, 10);
    // Two units off the only point is within its handle, so the press closes the outline instead
    // of adding a second point.
    EXPECT_EQ(Press(12, 12), RCropOutline::EPress::kClose);
    EXPECT_EQ(Outline().GetMode(), kCropModeEditPoints);
    EXPECT_EQ(Outline().GetPointCount(), 1);
    RPath path;
    EXPECT_FALSE(Outline().MakeClipPath(path, false)); // a single point encloses nothing
}

TEST_F(CropOutlineTest, DraggedPointIsPinnedAndItsUndoRestoresTheStart)
{
    Outline().SetMode(kCropModeStartPath);
    for (const RRealPoint& p : {RRealPoint(-100, -100), RRealPoint(100, -100), RRealPoint(100, 100)})
        Press(p.x, p.y);
    Press(-100, -100);
    // Counted after the closing action, so that only repaints caused by moving the point show up
    // in the comparisons below.
    const int repaintsBefore = m_View.m_Repaints;

    EXPECT_EQ(Press(100, 100), RCropOutline::EPress::kPicked);
    EXPECT_EQ(Outline().GetMode(), kCropModeDragPoint);
    // The drag goes to (2000, 2000) and is pinned to the picture's corner (500, 300). The returned
    // area must cover the handle at its new place, since that is what has to be redrawn.
    const RRealRect area = Outline().DragTo(RRealPoint(2000, 2000), m_Picture);
    EXPECT_EQ(Outline().GetPoints()[2], RRealPoint(500, 300));
    EXPECT_TRUE(area.PointInRect(RRealPoint(499, 299)));
    EXPECT_EQ(Outline().GetHandles()[2].GetCenterPoint(), RRealPoint(500, 300));
    // The release is pinned like the drag and gives the final point, here the opposite corner in
    // y. The picked index and the start position must still be readable afterwards, as the action
    // is built from them.
    const RRealPoint end = Outline().Release(RRealPoint(2000, -2000), m_Picture);
    EXPECT_EQ(end, RRealPoint(500, -300));
    EXPECT_EQ(Outline().GetMode(), kCropModeEditPoints);
    m_Document.SendAction(std::make_unique<REditPointAction>(&m_View, Outline().GetPickedPoint(),
                                                             Outline().GetPickedStart(), end));
    EXPECT_EQ(Outline().GetPoints()[2], RRealPoint(500, -300));
    EXPECT_EQ(m_View.m_Repaints, repaintsBefore); // the drag has drawn it already

    Undo();
    EXPECT_EQ(Outline().GetPoints()[2], RRealPoint(100, 100));
    EXPECT_EQ(Outline().GetHandles()[2].GetCenterPoint(), RRealPoint(100, 100));
    // Undo moves a point that no drag has drawn, so unlike the first run of the action it must ask
    // for a repaint. The handle has to follow the point as well.
    EXPECT_GT(m_View.m_Repaints, repaintsBefore);
}

TEST_F(CropOutlineTest, ClearingIsUndoableAndMakeClipPathNeedsAClosedOutline)
{
    Outline().SetMode(kCropModeStartPath);
    for (const RRealPoint& p : {RRealPoint(-100, -100), RRealPoint(100, -100), RRealPoint(100, 100)})
        Press(p.x, p.y);
    RPath path;
    EXPECT_FALSE(Outline().MakeClipPath(path, false)); // still open
    // Closes by double click without a fourth point; the count of 3 after the undo below confirms
    // it.
    Press(0, 0, true);
    ClearPath();
    EXPECT_EQ(Outline().GetMode(), kCropModeNone);
    EXPECT_EQ(Outline().GetPointCount(), 0);
    ClearPath(); // nothing to clear: no step
    // One step for closing and one for clearing; the second ClearPath found no points.
    EXPECT_EQ(m_Document.GetUndoCount(), 2);

    Undo();
    EXPECT_EQ(Outline().GetMode(), kCropModeEditPoints);
    ASSERT_EQ(Outline().GetPointCount(), 3);
    // With true the outline is used up: it ends empty and in no mode once the path is made.
    EXPECT_TRUE(Outline().MakeClipPath(path, true));
    EXPECT_EQ(path.GetBoundingRect(), RIntRect(-100, -100, 100, 100));
    EXPECT_EQ(Outline().GetMode(), kCropModeNone);
    EXPECT_EQ(Outline().GetPointCount(), 0);
    EXPECT_EQ(m_Document.GetUndoCount(), 1); // clearing by MakeClipPath is no step
}

TEST_F(CropOutlineTest, PressesInOtherModesGoToTheScrollView)
{
    // In a new outline no drawing or editing is under way, so the press is handed back to the
    // caller. In edit mode a press that misses the handles is swallowed instead.
    EXPECT_EQ(Press(0, 0), RCropOutline::EPress::kNotMine);
    Outline().SetMode(kCropModeEditPoints);
    EXPECT_EQ(Press(0, 0), RCropOutline::EPress::kIgnored); // no handle there
}
} // namespace
