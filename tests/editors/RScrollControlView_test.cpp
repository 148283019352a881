/*
 * Checks that a zoom view steps through a fixed row of factors on typed plus and minus, and stays
 * put at either end. The fixture nests the page dialog in the editor dialog and has the document
 * make the view on the page's control. Typed characters go straight to the view as messages.
 */
#include "editors/RScrollControlView.h"

#include "framework/documents/RScrollControlDocument.h"
#include "platform/dialogs/CDialog.h"
#include "platform/window/Messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class RZoomDocument : public RScrollControlDocument
{
public:
    RControlView* CreateView(CDialog* dialog, int controlId) override
    {
        return new RScrollControlView(dialog, controlId, this);
    }
};

// The editor's templates: the crop page inside the editor, its control
// 2003 taken over by the view.
class ScrollControlViewTest : public ::testing::Test
{
protected:
    ScrollControlViewTest()
    {
        EXPECT_TRUE(m_Editor.Create(13112));
        EXPECT_TRUE(m_Page.Create(13113, &m_Editor));
        m_pView.reset(static_cast<RScrollControlView*>(m_Document.CreateView(&m_Page, 2003)));
    }
    ~ScrollControlViewTest() override
    {
        // The view goes first because it sits on a control of the page, and the page goes before
        // the editor that is its parent.
        m_pView.reset();
        m_Page.DestroyWindow();
        m_Editor.DestroyWindow();
    }
    void Type(char character) { m_pView->SendMessage(WM_CHAR, WPARAM(character), 0); }

    CDialog m_Editor;
    CDialog m_Page;
    RZoomDocument m_Document;
    std::unique_ptr<RScrollControlView> m_pView;
};

TEST_F(ScrollControlViewTest, PlusAndMinusStepThroughTheTable)
{
    ASSERT_NE(m_pView->GetSafeHwnd(), HWND());
    EXPECT_EQ(m_pView->GetZoom(), 1.0f);
    // The last factor is listed twice, since a fourth press at the largest zoom must change
    // nothing.
    const float up[] = {1.5f, 2.0f, 3.0f, 3.0f};
    for (const float zoom : up)
    {
        Type('+');
        EXPECT_EQ(m_pView->GetZoom(), zoom);
    }
    EXPECT_TRUE(m_pView->m_fAtLargest);
    Type('-');
    EXPECT_EQ(m_pView->GetZoom(), 2.0f);
    EXPECT_FALSE(m_pView->m_fAtLargest);
    // A zoom between two steps goes to the next step below it, so 1.2 becomes 1.0.
    m_pView->SetZoom(1.2f, false);
    m_pView->ZoomOut();
    EXPECT_EQ(m_pView->GetZoom(), 1.0f);
    m_pView->ZoomOut();
    m_pView->ZoomOut();
    EXPECT_EQ(m_pView->GetZoom(), 0.5f);
    EXPECT_TRUE(m_pView->m_fAtSmallest);
    // Tab and Enter do nothing here.
    Type('\t');
    Type('\r');
    EXPECT_EQ(m_pView->GetZoom(), 0.5f);
}
} // namespace
