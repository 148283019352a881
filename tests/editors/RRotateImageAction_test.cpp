/*
 * Checks the action that rotates a picture, run through a document with undo against a real image
 * component. A fake editor stands between them: it hands the action a working copy of the picture
 * and the component to change, and can fetch the copy again from the component. The tests then
 * look at the component for pixels, clipping path and size, both after the action and after its
 * undo.
 */
#include "editors/RRotateImageAction.h"

#include "editors/IImageEditorHost.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RImageLibrary.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// asin(1) is half of pi, so the product is -pi / 2, about -1.5708: a quarter turn in radians.
const float kQuarter = -0.5f * 2.0f * static_cast<float>(std::asin(1.0));

class RTestDocument : public RStandaloneDocument
{
};

// The editor as the action sees it, over a real image component.
class RFakeEditor : public IImageEditorHost
{
public:
    RBitmapImage* GetImageCopy() override { return m_pCopy.get(); }
    RComponentDocument* GetWorkingComponent() override { return m_pComponent; }
    void ReplaceImage(std::unique_ptr<RBitmapImage> image) override { m_pCopy = std::move(image); }
    // Must run after the component's picture or path has been changed from outside, or the action
    // would work on an outdated copy. It needs m_pComponent to be set.
    void RefreshImage() override
    {
        auto object = m_pComponent->GetInterface(kImageInterfaceId);
        m_pCopy = dynamic_cast<RImageInterface&>(*object).CopyImage();
    }
    float GetImageScale() const override { return 0.5f; }
    void RelayoutImage() override { ++m_Layouts; }

    // Not owned; the fixture keeps the component alive.
    RComponentDocument* m_pComponent = nullptr;
    std::unique_ptr<RBitmapImage> m_pCopy;
    int m_Layouts = 0;
};

class RotateImageTest : public ::testing::Test
{
protected:
    RotateImageTest()
    {
        m_pImage = m_Servers.Make("Image", 1440, 720);
        RBitmapImage picture;
        picture.Initialize(40, 20, 24);
        // Each pixel gets a colour of its own, so a pixel that lands in the wrong place is
        // noticed. The largest values, 39 * 6 = 234 and 19 * 12 = 228, still fit into a byte.
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 40; ++x)
                picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x * 6), std::uint8_t(y * 12), 77));
        Image().SetImage(picture);
        m_Editor.m_pComponent = m_pImage.get();
        m_Editor.RefreshImage();
    }
    RImageInterface& Image()
    {
        // The interface object is kept in a member because the returned reference points into it.
        // The next call replaces the object and ends the earlier reference; Edit() works the same
        // way with its own member.
        m_pImageObject = m_pImage->GetInterface(kImageInterfaceId);
        return dynamic_cast<RImageInterface&>(*m_pImageObject);
    }
    REditImageInterface& Edit()
    {
        m_pEditObject = m_pImage->GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*m_pEditObject);
    }
    const RBitmapImage& Picture() { return dynamic_cast<const RBitmapImage&>(*Image().GetImage()); }

    ScopedServers m_Servers;
    std::unique_ptr<RComponentDocument> m_pImage;
    std::unique_ptr<RInterface> m_pImageObject;
    std::unique_ptr<RInterface> m_pEditObject;
    RFakeEditor m_Editor;
    // Declared last and so destroyed first: the actions it records were given a pointer to
    // m_Editor.
    RTestDocument m_Document;
};

RClippingPath Triangle()
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(2), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    // The corners lie inside the 40 × 20 picture and off its centre, so turning the wrong way or
    // mirroring would move them onto other pixels.
    for (const RIntPoint& p : {RIntPoint(5, 2), RIntPoint(35, 2), RIntPoint(5, 17)})
        points.Append(p);
    RClippingPath path;
    path.Define(operators, points);
    path.SetPathSize(40, 20);
    return path;
}

TEST_F(RotateImageTest, QuarterTurnTurnsPictureAndPathAndUndoRestoresBoth)
{
    const RClippingPath path = Triangle();
    Edit().SetClipPath(path);
    m_Editor.RefreshImage();
    // A copy by value, since the component's own picture is about to be turned and undo is
    // compared with this one.
    const RBitmapImage before = Picture();
    const RRealSize logical = before.GetSizeInLogicalUnits();
    const RSolidColor marked = before.GetPixelColor(35, 2); // a corner of the path

    ASSERT_TRUE(m_Document.SendAction(std::make_unique<RRotateImageAction>(&m_Editor, kQuarter)));
    const RBitmapImage& turned = Picture();
    ASSERT_EQ(turned.GetWidthInPixels(), 20u);
    ASSERT_EQ(turned.GetHeightInPixels(), 40u);
    EXPECT_EQ(m_Editor.m_pCopy->GetWidthInPixels(), 20u);
    // The component is the turned picture's size times the crop view's scale.
    EXPECT_FLOAT_EQ(m_pImage->GetSize().width, logical.height * 0.5f);
    EXPECT_FLOAT_EQ(m_pImage->GetSize().height, logical.width * 0.5f);
    // The path turned with the pixels: its corner still lies on the pixel
    // that was under it.
    const std::optional<RClippingPath> turnedPath = Edit().GetClipPath();
    // Index 1 is the corner that started at (35, 2), whose colour is (210, 24, 77). The turned
    // points are real numbers and are rounded to find the pixel.
    ASSERT_TRUE(turnedPath && turnedPath->IsDefined());
    std::vector<EPathOperator> operators;
    std::vector<RRealPoint> points;
    turnedPath->GetOperators(operators, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(turned.GetPixelColor(std::uint32_t(std::lround(points[1].x)),
                                   std::uint32_t(std::lround(points[1].y))),
              marked);

    m_Document.GetUndoManager().UndoAction();
    EXPECT_TRUE(SamePixels(Picture(), before));
    EXPECT_EQ(Edit().GetClipPath(), path);
    EXPECT_EQ(m_pImage->GetSize(), RRealSize(1440, 720));
}

TEST_F(RotateImageTest, APictureWithoutAPathTurnsWithoutOne)
{
    ASSERT_TRUE(m_Document.SendAction(std::make_unique<RRotateImageAction>(&m_Editor, kQuarter)));
    // No path may be invented by the turn; the height of 40, formerly the width, shows that the
    // picture itself did turn.
    EXPECT_FALSE(Edit().GetClipPath());
    EXPECT_EQ(Picture().GetHeightInPixels(), 40u);
}

TEST_F(RotateImageTest, WithoutAPictureNothingIsRecorded)
{
    // Only the editor's copy is removed. The component keeps its picture, so the last check can
    // show that a refused action left it 40 pixels wide.
    m_Editor.m_pCopy.reset();
    EXPECT_FALSE(m_Document.SendAction(std::make_unique<RRotateImageAction>(&m_Editor, kQuarter)));
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
    EXPECT_EQ(Picture().GetWidthInPixels(), 40u);
}
} // namespace
