/*
 * Runs a control view inside a real dialog and checks its zoom and the scrolling that starts when
 * a drag nears an edge. The fixture puts one box in a document and lets the view take over a
 * dialog control. Mouse sends messages straight to the view, and Tick moves a fake clock on and
 * pumps the queue, so timer steps happen only when a test asks for them.
 */
#include "framework/views/RControlView.h"

#include "framework/ScreenResolution.h"
#include "framework/documents/RControlDocument.h"
#include "platform/dialogs/CDialog.h"
#include "platform/window/Timers.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr UINT kDialog = 300;
constexpr WORD kCanvas = 1001;

class RCanvasDocument : public RControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override
    {
        return new RControlView(dialog, controlId, this);
    }
};

class ControlViewTest : public dialog_test::RDialogFixture
{
protected:
    ControlViewTest()
    {
        AddDialog(ResourceName::FromId(kDialog),
                  dialog_test::Dialog(WS_POPUP | WS_VISIBLE, {dialog_test::Item("Static", kCanvas, 0)}));
        Publish();
        EXPECT_TRUE(m_Dialog.Create(kDialog));
        ::MoveWindow(::GetDlgItem(m_Dialog.GetSafeHwnd(), kCanvas), 0, 0, 200, 150, TRUE);
        // The box covers one to two inches each way, at 1440 units an inch. At 96 pixels an inch
        // that is pixels 96 to 192, so a press at (120, 120) hits it.
        auto box = MakeTestBox(RRealRect(1440, 1440, 2880, 2880));
        // The pointer is taken before the move, as the document owns the box from then on.
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        m_pView.reset(m_Document.CreateView(&m_Dialog, kCanvas));
    }
    ~ControlViewTest() override
    {
        // The view goes first, while the control window it took over still exists.
        m_pView.reset();
        m_Dialog.DestroyWindow();
    }
    void Mouse(UINT message, int x, int y)
    {
        // When the button comes up it is no longer held, so that message carries no button flag.
        m_pView->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
    }
    void Tick()
    {
        m_Clock.Advance(kAutoScrollIntervalMs);
        PumpPostedMessages();
    }

    RFakeClock m_Clock;
    ScopedTestBoxManager m_Manager;
    CDialog m_Dialog;
    RCanvasDocument m_Document;
    RComponentDocument* m_pBox = nullptr;
    std::unique_ptr<RControlView> m_pView;
};

TEST_F(ControlViewTest, TakesOverTheControlAndZoomsThroughItsResolution)
{
    EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetDlgItem(m_Dialog.GetSafeHwnd(), kCanvas));
    EXPECT_EQ(m_pView->GetViewportSize(), RIntSize(200, 150));
    EXPECT_EQ(m_pView->GetRDocument(), &m_Document);
    const SIZE screen = GetScreenResolution();
    for (const float zoom : {0.5f, 1.0f, 2.0f, 3.0f})
    {
        m_pView->SetZoomLevel(zoom, false);
        EXPECT_EQ(m_pView->GetDPI(), RIntSize(int(std::lround(float(screen.cx) * zoom)),
                                              int(std::lround(float(screen.cy) * zoom))));
        // The zoom counts once: an inch is screen pixels times the zoom.
        EXPECT_FLOAT_EQ(m_pView->GetScale() * 1440.0f, float(screen.cx) * zoom);
    }
}

TEST_F(ControlViewTest, DraggingNearAnEdgeScrollsOnTheTimerAndTheDragFollows)
{
    const RRealRect before = m_pBox->GetBoundingRect();
    ASSERT_EQ(m_pView->GetHorizontalScrollBar().GetPosition(), 0);
    Mouse(WM_LBUTTONDOWN, 120, 120);
    Mouse(WM_MOUSEMOVE, 150, 120);
    EXPECT_FALSE(m_pView->IsAutoScrollTimerRunning()) << "far from the edge";
    // The view is 200 pixels wide, so x = 196 is 4 pixels from the edge, while 150 was 50 away.
    Mouse(WM_MOUSEMOVE, 196, 120);
    EXPECT_TRUE(m_pView->IsAutoScrollTimerRunning());
    for (int tick = 1; tick <= 3; ++tick)
    {
        // No mouse message is sent in this loop, so the timer alone does the scrolling.
        Tick();
        EXPECT_EQ(m_pView->GetHorizontalScrollBar().GetPosition(), tick * kAutoScrollStepPixels);
    }
    EXPECT_EQ(m_pView->GetVerticalScrollBar().GetPosition(), 0);
    Mouse(WM_LBUTTONUP, 196, 120);
    EXPECT_FALSE(m_pView->IsAutoScrollTimerRunning());
    Tick();
    EXPECT_EQ(m_pView->GetHorizontalScrollBar().GetPosition(), 3 * kAutoScrollStepPixels) << "stopped";
    // The drag went as far as the mouse moved plus what scrolled below it.
    const RRealRect after = m_pBox->GetBoundingRect();
    // The mouse moved 196 - 120 = 76 pixels, the scroll steps are added to that, and a pixel is
    // 1440 / 96 = 15 units.
    EXPECT_NEAR(after.left - before.left, float(196 - 120 + 3 * kAutoScrollStepPixels) * 15.0f, 0.5f);
    EXPECT_FLOAT_EQ(after.top, before.top);
    // The moves and the scroll steps together make one action to undo.
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 1);
}

TEST_F(ControlViewTest, MovingBackFromTheEdgeStopsTheTimer)
{
    Mouse(WM_LBUTTONDOWN, 120, 120);
    Mouse(WM_MOUSEMOVE, 120, 146);
    ASSERT_TRUE(m_pView->IsAutoScrollTimerRunning());
    Tick();
    EXPECT_EQ(m_pView->GetVerticalScrollBar().GetPosition(), kAutoScrollStepPixels);
    Mouse(WM_MOUSEMOVE, 120, 80);
    EXPECT_FALSE(m_pView->IsAutoScrollTimerRunning());
    // Another interval passes to show that the scrolling has really ended, not just that the flag
    // is off.
    Tick();
    EXPECT_EQ(m_pView->GetVerticalScrollBar().GetPosition(), kAutoScrollStepPixels);
    Mouse(WM_LBUTTONUP, 120, 80);
}

TEST_F(ControlViewTest, NoTrackerNoAutoScroll)
{
    // A press on empty paper starts no tracker.
    Mouse(WM_LBUTTONDOWN, 20, 20);
    // This point is 4 pixels from both the right and the bottom edge, so only the lack of a
    // tracker can keep the timer from starting.
    Mouse(WM_MOUSEMOVE, 196, 146);
    EXPECT_FALSE(m_pView->IsAutoScrollTimerRunning());
    Mouse(WM_LBUTTONUP, 196, 146);
}
} // namespace
