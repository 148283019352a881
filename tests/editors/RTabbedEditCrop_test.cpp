/*
 * Drives the image editor's crop page through scripted modal runs and checks the result, the undo
 * steps and the source picture. A test first queues a script under a dialog's template id or name,
 * then calls DoModal, which plays the steps while the dialog is up. Steps act by sending commands
 * to the page and read its document, view and working image copy. Values needed after the dialog
 * has closed are kept in fixture members. The source component's bytes are recorded when the
 * picture is set, so that tests can show the editor worked on a copy.
 */
#include "editors/RTabbedEditCrop.h"

#include "editors/CropShapes.h"
#include "editors/EditPageMessages.h"
#include "editors/REditCropDocument.h"
#include "editors/REditCropView.h"
#include "editors/RPathDocument.h"
#include "editors/RTabbedEditImage.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/actions/RComponentActions.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/images/RImageLibrary.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/menus/MenuDefs.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kRectangleShape = kFirstCropShapeId;
constexpr int kEllipseShape = kFirstCropShapeId + 2;

// The cast is to a reference, so a step played on some other kind of dialog throws instead of
// going on with a bad object.
RTabbedEditImage& Editor(CDialog& dialog)
{
    return dynamic_cast<RTabbedEditImage&>(dialog);
}
RTabbedEditCrop& Page(CDialog& dialog)
{
    return Editor(dialog).GetCropPage();
}
// A control that does not exist counts as hidden, so a false result does not prove that the
// control is there.
bool Visible(CDialog& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowVisible();
}
// As with visibility, a missing control counts as disabled. Unlike there, any window can be asked,
// which lets the page's own buttons be checked.
bool Enabled(CWnd& page, int id)
{
    CWnd* control = page.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

// The export dialog's PNG entry: it comes after the supported formats
// listed before it.
DWORD PngFilterIndex()
{
    RImageLibrary formats;
    // Filter indexes of the common dialogs start at 1, so the count does too. With all three
    // earlier formats supported PNG is entry 4, with only one of them it is entry 2.
    DWORD png = 1;
    for (const int format : {1, 4, 5})
        png += formats.IsFormatSupported(format) ? 1 : 0;
    return png;
}

// A 24-bit picture of 200 × 100 pixels, a grey ramp, in an image component,
// edited through the image editor run by scripts.
class CropPageTest : public ::testing::Test
{
protected:
    // What the runner has to complain about becomes a failure of the running test, without
    // stopping it.
    CropPageTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        // The crop shapes live in the resource library.
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        // The resource handle is global to the module, so the old one is kept for the destructor
        // to put back.
        m_PreviousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        // The component is twice as wide as it is high, the same proportion as the 200 × 100
        // picture it gets below.
        m_pSource = m_Servers.Make("Image", 2880, 1440);
        m_Picture.Initialize(200, 100, 24);
        // The first two colour parts hold x and y, which both fit in a byte as x ends at 199. No
        // two pixels are alike, so a shifted or turned copy cannot pass for the original. The
        // third part stays at 90, which later tests use to tell the picture's own pixels from
        // tinted ones.
        for (std::uint32_t y = 0; y < 100; ++y)
            for (std::uint32_t x = 0; x < 200; ++x)
                m_Picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x), std::uint8_t(y), 90));
        SetPicture(m_Picture);
    }
    ~CropPageTest() override
    {
        // Clears a popup script that a test may have left behind, so that it cannot answer a menu
        // of the next test.
        SetPopupScript({});
        m_Runner.CheckAllUsed();
        // The old handle is put back before the library is freed, or resource lookups would go on
        // using an unloaded module.
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    // Puts a picture into the source component and records the component's bytes afterwards. A
    // test that needs another picture calls this again before opening the editor, so the recorded
    // bytes match the new picture.
    void SetPicture(const RBitmapImage& picture)
    {
        auto object = m_pSource->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(picture);
        m_SourceBytes = WriteComponent(*m_pSource);
    }
    // Asks the component for its image editing interface and reads the path through that. An empty
    // result means the component has no clipping path. The cast throws if the interface is of
    // another type.
    static std::optional<RClippingPath> ClipPathOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*object).GetClipPath();
    }
    // A step that picks the shape from the shape button's popup.
    static RDialogScript::RStep PickShape(int id)
    {
        return [id](CDialog& dialog)
        {
            // The script has to be in place before the button is clicked, because the popup opens
            // while that click is being handled. It answers with the wanted id without looking at
            // the menu.
            SetPopupScript([id](HMENU) -> std::optional<UINT> { return UINT(id); });
            Page(dialog).SendMessage(WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kShapeButton, BN_CLICKED), 0);
            SetPopupScript({});
            PumpPostedMessages(); // the chosen command comes back posted
        };
    }
    // Sends the button's click command directly to the page and returns once the page has handled
    // it, so the next step sees the outcome. The button itself is bypassed, which means that the
    // command is sent even when the button is disabled.
    static RDialogScript::RStep ClickOnPage(int id)
    {
        return [id](CDialog& dialog) { Page(dialog).SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    }
    // The picture's pixels under the crop shape.
    static RIntRect PixelsUnder(CDialog& dialog)
    {
        // Shape and picture bounds share the view's units. The offset from the picture's corner is
        // scaled to pixels of the working copy. For example, if 200 pixels are shown 400 units
        // wide, sx is 0.5, and a shape starting 100 units from the left edge starts at pixel 50.
        const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
        const RRealRect shape = Shape(dialog)->GetBoundingRect();
        const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
        const float sx = float(copy.GetWidthInPixels()) / picture.Width();
        const float sy = float(copy.GetHeightInPixels()) / picture.Height();
        // Rounds to the nearest pixel, as cutting off the fraction would pull edges up to a whole
        // pixel to one side.
        return RIntRect(LONG(std::lround((shape.left - picture.left) * sx)),
                        LONG(std::lround((shape.top - picture.top) * sy)),
                        LONG(std::lround((shape.right - picture.left) * sx)),
                        LONG(std::lround((shape.bottom - picture.top) * sy)));
    }
    // Each edge may be off by one pixel, since both rectangles come from real coordinates that
    // were rounded on their own.
    static void ExpectNear(const RIntRect& got, const RIntRect& want)
    {
        EXPECT_NEAR(got.left, want.left, 1);
        EXPECT_NEAR(got.top, want.top, 1);
        EXPECT_NEAR(got.right, want.right, 1);
        EXPECT_NEAR(got.bottom, want.bottom, 1);
    }
    static int UndoCount(CDialog& dialog) { return Page(dialog).GetCropDocument()->GetUndoCount(); }
    // Looks the shape up afresh in the crop document by its type, so the result follows picks and
    // undo. It is null while no shape is placed.
    static RComponentDocument* Shape(CDialog& dialog)
    {
        return Page(dialog).GetCropDocument()->FindComponent(kPathComponentType);
    }

    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    // Declared before the source component, which it makes. Members are destroyed in reverse
    // order, so the component is gone before its server is.
    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    std::unique_ptr<RComponentDocument> m_pSource;
    RBitmapImage m_Picture;
    // Normally the source component as written before editing. The test of the tinted view
    // overwrites it with the working copy's pixels.
    std::vector<std::uint8_t> m_SourceBytes;
    // Carries a shape from one script step to a later one. It is not owned and serves only for
    // comparing addresses.
    RComponentDocument* m_pFirst = nullptr;
    // Filled by a step while the page still exists, then compared with the result after the editor
    // has closed.
    RIntRect m_Expected;
};

TEST_F(CropPageTest, AShapePickedAndOkGivesTheCopyItsClippingPath)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // With nothing changed yet there is nothing to confirm, reset or
                               // apply.
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               EXPECT_FALSE(Visible(dialog, RTabbedEditImage::kResetButtonId));
                               EXPECT_FALSE(Enabled(Page(dialog), RTabbedEditCrop::kApplyButton));
                           })
                       .Do(PickShape(kRectangleShape))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               ASSERT_NE(Shape(dialog), nullptr);
                               // Placing a shape is a single undoable step, and that first change
                               // is what brings up OK and enables Apply.
                               EXPECT_EQ(UndoCount(dialog), 1);
                               EXPECT_TRUE(Visible(dialog, IDOK));
                               EXPECT_TRUE(Enabled(Page(dialog), RTabbedEditCrop::kApplyButton));
                               // Placed inside the picture.
                               const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
                               const RRealRect shape = Shape(dialog)->GetBoundingRect();
                               // One unit of slack on each side allows for rounding when the shape
                               // is placed.
                               EXPECT_GE(shape.left, picture.left - 1.0f);
                               EXPECT_LE(shape.right, picture.right + 1.0f);
                               EXPECT_GE(shape.top, picture.top - 1.0f);
                               EXPECT_LE(shape.bottom, picture.bottom + 1.0f);
                               // Taken now because the view's layout, on which the conversion to
                               // pixels depends, is only at hand while the dialog is open.
                               m_Expected = PixelsUnder(dialog);
                           })
                       .Click(IDOK));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    // The edited component is handed over to the caller, so it may outlive the editor.
    std::unique_ptr<RComponentDocument> edited = editor.DetachComponent();
    ASSERT_NE(edited, nullptr);
    const std::optional<RClippingPath> clip = ClipPathOf(*edited);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsDefined());
    const RIntRect bounds = clip->GetBoundingRect();
    // Guards against a path that is defined but has shrunk to a line or a point.
    EXPECT_GT(bounds.Width(), 1);
    EXPECT_GT(bounds.Height(), 1);
    // Where the shape lay over the picture, centred on it.
    ExpectNear(bounds, m_Expected);
    // The sum of two opposite edges is twice the centre. A shape from 60 to 140 gives 200, the
    // full width, so it is centred at 100. The slack is 2 because each edge may be off by one.
    EXPECT_NEAR(bounds.left + bounds.right, 200, 2);
    EXPECT_NEAR(bounds.top + bounds.bottom, 100, 2);
    // OK leaves the source alone as well; the clipping path is only in the detached component.
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

TEST_F(CropPageTest, CancelAfterShapeApplyAndTurnLeavesTheSourceByteIdentical)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(PickShape(kEllipseShape))
                       .Do(ClickOnPage(RTabbedEditCrop::kApplyButton))
                       .Do(ClickOnPage(RTabbedEditCrop::kRotateButton))
                       .Do(
                           [](CDialog& dialog)
                           {
                               // Shape, Apply and turn are one step each.
                               EXPECT_EQ(UndoCount(dialog), 3);
                               // A quarter turn swaps 200 × 100 to 100 × 200. This shows that the
                               // working copy really changed before Cancel throws it away.
                               EXPECT_EQ(Editor(dialog).GetImageCopy()->GetWidthInPixels(), 100u);
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    // Compares the whole written component, so any change to it that is written out would show,
    // not just one in its pixels.
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

TEST_F(CropPageTest, ASecondShapeReplacesTheFirstInOneStepAndUndoBringsItBack)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(PickShape(kRectangleShape))
                       .Do([this](CDialog& dialog) { m_pFirst = Shape(dialog); })
                       .Do(PickShape(kEllipseShape))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               ASSERT_NE(Shape(dialog), nullptr);
                               // The old shape is still held for undo, so the new one cannot have
                               // been given the same address by chance.
                               EXPECT_NE(Shape(dialog), m_pFirst);
                               // The swap adds one step to the first pick. Taking out the old
                               // shape and putting in the new one as separate steps would give 3.
                               EXPECT_EQ(UndoCount(dialog), 2);
                               Page(dialog).SendMessage(kEditPageUndo, 0, 0);
                               // Undo has to bring back the very same object, not an equal copy,
                               // as the comparison is by address.
                               EXPECT_EQ(Shape(dialog), m_pFirst);
                               EXPECT_EQ(UndoCount(dialog), 1);
                               // Undo down to nothing hides OK and Reset again.
                               Page(dialog).SendMessage(kEditPageUndo, 0, 0);
                               EXPECT_EQ(Shape(dialog), nullptr);
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               EXPECT_FALSE(Visible(dialog, RTabbedEditImage::kResetButtonId));
                               // With the history empty the undo button is disabled too.
                               EXPECT_FALSE(Enabled(Page(dialog), RTabbedEditCrop::kUndoButton));
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}
TEST_F(CropPageTest, AShapeLargerThanThePictureShrinksUniformlyToFit)
{
    // A narrow strip, shown far narrower than the shape.
    RBitmapImage strip;
    strip.Initialize(20, 200, 24);
    // Replaces the fixture's picture and records its bytes anew before the editor opens.
    SetPicture(strip);
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(PickShape(kRectangleShape))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
                               const RRealRect shape = Shape(dialog)->GetBoundingRect();
                               // The picture's width is the limit here, so the shape ends up just
                               // as wide.
                               EXPECT_NEAR(shape.Width(), picture.Width(), 2.0f);
                               // The shape keeps its proportion of 3 to 2. Across 20 pixels of
                               // width that makes it about 13 pixels high, far less than the 200
                               // available. Squeezing only the width would fail here.
                               EXPECT_NEAR(shape.Width() / shape.Height(), 1.5f, 0.02f);
                               m_Expected = PixelsUnder(dialog);
                           })
                       .Click(IDOK));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> edited = editor.DetachComponent();
    ASSERT_NE(edited, nullptr);
    const std::optional<RClippingPath> clip = ClipPathOf(*edited);
    ASSERT_TRUE(clip);
    const RIntRect bounds = clip->GetBoundingRect();
    ExpectNear(bounds, m_Expected);
    // In picture pixels the path runs from edge to edge, 0 to 20.
    EXPECT_NEAR(bounds.left, 0, 1);
    EXPECT_NEAR(bounds.right, 20, 1);
}

TEST_F(CropPageTest, ACropOfOneUnitShowsTheAlertAndOkStaysOpen)
{
    int alerts = 0;
    // The sink stands in for the message box, counting alerts and answering OK, so that no real
    // box holds up the test. The previous sink is kept to be restored.
    const RAlertMessageSink old = SetMessageBoxSink(
        [&alerts](const RMessageBoxRequest&)
        {
            ++alerts;
            return kAlertOk;
        });
    m_Runner.Queue(
        RTabbedEditImage::kTemplateId,
        RDialogScript()
            .Do(
                [](CDialog& dialog)
                {
                    REditCropView& view = *Page(dialog).GetCropView();
                    const RRealRect b = view.GetImageBounds();
                    RArray<RRealPoint> points; // no width
                    // All three points share the x of the picture's middle, so their bounds have
                    // height but no width. In a view 100 units high they would lie 20, 80 and 50
                    // below the top.
                    for (const float y : {0.2f, 0.8f, 0.5f})
                        points.Append(RRealPoint(b.left + b.Width() / 2, b.top + y * b.Height()));
                    view.GetOutline().SetMode(kCropModeEditPoints);
                    view.GetOutline().SetPoints(points);
                })
            .Do([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }) // Enter on the view
            .Do(
                [&alerts](CDialog& dialog)
                {
                    // OK is refused: the dialog stays open, the user is told once, and the useless
                    // outline is cleared so that a new one can be started.
                    EXPECT_FALSE(dialog.IsModalEnded());
                    EXPECT_EQ(alerts, 1);
                    EXPECT_EQ(Page(dialog).GetCropView()->GetPointCount(), 0);
                })
            .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    // The sink refers to the local counter, so it must be gone before this function returns.
    SetMessageBoxSink(old);
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

TEST_F(CropPageTest, KeysTypedOnAButtonReachThePageAndOthersAreSwallowed)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(PickShape(kRectangleShape))
                       .Do(
                           [](CDialog& dialog)
                           {
                               // The message is built by hand as if a character had been typed
                               // while the Cancel button had the focus. It is given to the
                               // editor's filter, which sees messages before they are dispatched.
                               MSG message{};
                               message.hwnd = dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd();
                               message.message = WM_CHAR;
                               const float zoom = Page(dialog).GetCropView()->GetZoom();
                               message.wParam = '+';
                               // A true result means the key was used up and is not passed on to
                               // the button.
                               EXPECT_TRUE(Editor(dialog).PreTranslateMessage(&message));
                               EXPECT_GT(Page(dialog).GetCropView()->GetZoom(), zoom);
                               message.wParam = '-';
                               EXPECT_TRUE(Editor(dialog).PreTranslateMessage(&message));
                               // One step up and one step down end at the starting zoom, which
                               // only holds if that zoom is itself one of the steps.
                               EXPECT_FLOAT_EQ(Page(dialog).GetCropView()->GetZoom(), zoom);
                               // A letter without a meaning here is used up as well, but changes
                               // nothing: the single undo step is still the shape's.
                               message.wParam = 'a';
                               EXPECT_TRUE(Editor(dialog).PreTranslateMessage(&message));
                               EXPECT_EQ(UndoCount(dialog), 1);
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(CropPageTest, TurnThenUndoGivesTheSamePixelsAndResetRebuildsFromTheSource)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(ClickOnPage(RTabbedEditCrop::kRotateButton))
                       .Do(
                           [](CDialog& dialog)
                           {
                               EXPECT_EQ(Editor(dialog).GetImageCopy()->GetWidthInPixels(), 100u);
                               // Reset shows up after a turn alone; it does not take a crop shape.
                               EXPECT_TRUE(Visible(dialog, RTabbedEditImage::kResetButtonId));
                           })
                       .Do(ClickOnPage(RTabbedEditCrop::kUndoButton))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
                               ASSERT_EQ(copy.GetWidthInPixels(), 200u);
                               // Compares a grid of samples, 15 rows of 16 pixels. As every
                               // pixel's colour encodes its position, that is enough to notice a
                               // wrong turn or an offset.
                               for (std::uint32_t y = 0; y < 100; y += 7)
                                   for (std::uint32_t x = 0; x < 200; x += 13)
                                       ASSERT_EQ(copy.GetPixelColor(x, y), m_Picture.GetPixelColor(x, y));
                           })
                       .Do(ClickOnPage(RTabbedEditCrop::kRotateButton))
                       .Click(RTabbedEditImage::kResetButtonId)
                       .Do(
                           [](CDialog& dialog)
                           {
                               // The second turn was not undone, so the width of 200 comes from
                               // Reset. It also empties the history, so the turn cannot be undone
                               // afterwards.
                               EXPECT_EQ(Editor(dialog).GetImageCopy()->GetWidthInPixels(), 200u);
                               EXPECT_EQ(UndoCount(dialog), 0);
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               // The view must follow to the rebuilt component; otherwise it would
                               // go on showing the one that was replaced.
                               EXPECT_EQ(Page(dialog).GetCropView()->GetImage(),
                                         Editor(dialog).GetWorkingComponent());
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(CropPageTest, APathThatCameWithTheFileDisablesShapesOutlineAndRemove)
{
    // Works on a copy, so that the fixture's own picture stays free of the path.
    RBitmapImage withPath = m_Picture;
    RPath outline;
    {
        RArray<EPathOperator> operators;
        for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
            operators.Append(op);
        RArray<RIntPoint> points;
        // The corners of a rectangle 80 wide and 50 high. The path size set below equals the
        // picture's, so the points count in picture pixels.
        for (const RIntPoint& p :
             {RIntPoint(10, 10), RIntPoint(90, 10), RIntPoint(90, 60), RIntPoint(10, 60)})
            points.Append(p);
        outline.Define(operators, points);
        outline.SetPathSize(200, 100);
    }
    const RClippingPath clip(outline, R2dTransform(), false);
    withPath.SetRPath(&clip);
    // Marks the path as one that came with the file, the case that sets this test apart from a
    // path made on the page.
    withPath.SetPathFromImport(true);
    SetPicture(withPath);
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RTabbedEditCrop& page = Page(dialog);
                               EXPECT_FALSE(Enabled(page, RTabbedEditCrop::kShapeButton));
                               EXPECT_FALSE(Enabled(page, RTabbedEditCrop::kNewPathButton));
                               EXPECT_FALSE(Enabled(page, RTabbedEditCrop::kRemoveButton));
                               // Calling the page directly shows that the refusal is in the page
                               // itself and not only in the disabled button. The Remove command
                               // sent next checks the same and must leave no undo step.
                               EXPECT_FALSE(page.ApplyCropShape(kRectangleShape));
                           })
                       .Do(ClickOnPage(RTabbedEditCrop::kRemoveButton))
                       .Do([](CDialog& dialog) { EXPECT_EQ(UndoCount(dialog), 0); })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}
// As the view's image command does it: OK's result replaces the picture in
// its document in one undoable step.
TEST_F(CropPageTest, OkResultReplacesThePictureAsOneStepAndUndoBringsTheWholePictureBack)
{
    RStandaloneDocument project;
    // The plain pointer is taken before ownership moves to the project, which leaves the fixture's
    // own pointer empty. Later checks go through this one.
    RComponentDocument* photo = m_pSource.get();
    project.AddComponent(std::move(m_pSource));
    m_Runner.Queue(RTabbedEditImage::kTemplateId, RDialogScript().Do(PickShape(kRectangleShape)).Click(IDOK));
    std::unique_ptr<RComponentDocument> edited;
    {
        // The inner block ends the editor's life before the project is changed; the detached
        // component lives on outside it.
        RTabbedEditImage editor(photo, 0, nullptr);
        ASSERT_EQ(editor.DoModal(), IDOK);
        edited = editor.DetachComponent();
    }
    ASSERT_NE(edited, nullptr);
    // Remembers the address, since the move into the action below empties the owning pointer.
    const RComponentDocument* cropped = edited.get();
    ASSERT_TRUE(project.SendAction(
        std::make_unique<RReplaceImageAction>(nullptr, photo, std::move(edited), kUndoImageStringId)));
    // Still one component: the result took the photo's place and was not added beside it.
    ASSERT_EQ(project.GetComponentCollection().Count(), 1u);
    EXPECT_EQ(project.GetComponentCollection().begin()->get(), cropped);
    EXPECT_TRUE(ClipPathOf(*project.GetComponentCollection().begin()->get()));
    EXPECT_EQ(project.GetUndoManager().CountUndoableActions(), 1);

    project.GetUndoManager().UndoAction();
    // The photo must have been kept alive while it was out of the document, as the same object
    // comes back with the same bytes.
    EXPECT_EQ(project.GetComponentCollection().begin()->get(), photo);
    EXPECT_EQ(WriteComponent(*photo), m_SourceBytes);
}
TEST_F(CropPageTest, TheShapeMenuShowsNinePicturesInThreeColumns)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               std::vector<UINT> ids, breaks;
                               bool ownerDrawn = true;
                               // The popup script is called with the open menu, so it can look at
                               // the items before the menu goes away. It collects what it finds,
                               // and the checks follow after the menu has closed.
                               SetPopupScript(
                                   [&](HMENU popup) -> std::optional<UINT>
                                   {
                                       for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
                                       {
                                           const UINT id = ::GetMenuItemID(popup, i);
                                           const UINT state = ::GetMenuState(popup, id, MF_BYCOMMAND);
                                           ids.push_back(id);
                                           // A single item that is not owner drawn turns the flag
                                           // false for good.
                                           ownerDrawn = ownerDrawn && (state & MF_OWNERDRAW) != 0;
                                           // A menu break makes its item the first of a new
                                           // column.
                                           if (state & MF_MENUBREAK)
                                               breaks.push_back(id);
                                       }
                                       return std::nullopt; // cancelled
                                   });
                               Page(dialog).SendMessage(
                                   WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kShapeButton, BN_CLICKED), 0);
                               // The script holds references to locals of this step, so it must be
                               // removed before the step ends.
                               SetPopupScript({});
                               PumpPostedMessages();
                               ASSERT_EQ(ids.size(), 9u);
                               EXPECT_EQ(ids.front(), UINT(kFirstCropShapeId));
                               EXPECT_TRUE(ownerDrawn);
                               // Two breaks split the menu into three columns. The ids are three
                               // apart, which fits nine shapes at three to a column.
                               EXPECT_EQ(breaks, (std::vector<UINT>{14118, 14121}));
                               EXPECT_EQ(Shape(dialog), nullptr); // nothing chosen
                               // Each shape has its picture.
                               for (int id = kFirstCropShapeId; id <= kLastCropShapeId; ++id)
                               {
                                   // The bitmap has the same id as the menu command and comes from
                                   // the resource library that the fixture selected.
                                   CBitmap picture;
                                   EXPECT_TRUE(picture.LoadBitmap(UINT(id))) << id;
                               }
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}
TEST_F(CropPageTest, ExportWritesTheCropAreaOnWhiteAtThePicturesFullSize)
{
    CScratchFolder folder;
    const std::string file = folder.Path() + "cropped.png";
    const DWORD png = PngFilterIndex();
    // The save dialog opens inside the editor's modal run, so its script has to be queued before
    // the editor starts. Scripts are told apart by the name or template id they are queued under.
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(file)).Do(ChooseFilter(png)).Click(IDOK));
    m_Runner.Queue(RTabbedEditImage::kTemplateId, RDialogScript()
                                                      .Do(PickShape(kRectangleShape))
                                                      .Do(ClickOnPage(RTabbedEditCrop::kApplyButton))
                                                      .Click(RTabbedEditImage::kExportButtonId)
                                                      .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);

    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> written = library.ImportImage(RMBCString(file.c_str()));
    ASSERT_NE(written, nullptr);
    // The file keeps the size of the whole picture; it is not cut down to the bounds of the shape.
    EXPECT_EQ(written->GetWidthInPixels(), 200u);
    EXPECT_EQ(written->GetHeightInPixels(), 100u);
    EXPECT_EQ(written->GetPixelColor(1, 50), RSolidColor(kColorWhite)); // outside the shape
    // The centre lies inside the centred shape and must keep its exact colour.
    EXPECT_EQ(written->GetPixelColor(100, 50), m_Picture.GetPixelColor(100, 50));
    // Exporting and then cancelling leaves the source as it was.
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

using skin_test::PixelsOf;
using skin_test::ShowsFace;

TEST_F(CropPageTest, EveryButtonLoadsTheFacesOfItsIds)
{
    struct Faces
    {
        int control;
        // Bitmap ids for the four states. For the page's tools all four are compared, while for
        // the editor's own buttons only the normal and focused ones are.
        UINT normal, pressed, focused, disabled;
    };
    static constexpr Faces kTools[] = {
        {RTabbedEditCrop::kShapeButton, 13132, 13133, 13131, 13130},
        {RTabbedEditCrop::kNewPathButton, 13140, 13141, 13139, 13138},
        {RTabbedEditCrop::kApplyButton, 13136, 13137, 13135, 13134},
        {RTabbedEditCrop::kRemoveButton, 13144, 13145, 13143, 13142},
        {RTabbedEditCrop::kZoomInButton, 13152, 13150, 13151, 13153},
        {RTabbedEditCrop::kZoomOutButton, 13156, 13154, 13155, 13146},
        {RTabbedEditCrop::kUndoButton, 13148, 13157, 13147, 13149},
        {RTabbedEditCrop::kRotateButton, 13160, 13158, 13159, 13161},
    };
    // The editor's buttons, unfocused and then focused.
    static constexpr Faces kDialog[] = {
        {IDOK, 22206, 22204, 22205, 0},
        {IDCANCEL, 22212, 22210, 22211, 0},
        {RTabbedEditImage::kResetButtonId, 22260, 22258, 22259, 0},
    };
    m_Runner.Queue(
        RTabbedEditImage::kTemplateId,
        RDialogScript()
            .Do(PickShape(kRectangleShape)) // shows OK and Reset
            .Do(
                [](CDialog& dialog)
                {
                    for (const Faces& tool : kTools)
                    {
                        SCOPED_TRACE(tool.control);
                        CWnd* control = Page(dialog).GetDlgItem(tool.control);
                        ASSERT_NE(control, nullptr);
                        // The permanent lookup gives the object that was attached to the window. A
                        // temporary wrapper would be a plain CWnd, and the cast to a bitmap button
                        // would give null.
                        auto* button =
                            dynamic_cast<CBitmapButton*>(CWnd::FromHandlePermanent(control->GetSafeHwnd()));
                        ASSERT_NE(button, nullptr);
                        // Compares pixels and not handles, because loading the same bitmap twice
                        // gives two different handles.
                        EXPECT_EQ(PixelsOf(HBITMAP(button->m_bitmap)), PixelsOf(tool.normal));
                        EXPECT_EQ(PixelsOf(HBITMAP(button->m_bitmapSel)), PixelsOf(tool.pressed));
                        EXPECT_EQ(PixelsOf(HBITMAP(button->m_bitmapFocus)), PixelsOf(tool.focused));
                        EXPECT_EQ(PixelsOf(HBITMAP(button->m_bitmapDisabled)), PixelsOf(tool.disabled));
                        // The button takes its face's size.
                        RECT client;
                        button->GetClientRect(&client);
                        // The first two entries of the pixel list are the width and height. The
                        // button must match both, or its face would be cut off or leave a border.
                        EXPECT_EQ(client.right, LONG(PixelsOf(tool.normal)[0]));
                        EXPECT_EQ(client.bottom, LONG(PixelsOf(tool.normal)[1]));
                    }
                    // Moves the focus off the buttons, as a focused one would show its focused
                    // face where the normal one is expected.
                    dialog.GetDlgItem(1000)->SetFocus(); // the tab control
                    for (const Faces& button : kDialog)
                    {
                        SCOPED_TRACE(button.control);
                        CWnd* control = dialog.GetDlgItem(button.control);
                        ASSERT_NE(control, nullptr);
                        EXPECT_TRUE(ShowsFace(*control, button.normal));
                        control->SetFocus();
                        EXPECT_TRUE(ShowsFace(*control, button.focused));
                        // Gives the focus back to the tab control so that the next button also
                        // starts out unfocused.
                        dialog.GetDlgItem(1000)->SetFocus();
                    }
                })
            .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(CropPageTest, LabelsShowTheirOwnTextInThePageFontOverTheBackground)
{
    m_Runner.Queue(
        RTabbedEditImage::kTemplateId,
        RDialogScript()
            .Do(
                [](CDialog& dialog)
                {
                    RTabbedEditCrop& page = Page(dialog);
                    LOGFONT font{};
                    ASSERT_TRUE(page.GetPageFont().GetLogFont(&font));
                    CString face, size;
                    face.LoadString(kDialogFontFaceString);
                    size.LoadString(kDialogFontSizeString);
                    EXPECT_STREQ(font.lfFaceName, face.GetString());
                    // A memory device context made only to read the screen's resolution.
                    const HDC screen = CreateCompatibleDC(HDC());
                    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
                    DeleteDC(screen);
                    // The size string counts tenths of a point, hence 720 to the inch. A size of
                    // 80 at 96 pixels per inch gives 80 * 96 / 720 = 10 in whole numbers. The
                    // height can be negative, which in a LOGFONT means character height, so its
                    // absolute value is used.
                    EXPECT_NEAR(std::abs(font.lfHeight), std::atoi(size.GetString()) * pixelsPerInch / 720,
                                1);
                    for (const int id : {2005, 2006, 2010, 2009, 2011, 2008, 2004, 2007})
                    {
                        SCOPED_TRACE(id);
                        CWnd* label = page.GetDlgItem(id);
                        ASSERT_NE(label, nullptr);
                        // The label must use the page's font object itself, not another font that
                        // happens to look the same. The message result is turned back into a
                        // handle for the comparison.
                        EXPECT_EQ(HFONT(HGDIOBJ(std::uint32_t(label->SendMessage(WM_GETFONT)))),
                                  HFONT(page.GetPageFont()));
                        char text[64] = {};
                        ::GetWindowText(label->GetSafeHwnd(), text, int(sizeof text));
                        // Catches a label whose text was left empty.
                        EXPECT_STRNE(text, "");
                    }

                    // Labels and buttons show the background through; edits,
                    // lists and scroll bars keep their own colours.
                    const HWND label = page.GetDlgItem(2005)->GetSafeHwnd();
                    // The hollow brush paints nothing, so a control that gets it lets the
                    // background show. The page returns it as a message result, hence the
                    // conversion.
                    const LRESULT hollow = LRESULT(GetStockObject(NULL_BRUSH).id);
                    struct Case
                    {
                        UINT message;
                        bool transparent;
                    };
                    for (const Case& c : {Case{WM_CTLCOLORSTATIC, true}, Case{WM_CTLCOLORBTN, true},
                                          Case{WM_CTLCOLORDLG, true}, Case{WM_CTLCOLOREDIT, false},
                                          Case{WM_CTLCOLORLISTBOX, false}, Case{WM_CTLCOLORSCROLLBAR, false}})
                    {
                        SCOPED_TRACE(c.message);
                        // Each case gets a fresh device context, whose background mode starts out
                        // opaque. A shared one would stay transparent after the first case and
                        // spoil the later ones.
                        const HDC dc = CreateCompatibleDC(HDC());
                        // The same label window goes with each message, so a different answer can
                        // only come from the message itself.
                        const LRESULT brush = page.SendMessage(c.message, WPARAM(dc.id), LPARAM(label.id));
                        // Brush and background mode have to agree. With a hollow brush but an
                        // opaque mode, text would still be drawn on a solid box.
                        EXPECT_EQ(brush == hollow, c.transparent);
                        EXPECT_EQ(GetBkMode(dc) == TRANSPARENT, c.transparent);
                        DeleteDC(dc);
                    }
                })
            .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// Every pixel of the test picture has blue 90; a tinted one has more.
int PixelsNotOfThePicture(const RBitmapImage& image)
{
    int count = 0;
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
        {
            const RSolidColor colour = image.GetPixelColor(x, y);
            // Pure white is let through because an export fills the area outside the crop with it.
            // A pixel halfway to white would have a blue of about 172 and be counted.
            if (colour.GetBlue() != 90 && colour != RSolidColor(kColorWhite))
                ++count;
        }
    return count;
}
// Makes a step that repaints the whole crop view at once. UpdateWindow does not wait for the
// message queue, so the painting is done before the next step runs.
RDialogScript::RStep PaintCropView()
{
    return [](CDialog& dialog)
    {
        const HWND view = Page(dialog).GetDlgItem(RTabbedEditCrop::kCropViewControl)->GetSafeHwnd();
        ::InvalidateRect(view, nullptr, TRUE);
        ::UpdateWindow(view);
    };
}

TEST_F(CropPageTest, AfterTheViewTintedTheCutAwayPartsTurnAndExportGiveThePicturesOwnPixels)
{
    CScratchFolder folder;
    const std::string file = folder.Path() + "turned.png";
    const DWORD png = PngFilterIndex();
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(file)).Do(ChooseFilter(png)).Click(IDOK));
    m_Runner.Queue(
        RTabbedEditImage::kTemplateId,
        RDialogScript()
            .Do(PickShape(kRectangleShape))
            .Do(ClickOnPage(RTabbedEditCrop::kApplyButton))
            .Do(
                [this](CDialog& dialog)
                {
                    const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
                    // From here on the member holds the working copy's pixel data, taken before
                    // the first forced paint, and no longer the source component's bytes.
                    m_SourceBytes.assign(copy.GetImageData(), copy.GetImageData() + copy.GetImageDataSize());
                })
            .Do(PaintCropView())
            .Do(
                [this](CDialog& dialog)
                {
                    // Makes sure the tint really was in use; without it the comparison below would
                    // prove nothing.
                    ASSERT_TRUE(Page(dialog).GetCropView()->IsTinted());
                    // The view drew the cut-away parts pale from a copy of its own.
                    const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
                    EXPECT_EQ(std::vector<std::uint8_t>(copy.GetImageData(),
                                                        copy.GetImageData() + copy.GetImageDataSize()),
                              m_SourceBytes);
                    const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
                    // A point 2 percent in from the left edge, halfway down, which is about pixel
                    // 4 of 200 and well outside the centred shape. The view transform turns it
                    // into window coordinates.
                    const RRealPoint edge =
                        RRealPoint(picture.left + picture.Width() * 0.02f, picture.GetCenterPoint().y) *
                        Page(dialog).GetCropView()->GetViewTransform();
                    const HWND view =
                        Page(dialog).GetDlgItem(RTabbedEditCrop::kCropViewControl)->GetSafeHwnd();
                    // The picture's own blue is 90, so a value above 180 on screen shows the pale
                    // tint, while the copy compared above is unchanged.
                    EXPECT_GT(GetBValue(skin_test::PixelOf(view, int(edge.x), int(edge.y))), 180);
                })
            .Do(ClickOnPage(RTabbedEditCrop::kRotateButton))
            .Do(
                [](CDialog& dialog)
                {
                    const RBitmapImage& turned = *Editor(dialog).GetImageCopy();
                    EXPECT_EQ(turned.GetWidthInPixels(), 100u);
                    // The turn must start from the untinted pixels. Any tint that had got into the
                    // copy would be turned along with it and counted here.
                    EXPECT_EQ(PixelsNotOfThePicture(turned), 0);
                })
            .Do(PaintCropView())
            .Click(RTabbedEditImage::kExportButtonId)
            .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);

    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> written = library.ImportImage(RMBCString(file.c_str()));
    ASSERT_NE(written, nullptr);
    // The export follows the turn, so the file is 100 wide and 200 high.
    EXPECT_EQ(written->GetWidthInPixels(), 100u);
    EXPECT_EQ(PixelsNotOfThePicture(*written), 0);
    // The count above would also be 0 for an entirely white file. This pixel, the centre of the
    // turned picture, shows that the crop itself was written.
    EXPECT_EQ(written->GetPixelColor(50, 100).GetBlue(), 90); // inside the crop
}
} // namespace
