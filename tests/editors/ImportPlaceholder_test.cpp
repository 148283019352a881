/*
 * Runs the import dialog from a script over a scratch folder that holds only a text file, and
 * checks that the preview then shows the placeholder picture from the resources. The fixture makes
 * Resource.dll the current resource module for the length of a test. The script is queued first,
 * because DoModal runs it and returns only after the dialog closes.
 */
#include "editors/RImportImageDialog.h"

#include "controls/picture/RImagePreviewCtrl.h"
#include "framework/images/RBitmapImage.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/dialogs/CDialog.h"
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
// The import dialog over a folder whose one file is no picture.
class ImportPlaceholderTest : public ::testing::Test
{
protected:
    ImportPlaceholderTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        // The former handle is kept so that the destructor can put it back before the library is
        // freed.
        m_PreviousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the dialog runs.
        std::ofstream(m_Folder.Path() + "notes.txt") << "not a picture";
    }
    ~ImportPlaceholderTest() override
    {
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    // The preview control in the side panel of the running dialog.
    static RImagePreviewCtrl* Preview(CDialog& dialog)
    {
        // GetDlgItem finds only direct children, and the control sits in a panel inside the
        // dialog, so each child window is asked in turn.
        for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (const HWND area = ::GetDlgItem(child, RImportImageDialog::kPreviewArea))
                return dynamic_cast<RImagePreviewCtrl*>(CWnd::FromHandlePermanent(area));
        return nullptr;
    }

    CScratchFolder m_Folder;
    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
};

TEST_F(ImportPlaceholderTest, AFileWithNothingToPreviewShowsThePlaceholderPicture)
{
    RBitmapImage placeholder;
    // Loaded by resource id, so this needs the module set in the constructor.
    ASSERT_TRUE(placeholder.Initialize(YResourceId(13100)));
    m_Runner.Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(SelectFile(m_Folder.Path() + "notes.txt"))
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RImagePreviewCtrl* preview = Preview(dialog);
                               // A failed ASSERT leaves only this lambda; the script still goes on
                               // to the Cancel click.
                               ASSERT_NE(preview, nullptr);
                               const auto* shown =
                                   dynamic_cast<const RBitmapImage*>(preview->GetShownImage());
                               ASSERT_NE(shown, nullptr);
                               // The sizes are compared first, then one pixel as a sample of the
                               // content.
                               ASSERT_EQ(shown->GetWidthInPixels(), placeholder.GetWidthInPixels());
                               ASSERT_EQ(shown->GetHeightInPixels(), placeholder.GetHeightInPixels());
                               EXPECT_EQ(shown->GetPixelColor(40, 50), placeholder.GetPixelColor(40, 50));
                           })
                       .Click(IDCANCEL));
    RImportImageDialog dialog(nullptr, nullptr);
    // Cancelling yields no component, even though a file was selected.
    EXPECT_EQ(dialog.DoModal(nullptr), nullptr);
}
} // namespace
