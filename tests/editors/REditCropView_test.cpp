#include "editors/REditCropView.h"

#include "editors/REditCropDocument.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "platform/dialogs/CDialog.h"
#include "platform/window/Messages.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The crop page inside the editor, its view on control 2003 showing a
// 400 × 200 pixel picture.
class EditCropViewTest : public ::testing::Test
{
protected:
    EditCropViewTest() : m_Document([this] { ++m_Changes; })
    {
        EXPECT_TRUE(m_Editor.Create(13112));
        EXPECT_TRUE(m_Page.Create(13113, &m_Editor));
        m_pView.reset(static_cast<REditCropView*>(m_Document.CreateView(&m_Page, 2003)));
        m_Picture.Initialize(400, 200, 24);
        std::unique_ptr<RComponentDocument> image = m_Servers.Make("Image", 100, 100);
        auto object = image->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(m_Picture);
        m_pImage = image.get();
        m_Document.AddComponent(std::move(image));
        m_pView->SetImage(m_pImage, &m_Picture);
        m_pView->FitImage(true);
    }
    ~EditCropViewTest() override
    {
        m_pView.reset();
        m_Page.DestroyWindow();
        m_Editor.DestroyWindow();
    }
    // A mouse message at a point of the view in local units.
    void Mouse(UINT message, const RRealPoint& local)
    {
        const RRealPoint device = local * m_pView->GetViewTransform();
        m_pView->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                             MAKELPARAM(WORD(std::lround(device.x)), WORD(std::lround(device.y))));
    }

    ScopedServers m_Servers;
    CDialog m_Editor;
    CDialog m_Page;
    int m_Changes = 0;
    REditCropDocument m_Document;
    std::unique_ptr<REditCropView> m_pView;
    RBitmapImage m_Picture;
    RComponentDocument* m_pImage = nullptr;
};

TEST_F(EditCropViewTest, PictureIsFittedAndCentred)
{
    const RRealRect viewable = m_pView->GetViewableArea();
    const RRealRect bounds = m_pView->GetImageBounds();
    const RRealSize logical = m_Picture.GetSizeInLogicalUnits();
    EXPECT_FLOAT_EQ(m_pView->GetImageScale(),
                    std::min(viewable.Width() / logical.width, viewable.Height() / logical.height));
    EXPECT_NEAR(bounds.GetCenterPoint().x, viewable.GetCenterPoint().x, 1.0f);
    EXPECT_NEAR(bounds.GetCenterPoint().y, viewable.GetCenterPoint().y, 1.0f);
    EXPECT_LE(bounds.Width(), viewable.Width() + 1.0f);
    EXPECT_LE(bounds.Height(), viewable.Height() + 1.0f);
    EXPECT_EQ(m_Document.FindComponent("Image"), m_pImage);
    EXPECT_EQ(m_Document.FindComponent("Path"), nullptr);
}

TEST_F(EditCropViewTest, OutlineDrawnWithTheMouseClosesAndUndoes)
{
    const RRealRect b = m_pView->GetImageBounds();
    const RRealPoint c = b.GetCenterPoint();
    m_pView->SetMode(kCropModeStartPath);
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x - b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONUP, RRealPoint(c.x - b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x + b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONUP, RRealPoint(c.x + b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x, c.y + b.Height() / 4));
    Mouse(WM_LBUTTONDBLCLK, RRealPoint(c.x, c.y + b.Height() / 4));
    EXPECT_EQ(m_pView->GetMode(), kCropModeEditPoints);
    EXPECT_EQ(m_pView->GetPointCount(), 3);
    EXPECT_EQ(m_Document.GetUndoCount(), 1);
    EXPECT_GE(m_Changes, 1);

    // Dragging the last point far outside leaves it on the picture's edge.
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x, c.y + b.Height() / 4));
    EXPECT_EQ(m_pView->GetMode(), kCropModeDragPoint);
    m_pView->GetOutline().DragTo(RRealPoint(c.x, b.bottom + 5000), b);
    Mouse(WM_LBUTTONUP, RRealPoint(c.x, b.bottom - 0.5f));
    EXPECT_EQ(m_pView->GetMode(), kCropModeEditPoints);
    // within a device pixel: the mouse comes in whole pixels
    const float pixel = 1440.0f / float(m_pView->GetDPI().height);
    EXPECT_NEAR(m_pView->GetOutline().GetPoints()[2].y, b.bottom, pixel);
    EXPECT_EQ(m_Document.GetUndoCount(), 2);

    m_Document.UndoLast();
    EXPECT_NEAR(m_pView->GetOutline().GetPoints()[2].y, c.y + b.Height() / 4, pixel);
    m_Document.UndoLast();
    EXPECT_EQ(m_pView->GetMode(), kCropModeNone);
    EXPECT_EQ(m_pView->GetPointCount(), 0);
    EXPECT_EQ(m_Document.GetUndoCount(), 0);
}

TEST_F(EditCropViewTest, PressesOutsideThePictureStartNothing)
{
    const RRealRect b = m_pView->GetImageBounds();
    m_pView->SetMode(kCropModeStartPath);
    Mouse(WM_LBUTTONDOWN, RRealPoint(b.left - 50, b.top - 50));
    EXPECT_EQ(m_pView->GetMode(), kCropModeStartPath);
    EXPECT_EQ(m_pView->GetPointCount(), 0);
}
} // namespace
