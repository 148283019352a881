/*
 * Runs the crop view in real dialog windows and checks fitting, outline drawing with mouse
 * messages, tinting of the cut-away part and the cursor. The fixture builds editor, page, view and
 * picture component in that order and takes the windows down in reverse. Mouse input starts as
 * local units, is turned into device pixels by the view's transform and arrives as window
 * messages, so the tests cover the view's own conversion and its link to the undo history. Two
 * derived fixtures add a coloured picture and the program's cursor resources.
 */
#include "editors/REditCropView.h"

#include "editors/REditCropDocument.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/dialogs/CDialog.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/window/Messages.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// The crop page inside the editor, its view on control 2003 showing a
// 400 × 200 pixel picture.
class EditCropViewTest : public ::testing::Test
{
protected:
    // The document calls back on each change it reports, and the count lets a test see that the
    // callback is wired up. m_Changes is declared before m_Document, so it is ready before the
    // callback exists.
    EditCropViewTest() : m_Document([this] { ++m_Changes; })
    {
        EXPECT_TRUE(m_Editor.Create(13112));
        EXPECT_TRUE(m_Page.Create(13113, &m_Editor));
        // The cast relies on this document making its view as an REditCropView. The fixture owns
        // the view from here on.
        m_pView.reset(static_cast<REditCropView*>(m_Document.CreateView(&m_Page, 2003)));
        m_Picture.Initialize(400, 200, 24);
        std::unique_ptr<RComponentDocument> image = m_Servers.Make("Image", 100, 100);
        auto object = image->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(m_Picture);
        // The plain pointer is taken before ownership moves to the document, which keeps the
        // component alive for the view and the tests.
        m_pImage = image.get();
        m_Document.AddComponent(std::move(image));
        m_pView->SetImage(m_pImage, &m_Picture);
        m_pView->FitImage(true);
    }
    ~EditCropViewTest() override
    {
        // The view goes before the page that holds its control, and the page before the editor
        // that is its parent. Without the reset the view would also outlive m_Picture, because
        // members are destroyed from the last to the first.
        m_pView.reset();
        m_Page.DestroyWindow();
        m_Editor.DestroyWindow();
    }
    // A mouse message at a point of the view in local units.
    void Mouse(UINT message, const RRealPoint& local)
    {
        // Rounding to whole pixels moves a point by up to half a pixel, so checks on positions
        // that came through the mouse need a tolerance. The casts to WORD keep the low 16 bits,
        // the form in which mouse messages carry coordinates, negative ones included.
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
    // The smaller of the two ratios lets the whole picture fit; the larger would push one side out
    // of the viewable area.
    EXPECT_FLOAT_EQ(m_pView->GetImageScale(),
                    std::min(viewable.Width() / logical.width, viewable.Height() / logical.height));
    EXPECT_NEAR(bounds.GetCenterPoint().x, viewable.GetCenterPoint().x, 1.0f);
    EXPECT_NEAR(bounds.GetCenterPoint().y, viewable.GetCenterPoint().y, 1.0f);
    EXPECT_LE(bounds.Width(), viewable.Width() + 1.0f);
    EXPECT_LE(bounds.Height(), viewable.Height() + 1.0f);
    EXPECT_EQ(m_Document.FindComponent("Image"), m_pImage);
    // No outline shape has been placed, so a search by that name must give null.
    EXPECT_EQ(m_Document.FindComponent("Path"), nullptr);
}

TEST_F(EditCropViewTest, OutlineDrawnWithTheMouseClosesAndUndoes)
{
    const RRealRect b = m_pView->GetImageBounds();
    const RRealPoint c = b.GetCenterPoint();
    // The three points form a triangle about the centre, each a quarter of the picture's size away
    // from it, so all lie well inside.
    m_pView->SetMode(kCropModeStartPath);
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x - b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONUP, RRealPoint(c.x - b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x + b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONUP, RRealPoint(c.x + b.Width() / 4, c.y - b.Height() / 4));
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x, c.y + b.Height() / 4));
    // The press before this one adds the third point, and the double click at the same spot only
    // closes the outline. That gives three points and a single undo step.
    Mouse(WM_LBUTTONDBLCLK, RRealPoint(c.x, c.y + b.Height() / 4));
    EXPECT_EQ(m_pView->GetMode(), kCropModeEditPoints);
    EXPECT_EQ(m_pView->GetPointCount(), 3);
    EXPECT_EQ(m_Document.GetUndoCount(), 1);
    EXPECT_GE(m_Changes, 1);

    // Dragging the last point far outside leaves it on the picture's edge.
    Mouse(WM_LBUTTONDOWN, RRealPoint(c.x, c.y + b.Height() / 4));
    EXPECT_EQ(m_pView->GetMode(), kCropModeDragPoint);
    // The drag is made on the outline itself, 5000 units below the picture, and must be pinned.
    // The release then comes through the window, half a unit above the bottom edge, so both agree
    // on where the point ends.
    m_pView->GetOutline().DragTo(RRealPoint(c.x, b.bottom + 5000), b);
    Mouse(WM_LBUTTONUP, RRealPoint(c.x, b.bottom - 0.5f));
    EXPECT_EQ(m_pView->GetMode(), kCropModeEditPoints);
    // within a device pixel: the mouse comes in whole pixels
    const float pixel = 1440.0f / float(m_pView->GetDPI().height);
    EXPECT_NEAR(m_pView->GetOutline().GetPoints()[2].y, b.bottom, pixel);
    // Moving the point is a step of its own after the closing step. The two undos below therefore
    // first put the point back and then remove the whole outline.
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
    // The press is 50 units beyond the top left corner. The mode must stay as it was, so that the
    // next press inside can still start the outline.
    Mouse(WM_LBUTTONDOWN, RRealPoint(b.left - 50, b.top - 50));
    EXPECT_EQ(m_pView->GetMode(), kCropModeStartPath);
    EXPECT_EQ(m_pView->GetPointCount(), 0);
}

// A closed outline round the left half of a 400 × 200 pixel picture.
RClippingPath LeftHalf()
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p : {RIntPoint(0, 0), RIntPoint(200, 0), RIntPoint(200, 200), RIntPoint(0, 200)})
        points.Append(p);
    RPath path;
    path.Define(operators, points);
    // Gives the size that the coordinates refer to. It matches the picture, so x = 200 falls in
    // the middle.
    path.SetPathSize(400, 200);
    return RClippingPath(path, R2dTransform(), false);
}

// The view drawn on a bitmap of its viewport's size.
RBitmapImage Paint(REditCropView& view)
{
    const RIntSize size = view.GetViewportSize();
    RBitmapImage target;
    target.Initialize(std::uint32_t(size.width), std::uint32_t(size.height), 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&target);
    view.Render(surface, view.GetViewTransform(), RIntRect(0, 0, size.width, size.height));
    // The surface draws into target through a pointer, so it has to let go before target is
    // returned.
    surface.ReleaseImage();
    return target;
}

class EditCropViewTintTest : public EditCropViewTest
{
protected:
    EditCropViewTintTest()
    {
        // The base fixture has already handed over its picture, so the colour reaches the
        // component only when a test calls GivePicture.
        for (std::uint32_t y = 0; y < 200; ++y)
            for (std::uint32_t x = 0; x < 400; ++x)
                m_Picture.SetPixelColor(x, y, RSolidColor(40, 80, 120));
    }
    // The component's picture: the tint bitmap, with or without a path.
    void GivePicture(const RBitmapImage& picture)
    {
        // Only the component's picture is replaced. m_Picture, the bitmap handed to the view,
        // stays as it is and has no path.
        auto object = m_pImage->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(picture);
    }
    // Where the right half of the picture (outside the path) shows.
    RSolidColor CutAwayColour(REditCropView& view) const
    {
        // Four fifths across is pixel 320 of 400, clear of the path that ends at 200.
        const RRealRect b = view.GetImageBounds();
        const RRealPoint p =
            RRealPoint(b.left + b.Width() * 0.8f, b.GetCenterPoint().y) * view.GetViewTransform();
        return Paint(view).GetPixelColor(std::uint32_t(p.x), std::uint32_t(p.y));
    }
    std::vector<std::uint8_t> PictureBytes() const
    {
        // A copy of the raw bytes, so that a later comparison would show any pixel changed by
        // painting.
        return std::vector<std::uint8_t>(m_Picture.GetImageData(),
                                         m_Picture.GetImageData() + m_Picture.GetImageDataSize());
    }
};

TEST_F(EditCropViewTintTest, OnlyAPathOfTheUsersMakingTintsAPrivateCopyOnce)
{
    // 30 % of each channel's distance from white is kept.
    const RSolidColor pale(255 - (215 * 3 + 5) / 10, 255 - (175 * 3 + 5) / 10, 255 - (135 * 3 + 5) / 10);
    struct Case
    {
        const char* name;
        bool path;
        bool fromImport;
        bool tinted;
    };
    // The last two cases differ only in the import flag, which shows that a path alone is not
    // enough for a tint: it must not have come with the file.
    for (const Case& c : {Case{"no path", false, false, false}, Case{"the user's path", true, false, true},
                          Case{"the file's path", true, true, false}})
    {
        SCOPED_TRACE(c.name);
        // The path and the flag are set on a copy, so m_Picture can serve all three cases.
        RBitmapImage picture = m_Picture;
        const RClippingPath path = LeftHalf();
        if (c.path)
            picture.SetRPath(&path);
        picture.SetPathFromImport(c.fromImport);
        GivePicture(picture);
        // Setting the image again starts each case without a tinted copy left from the one before.
        m_pView->SetImage(m_pImage, &m_Picture);
        const std::vector<std::uint8_t> before = PictureBytes();

        // Painting comes before the IsTinted check because the tinted copy is made while drawing.
        const RSolidColor first = CutAwayColour(*m_pView);
        EXPECT_EQ(m_pView->IsTinted(), c.tinted);
        // A second paint draws the same copy, not one tinted twice.
        EXPECT_EQ(CutAwayColour(*m_pView), first);
        // The comparison works both ways: a tinted case must show exactly the pale colour, an
        // untinted one must not.
        EXPECT_EQ(first == pale, c.tinted);
        EXPECT_EQ(PictureBytes(), before); // the editor's bitmap is never touched
    }
    // A new picture drops the tinted copy.
    m_pView->SetImage(m_pImage, &m_Picture);
    EXPECT_FALSE(m_pView->IsTinted());
}

// The outline cursor comes from the program's resource library.
class EditCropViewCursorTest : public EditCropViewTest
{
protected:
    EditCropViewCursorTest()
    {
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        // The resource handle, the application's cursor and the cursor sink are global to the
        // program. Each old value is kept so that the destructor can put it back for later tests.
        m_PreviousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        m_pPreviousCursor = std::exchange(RApplication::m_gsApplicationGlobals.m_pCursor, &m_Cursor);
        // The sink records which cursor resource was last shown; null means that none was
        // supplied.
        m_PreviousSink = RCursor::SetCursorSink([this](bool, const CursorResource* shown, YResourceId)
                                                { m_Shown = shown; });
    }
    ~EditCropViewCursorTest() override
    {
        // The sink holds a pointer to this fixture, so it must go before the fixture does. The
        // library is freed last, when neither the sink nor the resource handle refers to it any
        // more.
        RCursor::SetCursorSink(m_PreviousSink);
        RApplication::m_gsApplicationGlobals.m_pCursor = m_pPreviousCursor;
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    RRealPoint Device(const RRealPoint& local) const { return local * m_pView->GetViewTransform(); }

    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    RCursor m_Cursor;
    RCursor* m_pPreviousCursor = nullptr;
    RCursorSink m_PreviousSink;
    const CursorResource* m_Shown = nullptr;
};

TEST_F(EditCropViewCursorTest, TheOutlineCursorShowsOverThePictureWhileAnOutlineIsStartedOrDrawn)
{
    const RRealRect b = m_pView->GetImageBounds();
    const RRealPoint inside = Device(b.GetCenterPoint());
    // 200 units beyond the corner, so the point is off the picture at any of the modes below.
    const RRealPoint outside = Device(RRealPoint(b.left - 200, b.top - 200));
    struct Case
    {
        ECropEditMode mode;
        bool overPicture;
    };
    for (const Case& c :
         {Case{kCropModeStartPath, true}, Case{kCropModeAddPoints, true}, Case{kCropModeNone, false},
          Case{kCropModeEditPoints, false}, Case{kCropModeDragPoint, false}})
    {
        SCOPED_TRACE(int(c.mode));
        m_pView->SetMode(c.mode);
        m_pView->OnXSetCursor(inside, 0);
        // Elsewhere a press drags the picture, as the framework shows.
        EXPECT_EQ(m_Cursor.GetCursorId(), c.overPicture ? REditCropView::kOutlineCursorId : kSizeAllCursorId);
        // A resource reaches the sink for the outline cursor, while the framework's drag cursor
        // comes without one.
        EXPECT_EQ(m_Shown != nullptr, c.overPicture);
        m_pView->OnXSetCursor(outside, 0);
        EXPECT_EQ(m_Cursor.GetCursorId(), 0);
    }
}

TEST_F(EditCropViewCursorTest, APressThatStartsAnOutlineKeepsTheOutlineCursor)
{
    m_pView->SetMode(kCropModeStartPath);
    // The test makes no OnXSetCursor call of its own, so the cursor must be set by the view while
    // it handles the mode change and the press.
    Mouse(WM_LBUTTONDOWN, m_pView->GetImageBounds().GetCenterPoint());
    EXPECT_EQ(m_pView->GetMode(), kCropModeAddPoints);
    EXPECT_EQ(m_Cursor.GetCursorId(), REditCropView::kOutlineCursorId);
}
} // namespace
