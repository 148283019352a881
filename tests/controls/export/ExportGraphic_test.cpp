#include "controls/export/ExportGraphic.h"

#include "framework/core/MessageBoxSink.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// A 30 × 20 picture exported through the save dialog run by scripts; the
// filter texts come from the resource library.
class ExportGraphicTest : public ::testing::Test
{
protected:
    ExportGraphicTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        m_Previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        m_Picture.Initialize(30, 20, 24);
        m_OldSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest&)
            {
                ++m_Alerts;
                return kAlertOk;
            });
    }
    ~ExportGraphicTest() override
    {
        SetMessageBoxSink(m_OldSink);
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_Previous);
        FreeLibrary(m_Library);
    }

    CScratchFolder m_Folder;
    HMODULE m_Library{};
    HINSTANCE m_Previous{};
    RScriptedModalRunner m_Runner;
    RBitmapImage m_Picture;
    RAlertMessageSink m_OldSink;
    int m_Alerts = 0;
};

TEST_F(ExportGraphicTest, TheChosenFormatWritesThePictureAtItsOwnSize)
{
    const std::string file = m_Folder.Path() + "out.bmp";
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(file)).Do(ChooseFilter(1)).Click(IDOK));
    ExportGraphic(m_Picture);
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> back = library.ImportImage(RMBCString(file.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidthInPixels(), 30u);
    EXPECT_EQ(back->GetHeightInPixels(), 20u);
    EXPECT_EQ(m_Alerts, 0);
}

TEST_F(ExportGraphicTest, CancelWritesNothing)
{
    m_Runner.Queue(kSaveDialogName, RDialogScript().Click(IDCANCEL));
    ExportGraphic(m_Picture);
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path()));
    EXPECT_EQ(m_Alerts, 0);
}
} // namespace
