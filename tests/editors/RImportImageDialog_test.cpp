/*
 * Runs the import image dialog through its open-file window and checks what it answers, shows and
 * reports. A test builds a script of steps, queues it under the dialog's name and calls DoModal,
 * which returns a component or null. The fixture supplies sample pictures on disk, the resource
 * library and a sink that records alerts. The rule behind many of the tests is that selecting a
 * file loads only a reduced picture for the preview, while OK and the image editor need the whole
 * picture from the file.
 */
#include "editors/RImportImageDialog.h"

#include "editors/RTabbedEditImage.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBufferStream.h"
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

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// The side panel inside the running open-file dialog.
HWND Panel(CDialog& dialog)
{
    // The panel is recognised by its content: the first direct child of the frame that itself
    // holds a control with the preview area's id. The result is null when no child qualifies.
    HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD);
    while (child && !::GetDlgItem(child, RImportImageDialog::kPreviewArea))
        child = ::GetWindow(child, GW_HWNDNEXT);
    return child;
}
bool Enabled(CDialog& dialog, int id)
{
    // GetDlgItem on a null panel yields null, so a missing panel or control reads as disabled.
    HWND control = ::GetDlgItem(Panel(dialog), id);
    return control && ::IsWindowEnabled(control);
}
RDialogScript::RStep ClickInPanel(int id)
{
    // The panel is looked up when the step runs, since no dialog window exists while the script is
    // being built. SendMessage returns only after the button's handler has finished, so the
    // following step sees its effects.
    return [id](CDialog& dialog)
    {
        HWND panel = Panel(dialog);
        ASSERT_TRUE(panel);
        ::SendMessage(::GetDlgItem(panel, id), BM_CLICK, 0, 0);
    };
}

// A 60 × 30 and a 600 × 300 PNG, a text file and damaged PNGs in a scratch
// folder.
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
        RBitmapImage large;
        // Large enough that a preview has to be reduced: the tests tell the two stages apart by
        // width, under 600 for the preview and exactly 600 for the whole picture.
        large.Initialize(600, 300, 24);
        EXPECT_TRUE(library.ExportImage(large, RMBCString(Large().c_str()), RImageLibrary::kImageFormatPng));
        std::ofstream(m_Folder.Path() + "notes.txt") << "not a picture";
        // Encoding to memory first gives the byte count. Writing only the first half leaves a
        // valid signature with data missing after it, which has an alert of its own in the tests.
        RBuffer encoded;
        EXPECT_TRUE(library.ExportImage(picture, encoded, RImageLibrary::kImageFormatPng));
        std::ofstream(m_Folder.Path() + "truncated.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(encoded.GetBuffer()), encoded.GetBufferSize() / 2);
        std::ofstream(m_Folder.Path() + "bad-signature.png") << "\x89PNG broken";
        // Alerts take their texts from the resource library, as at start-up.
        m_OldStrings = SetStringSource(
            [](YResourceId id) -> std::optional<RMBCString>
            {
                const std::string text = LoadedText(id);
                return text.empty() ? std::nullopt : std::optional<RMBCString>(RMBCString(text.c_str()));
            });
        // The sink captures this, so it must be removed before the fixture goes. It answers OK at
        // once, which keeps a script from blocking on a message box.
        m_OldSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                ++m_Alerts;
                m_LastAlert = request.text.ToStdString();
                return kAlertOk;
            });
    }
    ~ImportImageTest() override
    {
        // The sink refers to the fixture and is taken out first. The old resource handle returns
        // before the library is freed, or the current handle would name an unloaded module.
        SetMessageBoxSink(m_OldSink);
        SetStringSource(m_OldStrings);
        m_Runner.CheckAllUsed();
        AfxSetResourceHandle(m_PreviousResources);
        FreeLibrary(m_Library);
    }
    std::string Photo() const { return m_Folder.Path() + "photo.png"; }
    std::string Large() const { return m_Folder.Path() + "large.png"; }
    // Zero stands for no picture as well as for one that is not a bitmap, since casting a null
    // pointer gives null too.
    static std::uint32_t WidthOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kImageInterfaceId);
        auto* image = dynamic_cast<RImageInterface&>(*object).GetImage();
        auto* bitmap = dynamic_cast<RBitmapImage*>(image);
        return bitmap != nullptr ? bitmap->GetWidthInPixels() : 0;
    }
    static bool IsReady(RComponentDocument& component)
    {
        auto object = component.GetInterface(kImageInterfaceId);
        return dynamic_cast<RImageInterface&>(*object).IsImageReady();
    }
    static RImage* ImageOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kImageInterfaceId);
        return dynamic_cast<RImageInterface&>(*object).GetImage();
    }
    static std::string FilePathOf(RComponentDocument& component)
    {
        auto object = component.GetInterface(kImageInterfaceId);
        return dynamic_cast<RImageInterface&>(*object).GetFilePath().ToStdString();
    }
    static std::string LoadedText(UINT id)
    {
        CString text;
        text.LoadString(id);
        return text.GetString();
    }
    // Overwrites the first path with the content of the second. Both streams are binary, so the
    // bytes of a PNG pass without newline translation.
    static void Replace(const std::string& path, const std::string& with)
    {
        std::ifstream in(with, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Declared first, so it exists before the constructor writes files into it and is destroyed
    // after the other members.
    CScratchFolder m_Folder;
    HMODULE m_Library{};
    HINSTANCE m_PreviousResources{};
    ScopedServers m_Servers;
    RScriptedModalRunner m_Runner;
    RAlertMessageSink m_OldSink;
    RStringSource m_OldStrings;
    int m_Alerts = 0;
    std::string m_LastAlert;
};

// The picture the preview control shows.
RImage* ShownImage(CDialog& dialog)
{
    // FromHandlePermanent finds only windows already attached to a CWnd object, so the cast sees
    // the dialog's own control and not a temporary wrapper. A missing control ends in null.
    auto* control = dynamic_cast<RImagePreviewCtrl*>(
        CWnd::FromHandlePermanent(::GetDlgItem(Panel(dialog), RImportImageDialog::kPreviewArea)));
    if (control == nullptr)
        return nullptr;
    EXPECT_FALSE(control->IsSelectionFrameEnabled()); // the import preview never shows a frame
    return control->GetShownImage();
}

std::string DialogText(CDialog& dialog, UINT message)
{
    // For these common dialog messages wParam is the buffer size in characters and lParam the
    // buffer. The buffer starts zeroed, so a message that copies nothing gives an empty string;
    // returning through c_str() cuts the 260 characters at the first terminator.
    std::string text(260, '\0');
    ::SendMessage(dialog.GetSafeHwnd(), message, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
    return text.c_str();
}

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
        RImportImageDialog dialog(nullptr, nullptr);
        RDialogScript script;
        // The check box starts checked, so one click before the selection turns the preview off.
        if (!previewOn)
            script.Do(ClickInPanel(RImportImageDialog::kPreviewCheck));
        script.Do(SelectFile(Large()))
            .Do(
                [&dialog, previewOn](CDialog& frame)
                {
                    EXPECT_TRUE(Enabled(frame, RImportImageDialog::kEditButton));
                    RComponentDocument* preview = dialog.GetPreviewComponent();
                    ASSERT_NE(preview, nullptr);
                    // The component already exists here although its picture does not: the
                    // selection alone is enough to create it and to enable Edit.
                    if (!previewOn)
                    {
                        EXPECT_EQ(ImageOf(*preview), nullptr); // nothing loaded yet
                        EXPECT_NE(ShownImage(frame), nullptr); // the placeholder
                        return;
                    }
                    // Only a reduced picture, and it is the one shown.
                    ASSERT_NE(ImageOf(*preview), nullptr);
                    // Having an image and being ready are separate states: a preview has an image
                    // but is not ready until the whole file is loaded.
                    EXPECT_FALSE(IsReady(*preview));
                    EXPECT_GT(WidthOf(*preview), 0u);
                    EXPECT_LT(WidthOf(*preview), 600u);
                    EXPECT_EQ(ShownImage(frame), ImageOf(*preview));
                })
            .Click(IDOK);
        m_Runner.Queue(kOpenDialogName, std::move(script));
        std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
        ASSERT_NE(image, nullptr) << previewOn;
        EXPECT_EQ(image->GetComponentType(), RMBCString("Image"));
        EXPECT_TRUE(IsReady(*image)) << previewOn;
        EXPECT_EQ(WidthOf(*image), 600u) << previewOn;
        EXPECT_EQ(FilePathOf(*image), Large()) << previewOn;
    }
    EXPECT_EQ(m_Alerts, 0);
}

// Three clicks on the same box: off before the selection, on to load the file already selected,
// then off again. After the last one the control must still show an image, but no longer the
// component's.
TEST_F(ImportImageTest, SwitchingThePreviewOnShowsTheSelectedFile)
{
    RImportImageDialog dialog(nullptr, nullptr);
    m_Runner.Queue(kOpenDialogName, RDialogScript()
                                        .Do(ClickInPanel(RImportImageDialog::kPreviewCheck))
                                        .Do(SelectFile(Large()))
                                        .Do(ClickInPanel(RImportImageDialog::kPreviewCheck))
                                        .Do(
                                            [&dialog](CDialog& frame)
                                            {
                                                RComponentDocument* preview = dialog.GetPreviewComponent();
                                                ASSERT_NE(preview, nullptr);
                                                ASSERT_NE(ImageOf(*preview), nullptr);
                                                EXPECT_FALSE(IsReady(*preview));
                                                EXPECT_EQ(ShownImage(frame), ImageOf(*preview));
                                            })
                                        .Do(ClickInPanel(RImportImageDialog::kPreviewCheck))
                                        .Do(
                                            [&dialog](CDialog& frame)
                                            {
                                                EXPECT_NE(ShownImage(frame), nullptr);
                                                EXPECT_NE(ShownImage(frame),
                                                          ImageOf(*dialog.GetPreviewComponent()));
                                            })
                                        .Click(IDCANCEL));
    EXPECT_EQ(dialog.DoModal(nullptr), nullptr);
    EXPECT_EQ(dialog.GetPreviewComponent(), nullptr);
}

// The photo comes first so that the text file has to undo the state left by a good selection, not
// just meet buttons that were never enabled.
TEST_F(ImportImageTest, AnUnsupportedFileKeepsEditAndPaletteDisabled)
{
    m_Runner.Queue(kOpenDialogName,
                   RDialogScript()
                       .Do(SelectFile(Photo()))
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

// Each case is a failure followed by a recovery. OK on the bad file must raise exactly one alert
// and leave the dialog running; then the photo is selected and accepted. The width of 60 proves
// that the answer comes from the second selection.
TEST_F(ImportImageTest, AFailedLoadIsReportedAndKeepsTheDialogOpen)
{
    const struct
    {
        const char* file;
        UINT alert;
    } cases[] = {{"truncated.png", 13015}, {"bad-signature.png", 13013}, {"notes.txt", 13013}};
    for (const auto& test : cases)
    {
        m_Alerts = 0;
        m_Runner.Queue(kOpenDialogName, RDialogScript()
                                            .Do(SelectFile(m_Folder.Path() + test.file))
                                            .Click(IDOK)
                                            .Do(
                                                [this, &test](CDialog& dialog)
                                                {
                                                    EXPECT_FALSE(dialog.IsModalEnded()) << test.file;
                                                    EXPECT_EQ(m_Alerts, 1) << test.file;
                                                    EXPECT_EQ(m_LastAlert, LoadedText(test.alert))
                                                        << test.file;
                                                })
                                            .Do(SelectFile(Photo()))
                                            .Click(IDOK));
        RImportImageDialog dialog(nullptr, nullptr);
        std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
        ASSERT_NE(image, nullptr) << test.file;
        EXPECT_EQ(WidthOf(*image), 60u) << test.file;
    }
}

// The preview loaded, then the file was damaged before the whole picture was
// needed: the preview is never answered or edited as the picture.
TEST_F(ImportImageTest, AFailedFullLoadAfterAPreviewKeepsTheDialogOpen)
{
    // OK reports the same alert as a text file selected directly, while the Edit and Palette
    // buttons share another.
    const struct
    {
        int control;
        UINT alert;
    } cases[] = {
        {IDOK, 13013}, {RImportImageDialog::kEditButton, 13016}, {RImportImageDialog::kPaletteButton, 13016}};
    // This copy is only read from here on, so each pass can start from and return to the same 600
    // pixel picture.
    const std::string good = m_Folder.Path() + "good.png";
    Replace(good, Large());
    for (const auto& test : cases)
    {
        Replace(Large(), good);
        m_Alerts = 0;
        RImportImageDialog dialog(nullptr, nullptr);
        RDialogScript script;
        script.Do(SelectFile(Large()))
            .Do(
                [&](CDialog&)
                {
                    // The file may be damaged only after its preview has loaded; otherwise this
                    // would merely repeat the failure of a bad selection. These assertions pin
                    // that state down, and the swap follows as a step of its own.
                    ASSERT_NE(ImageOf(*dialog.GetPreviewComponent()), nullptr);
                    ASSERT_FALSE(IsReady(*dialog.GetPreviewComponent()));
                })
            .Do([&](CDialog&) { Replace(Large(), m_Folder.Path() + "notes.txt"); });
        if (test.control == IDOK)
            script.Click(IDOK);
        else
            script.Do(ClickInPanel(test.control));
        script
            .Do(
                [&](CDialog& frame)
                {
                    EXPECT_FALSE(frame.IsModalEnded()) << test.control;
                    EXPECT_EQ(m_Alerts, 1) << test.control;
                    EXPECT_EQ(m_LastAlert, LoadedText(test.alert)) << test.control;
                    RComponentDocument* preview = dialog.GetPreviewComponent();
                    ASSERT_NE(preview, nullptr);
                    EXPECT_FALSE(IsReady(*preview)) << test.control; // still only the preview
                    // The component keeps its reduced picture, but the control no longer displays
                    // it after the failure.
                    EXPECT_NE(ShownImage(frame), ImageOf(*preview)) << test.control;
                })
            .Do([&](CDialog&) { Replace(Large(), good); })
            .Click(IDOK);
        m_Runner.Queue(kOpenDialogName, std::move(script));
        std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
        ASSERT_NE(image, nullptr) << test.control;
        EXPECT_TRUE(IsReady(*image));
        EXPECT_EQ(WidthOf(*image), 600u) << test.control;
    }
}

TEST_F(ImportImageTest, ReplacingAPictureStartsInItsFolderWithItsFileSelected)
{
    const std::string gone = m_Folder.Path() + "gone/photo.png";
    // With 300 characters in the file name alone, the path exceeds the 260 of MAX_PATH.
    const std::string tooLong = m_Folder.Path() + std::string(300, 'x') + ".png";
    const struct
    {
        const char* what;
        std::string stored; // the file the replaced picture was loaded from
        bool ownPicture;
        std::string folder; // where the dialog starts, empty for anywhere
        std::string file;
    } cases[] = {
        {"loaded from a file", Large(), false, m_Folder.Path(), "large.png"},
        {"a picture of its own", Large(), true, "", ""},
        {"its folder is gone", gone, false, "", ""},
        {"its path is too long", tooLong, false, "", ""},
    };
    for (const auto& test : cases)
    {
        std::unique_ptr<RComponentDocument> placed = m_Servers.Make("Image");
        {
            // The bytes come from the large picture in every case; only the name passed to
            // LoadFromStorage varies. A component can thus claim a file that does not exist
            // without its load failing. For ownPicture a copy is then set directly, after which
            // the dialog must not start from the stored name.
            std::ifstream in(Large(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            RBufferStream stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                 std::uint32_t(bytes.size()));
            auto object = placed->GetInterface(kImageInterfaceId);
            auto& access = dynamic_cast<RImageInterface&>(*object);
            const RMBCString name(test.stored.c_str());
            access.LoadFromStorage(stream, stream.GetSize(), nullptr, &name);
            if (test.ownPicture)
                access.SetImage(*access.CopyImage());
        }
        m_Runner.Queue(
            kOpenDialogName,
            RDialogScript()
                .Do(
                    [&test](CDialog& frame)
                    {
                        // An empty expected name means that the dialog opens with nothing
                        // selected, and then Edit must be disabled as well.
                        EXPECT_EQ(DialogText(frame, CDM_GETSPEC), test.file) << test.what;
                        // The selected file shows, and can be edited.
                        EXPECT_EQ(Enabled(frame, RImportImageDialog::kEditButton), !test.file.empty())
                            << test.what;
                        if (!test.folder.empty())
                        {
                            // Compares the directories themselves, since the dialog may spell the
                            // path differently, for instance without a trailing separator.
                            EXPECT_TRUE(std::filesystem::equivalent(DialogText(frame, CDM_GETFOLDERPATH),
                                                                    test.folder))
                                << test.what;
                        }
                    })
                .Click(IDCANCEL));
        RImportImageDialog dialog(nullptr, placed.get());
        EXPECT_EQ(dialog.DoModal(nullptr), nullptr) << test.what;
    }
}

TEST_F(ImportImageTest, OkOnTheReplacedPictureAnswersItsFileWhole)
{
    std::unique_ptr<RComponentDocument> placed = m_Servers.Make("Image");
    {
        auto object = placed->GetInterface(kImageInterfaceId);
        // Only a preview for 8 × 8 is requested, so the placed component is not the whole picture.
        // The script makes no selection either: the file selected at the start must be enough for
        // OK to load all 600 pixels.
        ASSERT_TRUE(dynamic_cast<RImageInterface&>(*object).LoadPreview(RMBCString(Large().c_str()),
                                                                        RIntSize(8, 8), nullptr));
    }
    m_Runner.Queue(kOpenDialogName, RDialogScript().Click(IDOK));
    RImportImageDialog dialog(nullptr, placed.get());
    std::unique_ptr<RComponentDocument> image = dialog.DoModal(nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image.get(), placed.get());
    EXPECT_EQ(WidthOf(*image), 600u);
}

TEST_F(ImportImageTest, EditRunsTheImageEditorBeforeThePictureIsPlaced)
{
    // Two scripts serve two nested dialogs. This one plays when the click on Edit in the second
    // script opens the editor, and it has to end before that click returns.
    m_Runner.Queue(RTabbedEditImage::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // The notification goes straight to the crop page in the form a
                               // button sends it: control id in the low word, BN_CLICKED in the
                               // high word.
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
    // The file itself is still 60 × 30, so a width of 30 can come only from the edited picture,
    // not from loading the file again at OK.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(WidthOf(*image), 30u); // turned by a quarter
}
} // namespace
