/*
 * Checks that the image editor works on a copy of its source component and hands that copy back
 * after edits confirmed with OK. The fixture stores the source's written bytes, and the tests
 * compare them again after conversion, cancelling and confirming. Modal tests queue a script
 * before DoModal, and the others call SetupImage directly. The handed-over component comes from
 * DetachComponent, which gives null when nothing was edited or when it was already taken.
 */
#include "editors/RTabbedEditImage.h"

#include "editors/RRotateImageAction.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/documents/RStandaloneDocument.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// asin(1) is half of pi, so this is minus pi/2, about -1.5708 radians.
const float kQuarter = -0.5f * 2.0f * static_cast<float>(std::asin(1.0));

class RTestDocument : public RStandaloneDocument
{
};

// An 8-bit grey picture of 40 × 20 pixels in an image component.
class EditImageTest : public ::testing::Test
{
protected:
    // ADD_FAILURE records a runner message as a test failure without leaving the running function.
    EditImageTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_pSource = m_Servers.Make("Image", 1440, 720);
        RBitmapImage grey;
        grey.Initialize(40, 20, 8);
        // The largest level is 39 * 6 = 234, so the ramp fits a byte without wrapping.
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 40; ++x)
                grey.SetPixelColor(
                    x, y, RSolidColor(std::uint8_t(x * 6), std::uint8_t(x * 6), std::uint8_t(x * 6)));
        auto object = m_pSource->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*object).SetImage(grey);
        // Taken after SetImage, so the later comparisons include the picture itself.
        m_SourceBytes = WriteComponent(*m_pSource);
    }
    ~EditImageTest() override { m_Runner.CheckAllUsed(); }

    static const RBitmapImage& PictureOf(RComponentDocument& component, std::unique_ptr<RInterface>& keep)
    {
        // The caller holds the interface object in keep while it uses the returned reference; a
        // second call with the same keep replaces that object.
        keep = component.GetInterface(kImageInterfaceId);
        return dynamic_cast<const RBitmapImage&>(*dynamic_cast<RImageInterface&>(*keep).GetImage());
    }
    // A script that turns the picture by a quarter in the open editor.
    RDialogScript TurnThenEnd(int result)
    {
        return RDialogScript()
            .Do(
                [this](CDialog& dialog)
                {
                    auto& editor = dynamic_cast<RTabbedEditImage&>(dialog);
                    EXPECT_EQ(editor.GetImageCopy()->GetBitDepth(), 24u);
                    // The turn goes through the fixture's own document, and the script then sets
                    // the editor's edited mark itself.
                    EXPECT_TRUE(m_Edits.SendAction(std::make_unique<RRotateImageAction>(&editor, kQuarter)));
                    editor.SetEdited(true);
                })
            .End(result);
    }

    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    std::unique_ptr<RComponentDocument> m_pSource;
    std::vector<std::uint8_t> m_SourceBytes;
    RTestDocument m_Edits;
};

TEST_F(EditImageTest, SetUpConvertsTheCopyOnly)
{
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    ASSERT_TRUE(editor.SetupImage(false));
    EXPECT_EQ(editor.GetImageCopy()->GetBitDepth(), 24u);
    std::unique_ptr<RInterface> keep;
    EXPECT_EQ(PictureOf(*editor.GetWorkingComponent(), keep).GetBitDepth(), 24u);
    EXPECT_EQ(PictureOf(*m_pSource, keep).GetBitDepth(), 8u);
    // The working component takes the picture's logical size, not the 1440 by 720 given to the
    // source component.
    EXPECT_EQ(editor.GetWorkingComponent()->GetSize(), PictureOf(*m_pSource, keep).GetSizeInLogicalUnits());
    EXPECT_FALSE(editor.GetWorkingComponent()->GetComponentAttributes().IsSelectable());
    EXPECT_EQ(editor.GetCropPixelRect(), RIntRect(0, 0, 40, 20));
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

TEST_F(EditImageTest, CancelAfterEditsLeavesTheSourceAsItWas)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId, TurnThenEnd(IDCANCEL));
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
}

TEST_F(EditImageTest, OkHandsBackTheEditedCopy)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId, TurnThenEnd(IDOK));
    RTabbedEditImage editor(m_pSource.get(), 7, nullptr); // an index past the pages opens the crop page
    EXPECT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> edited = editor.DetachComponent();
    ASSERT_NE(edited, nullptr);
    std::unique_ptr<RInterface> keep;
    // A quarter turn swaps the sides: 40 by 20 becomes 20 by 40, so a width of 20 proves that the
    // edit reached the detached component.
    EXPECT_EQ(PictureOf(*edited, keep).GetWidthInPixels(), 20u);
    EXPECT_EQ(WriteComponent(*m_pSource), m_SourceBytes);
    EXPECT_EQ(editor.DetachComponent(), nullptr); // the caller owns it now
}

TEST_F(EditImageTest, NothingEditedGivesNothingBackAndResetRebuildsFromTheSource)
{
    RTabbedEditImage editor(m_pSource.get(), 0, nullptr);
    ASSERT_TRUE(editor.SetupImage(false));
    EXPECT_EQ(editor.DetachComponent(), nullptr);
    ASSERT_TRUE(m_Edits.SendAction(std::make_unique<RRotateImageAction>(&editor, kQuarter)));
    EXPECT_EQ(editor.GetImageCopy()->GetWidthInPixels(), 20u);
    // A second set-up drops the turn: the width goes from 20 back to 40 in both the image copy and
    // the working component.
    ASSERT_TRUE(editor.SetupImage(false));
    EXPECT_EQ(editor.GetImageCopy()->GetWidthInPixels(), 40u);
    std::unique_ptr<RInterface> keep;
    EXPECT_EQ(PictureOf(*editor.GetWorkingComponent(), keep).GetWidthInPixels(), 40u);
}
} // namespace
