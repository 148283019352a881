/*
 * Checks which handle a selection reports for a point: on an upright frame, on a locked one, on a
 * turned one and on the bounds of several components. The tests build their boxes with MakeTestBox
 * and select them without adding them to the document. The selection is given plain pointers, so
 * the boxes are declared before it and outlive it.
 */
#include "framework/selection/RCompositeSelection.h"

#include "framework/documents/RStandaloneDocument.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A 1440 x 720 frame at (1000, 1000); handles count within 20 units, the
// rotate handle sits 100 above the top side.
struct HandleCase
{
    RRealPoint point;
    bool locked;
    int handle;
};

class HandleHitTest : public ::testing::TestWithParam<HandleCase>
{
};

TEST_P(HandleHitTest, AnswersTheHandleUnderThePoint)
{
    RStandaloneDocument document;
    std::unique_ptr<RComponentDocument> box = MakeTestBox(RRealRect(1000, 1000, 2440, 1720));
    RComponentAttributes attributes;
    attributes.SetLocked(GetParam().locked);
    box->SetComponentAttributes(attributes);
    RCompositeSelection selection(&document);
    selection.Select(box.get());
    // 20 is how far a point may lie from a handle, and 100 is the height of the rotate handle
    // above the top side.
    EXPECT_EQ(selection.HitTestHandles(GetParam().point, 20, 100), GetParam().handle);
}

// The frame's middle is (1720, 1360). At x = 1720, y = 900 is exactly the rotate handle, while y =
// 990 is 10 above the top side and counts as the top handle. (2450, 1730) lies 10 outside both
// sides and still hits the corner. On a locked box the corner point (1005, 1005) falls back to the
// inside, because it lies within the frame.
INSTANTIATE_TEST_SUITE_P(Frame, HandleHitTest,
                         ::testing::Values(HandleCase{RRealPoint(500, 500), false, kNoHandle},
                                           HandleCase{RRealPoint(1700, 1300), false, kInsideHandle},
                                           HandleCase{RRealPoint(1720, 900), false, kRotateHandle},
                                           HandleCase{RRealPoint(1005, 1360), false, kLeftHandle},
                                           HandleCase{RRealPoint(1720, 990), false, kTopHandle},
                                           HandleCase{RRealPoint(2450, 1360), false, kRightHandle},
                                           HandleCase{RRealPoint(1720, 1715), false, kBottomHandle},
                                           HandleCase{RRealPoint(995, 995), false, kTopLeftHandle},
                                           HandleCase{RRealPoint(2440, 1000), false, kTopRightHandle},
                                           HandleCase{RRealPoint(2450, 1730), false, kBottomRightHandle},
                                           HandleCase{RRealPoint(1000, 1720), false, kBottomLeftHandle},
                                           // A locked component offers no resize or rotate handles.
                                           HandleCase{RRealPoint(1005, 1005), true, kInsideHandle},
                                           HandleCase{RRealPoint(1720, 900), true, kNoHandle},
                                           HandleCase{RRealPoint(2450, 1360), true, kNoHandle}));

TEST(RCompositeSelectionTest, TurnedFrameHandlesFollowTheTurn)
{
    RStandaloneDocument document;
    std::unique_ptr<RComponentDocument> box = MakeTestBox(RRealRect(0, 0, 1000, 500));
    RRealVectorRect frame = box->GetFrame();
    frame.m_Transform.PostRotateAboutPoint(500, 250, 3.14159265f / 2); // a quarter turn
    // The transform was edited directly, so the bounds have to be brought up to date before the
    // frame is put back.
    frame.UpdateBoundingRect();
    box->SetFrame(frame);
    RCompositeSelection selection(&document);
    selection.Select(box.get());
    // The top-left corner turned to the top right of the bounds.
    EXPECT_EQ(selection.HitTestHandles(RRealPoint(750, -250), 5, 100), kTopLeftHandle);
    // The turned frame spans 250 to 750 across, so the corner's old place now lies outside it.
    EXPECT_EQ(selection.HitTestHandles(RRealPoint(0, 0), 5, 100), kNoHandle);
}

TEST(RCompositeSelectionTest, SeveralComponentsShareTheirBounds)
{
    RStandaloneDocument document;
    auto a = MakeTestBox(RRealRect(0, 0, 100, 100));
    auto b = MakeTestBox(RRealRect(300, 200, 400, 500));
    RCompositeSelection selection(&document);
    selection.Select(a.get());
    selection.Select(b.get());
    // Selecting a component again neither adds a second entry nor deselects it.
    selection.Select(a.get());
    EXPECT_EQ(selection.Count(), 2u);
    EXPECT_EQ(selection.GetBoundingRect(), RRealRect(0, 0, 400, 500));
    EXPECT_EQ(selection.HitTestHandles(RRealPoint(400, 500), 5, 50), kBottomRightHandle);
}
} // namespace
