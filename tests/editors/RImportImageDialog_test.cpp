#include "editors/RImportImageDialog.h"

#include "editors/RTabbedEditImage.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/images/RImageLibrary.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// The side panel inside the running open-file dialog.
HWND Panel(CDialog& dialog)
{
    HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD);
    while (child && !::GetDlgItem(child, RImportImageDialog::kPreviewArea))
        child = ::GetWindow(child, GW_HWNDNEXT);
    return child;
}
bool Enabled(CDialog& dialog, int id)
{
    HWND control = ::GetDlgItem(Panel(dialog), id);
    return control && ::IsWindowEnabled(control);
}
RDialogScript::RStep ClickInPanel(int id)
{
    return [id](CDialog& dialog)
    {
        HWND panel = Panel(dialog);
        ASSERT_TRUE(panel);
        ::SendMessage(::GetDlgItem(panel, id), BM_CLICK, 0, 0);
    };
}

// A 60 × 30 PNG, a text file and a damaged PNG in a scratch folder.
class ImportImageTest : public ::testing::Test
{
protected:
    ImportImageTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        m_PreviousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        RBitmapImage picture;
        picture.Initialize(60, 30, 24);
        RImageLibrary library;
        EXPECT_TRUE(
            library.ExportImage(picture, RMBCString(Photo().c_str()), RImageLibrary::kImageFormatPng));
        std::ofstream(m_Folder.Path() + "notes.txt") << "not a picture";
        std::ofstream(m_Folder.Path() + "broken.png") << "\x89PNG broken";
        m_OldSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest&)
            {
                ++m_Alerts;
                return kAlertOk;
            });
    }
    ~ImportImageTest() override
    {
        SetMessageBoxSink(m_OldSink);
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    std::string Photo() const { return m_Folder.Path() + "photo.png"; }
    static std::uint32_t WidthOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kImageInterfaceId);
        auto* image = dynamic_cast<RImageInterface&>(*object).GetImage();
        auto* bitmap = dynamic_cast<RBitmapImage*>(image);
        return bitmap != nullptr ? bitmap->GetWidthInPixels() : 0;
    }

    CScratchFolder m_Folder;
    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    RAlertMessageSink m_OldSink;
    int m_Alerts = 0;
};

TEST_F(ImportImageTest, CancelAnswersNothing)
{
    RImportImageDialog dialog(nullptr, nullptr);
    m_Runner.Queue(kOpenDialogName, RDialogScript().Do(SelectFile(Photo())).Click(IDCANCEL));
    EXPECT_EQ(dialog.DoModal(nullptr), nullptr);
    EXPECT_EQ(dialog.GetPreviewComponent(), nullptr); // freed
}

TEST_F(ImportImageTest, OkAnswersTheFullPictureAlsoWithThePreviewOff)
{
    for (const bool previewOn : {true, false})
    {
        RDialogScript script;
        if (!previewOn)
            script.Do(ClickInPanel(RImportImageDialog::kPreviewCheck));
        script.Do(SelectFile(Photo()))
            .Do([](CDialog& dialog) { EXPECT_TRUE(Enabled(dialog, RImportImageDialog::kEditButton)); })
            .Click(IDOK);
        m_Runner.Queue(kOpenDialogName, std::move(script));
        RImportImageDialog dialog(nullptr, nullptr);
        std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
        ASSERT_NE(image, nullptr) << previewOn;
        EXPECT_EQ(image->GetComponentType(), RMBCString("Image"));
        EXPECT_EQ(WidthOf(*image), 60u) << previewOn;
    }
    EXPECT_EQ(m_Alerts, 0);
}

TEST_F(ImportImageTest, AnUnsupportedFileKeepsEditAndPaletteDisabled)
{
    m_Runner.Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(SelectFile(m_Folder.Path() + "notes.txt"))
                       .Do(
                           [](CDialog& dialog)
                           {
                               EXPECT_FALSE(Enabled(dialog, RImportImageDialog::kEditButton));
                               EXPECT_FALSE(Enabled(dialog, RImportImageDialog::kPaletteButton));
                           })
                       .Click(IDCANCEL));
    RImportImageDialog dialog(nullptr, nullptr);
    EXPECT_EQ(dialog.DoModal(nullptr), nullptr);
}

TEST_F(ImportImageTest, AFailedLoadIsReportedAndKeepsTheDialogOpen)
{
    m_Runner.Queue(kOpenDialogName, RDialogScript()
                                        .Do(SelectFile(m_Folder.Path() + "broken.png"))
                                        .Click(IDOK)
                                        .Do(
                                            [this](CDialog& dialog)
                                            {
                                                EXPECT_FALSE(dialog.IsModalEnded());
                                                EXPECT_EQ(m_Alerts, 1);
                                            })
                                        .Do(SelectFile(Photo()))
                                        .Click(IDOK));
    RImportImageDialog dialog(nullptr, nullptr);
    std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(WidthOf(*image), 60u);
}

TEST_F(ImportImageTest, EditRunsTheImageEditorBeforeThePictureIsPlaced)
{
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               dynamic_cast<RTabbedEditImage&>(dialog).GetCropPage().SendMessage(
                                   WM_COMMAND, MAKEWPARAM(RTabbedEditCrop::kRotateButton, BN_CLICKED), 0);
                           })
                       .Click(IDOK));
    m_Runner.Queue(kOpenDialogName, RDialogScript()
                                        .Do(SelectFile(Photo()))
                                        .Do(ClickInPanel(RImportImageDialog::kEditButton))
                                        .Click(IDOK));
    RImportImageDialog dialog(nullptr, nullptr);
    std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(WidthOf(*image), 30u); // turned by a quarter
}
} // namespace
