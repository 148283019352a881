// The view's crop command with the real image editor and the image server's
// picture: a crop shape chosen and confirmed replaces the photo on the panel
// with a clipped one as one undoable step, and Undo brings the whole photo back.
#include "editors/CropShapes.h"
#include "editors/RTabbedEditCrop.h"
#include "editors/RTabbedEditImage.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/menus/PopupTracking.h"
#include "tests/app/view/ViewFixture.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Crops a photo through the real command and editor, once confirmed and once cancelled, and
// compares the panel and the undo history with their state before. PlacePhoto supplies a selected
// picture, and PickShape answers the crop page's popup menu from within the editor's script. The
// written bytes of the component show whether the photo changed, and object identity shows whether
// it was replaced.
constexpr YCommandId kCropCommand = 8460;

class ViewImageCropTest : public ServerBackedViewTest
{
protected:
    void SetUp() override
    {
        ServerBackedViewTest::SetUp();
        UseServerType("Image");
        Project(4, 6);
        m_View.InitialUpdate();
    }
    void TearDown() override
    {
        // The popup script is global. PickShape clears it on its normal path; this also covers a
        // test that left PickShape early.
        SetPopupScript({});
        ServerBackedViewTest::TearDown();
    }

    // A 200 × 100 pixel colour ramp placed on the panel and selected.
    RComponentDocument* PlacePhoto()
    {
        // 2880 by 1440 units has the same 2 to 1 shape as the 200 by 100 picture, so the picture
        // fills the frame without distortion.
        RComponentDocument* photo = Add("Image", RRealRect(0, 0, 2880, 1440));
        RBitmapImage picture;
        picture.Initialize(200, 100, 24);
        // Red holds the column and green the row, so no two pixels are alike: the one at (150, 40)
        // is (150, 40, 90). Both stay below 256, so the casts lose nothing.
        for (std::uint32_t y = 0; y < 100; ++y)
            for (std::uint32_t x = 0; x < 200; ++x)
                picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x), std::uint8_t(y), 90));
        auto image = photo->GetInterface(kImageInterfaceId);
        // The cast to a reference throws if the component offers no image interface, which ends
        // the test here.
        dynamic_cast<RImageInterface&>(*image).SetImage(picture);
        return photo;
    }
    static std::optional<RClippingPath> ClipPathOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kEditImageInterfaceId);
        return dynamic_cast<REditImageInterface&>(*object).GetClipPath();
    }
    // Picks a shape from the crop page's shape button, as the user does.
    static void PickShape(CDialog& dialog, int shape)
    {
        RTabbedEditCrop& page = dynamic_cast<RTabbedEditImage&>(dialog).GetCropPage();
        // The answer must be in place before the button message, since the menu is opened while
        // that message is being handled.
        SetPopupScript([shape](HMENU) -> std::optional<UINT> { return UINT(shape); });
        page.SendMessage(WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kShapeButton, BN_CLICKED), 0);
        SetPopupScript({});
        // Handles what was posted in the meantime, so that the script's next click, OK or Cancel,
        // comes after it.
        PumpPostedMessages();
    }
    const RComponentCollection& Components() { return PanelDocument().GetComponentCollection(); }

    RScriptedModalRunner m_Runner{[](const std::string& message) { ADD_FAILURE() << message; }};
};

TEST_F(ViewImageCropTest, ACropShapeConfirmedClipsThePhotoInOneStepAndUndoRestoresIt)
{
    RComponentDocument* photo = PlacePhoto();
    // Taken before the crop, as the measure for a complete restoration after Undo.
    const std::vector<std::uint8_t> original = WriteComponent(*photo);
    const std::size_t count = Components().Count();
    const int steps = Undo().CountUndoableActions();

    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript().Do([](CDialog& dialog) { PickShape(dialog, kFirstCropShapeId); }).Click(IDOK));
    ASSERT_EQ(Update(kCropCommand).m_Enabled, std::optional<bool>(true));
    EXPECT_TRUE(Command(kCropCommand));
    m_Runner.CheckAllUsed();

    ASSERT_EQ(Components().Count(), count);
    RComponentDocument* cropped = Components().GetAt(count - 1);
    EXPECT_NE(cropped, photo) << "the edited copy takes the photo's place";
    const std::optional<RClippingPath> clip = ClipPathOf(*cropped);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsDefined());
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);

    Undo().UndoAction();
    ASSERT_EQ(Components().Count(), count);
    // Compares addresses: Undo brings back the very object that was replaced, not a copy, so the
    // photo has to stay alive while it is off the panel.
    EXPECT_EQ(Components().GetAt(count - 1), photo);
    EXPECT_EQ(WriteComponent(*photo), original);
}

TEST_F(ViewImageCropTest, CancelAfterACropLeavesThePhotoAndTheHistoryAlone)
{
    RComponentDocument* photo = PlacePhoto();
    const std::vector<std::uint8_t> original = WriteComponent(*photo);
    const int steps = Undo().CountUndoableActions();

    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do([](CDialog& dialog) { PickShape(dialog, kFirstCropShapeId + 2); })
                       .Click(IDCANCEL));
    EXPECT_TRUE(Command(kCropCommand));
    m_Runner.CheckAllUsed();

    // The shape was picked before Cancel, yet the same object is still last on the panel with the
    // same bytes. Nothing done in the editor reaches the photo until it is confirmed.
    EXPECT_EQ(Components().GetAt(Components().Count() - 1), photo);
    EXPECT_EQ(WriteComponent(*photo), original);
    EXPECT_EQ(Undo().CountUndoableActions(), steps);
}
} // namespace
