/*
 * Tests how a crop drawn in the crop view becomes the clip path of an image. The fixture makes a
 * dialog, a page inside it and a view on the crop document, then adds an image component that
 * holds a 400 x 200 picture. The tests state positions in picture pixels, and ViewPoint turns them
 * into view coordinates for an outline or a path shape. ApplyCrop then clips the image and uses up
 * the outline or shape as one undoable step. The results are read back through the image's edit
 * interface, again in pixels.
 */
#include "editors/CropApply.h"

#include "editors/ImageEditGeometry.h"
#include "editors/REditCropDocument.h"
#include "editors/REditCropView.h"
#include "editors/RPathDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// asin(1) is half of pi, hence the factor 2.
const float kPi = 2.0f * static_cast<float>(std::asin(1.0));

// A black 400 × 200 pixel picture in the crop view, as the crop page shows it.
class CropApplyTest : public ::testing::Test
{
protected:
    CropApplyTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        EXPECT_TRUE(m_Editor.Create(13112));
        EXPECT_TRUE(m_Page.Create(13113, &m_Editor));
        m_pView.reset(static_cast<REditCropView*>(m_Document.CreateView(&m_Page, 2003)));
        m_Picture.Initialize(400, 200, 24);
        for (std::uint32_t y = 0; y < 200; ++y)
            for (std::uint32_t x = 0; x < 400; ++x)
                m_Picture.SetPixelColor(x, y, RSolidColor(kColorBlack));
        std::unique_ptr<RComponentDocument> image = m_Servers.Make("Image", 100, 100);
        auto object = image->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(m_Picture);
        // The plain pointer is taken before ownership moves to the document, because the
        // unique_ptr is empty after the move. From then on it relies on the document keeping the
        // component.
        m_pImage = image.get();
        m_Document.AddComponent(std::move(image));
        m_pView->SetImage(m_pImage, &m_Picture);
        m_pView->FitImage(true);
    }
    ~CropApplyTest() override
    {
        m_Runner.CheckAllUsed();
        // The fixture owns the view, which was created on the page, so the view goes before the
        // page and the page before the editor.
        m_pView.reset();
        m_Page.DestroyWindow();
        m_Editor.DestroyWindow();
    }
    // A point of the picture (pixels) in the crop view.
    RRealPoint ViewPoint(float x, float y) const
    {
        // Pixels are scaled by the picture's share of the image bounds: (100, 50) lies a quarter
        // of the way across and a quarter of the way down, whatever size the view gives the image.
        const RRealRect b = m_pView->GetImageBounds();
        return RRealPoint(b.left + x / 400.0f * b.Width(), b.top + y / 200.0f * b.Height());
    }
    void Outline(std::initializer_list<RRealPoint> pixels)
    {
        RArray<RRealPoint> points;
        for (const RRealPoint& p : pixels)
            points.Append(ViewPoint(p.x, p.y));
        m_pView->GetOutline().SetMode(kCropModeEditPoints);
        m_pView->GetOutline().SetPoints(points);
    }
    std::optional<RClippingPath> ClipPath()
    {
        auto object = m_pImage->GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*object).GetClipPath();
    }
    void ExpectClipNear(const RIntRect& want)
    {
        const std::optional<RClippingPath> clip = ClipPath();
        // An ASSERT in a helper leaves only the helper. That is enough to keep the empty optional
        // from being read below.
        ASSERT_TRUE(clip);
        const RIntRect got = clip->GetBoundingRect();
        // The crop passes through float view coordinates and ends in whole numbers, so each edge
        // may be off by one.
        EXPECT_NEAR(got.left, want.left, 1);
        EXPECT_NEAR(got.top, want.top, 1);
        EXPECT_NEAR(got.right, want.right, 1);
        EXPECT_NEAR(got.bottom, want.bottom, 1);
    }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    CDialog m_Editor;
    CDialog m_Page;
    REditCropDocument m_Document;
    std::unique_ptr<REditCropView> m_pView;
    RBitmapImage m_Picture;
    RComponentDocument* m_pImage = nullptr;
};

TEST_F(CropApplyTest, OutlineClipsThePictureWhereItWasDrawnInOneStep)
{
    Outline({RRealPoint(100, 50), RRealPoint(300, 50), RRealPoint(300, 150), RRealPoint(100, 150)});
    EXPECT_EQ(ApplyCrop(m_Document, *m_pView, m_pImage), ECropApply::kApplied);
    ExpectClipNear(RIntRect(100, 50, 300, 150));
    EXPECT_EQ(m_pView->GetPointCount(), 0);
    // Setting the clip and clearing the outline count as one step, so the single undo below must
    // bring back the four points and the mode as well as remove the clip.
    EXPECT_EQ(m_Document.GetUndoCount(), 1);

    m_Document.UndoLast();
    EXPECT_FALSE(ClipPath());
    EXPECT_EQ(m_pView->GetPointCount(), 4);
    EXPECT_EQ(m_pView->GetMode(), kCropModeEditPoints);
}

TEST_F(CropApplyTest, ShapeClipsThePictureWhereItLiesAlsoTurned)
{
    // Both rounds work on the same image, so the turned crop replaces the upright one and the
    // document ends with two steps to undo.
    for (const bool quarter : {false, true})
    {
        // A 40 × 20 shape (1/200 inch) placed over pixels (100, 50)-(260, 130).
        auto shape = std::make_unique<RPathDocument>(nullptr, RComponentAttributes(), kPathComponentType, 0);
        RPath outline;
        {
            RArray<EPathOperator> operators;
            for (EPathOperator op :
                 {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
                operators.Append(op);
            RArray<RIntPoint> points;
            for (const RIntPoint& p :
                 {RIntPoint(0, 0), RIntPoint(40, 0), RIntPoint(40, 20), RIntPoint(0, 20)})
                points.Append(p);
            outline.Define(operators, points);
            outline.SetPathSize(40, 20);
        }
        R2dTransform toLogical;
        toLogical.PostScale(kCropPathScale, kCropPathScale);
        shape->SetPath(outline, toLogical, true);
        const RRealPoint topLeft = ViewPoint(100, 50);
        const RRealPoint bottomRight = ViewPoint(260, 130);
        RRealVectorRect frame(RRealSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
        // The turn comes before the move. The frame still starts at the origin here, so half its
        // size is its centre; after the translation the same point would lie elsewhere and the
        // shape would swing away.
        if (quarter)
            frame.m_Transform.PostRotateAboutPoint(frame.m_Size.width / 2, frame.m_Size.height / 2, kPi / 2);
        frame.m_Transform.PostTranslate(topLeft.x, topLeft.y);
        // The bounding rectangle depends on the transform, so it is updated after the last change
        // to it and before the shape takes the frame.
        frame.UpdateBoundingRect();
        shape->SetFrame(frame);
        m_Document.AddComponent(std::move(shape));

        EXPECT_EQ(ApplyCrop(m_Document, *m_pView, m_pImage), ECropApply::kApplied) << quarter;
        EXPECT_EQ(m_Document.FindComponent(kPathComponentType), nullptr);
        // The shape covers 160 x 80 pixels about (180, 90). Turned by a quarter it is 80 x 160,
        // which gives 180 - 40 = 140 to 220 across and 90 - 80 = 10 to 170 down.
        if (quarter)
            ExpectClipNear(RIntRect(140, 10, 220, 170)); // upright about the same centre
        else
            ExpectClipNear(RIntRect(100, 50, 260, 130));
    }
    // One undo takes back the second crop only.
    m_Document.UndoLast();
    EXPECT_NE(m_Document.FindComponent(kPathComponentType), nullptr); // the shape is back
    ExpectClipNear(RIntRect(100, 50, 260, 130));                      // with the first crop
}

TEST_F(CropApplyTest, ACropOfOneUnitIsRefusedWithTheAlert)
{
    std::vector<std::string> alerts;
    // The sink refers to the local list of alerts, so the old one has to be put back before this
    // test returns.
    const RAlertMessageSink old = SetMessageBoxSink(
        [&alerts](const RMessageBoxRequest& request)
        {
            alerts.push_back(request.text.ToStdString()); // 13023 lives in Resource.dll
            return kAlertOk;
        });
    // All three points have x = 100, so the outline has height but a width of zero.
    Outline({RRealPoint(100, 50), RRealPoint(100, 150), RRealPoint(100, 100)}); // no width
    EXPECT_EQ(ApplyCrop(m_Document, *m_pView, m_pImage), ECropApply::kTooSmall);
    SetMessageBoxSink(old);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(ClipPath());
    // A refused crop still clears the outline, although the image gets no clip.
    EXPECT_EQ(m_pView->GetPointCount(), 0);
}

TEST_F(CropApplyTest, NothingToApply)
{
    // With neither outline points nor a shape in the document, the call must not leave an empty
    // undo step behind.
    EXPECT_EQ(ApplyCrop(m_Document, *m_pView, m_pImage), ECropApply::kNothing);
    EXPECT_EQ(m_Document.GetUndoCount(), 0);
}
} // namespace
