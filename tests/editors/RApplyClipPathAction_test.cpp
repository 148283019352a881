/*
 * Checks that a clip path put on a picture by an undoable action changes what is drawn, and that
 * undo takes it back. Each test sends RApplyClipPathAction through a document with an undo
 * history, then looks at the result twice: the path read back from the picture component, and the
 * pixels of a fresh rendering. Passing a null path removes the clip. The last test joins the
 * action to the crop view's geometry, so a shape placed there must come out at the matching
 * pixels.
 */
#include "editors/RApplyClipPathAction.h"

#include "editors/ImageEditGeometry.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RImageLibrary.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// asin(1) is a quarter turn in radians times two halves, that is pi / 2, so doubling it gives pi.
const float kPi = 2.0f * static_cast<float>(std::asin(1.0));

class RTestDocument : public RStandaloneDocument
{
};

// A black picture of 300 × 150 pixels in a frame of 1440 × 720 units, drawn
// at 144 pixels per inch: 144 × 72 pixels.
class ApplyClipPathTest : public ::testing::Test
{
protected:
    ApplyClipPathTest()
    {
        m_pImage = m_Servers.Make("Image", 1440, 720);
        RBitmapImage black;
        black.Initialize(300, 150, 24);
        for (std::uint32_t y = 0; y < 150; ++y)
            for (std::uint32_t x = 0; x < 300; ++x)
                black.SetPixelColor(x, y, RSolidColor(kColorBlack));
        // The component gets its picture as a PNG stream, not as a bitmap, so the path has to work
        // on a picture that came in through storage.
        RBuffer png;
        RImageLibrary library;
        EXPECT_TRUE(library.ExportImage(black, png, RImageLibrary::kImageFormatPng));
        auto object = m_pImage->GetInterface(kImageInterfaceId);
        RBufferStream stream(png.GetBuffer(), png.GetBufferSize());
        dynamic_cast<RImageInterface&>(*object).LoadFromStorage(stream, stream.GetSize(), nullptr, nullptr);
    }

    // An empty result means that the picture has no clip path.
    std::optional<RClippingPath> ClipPath()
    {
        auto object = m_pImage->GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*object).GetClipPath();
    }
    bool IsBlack(const RBitmapImage& drawn, std::uint32_t x, std::uint32_t y)
    {
        return drawn.GetPixelColor(x, y) == RSolidColor(kColorBlack);
    }

    // Members are destroyed from the last to the first. The document goes first, with the recorded
    // actions that were given a plain pointer to m_pImage, then the picture, then the servers that
    // made it.
    ScopedServers m_Servers;
    std::unique_ptr<RComponentDocument> m_pImage;
    RTestDocument m_Document;
};

// Builds a closed rectangle in picture pixels, its corners running from top left through top right
// and bottom right to bottom left.
RClippingPath PixelRectangle(LONG left, LONG top, LONG right, LONG bottom)
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p :
         {RIntPoint(left, top), RIntPoint(right, top), RIntPoint(right, bottom), RIntPoint(left, bottom)})
        points.Append(p);
    RClippingPath path;
    path.Define(operators, points);
    return path;
}

TEST_F(ApplyClipPathTest, ApplyingClipsThePictureAndUndoBringsItBack)
{
    ASSERT_NE(m_pImage, nullptr);
    // The black picture fills its frame, so without a path all 144 × 72 = 10368 pixels count as
    // not white.
    ASSERT_EQ(CountNonWhite(RenderToBitmap(*m_pImage)), 144 * 72);
    const RClippingPath path = PixelRectangle(100, 50, 200, 100);
    ASSERT_TRUE(m_Document.SendAction(std::make_unique<RApplyClipPathAction>(m_pImage.get(), &path)));
    EXPECT_EQ(ClipPath(), path);
    const RBitmapImage clipped = RenderToBitmap(*m_pImage);
    // The path spans a third of the 300 × 150 pixels each way, so a third of 144 × 72 stays: 48 ×
    // 24. The tolerance is the perimeter, 144 pixels, which allows one pixel of rounding along
    // each edge.
    EXPECT_NEAR(CountNonWhite(clipped), 48 * 24, 2 * (48 + 24));
    // At 0.48 drawn pixels per picture pixel the path covers x 48 to 96 and y 24 to 48. So (60,
    // 30) lies inside and (20, 30) lies left of it.
    EXPECT_TRUE(IsBlack(clipped, 60, 30));
    EXPECT_FALSE(IsBlack(clipped, 20, 30));

    m_Document.GetUndoManager().UndoAction();
    EXPECT_FALSE(ClipPath());
    EXPECT_EQ(CountNonWhite(RenderToBitmap(*m_pImage)), 144 * 72);
}

TEST_F(ApplyClipPathTest, RemovingAndUndoingBringsTheSamePathBack)
{
    const RClippingPath path = PixelRectangle(10, 10, 290, 140);
    m_Document.SendAction(std::make_unique<RApplyClipPathAction>(m_pImage.get(), &path));
    // Taken before the removal, because undo must bring back this frame together with the path,
    // even though the frame is changed again in between.
    const RRealVectorRect frame = m_pImage->GetFrame();
    ASSERT_TRUE(m_Document.SendAction(std::make_unique<RApplyClipPathAction>(m_pImage.get(), nullptr)));
    EXPECT_FALSE(ClipPath());
    m_pImage->SetFrame(RRealVectorRect(RRealRect(0, 0, 10, 10))); // a layout change after
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(ClipPath(), path);
    EXPECT_EQ(m_pImage->GetFrame().m_BoundingRect, frame.m_BoundingRect);
}

TEST_F(ApplyClipPathTest, AFailedLayoutLeavesThePictureAsItWasAndIsNotRecorded)
{
    const RClippingPath path = PixelRectangle(100, 50, 200, 100);
    // Stands in for a layout step that fails after the action has begun. SendAction must then
    // return false, leave no path behind and record nothing to undo.
    auto failing = [] { throw std::runtime_error("layout"); };
    EXPECT_FALSE(
        m_Document.SendAction(std::make_unique<RApplyClipPathAction>(m_pImage.get(), &path, failing)));
    EXPECT_FALSE(ClipPath());
    EXPECT_EQ(m_Document.GetUndoManager().CountUndoableActions(), 0);
}

TEST_F(ApplyClipPathTest, ShapePlacedInTheCropViewClipsThePictureThere)
{
    // The crop view shows the picture at half size centred on its origin; a
    // 40 × 20 rectangle shape (1/200 inch) at (-100, -50), upright or turned
    // by a quarter, must clip the picture to where it was shown.
    const RRealSize picture(1440, 720);
    const RRealVectorRect frame = FitImageFrame(picture, 0.5f, RCropSettings{});
    // Maps crop view units back to picture units. The half-size picture reaches from -360 to 360
    // across the view, so x = -100 is 260 from its left edge and 520 in picture units.
    const R2dTransform toPicture = *CropViewToPicture(frame.m_Transform, picture, frame.m_Size);
    const RRealSize reference(40 * kCropPathScale, 20 * kCropPathScale);
    for (const bool quarter : {false, true})
    {
        R2dTransform shape;
        // The turn comes before the move, about the middle of the shape in its own coordinates. In
        // the other order the shape would not turn in place.
        if (quarter)
            shape.PostRotateAboutPoint(reference.width / 2, reference.height / 2, kPi / 2);
        shape.PostTranslate(-100, -50);
        const RClippingPath clip(PixelRectangle(0, 0, 40, 20),
                                 ShapeToClipPath(toPicture, shape, picture, RIntSize(300, 150)), false);
        // The second pass applies its path over the first without an undo. The turned shape
        // reaches above the upright one, so the probes near its top only pass if the new path
        // replaces the old.
        ASSERT_TRUE(m_Document.SendAction(std::make_unique<RApplyClipPathAction>(m_pImage.get(), &clip)));
        RRealVectorRect placed(reference);
        // Points multiply from the left, so the shape's own transform acts first and the way to
        // the picture second. The bounding box of the result is where black must remain.
        placed.m_Transform = shape * toPicture;
        placed.UpdateBoundingRect();
        // picture units to the drawing's pixels: 144 per 1440
        const RRealRect want = placed.m_BoundingRect;
        const RBitmapImage drawn = RenderToBitmap(*m_pImage);
        const auto px = [](float units) { return std::uint32_t(units / 10.0f); };
        // The probes keep one or two pixels away from the edges, since px cuts off fractions. For
        // a left edge at 520 units, pixel 52, the inner probe is 53 and the outer one 50.
        EXPECT_TRUE(IsBlack(drawn, px(want.left) + 1, px(want.top) + 1)) << quarter;
        EXPECT_TRUE(IsBlack(drawn, px(want.right) - 2, px(want.bottom) - 2)) << quarter;
        EXPECT_FALSE(IsBlack(drawn, px(want.left) - 2, px(want.top) + 1)) << quarter;
        EXPECT_FALSE(IsBlack(drawn, px(want.right) + 1, px(want.bottom) - 2)) << quarter;
        EXPECT_FALSE(IsBlack(drawn, px(want.left) + 1, px(want.top) - 2)) << quarter;
        EXPECT_FALSE(IsBlack(drawn, px(want.left) + 1, px(want.bottom) + 1)) << quarter;
        const float area = (want.Width() / 10.0f) * (want.Height() / 10.0f);
        // The tolerance is again the perimeter in drawn pixels, about one pixel along each side.
        EXPECT_NEAR(float(CountNonWhite(drawn)), area, 2.0f * (want.Width() + want.Height()) / 10.0f)
            << quarter;
    }
}
} // namespace
