// What the editing view hands to the panel's view and what comes back to the
// window: the cursor over components, components that leave the panel,
// updates of all views, the scroll bars around a drag, dropped data, and the
// panel's transform as the window's own.
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/documents/RUndoManager.h"
#include "framework/selection/RMouseTracker.h"
#include "platform/ole/DropTarget.h"
#include "tests/app/view/ViewFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <algorithm>
#include <cmath>

#include <utility>

namespace
{
// Sends the window's view the messages a real window would get and checks the effect on the
// panel's view, the panel document, the scroll bars and the undo history. The shared fixture
// builds a 4 by 6 project, readies the view with InitialUpdate and puts its own cursor in the
// application's global slot, so that cursor shapes can be read back as ids. Positions are written
// in panel units and pass through Device, which uses the transform of the moment, before they are
// sent as window pixels. Two helpers serve single subjects: a data object that offers one format,
// and a view that counts focus requests under a fixture of its own.
class ViewForwardsTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        Project(4, 6);
        m_View.InitialUpdate();
        // The cursor slot is global and outlives the test, while m_Cursor is a member of the
        // fixture. The old pointer is kept so that TearDown can put it back; otherwise the slot
        // would point at a destroyed object.
        m_pPreviousCursor = std::exchange(RApplication::m_gsApplicationGlobals.m_pCursor, &m_Cursor);
        m_PreviousSink = RCursor::SetCursorSink({});
    }
    void TearDown() override
    {
        // Sink and pointer go back in the reverse order of SetUp, before the base fixture is taken
        // down and while m_Cursor still exists.
        RCursor::SetCursorSink(m_PreviousSink);
        RApplication::m_gsApplicationGlobals.m_pCursor = m_pPreviousCursor;
        CorvaneViewTest::TearDown();
    }
    // Panel units to the window's pixels.
    RRealPoint Device(float x, float y) { return RRealPoint(x, y) * PanelView().GetViewTransform(); }
    // Sends the set-cursor message for a panel point and returns the id it left in m_Cursor. No
    // mouse move is sent, so a drag in progress can be asked for its shape without being carried
    // further.
    YResourceId CursorAt(float x, float y)
    {
        m_View.OnXSetCursor(Device(x, y), 0);
        return m_Cursor.GetCursorId();
    }

    RCursor m_Cursor;
    RCursor* m_pPreviousCursor = nullptr;
    RCursorSink m_PreviousSink;
};

TEST_F(ViewForwardsTest, TheCursorShowsWhatAPressWouldDoThere)
{
    Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880));
    // The square runs from 1440 to 2880 both ways, so 2160 is the middle of a side or of the
    // whole. Opposite corners share a diagonal shape, the middle of a side gives the shape across
    // that side, and the inside gives the move shape.
    const struct
    {
        float x, y;
        YResourceId shape;
    } cases[] = {
        {1440, 1440, kSizeNwseCursorId},
        {2880, 2880, kSizeNwseCursorId},
        {2880, 1440, kSizeNeswCursorId},
        {1440, 2160, kSizeWeCursorId},
        {2160, 2880, kSizeNsCursorId},
        {2160, 2160, kSizeAllCursorId},
        {4000, 6000, 0}, // the page, nothing on it: the arrow
    };
    for (const auto& c : cases)
        EXPECT_EQ(CursorAt(c.x, c.y), c.shape) << c.x << ", " << c.y;
}

TEST_F(ViewForwardsTest, ALockedComponentShowsNoMoveAndADragKeepsItsShape)
{
    RComponentDocument* locked = Add("SquareGraphic", RRealRect(0, 0, 720, 720), false);
    // This is a local copy: the lock reaches the component only when the copy is handed back with
    // SetComponentAttributes.
    RComponentAttributes attributes = locked->GetComponentAttributes();
    attributes.SetLocked(true);
    locked->SetComponentAttributes(attributes);
    EXPECT_EQ(CursorAt(360, 360), 0u);

    Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880));
    const RRealPoint corner = Device(2880, 2880);
    EXPECT_EQ(CursorAt(2880, 2880), kSizeNwseCursorId);
    m_View.OnXMouseMessage(kLeftButtonDown, corner, 0);
    ASSERT_NE(PanelView().GetActiveTracker(), nullptr);
    m_View.OnXMouseMessage(kMouseMove, Device(4000, 4000), 0);
    // Nothing lies under (4000, 6000), which gives the arrow in the test above. The resize shape
    // can therefore come only from the drag in progress.
    EXPECT_EQ(CursorAt(4000, 6000), kSizeNwseCursorId) << "the resize shape stays while it drags";
    m_View.OnXMouseMessage(kLeftButtonUp, Device(4000, 4000), 0);
    // The same point gives the arrow again once the button is up. The resized square ends near
    // (4000, 4000), well above it.
    EXPECT_EQ(CursorAt(4000, 6000), 0u);
}

TEST_F(ViewForwardsTest, AComponentThatLeavesThePanelLeavesItsSelection)
{
    RComponentDocument* first = Add("SquareGraphic", RRealRect(0, 0, 720, 720));
    RComponentDocument* second = Add("SquareGraphic", RRealRect(1440, 0, 2160, 720));
    ASSERT_EQ(PanelView().GetSelection()->Count(), 2u);

    // A change of z order takes the component out and back: it stays selected.
    ASSERT_TRUE(first->SetZOrder(1));
    EXPECT_TRUE(PanelView().GetSelection()->IsSelected(first));

    // The returned pointer owns the component and is held to the end of the test, so that second
    // is still a valid address for the selection to be asked about.
    std::unique_ptr<RComponentDocument> removed = PanelDocument().RemoveComponent(second);
    ASSERT_EQ(removed.get(), second);
    EXPECT_FALSE(PanelView().GetSelection()->IsSelected(second));
    EXPECT_EQ(PanelView().GetSelection()->Count(), 1u);
    // Nothing of it is drawn or hit any longer.
    EXPECT_EQ(m_View.GetHitComponentView(RRealPoint(1800, 360), true), nullptr);
}

TEST_F(ViewForwardsTest, UpdatesOfThePanelsViewsReachTheWindowsView)
{
    const int before = m_View.GetInvalidateCount();
    m_View.XUpdateAllViews(kUpdateRedraw, 0);
    // Only growth is asked for, not a number, so one update may invalidate the view more than
    // once.
    EXPECT_GT(m_View.GetInvalidateCount(), before);

    // A layout update sets the bars again, to be drawn at once.
    Add("SquareGraphic", RRealRect(-20000, 0, -19000, 720), false);
    // The component added above lies wholly left of zero, from -20000 to -19000, so a horizontal
    // range that takes it in must have a negative minimum.
    long minimum = 0, maximum = 0, page = 0;
    m_View.XUpdateAllViews(kUpdateLayout, 0);
    m_View.GetHorizontalScrollBar().GetValues(minimum, maximum, page);
    EXPECT_LT(minimum, 0);
    EXPECT_TRUE(m_View.GetHorizontalScrollBar().IsRedrawRequested());
}

TEST_F(ViewForwardsTest, BarsReachADraggedComponentOnceItIsLetGo)
{
    Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880));
    long minimum = 0, maximum = 0, page = 0;
    m_View.GetHorizontalScrollBar().GetValues(minimum, maximum, page);
    const long startMinimum = minimum;

    // (2160, 2160) is the middle of the square, where a press moves rather than resizes. The
    // pointer then goes 32160 units to the left at the same height, far beyond the range recorded
    // in startMinimum.
    m_View.OnXMouseMessage(kLeftButtonDown, Device(2160, 2160), 0);
    m_View.OnXMouseMessage(kMouseMove, Device(-30000, 2160), 0);

    m_View.OnXMouseMessage(kLeftButtonUp, Device(-30000, 2160), 0);
    m_View.GetHorizontalScrollBar().GetValues(minimum, maximum, page);
    EXPECT_LT(minimum, startMinimum) << "the range takes in where the component went";
    EXPECT_TRUE(m_View.GetHorizontalScrollBar().IsRedrawRequested());
}

// Dragged data that offers exactly one format. GetData returns the same bytes whatever name it is
// given, so only IsDataAvailable tells formats apart. Without bytes an object still serves for
// asking whether a format is accepted.
class RFormatData : public COleDataObject
{
public:
    explicit RFormatData(std::string format, std::vector<std::uint8_t> bytes = {})
        : m_Format(std::move(format)), m_Bytes(std::move(bytes))
    {
    }
    // Compares the text, not the address, as one side is a std::string. The name must not be null.
    bool IsDataAvailable(const char* formatName) const override { return m_Format == formatName; }
    std::vector<std::uint8_t> GetData(const char*) const override { return m_Bytes; }

private:
    std::string m_Format;
    std::vector<std::uint8_t> m_Bytes;
};

TEST_F(ViewForwardsTest, ADraggedComponentIsDroppedThroughTheViewThePanelViewChooses)
{
    RComponentDocument* source = Add("SquareGraphic", RRealRect(0, 0, 720, 720));
    // The bytes must be taken while the component is still there and selected, as Add leaves it.
    const std::vector<std::uint8_t> bytes = PanelView().WriteSelectionData();
    // The returned owner is a temporary, so the component is destroyed with this statement and
    // source must not be used again. Only the bytes are left to rebuild it from.
    ASSERT_TRUE(PanelDocument().RemoveComponent(source));

    const RRealPoint device = Device(1440, 1440);
    RRealPoint local;
    // Drag data goes to the panel view by its own choice, with the point in
    // panel units.
    EXPECT_EQ(m_View.GetLowestViewSupportingData(RFormatData(kComponentDragDropFormat), device, local),
              &PanelView());
    EXPECT_NEAR(local.x, 1440.0f, 1.0f);
    EXPECT_NEAR(local.y, 1440.0f, 1.0f);

    // The drop target takes whole pixels, so the conversion to LONG cuts off any fraction of the
    // device point.
    const POINT at{LONG(device.x), LONG(device.y)};
    RFormatData dragged(kComponentDragDropFormat, bytes);
    EXPECT_EQ(m_View.GetDropTarget().OnDragOver(nullptr, &dragged, 0, at), DROPEFFECT_COPY);
    EXPECT_TRUE(m_View.GetDropTarget().OnDrop(nullptr, &dragged, DROPEFFECT_COPY, at));
    // The panel was empty after the removal, so the single component is the dropped one and can be
    // read at index 0.
    ASSERT_EQ(PanelDocument().GetComponentCollection().Count(), 1u);
    const RRealPoint centre =
        PanelDocument().GetComponentCollection().GetAt(0)->GetBoundingRect().GetCenterPoint();
    // The drop point becomes the component's centre. The source was centred at (360, 360), so a
    // component put back where it was copied from would fail here.
    EXPECT_NEAR(centre.x, 1440.0f, 2.0f);
    EXPECT_NEAR(centre.y, 1440.0f, 2.0f);

    RFormatData text("text/plain");
    EXPECT_EQ(m_View.GetDropTarget().OnDragOver(nullptr, &text, 0, at), DROPEFFECT_NONE);
}
// Counts the key focus the window's view is asked to take.
class RFocusCountingView : public RCorvaneView
{
public:
    // Counts without calling the base class, so no real focus moves during the test.
    void SetKeyFocus() override { ++m_FocusRequests; }
    int m_FocusRequests = 0;
};

class ViewKeyFocusTest : public CorvaneViewTestOf<RFocusCountingView>
{
};

TEST_F(ViewKeyFocusTest, AFontChangeGivesThePanelTheKeysBackFirst)
{
    Project(4, 6);
    Add("FontBox", RRealRect(0, 0, 720, 720));
    m_View.SetFontName(RMBCString("Sans"));
    // The counts are exact: one request for the font name, then one more for the size, which makes
    // two below.
    EXPECT_EQ(m_View.m_FocusRequests, 1) << "the panel view asks the window's view";
    m_View.SetFontSize(480);
    EXPECT_EQ(m_View.m_FocusRequests, 2);
}

TEST_F(ViewForwardsTest, AChangeOfScreenRedrawsEveryPanel)
{
    // The counter read here is the panel view's own, not the window view's, so the redraw has to
    // arrive at the panel.
    const int before = PanelView().GetInvalidateCount();
    m_View.OnXDisplayChange();
    EXPECT_GT(PanelView().GetInvalidateCount(), before);
}
// Wherever the window is zoomed or scrolled to, it is read and measured in
// the panel's units: a point of the window hit-tests the component under it,
// and the visible area is the panel's part that the window shows.
TEST_F(ViewForwardsTest, TheWindowsPointsAndVisibleAreaAreThePanels)
{
    RComponentDocument* box = Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880));
    // The cases cover the plain size, two enlargements, one of them with the horizontal bar moved,
    // and a reduction.
    const struct
    {
        float zoom;
        long scrollX;
    } cases[] = {{1.0f, 0}, {2.0f, 0}, {4.0f, 150}, {0.5f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zoom);
        m_View.SetZoomLevel(c.zoom, true);
        // Scrolling comes after the zoom, because zooming with the bars updated sets the positions
        // itself. The vertical bar is given the position it already has.
        m_View.ScrollTo(c.scrollX, m_View.GetVerticalScrollBar().GetPosition());
        // The point lies inside the square, and its x and y differ by 60 units, so with a
        // tolerance of 1 an exchange of the two axes would be noticed.
        const RRealPoint local = m_View.ConvertPointToLocalCoordinateSystem(Device(2160, 2100));
        EXPECT_NEAR(local.x, 2160, 1);
        EXPECT_NEAR(local.y, 2100, 1);
        RComponentView* hit = m_View.GetHitComponentView(local, true);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetComponentDocument(), box);

        const RRealRect area = m_View.GetViewableArea();
        // The area is mapped forward again: its corners must land on the window's own, (0, 0) and
        // the viewport's size, to within half a pixel.
        const RRealPoint topLeft = RRealPoint(area.left, area.top) * PanelView().GetViewTransform();
        const RRealPoint bottomRight = RRealPoint(area.right, area.bottom) * PanelView().GetViewTransform();
        EXPECT_NEAR(topLeft.x, 0, 0.5);
        EXPECT_NEAR(topLeft.y, 0, 0.5);
        EXPECT_NEAR(bottomRight.x, m_View.GetViewportSize().width, 0.5);
        EXPECT_NEAR(bottomRight.y, m_View.GetViewportSize().height, 0.5);
    }
}

// The window's paint draws through the transform the view answers: the
// component is filled where the panel's transform puts it.
TEST_F(ViewForwardsTest, TheWindowPaintsThePanelWhereItsTransformPutsIt)
{
    Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880), false);
    // Small enough that the panel is centred in the window, away from its corner.
    m_View.SetZoomLevel(0.5f, true);
    // Makes sure there is an offset to test. If the panel began at the window's left edge,
    // painting that ignored the offset could still hit the expected place.
    ASSERT_GT(Device(0, 0).x, 10);
    RRecordingSurface surface;
    m_View.OnXRender(surface, RIntRect(0, 0, m_View.GetViewportSize().width, m_View.GetViewportSize().height));
    const RRealPoint topLeft = Device(1440, 1440);
    const RRealPoint bottomRight = Device(2880, 2880);
    // Filled rectangles have whole pixels while Device gives fractions, so each edge may differ by
    // up to one pixel.
    const auto isTheBox = [&](const RIntRect& filled)
    {
        return std::abs(filled.left - topLeft.x) <= 1 && std::abs(filled.top - topLeft.y) <= 1 &&
               std::abs(filled.right - bottomRight.x) <= 1 && std::abs(filled.bottom - bottomRight.y) <= 1;
    };
    // Other fills, such as a background, may be recorded too; exactly one must match the box, so
    // it is neither left out nor painted twice.
    EXPECT_EQ(std::count_if(surface.m_Filled.begin(), surface.m_Filled.end(), isTheBox), 1);
}

TEST_F(ViewForwardsTest, ADragEndsUnchangedWhenTheWindowOrTheProgramGoesInactive)
{
    RComponentDocument* box = Add("SquareGraphic", RRealRect(1440, 1440, 2880, 2880));
    // The first round deactivates the window, the second the program. The second can press at the
    // same point only because the first left the box where it was.
    for (const bool program : {false, true})
    {
        SCOPED_TRACE(program);
        m_View.OnXMouseMessage(kLeftButtonDown, Device(2160, 2160), 0);
        m_View.OnXMouseMessage(kMouseMove, Device(4000, 4000), 0);
        ASSERT_NE(PanelView().GetActiveTracker(), nullptr);
        program ? m_View.OnXActivateApp(false) : m_View.OnXActivate(false);
        EXPECT_EQ(PanelView().GetActiveTracker(), nullptr);
        // The button comes up after the drag was ended, and this late release must not complete
        // the move.
        m_View.OnXMouseMessage(kLeftButtonUp, Device(4000, 4000), 0);
        EXPECT_EQ(box->GetBoundingRect(), RRealRect(1440, 1440, 2880, 2880));
        // The history is empty outright, so neither placing the box with Add nor the ended drag
        // counts as a step.
        EXPECT_EQ(Undo().CountUndoableActions(), 0);
    }
    // Coming back changes nothing.
    m_View.OnXActivate(true);
    m_View.OnXActivateApp(true);
    EXPECT_TRUE(PanelView().GetSelection()->IsSelected(box));
}
} // namespace
