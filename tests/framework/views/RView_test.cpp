/*
 * Drives an RView directly, without a window, and checks zooming, scrolling, dragging, commands,
 * the clipboard, insertion points and the frame of the active component. The fixture puts one box
 * in a document and gives the view a page size and a 400 by 300 viewport. Mouse input goes
 * straight to OnXMouseMessage in device pixels, and commands go through the view's command map.
 * Results are read from the document, its undo manager and the view, so several tests also pin how
 * many undo steps an operation makes.
 */
#include "framework/views/RView.h"

#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/views/RTextFormatAction.h"
#include "framework_templates/RCommandUI.h"
#include "platform/clipboard/Clipboard.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ViewTest : public ::testing::Test
{
protected:
    ViewTest()
    {
        auto box = MakeTestBox(RRealRect(1440, 1440, 2880, 2880));
        // The raw pointer is taken before the move, which leaves box empty. The document owns the
        // component from then on.
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        m_View.SetSize(RRealSize(8 * 1440, 10 * 1440));
        m_View.SetViewportSize(RIntSize(400, 300));
    }
    // The result tells whether the command was handled, not whether it changed anything: pasting
    // damaged data also gives true.
    bool Command(YCommandId id) { return m_View.GetRCommandMap()->DispatchCommand(id, &m_View, true); }

    // The order matters: the manager and the document are built before the view and outlive it,
    // and the view holds a pointer to the document.
    ScopedTestBoxManager m_Manager;
    RStandaloneDocument m_Document;
    RView m_View{&m_Document, nullptr};
    RComponentDocument* m_pBox;
};

class ZoomTest : public ViewTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(ZoomTest, KeepsTheVisibleCentre)
{
    m_View.ScrollTo(150, 200);
    const RRealPoint before = m_View.GetViewableArea().GetCenterPoint();
    m_View.SetZoomLevel(GetParam(), true);
    const RRealPoint after = m_View.GetViewableArea().GetCenterPoint();
    // One device pixel in document units at the new scale, so the allowed drift shrinks as the
    // zoom grows.
    const float pixel = 1.0f / m_View.GetScale();
    EXPECT_NEAR(after.x, before.x, pixel);
    EXPECT_NEAR(after.y, before.y, pixel);
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomTest, ::testing::Values(0.8f, 1.5f, 2.0f, 4.0f));

TEST_F(ViewTest, ScrollRangesFollowTheContent)
{
    long min = 0, max = 0, page = 0;
    m_View.GetHorizontalScrollBar().GetValues(min, max, page);
    const long widthMax = max;
    // The page of the scroll bar is the viewport width in pixels.
    EXPECT_EQ(page, 400);
    // A component far to the right widens the range; taking it away narrows it.
    auto far = MakeTestBox(RRealRect(20 * 1440, 0, 21 * 1440, 1440));
    RComponentDocument* farBox = far.get();
    m_Document.AddComponent(std::move(far));
    m_View.UpdateScrollBars(kScrollUpdateLayout);
    m_View.GetHorizontalScrollBar().GetValues(min, max, page);
    // The content ends 360 units past the rightmost component: 30240 + 360 = 30600, scaled to
    // pixels and rounded up.
    EXPECT_EQ(max, long(std::ceil((21 * 1440 + 360) * m_View.GetScale())));
    EXPECT_GT(max, widthMax);
    m_Document.RemoveComponent(farBox);
    m_View.UpdateScrollBars(kScrollUpdateLayout);
    m_View.GetHorizontalScrollBar().GetValues(min, max, page);
    EXPECT_EQ(max, widthMax);
    // Zooming in scales the range.
    m_View.SetZoomLevel(2.0f, true);
    m_View.GetHorizontalScrollBar().GetValues(min, max, page);
    // Rounding up happens at each zoom level, so the range need not double exactly. A width of
    // 10.2 pixels gives 11, while 20.4 gives 21 and not 22.
    EXPECT_NEAR(double(max), 2.0 * double(widthMax), 2.0);
}

TEST_F(ViewTest, FitShowsTheWholeSize)
{
    // Zooming in first makes sure that the page does not fit before the command runs.
    m_View.SetZoomLevel(4.0f, true);
    EXPECT_TRUE(Command(kFitCommand));
    const RRealRect visible = m_View.GetViewableArea();
    EXPECT_LE(visible.left, 0.5f);
    EXPECT_LE(visible.top, 0.5f);
    // The visible area may be larger than the page. Height limits the fit here: 300 pixels for 10
    // units of 1440 allow 30 each, where the width would allow 50.
    EXPECT_GE(visible.right, 8 * 1440 - 0.5f);
    EXPECT_GE(visible.bottom, 10 * 1440 - 0.5f);
}

TEST_F(ViewTest, MouseDragMovesTheHitComponentInOneUndoStep)
{
    const R2dTransform toDevice = m_View.GetViewTransform();
    // The point 2000, 2000 lies inside the box, which spans 1440 to 2880, and is turned into
    // device pixels for the mouse.
    const RRealPoint inside = RRealPoint(2000, 2000) * toDevice;
    m_View.OnXMouseMessage(kLeftButtonDown, inside, 0);
    EXPECT_TRUE(m_View.GetSelection()->IsSelected(m_pBox));
    m_View.OnXMouseMessage(kMouseMove, RRealPoint(inside.x + 10, inside.y), 0);
    m_View.OnXMouseMessage(kLeftButtonUp, RRealPoint(inside.x + 20, inside.y + 10), 0);
    // The release point decides the final place: 20 pixels from the press, not the 10 of the move
    // before it.
    EXPECT_NEAR(m_pBox->GetBoundingRect().left, 1440 + 20 / m_View.GetScale(), 0.5);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
    EXPECT_TRUE(Command(kUndoCommand));
    EXPECT_EQ(m_pBox->GetBoundingRect().left, 1440);
    // A press on nothing clears the selection and ends the editing in place.
    m_View.ActivateComponent(m_pBox);
    ASSERT_EQ(m_View.GetActiveComponent(), m_pBox);
    // This pixel lies outside the box, which is back at its first place after the undo.
    m_View.OnXMouseMessage(kLeftButtonDown, RRealPoint(1, 1), 0);
    EXPECT_TRUE(m_View.GetSelection()->IsEmpty());
    EXPECT_EQ(m_View.GetActiveComponent(), nullptr);
}

TEST_F(ViewTest, ACancelledDragChangesNothing)
{
    const R2dTransform toDevice = m_View.GetViewTransform();
    const RRealPoint inside = RRealPoint(2000, 2000) * toDevice;
    m_View.OnXMouseMessage(kLeftButtonDown, inside, 0);
    m_View.OnXMouseMessage(kMouseMove, RRealPoint(inside.x + 10, inside.y), 0);
    // The press and the move together have started a tracker, so there is something to cancel.
    ASSERT_NE(m_View.GetActiveTracker(), nullptr);
    m_View.CancelTracking();
    EXPECT_EQ(m_View.GetActiveTracker(), nullptr);
    // The release that follows the question finds no track to end.
    m_View.OnXMouseMessage(kLeftButtonUp, RRealPoint(inside.x + 20, inside.y + 10), 0);
    EXPECT_EQ(m_pBox->GetBoundingRect().left, 1440);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
    // Cancelling with no tracker running must be harmless.
    m_View.CancelTracking();
}

TEST_F(ViewTest, SelectDeleteUndoAndRedo)
{
    EXPECT_TRUE(Command(kSelectAllCommand));
    EXPECT_EQ(m_View.GetSelection()->Count(), 1u);
    EXPECT_TRUE(Command(kDeleteCommand));
    EXPECT_TRUE(m_Document.GetComponentCollection().IsEmpty());
    EXPECT_TRUE(Command(kUndoCommand));
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 1u);
    EXPECT_TRUE(Command(kRedoCommand));
    EXPECT_TRUE(m_Document.GetComponentCollection().IsEmpty());
}

TEST_F(ViewTest, CopyAndPasteThroughTheClipboard)
{
    m_pBox->SetComponentAttributes(
        []
        {
            RComponentAttributes a;
            a.SetUniqueId(7);
            return a;
        }());
    Command(kSelectAllCommand);
    EXPECT_TRUE(Command(kCopyCommand));
    EXPECT_TRUE(IsClipboardFormatAvailable(kComponentClipboardFormat));
    EXPECT_TRUE(Command(kPasteInPlaceCommand));
    ASSERT_EQ(m_Document.GetComponentCollection().Count(), 2u);
    // Pasted components go to the end of the collection, so index 1 is the new one and index 0 the
    // original.
    RComponentDocument* pasted = m_Document.GetComponentCollection().GetAt(1);
    EXPECT_EQ(pasted->GetBoundingRect(), m_pBox->GetBoundingRect());
    EXPECT_EQ(pasted->GetComponentType(), RMBCString(kTestBoxType));
    EXPECT_TRUE(Command(kPasteCommand));
    ASSERT_EQ(m_Document.GetComponentCollection().Count(), 3u);
    // An ordinary paste shifts the copy by 360 units, from 1440 to 1800, where the paste in place
    // kept the position.
    EXPECT_EQ(m_Document.GetComponentCollection().GetAt(2)->GetBoundingRect().left, 1440 + 360);
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 2); // one step per paste
    // Damaged clipboard data pastes nothing.
    SetClipboardBytes(kComponentClipboardFormat, {1, 2, 3});
    EXPECT_TRUE(Command(kPasteCommand));
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 3u);
}

TEST_F(ViewTest, BoldAndJustificationApplyToTheSelectionInOneStep)
{
    auto second = MakeTestBox(RRealRect(0, 0, 500, 500));
    RComponentDocument* other = second.get();
    m_Document.AddComponent(std::move(second));
    Command(kSelectAllCommand);
    EXPECT_TRUE(Command(kBoldCommand));
    EXPECT_EQ(RTextFormatAction::GetValue(*m_pBox, RTextFormatAction::kBold), 1);
    EXPECT_EQ(RTextFormatAction::GetValue(*other, RTextFormatAction::kBold), 1);
    EXPECT_TRUE(Command(kJustifyLeftCommand + 2)); // right
    EXPECT_EQ(RTextFormatAction::GetValue(*other, RTextFormatAction::kJustification),
              int(EJustification::kRight));
    // Two commands on two components make two steps, not four.
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 2);
    // The first undo takes back the justification and the second the bold.
    Command(kUndoCommand);
    Command(kUndoCommand);
    EXPECT_EQ(RTextFormatAction::GetValue(*m_pBox, RTextFormatAction::kBold), 0);
    EXPECT_EQ(RTextFormatAction::GetValue(*other, RTextFormatAction::kJustification),
              int(EJustification::kLeft));
}

TEST_F(ViewTest, InsertionPointsStepFromTheVisibleCentre)
{
    const RRealPoint centre = m_View.GetInsertionPoint(RRealSize(100, 100));
    const RRealPoint next = m_View.GetInsertionPoint(RRealSize(100, 100));
    // Each further insertion moves 360 units to the right until the point is reset.
    EXPECT_EQ(next.x - centre.x, 360);
    m_View.ResetInsertionPoint();
    EXPECT_EQ(m_View.GetInsertionPoint(RRealSize(100, 100)), centre);
    EXPECT_EQ(m_View.GetUniqueId(), 1u);
}

// Headlines are made nearly as wide as the page: stepping must not run them
// off it, and one wider than the page sits centred on it.
TEST_F(ViewTest, SteppedInsertionsStayOnThePage)
{
    const RRealSize page = m_View.GetSize();
    // The first size leaves the centre only 200 units of play on a page 11520 wide, from 5660 to
    // 5860, which is less than one step of 360. The second does the same for the height.
    for (const RRealSize size : {RRealSize(page.width - 200, 1440), RRealSize(1440, page.height - 100),
                                 RRealSize(100, 100)})
    {
        m_View.ResetInsertionPoint();
        // Forty steps of 360 make 14400 units, more than the page is wide, so even the small size
        // would leave the page if the steps were never limited.
        for (int step = 0; step < 40; ++step)
        {
            const RRealPoint at = m_View.GetInsertionPoint(size);
            EXPECT_GE(at.x - size.width / 2, 0) << step;
            EXPECT_GE(at.y - size.height / 2, 0) << step;
            EXPECT_LE(at.x + size.width / 2, page.width) << step;
            EXPECT_LE(at.y + size.height / 2, page.height) << step;
        }
    }
    m_View.ResetInsertionPoint();
    const RRealPoint wide = m_View.GetInsertionPoint(RRealSize(page.width * 2, 100));
    EXPECT_FLOAT_EQ(wide.x, page.width / 2);
}
} // namespace

namespace
{
// Pixels of the grey that frames the component being edited in place.
int FramePixels(RView& view)
{
    RBitmapImage image;
    image.Initialize(400, 300, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    view.Render(surface, view.GetViewTransform(), RIntRect(0, 0, 400, 300));
    // The surface lets go of the image before its pixels are read.
    surface.ReleaseImage();
    int count = 0;
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
            count += image.GetPixelColor(x, y) == RSolidColor(128, 128, 128) ? 1 : 0;
    return count;
}
} // namespace

TEST_F(ViewTest, TheComponentEditedInPlaceIsFramedUnlessItsViewSaysNo)
{
    EXPECT_EQ(FramePixels(m_View), 0);
    m_View.ActivateComponent(m_pBox);
    const int framed = FramePixels(m_View);
    // Around the box's four sides, dotted.
    const float side = 1440 * m_View.GetScale();
    // The gaps between the dots leave out part of the four sides, so the test asks only for more
    // pixels than one side has.
    EXPECT_GT(framed, int(side));
    // The component stays active; only the setting on its own view stops the frame.
    m_View.GetComponentView(m_pBox)->SetRenderActiveFrame(false);
    EXPECT_EQ(FramePixels(m_View), 0);
}
