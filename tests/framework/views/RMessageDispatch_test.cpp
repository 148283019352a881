/*
 * Sends window messages to a real view window and checks which view events come out, at which
 * points, and how failures in the handlers are reported. RRecordingView overrides the event
 * methods to note their arguments, and can throw on a key or a paint. The fixture creates the
 * window, associates it with a document and clears the mouse and render records that creation
 * left, so the counts in the tests start at zero. Reports are read from RecordingAlerts: most are
 * there when SendMessage returns, but a paint failure appears only after the posted messages are
 * drained.
 */
#include "framework/views/RStandaloneView.h"

#include "framework/documents/RStandaloneDocument.h"
#include "platform/bitmaps/Cursors.h"
#include "platform/paint/Paint.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInternals.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Records the events the dispatch hands it; can be told to fail.
class RRecordingView : public RStandaloneView
{
public:
    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned) override
    {
        // The base class is not called, so a recorded event starts no selection or drag.
        mouse.push_back({message, point});
    }
    void OnXSetCursor(const RRealPoint& point, unsigned) override { cursorPoints.push_back(point); }
    void OnXKeyDown(int, unsigned) override
    {
        // The count goes up before the throw, so a failing key still shows as delivered.
        ++keys;
        if (fFailKeys)
            ThrowException(kDataFormatInvalid);
    }
    void OnXRender(RDrawingSurface&, const RIntRect& rect) override
    {
        // Recorded before the throw, which lets a test tell a failed paint from one that never
        // ran.
        renders.push_back(rect);
        if (fFailPaint)
            ThrowException(kDataFormatInvalid);
    }

    struct Mouse
    {
        EMouseMessages code;
        RRealPoint point;
    };
    std::vector<Mouse> mouse;
    std::vector<RIntRect> renders;
    std::vector<RRealPoint> cursorPoints;
    int keys = 0;
    bool fFailKeys = false;
    bool fFailPaint = false;
};

class MessageDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The document is a member of the fixture, so it must not delete itself when its last view
        // goes.
        document.m_bAutoDelete = FALSE;
        view = new RRecordingView;
        ASSERT_TRUE(view->CreateEx(0, FrameWindowClass(), "", WS_VISIBLE, 0, 0, 100, 80, HWND(), HMENU()));
        view->Associate(&document);
        view->renders.clear();
        view->mouse.clear();
    }
    // Only the window is destroyed here; the view is not deleted through the pointer.
    void TearDown() override { view->DestroyWindow(); }

    static void DrainPosted()
    {
        MSG message;
        // A null window takes the messages of all windows of this thread, and the loop runs until
        // the queue is empty.
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    }

    // Declared before the document, so it is still there to take reports while the document is
    // destroyed.
    RecordingAlerts alerts{{{kDataFormatInvalid, "The data are damaged."}}};
    RStandaloneDocument document;
    RRecordingView* view = nullptr;
};

TEST_F(MessageDispatchTest, RightButtonWhileCapturedGivesNoEventButLeftButtonStillDoes)
{
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 6));
    ASSERT_EQ(view->mouse.size(), 1u);
    EXPECT_EQ(view->mouse[0].code, kRightButtonDown);
    ::SetCapture(view->GetSafeHwnd());
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 6));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(7, 8));
    ::ReleaseCapture();
    // Four messages were sent, but only the first right press and the left press count. The right
    // press and release during capture add nothing, so the total is two.
    ASSERT_EQ(view->mouse.size(), 2u);
    EXPECT_EQ(view->mouse[1].code, kLeftButtonDown);
    EXPECT_EQ(view->mouse[1].point, RRealPoint(7, 8));
}

TEST_F(MessageDispatchTest, KeyboardContextMenuArrivesAsCodeTenAtTheConvertedPoint)
{
    // The message carries -1, -1, which is converted from screen to client coordinates like any
    // other point. Each half must be read as signed, or 0xFFFF would become 65535.
    POINT expected{-1, -1};
    view->ScreenToClient(&expected);
    view->SendMessage(WM_CONTEXTMENU, WPARAM(0), MAKELPARAM(-1, -1));
    ASSERT_EQ(view->mouse.size(), 1u);
    EXPECT_EQ(view->mouse[0].code, kContextMenuRequest);
    EXPECT_EQ(view->mouse[0].point, RRealPoint(float(expected.x), float(expected.y)));
}

TEST_F(MessageDispatchTest, PaintDrawsTheUpdateOnceThenUpdatesThePointer)
{
    // Validating first drops the update left from creation, so this rectangle alone makes up the
    // update region.
    RECT part{10, 20, 30, 40};
    ::ValidateRect(view->GetSafeHwnd(), nullptr);
    ::InvalidateRect(view->GetSafeHwnd(), &part, FALSE);
    view->SendMessage(WM_PAINT);
    ASSERT_EQ(view->renders.size(), 1u);
    // The rectangle handed to the view reaches one pixel further right and down than the update:
    // 30 becomes 31 and 40 becomes 41.
    EXPECT_EQ(view->renders[0], RIntRect(10, 20, 31, 41));
    ASSERT_EQ(view->mouse.size(), 1u);
    EXPECT_EQ(view->mouse[0].code, kPointerUpdate);
}

TEST_F(MessageDispatchTest, PaintOutsideTheClientAreaDrawsNothingAndSendsNoPointerUpdate)
{
    // The window is created 100 by 80, so a rectangle starting at 200 misses it on both axes and
    // leaves nothing to update.
    RECT outside{200, 200, 260, 260};
    ::ValidateRect(view->GetSafeHwnd(), nullptr);
    ::InvalidateRect(view->GetSafeHwnd(), &outside, FALSE);
    view->SendMessage(WM_PAINT);
    EXPECT_TRUE(view->renders.empty());
    EXPECT_TRUE(view->mouse.empty());
}

TEST_F(MessageDispatchTest, FailureWhilePaintingIsReportedOnceAfterThePaint)
{
    view->fFailPaint = true;
    ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
    view->SendMessage(WM_PAINT);
    EXPECT_EQ(view->renders.size(), 1u);
    EXPECT_TRUE(view->mouse.empty()); // the paint ended at the failure
    // The report is held back during the paint and arrives with a posted message, so none is seen
    // until the queue is drained.
    EXPECT_TRUE(alerts.Requests().empty());
    DrainPosted();
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].text, RMBCString("The data are damaged."));
}

TEST_F(MessageDispatchTest, FailingKeyIsReportedOnceAndSkipsDefaultProcessing)
{
    view->fFailKeys = true;
    EXPECT_EQ(view->SendMessage(WM_KEYDOWN, VK_BACK), 0);
    EXPECT_EQ(view->keys, 1);
    // Unlike a paint failure, this one is reported before SendMessage returns, with no draining
    // needed.
    EXPECT_EQ(alerts.Requests().size(), 1u);
}

TEST_F(MessageDispatchTest, OutsideTheClientAreaTheCursorIsTheArrow)
{
    RCursor cursor;
    // The local cursor stands in for the global one and has to be swapped back before it leaves
    // scope.
    RCursor* old = std::exchange(RApplication::m_gsApplicationGlobals.m_pCursor, &cursor);
    std::vector<const CursorResource*> shown;
    // The sink holds a reference to shown, so the previous sink is restored before the test ends.
    const RCursorSink previous = RCursor::SetCursorSink([&](bool, const CursorResource* resource, YResourceId)
                                                        { shown.push_back(resource); });
    // The point is given in client coordinates beyond the 100 by 80 window, then converted because
    // the pointer position is set on the screen.
    POINT outside{150, 150};
    view->ClientToScreen(&outside);
    window_detail::SetCursorPosition(outside);
    EXPECT_EQ(view->SendMessage(WM_SETCURSOR, WPARAM(0)), TRUE);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), nullptr); // no resource: the arrow
    EXPECT_TRUE(cursor.GetCursorId() == 0 || cursor.GetCursorId() == kArrowCursorId);
    RCursor::SetCursorSink(previous);
    RApplication::m_gsApplicationGlobals.m_pCursor = old;
}

TEST_F(MessageDispatchTest, OverTheClientAreaTheViewChoosesTheCursorAtThePointer)
{
    RCursor cursor;
    RCursor* old = std::exchange(RApplication::m_gsApplicationGlobals.m_pCursor, &cursor);
    POINT inside{30, 20};
    view->ClientToScreen(&inside);
    window_detail::SetCursorPosition(inside);
    EXPECT_EQ(view->SendMessage(WM_SETCURSOR, WPARAM(0)), TRUE);
    // The view gets the pointer in client coordinates, so the screen position set above comes back
    // as 30, 20.
    ASSERT_EQ(view->cursorPoints.size(), 1u);
    EXPECT_EQ(view->cursorPoints[0].x, 30.0f);
    EXPECT_EQ(view->cursorPoints[0].y, 20.0f);

    POINT outside{150, 150};
    view->ClientToScreen(&outside);
    window_detail::SetCursorPosition(outside);
    view->SendMessage(WM_SETCURSOR, WPARAM(0));
    EXPECT_EQ(view->cursorPoints.size(), 1u); // outside is the arrow's, not the view's
    RApplication::m_gsApplicationGlobals.m_pCursor = old;
}

TEST_F(MessageDispatchTest, FailuresOfSizeScrollAndDisplayChangeStayInTheWindow)
{
    // Two handlers throw a framework error code and the third a standard exception, so both kinds
    // have to be caught at the window.
    class RFailingView : public RStandaloneView
    {
    public:
        void OnXResize(const RRealSize&) override { ThrowException(kDataFormatInvalid); }
        void OnHScroll(int, long) override { ThrowException(kDataFormatInvalid); }
        void OnXDisplayChange() override { throw std::runtime_error("display"); }
    };
    auto* failing = new RFailingView;
    ASSERT_TRUE(failing->CreateEx(0, FrameWindowClass(), "", WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU()));
    // Counting from here leaves out the reports of creation, and each of the three messages below
    // must then add exactly one.
    const std::size_t before = alerts.Requests().size(); // creation sized it too
    failing->SendMessage(WM_SIZE, 0, MAKELPARAM(40, 30));
    failing->SendMessage(WM_HSCROLL, 1 /* line right */);
    failing->SendMessage(WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
    ASSERT_EQ(alerts.Requests().size(), before + 3);
    EXPECT_EQ(alerts.Requests()[before].text, RMBCString("The data are damaged."));
    // The third report belongs to the standard exception. Its text is not in the fixture's table,
    // so it is recognised by this code.
    EXPECT_NE(std::string(alerts.Requests()[before + 2].text.c_str()).find("F00E"), std::string::npos);
    failing->DestroyWindow();
}
} // namespace
