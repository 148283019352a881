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
#include "platform/gdi/GdiClasses.h"
#include "platform/menus/MenuDefs.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int kRectangleShape = kFirstCropShapeId;
constexpr int kEllipseShape = kFirstCropShapeId + 2;

RTabbedEditImage& Editor(CDialog& dialog)
{
    return dynamic_cast<RTabbedEditImage&>(dialog);
}
RTabbedEditCrop& Page(CDialog& dialog)
{
    return Editor(dialog).GetCropPage();
}
bool Visible(CDialog& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowVisible();
}
bool Enabled(CWnd& page, int id)
{
    CWnd* control = page.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

// A 24-bit picture of 200 × 100 pixels, a grey ramp, in an image component,
// edited through the image editor run by scripts.
class CropPageTest : public ::testing::Test
{
protected:
    CropPageTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        // The crop shapes live in the resource library.
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        m_PreviousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        m_pSource = m_Servers.Make("Image", 2880, 1440);
        m_Picture.Initialize(200, 100, 24);
        for (std::uint32_t y = 0; y < 100; ++y)
            for (std::uint32_t x = 0; x < 200; ++x)
                m_Picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x), std::uint8_t(y), 90));
        SetPicture(m_Picture);
    }
    ~CropPageTest() override
    {
        SetPopupScript({});
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    void SetPicture(const RBitmapImage& picture)
    {
        auto object = m_pSource->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(picture);
        m_SourceBytes = WriteComponent(*m_pSource);
    }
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
            SetPopupScript([id](HMENU) -> std::optional<UINT> { return UINT(id); });
            Page(dialog).SendMessage(WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kShapeButton, BN_CLICKED), 0);
            SetPopupScript({});
            PumpPostedMessages(); // the chosen command comes back posted
        };
    }
    static RDialogScript::RStep ClickOnPage(int id)
    {
        return [id](CDialog& dialog) { Page(dialog).SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    }
    // The picture's pixels under the crop shape.
    static RIntRect PixelsUnder(CDialog& dialog)
    {
        const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
        const RRealRect shape = Shape(dialog)->GetBoundingRect();
        const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
        const float sx = float(copy.GetWidthInPixels()) / picture.Width();
        const float sy = float(copy.GetHeightInPixels()) / picture.Height();
        return RIntRect(LONG(std::lround((shape.left - picture.left) * sx)),
                        LONG(std::lround((shape.top - picture.top) * sy)),
                        LONG(std::lround((shape.right - picture.left) * sx)),
                        LONG(std::lround((shape.bottom - picture.top) * sy)));
    }
    static void ExpectNear(const RIntRect& got, const RIntRect& want)
    {
        EXPECT_NEAR(got.left, want.left, 1);
        EXPECT_NEAR(got.top, want.top, 1);
        EXPECT_NEAR(got.right, want.right, 1);
        EXPECT_NEAR(got.bottom, want.bottom, 1);
    }
    static int UndoCount(CDialog& dialog) { return Page(dialog).GetCropDocument()->GetUndoCount(); }
    static RComponentDocument* Shape(CDialog& dialog)
    {
        return Page(dialog).GetCropDocument()->FindComponent(kPathComponentType);
    }

    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    std::unique_ptr<RComponentDocument> m_pSource;
    RBitmapImage m_Picture;
    std::vector<std::uint8_t> m_SourceBytes;
    RComponentDocument* m_pFirst = nullptr;
    RIntRect m_Expected;
};

TEST_F(CropPageTest, AShapePickedAndOkGivesTheCopyItsClippingPath)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               EXPECT_FALSE(Visible(dialog, RTabbedEditImage::kResetButtonId));
                               EXPECT_FALSE(Enabled(Page(dialog), RTabbedEditCrop::kApplyButton));
                           })
                       .Do(PickShape(kRectangleShape))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               ASSERT_NE(Shape(dialog), nullptr);
                               EXPECT_EQ(UndoCount(dialog), 1);
                               EXPECT_TRUE(Visible(dialog, IDOK));
                               EXPECT_TRUE(Enabled(Page(dialog), RTabbedEditCrop::kApplyButton));
                               // Placed inside the picture.
                               const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
                               const RRealRect shape = Shape(dialog)->GetBoundingRect();
                               EXPECT_GE(shape.left, picture.left - 1.0f);
                               EXPECT_LE(shape.right, picture.right + 1.0f);
                               EXPECT_GE(shape.top, picture.top - 1.0f);
                               EXPECT_LE(shape.bottom, picture.bottom + 1.0f);
                               m_Expected = PixelsUnder(dialog);
                           })
                       .Click(IDOK));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> edited = editor.DetachComponent();
    ASSERT_NE(edited, nullptr);
    const std::optional<RClippingPath> clip = ClipPathOf(*edited);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsDefined());
    const RIntRect bounds = clip->GetBoundingRect();
    EXPECT_GT(bounds.Width(), 1);
    EXPECT_GT(bounds.Height(), 1);
    // Where the shape lay over the picture, centred on it.
    ExpectNear(bounds, m_Expected);
    EXPECT_NEAR(bounds.left + bounds.right, 200, 2);
    EXPECT_NEAR(bounds.top + bounds.bottom, 100, 2);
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
                               EXPECT_EQ(UndoCount(dialog), 3);
                               EXPECT_EQ(Editor(dialog).GetImageCopy()->GetWidthInPixels(), 100u);
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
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
                               EXPECT_NE(Shape(dialog), m_pFirst);
                               EXPECT_EQ(UndoCount(dialog), 2);
                               Page(dialog).SendMessage(kEditPageUndo, 0, 0);
                               EXPECT_EQ(Shape(dialog), m_pFirst);
                               EXPECT_EQ(UndoCount(dialog), 1);
                               // Undo down to nothing hides OK and Reset again.
                               Page(dialog).SendMessage(kEditPageUndo, 0, 0);
                               EXPECT_EQ(Shape(dialog), nullptr);
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               EXPECT_FALSE(Visible(dialog, RTabbedEditImage::kResetButtonId));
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
    SetPicture(strip);
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(PickShape(kRectangleShape))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               const RRealRect picture = Page(dialog).GetCropView()->GetImageBounds();
                               const RRealRect shape = Shape(dialog)->GetBoundingRect();
                               EXPECT_NEAR(shape.Width(), picture.Width(), 2.0f);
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
    EXPECT_NEAR(bounds.left, 0, 1);
    EXPECT_NEAR(bounds.right, 20, 1);
}

TEST_F(CropPageTest, ACropOfOneUnitShowsTheAlertAndOkStaysOpen)
{
    int alerts = 0;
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
                    for (const float y : {0.2f, 0.8f, 0.5f})
                        points.Append(RRealPoint(b.left + b.Width() / 2, b.top + y * b.Height()));
                    view.GetOutline().SetMode(kCropModeEditPoints);
                    view.GetOutline().SetPoints(points);
                })
            .Do([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }) // Enter on the view
            .Do(
                [&alerts](CDialog& dialog)
                {
                    EXPECT_FALSE(dialog.IsModalEnded());
                    EXPECT_EQ(alerts, 1);
                    EXPECT_EQ(Page(dialog).GetCropView()->GetPointCount(), 0);
                })
            .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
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
                               MSG message{};
                               message.hwnd = dialog.GetDlgItem(IDCANCEL)->GetSafeHwnd();
                               message.message = WM_CHAR;
                               const float zoom = Page(dialog).GetCropView()->GetZoom();
                               message.wParam = '+';
                               EXPECT_TRUE(Editor(dialog).PreTranslateMessage(&message));
                               EXPECT_GT(Page(dialog).GetCropView()->GetZoom(), zoom);
                               message.wParam = '-';
                               EXPECT_TRUE(Editor(dialog).PreTranslateMessage(&message));
                               EXPECT_FLOAT_EQ(Page(dialog).GetCropView()->GetZoom(), zoom);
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
                               EXPECT_TRUE(Visible(dialog, RTabbedEditImage::kResetButtonId));
                           })
                       .Do(ClickOnPage(RTabbedEditCrop::kUndoButton))
                       .Do(
                           [this](CDialog& dialog)
                           {
                               const RBitmapImage& copy = *Editor(dialog).GetImageCopy();
                               ASSERT_EQ(copy.GetWidthInPixels(), 200u);
                               for (std::uint32_t y = 0; y < 100; y += 7)
                                   for (std::uint32_t x = 0; x < 200; x += 13)
                                       ASSERT_EQ(copy.GetPixelColor(x, y), m_Picture.GetPixelColor(x, y));
                           })
                       .Do(ClickOnPage(RTabbedEditCrop::kRotateButton))
                       .Click(RTabbedEditImage::kResetButtonId)
                       .Do(
                           [](CDialog& dialog)
                           {
                               EXPECT_EQ(Editor(dialog).GetImageCopy()->GetWidthInPixels(), 200u);
                               EXPECT_EQ(UndoCount(dialog), 0);
                               EXPECT_FALSE(Visible(dialog, IDOK));
                               EXPECT_EQ(Page(dialog).GetCropView()->GetImage(),
                                         Editor(dialog).GetWorkingComponent());
                           })
                       .Click(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(CropPageTest, APathThatCameWithTheFileDisablesShapesOutlineAndRemove)
{
    RBitmapImage withPath = m_Picture;
    RPath outline;
    {
        RArray<EPathOperator> operators;
        for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
            operators.Append(op);
        RArray<RIntPoint> points;
        for (const RIntPoint& p :
             {RIntPoint(10, 10), RIntPoint(90, 10), RIntPoint(90, 60), RIntPoint(10, 60)})
            points.Append(p);
        outline.Define(operators, points);
        outline.SetPathSize(200, 100);
    }
    const RClippingPath clip(outline, R2dTransform(), false);
    withPath.SetRPath(&clip);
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
    RComponentDocument* photo = m_pSource.get();
    project.AddComponent(std::move(m_pSource));
    m_Runner.Queue(RTabbedEditImage::kTemplateId, RDialogScript().Do(PickShape(kRectangleShape)).Click(IDOK));
    std::unique_ptr<RComponentDocument> edited;
    {
        RTabbedEditImage editor(photo, 0, nullptr);
        ASSERT_EQ(editor.DoModal(), IDOK);
        edited = editor.DetachComponent();
    }
    ASSERT_NE(edited, nullptr);
    const RComponentDocument* cropped = edited.get();
    ASSERT_TRUE(project.SendAction(
        std::make_unique<RReplaceImageAction>(nullptr, photo, std::move(edited), kUndoImageStringId)));
    ASSERT_EQ(project.GetComponentCollection().Count(), 1u);
    EXPECT_EQ(project.GetComponentCollection().begin()->get(), cropped);
    EXPECT_TRUE(ClipPathOf(*project.GetComponentCollection().begin()->get()));
    EXPECT_EQ(project.GetUndoManager().CountUndoableActions(), 1);

    project.GetUndoManager().UndoAction();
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
                               SetPopupScript(
                                   [&](HMENU popup) -> std::optional<UINT>
                                   {
                                       for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
                                       {
                                           const UINT id = ::GetMenuItemID(popup, i);
                                           const UINT state = ::GetMenuState(popup, id, MF_BYCOMMAND);
                                           ids.push_back(id);
                                           ownerDrawn = ownerDrawn && (state & MF_OWNERDRAW) != 0;
                                           if (state & MF_MENUBREAK)
                                               breaks.push_back(id);
                                       }
                                       return std::nullopt; // cancelled
                                   });
                               Page(dialog).SendMessage(
                                   WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kShapeButton, BN_CLICKED), 0);
                               SetPopupScript({});
                               PumpPostedMessages();
                               ASSERT_EQ(ids.size(), 9u);
                               EXPECT_EQ(ids.front(), UINT(kFirstCropShapeId));
                               EXPECT_TRUE(ownerDrawn);
                               EXPECT_EQ(breaks, (std::vector<UINT>{14118, 14121}));
                               EXPECT_EQ(Shape(dialog), nullptr); // nothing chosen
                               // Each shape has its picture.
                               for (int id = kFirstCropShapeId; id <= kLastCropShapeId; ++id)
                               {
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
    // The PNG entry comes after the supported formats before it.
    RImageLibrary formats;
    DWORD png = 1;
    for (const int format : {1, 4, 5})
        png += formats.IsFormatSupported(format) ? 1 : 0;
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
    EXPECT_EQ(written->GetWidthInPixels(), 200u);
    EXPECT_EQ(written->GetHeightInPixels(), 100u);
    EXPECT_EQ(written->GetPixelColor(1, 50), RSolidColor(kColorWhite)); // outside the shape
    EXPECT_EQ(written->GetPixelColor(100, 50), m_Picture.GetPixelColor(100, 50));
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}
} // namespace
