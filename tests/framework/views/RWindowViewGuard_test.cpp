/*
 * Checks that an exception thrown in a view's character or key handler stops at the window and
 * becomes one alert with the text for its code. The view throws a different code for each message,
 * so the two reports can be told apart.
 */
#include "framework/views/RStandaloneView.h"

#include "framework/documents/RStandaloneDocument.h"
#include "platform/shell/CFrameWnd.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

namespace
{
// A view whose character handling fails as a damaged file would.
class RFailingView : public RStandaloneView
{
public:
    void OnXCharacter(RCharacter, unsigned) override { ThrowException(kDataFormatInvalid); }
    void OnXKeyDown(int, unsigned) override { ThrowException(kMemory); }
};

TEST(WindowViewGuardTest, FailuresOfViewEventsAreReportedAndStayInTheWindow)
{
    RecordingAlerts alerts({{kDataFormatInvalid, "The data are damaged."}, {kMemory, "Out of memory."}});
    RStandaloneDocument document;
    // The document lives on the stack, so it must not delete itself when the view goes.
    document.m_bAutoDelete = FALSE;
    auto* view = new RFailingView;
    ASSERT_TRUE(view->CreateEx(0, FrameWindowClass(), "", WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU()));
    view->Associate(&document);
    EXPECT_EQ(view->SendMessage(WM_CHAR, 'a'), 0);
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].text, RMBCString("The data are damaged."));
    view->SendMessage(WM_KEYDOWN, VK_BACK);
    // The window still handles messages after the first failure.
    ASSERT_EQ(alerts.Requests().size(), 2u);
    EXPECT_EQ(alerts.Requests()[1].text, RMBCString("Out of memory."));
    view->DestroyWindow();
}

} // namespace
