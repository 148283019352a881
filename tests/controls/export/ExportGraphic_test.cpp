/*
 * Exports pictures, mostly through the save dialog, and checks the written files, the alerts
 * raised and the format the next dialog opens on. A scripted runner plays the user: a script is
 * queued first, and the export call then opens the dialog that uses it up. The fixture counts
 * message boxes instead of showing them and points the resource handle at the library with the
 * filter texts, undoing both at the end. Filter indexes depend on which raster formats the image
 * library supports, so two helpers compute them.
 */
#include "controls/export/ExportGraphic.h"

#include "controls/export/RExportGraphicDlg.h"

#include "framework/core/MessageBoxSink.h"
#include "framework/images/RBitmapImage.h"
#include "framework/ScreenResolution.h"
#include "framework/images/RImageLibrary.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/commondlg/FileDialogFrame.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/window/Window.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A 30 × 20 picture exported through the save dialog run by scripts; the
// filter texts come from the resource library.
class ExportGraphicTest : public ::testing::Test
{
protected:
    // Whatever the runner complains about becomes a failure of the test that is running.
    ExportGraphicTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        m_Library = LoadLibrary("Resource.dll");
        EXPECT_TRUE(m_Library);
        m_Previous = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        m_Picture.Initialize(30, 20, 24);
        // Every pixel its own, so a copy that moves or drops one shows.
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 30; ++x)
                m_Picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x * 8), std::uint8_t(y * 12), std::uint8_t(x + y)));
        // Counts the alert and answers OK at once, so no real box waits for input.
        m_OldSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest&)
            {
                ++m_Alerts;
                return kAlertOk;
            });
    }
    ~ExportGraphicTest() override
    {
        // The sink captures this fixture, so it has to be replaced before the fixture goes. The
        // resource handle is put back before FreeLibrary, since it would otherwise name an
        // unloaded module.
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

DWORD VectorIndex();

// The filter index of a format, counting the entries offered before it.
DWORD IndexOf(int format)
{
    // Indexes start at 1, and an unsupported format takes no place. With 1, 5 and 6 supported,
    // format 6 is number 3: format 1 adds one, 4 adds nothing, 5 adds one. For an unsupported
    // format the result belongs to another entry, so the caller checks support first.
    RImageLibrary library;
    DWORD index = 1;
    for (int offered : {1, 4, 5, 6, 7})
    {
        if (offered == format)
            return index;
        index += library.IsFormatSupported(offered) ? 1 : 0;
    }
    return index;
}

TEST_F(ExportGraphicTest, TheChosenFormatWritesThePictureAtItsOwnSize)
{
    RImageLibrary library;
    for (const auto& [format, name] : {std::pair<int, const char*>{1, "out.bmp"}, {6, "out.png"}})
    {
        if (!library.IsFormatSupported(format))
            continue;
        const std::string file = m_Folder.Path() + name;
        m_Runner.Queue(kSaveDialogName,
                       RDialogScript().Do(SelectFile(file)).Do(ChooseFilter(IndexOf(format))).Click(IDOK));
        ExportGraphic(m_Picture);
        const std::unique_ptr<RBitmapImage> back = library.ImportImage(RMBCString(file.c_str()));
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(back->GetWidthInPixels(), 30u) << name;
        EXPECT_EQ(back->GetHeightInPixels(), 20u) << name;
        int different = 0;
        // Counts the differing pixels instead of testing them one by one, so a bad copy gives one
        // message and not up to 600.
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 30; ++x)
                different += back->GetPixelColor(x, y) == m_Picture.GetPixelColor(x, y) ? 0 : 1;
        EXPECT_EQ(different, 0) << name << ": the picture's own pixels, none changed";
        EXPECT_EQ(m_Alerts, 0) << name;
    }
}

TEST_F(ExportGraphicTest, AFailedExportIsToldOnceAndTheNextGoodOneTellsNothing)
{
    // A folder stands where the file would go: the typed name gets the
    // format's extension and lands on it.
    for (const auto& [index, extension] : {std::pair<DWORD, const char*>{VectorIndex(), ".svg"}, {1, ".bmp"}})
    {
        m_Alerts = 0;
        std::filesystem::create_directory(m_Folder.Path() + "taken" + extension);
        m_Runner.Queue(kSaveDialogName, RDialogScript()
                                            .Do(SelectFile(m_Folder.Path() + "taken"))
                                            .Do(ChooseFilter(index))
                                            .Click(IDOK));
        ExportGraphic(m_Picture);
        EXPECT_EQ(m_Alerts, 1) << extension;
        m_Runner.Queue(kSaveDialogName, RDialogScript()
                                            .Do(SelectFile(m_Folder.Path() + "free"))
                                            .Do(ChooseFilter(index))
                                            .Click(IDOK));
        ExportGraphic(m_Picture);
        EXPECT_EQ(m_Alerts, 1) << extension << ": a good export after a failed one reports nothing";
        EXPECT_TRUE(std::filesystem::is_regular_file(m_Folder.Path() + "free" + extension)) << extension;
    }
}

TEST_F(ExportGraphicTest, CancelWritesNothing)
{
    m_Runner.Queue(kSaveDialogName, RDialogScript().Click(IDCANCEL));
    ExportGraphic(m_Picture);
    // Looks at the whole folder and not at one name, so a file written under an unexpected name
    // fails the test too.
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path()));
    EXPECT_EQ(m_Alerts, 0);
}
// The vector entry comes last, after the raster formats the library writes.
DWORD VectorIndex()
{
    // One more than the number of supported raster formats: with three of them, the vector entry
    // is number 4.
    RImageLibrary library;
    DWORD index = 1;
    for (int format : {1, 4, 5, 6, 7})
        index += library.IsFormatSupported(format) ? 1 : 0;
    return index;
}

TEST_F(ExportGraphicTest, TheVectorEntryDrawsThePictureAgainAtItsScreenSize)
{
    // The screen resolution is global, and the size written to the SVG depends on it. It is set to
    // 96 for the export and restored before the first ASSERT, which could leave the test early and
    // carry the changed value into later tests.
    const SIZE previous = GetScreenResolution();
    SetScreenResolution({96, 96});
    RBitmapImage picture;
    picture.Initialize(192, 96, 24, 0, 192, 192); // 1440 x 720 logical units
    const std::string typed = m_Folder.Path() + "picture";
    std::vector<std::pair<std::string, std::string>> filters;
    // The filter list is copied out inside the script, because the dialog frame is there only
    // while the export call runs.
    m_Runner.Queue(kSaveDialogName, RDialogScript()
                                        .Do([&](CDialog& dialog)
                                            { filters = dynamic_cast<RFileDialogFrame&>(dialog).Filters(); })
                                        .Do(SelectFile(typed))
                                        .Do(ChooseFilter(VectorIndex()))
                                        .Click(IDOK));
    ExportGraphic(picture);
    SetScreenResolution(previous);

    ASSERT_EQ(filters.size(), VectorIndex());
    EXPECT_EQ(filters.back().second, "*.svg");
    EXPECT_EQ(m_Alerts, 0);
    std::ifstream file(typed + ".svg", std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 192 pixels at 192 per inch are one inch, or 96 screen units; 96 pixels are half an inch, or
    // 48.
    EXPECT_NE(svg.find("viewBox=\"0 0 96 48\""), std::string::npos) << "one by half an inch at 96 per inch";
    EXPECT_NE(svg.find("<image"), std::string::npos) << "the picture is in it";
    // Finding the image tag does not prove that the picture can be drawn, so the SVG is rendered
    // as well.
    const RPixelDecodeResult rendered =
        RenderSvgPixels(std::as_bytes(std::span(svg.data(), svg.size())), 96, 48);
    EXPECT_EQ(rendered.status, EImageStatus::kOk);
}

// A photo of a few megapixels takes the same path as a small picture: its
// pixels go into the vector image once and come back out of the SVG.
TEST_F(ExportGraphicTest, APhotoOfTwoMegapixelsExportsAsSvgThatShowsIt)
{
    const SIZE previous = GetScreenResolution();
    SetScreenResolution({96, 96});
    RBitmapImage photo;
    // 1732 x 1155 is 2,000,460 pixels, and the colour changes at column 866, exactly half the
    // width.
    photo.Initialize(1732, 1155, 24, 0, 96, 96);
    for (std::uint32_t y = 0; y < 1155; ++y)
        for (std::uint32_t x = 0; x < 1732; ++x)
            photo.SetPixelColor(x, y, x < 866 ? RSolidColor(255, 0, 0) : RSolidColor(0, 0, 255));
    const std::string path = m_Folder.Path() + "photo.svg";
    // Calls the writer directly, without the dialog, so no script is queued and the outcome comes
    // back as a value to compare.
    const YException written = WriteGraphic(photo, path, RImageLibrary::kImageFormatSvg, 1732, 1155);
    SetScreenResolution(previous);

    ASSERT_EQ(written, kNoError);
    std::ifstream file(path, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Rendered at about a tenth of the size, which is enough to tell the halves apart. Pixels are
    // stored row by row, so 57 * 173 + 20 is column 20 of row 57, about mid-height. The halves
    // meet near column 86, well away from columns 20 and 150.
    const RPixelDecodeResult rendered =
        RenderSvgPixels(std::as_bytes(std::span(svg.data(), svg.size())), 173, 115);
    ASSERT_EQ(rendered.status, EImageStatus::kOk);
    EXPECT_EQ(rendered.image.pixels[57 * 173 + 20], 0xFFFF0000u) << "the left half is red";
    EXPECT_EQ(rendered.image.pixels[57 * 173 + 150], 0xFF0000FFu) << "the right half is blue";
}

TEST_F(ExportGraphicTest, TheNextDialogOpensOnTheLastRasterFormat)
{
    DWORD opened = 0;
    // The script notes the index the dialog opens on before it chooses its own, so opened tells
    // what the exports before this one left behind.
    const auto exportAs = [&](const std::string& name, DWORD index)
    {
        m_Runner.Queue(kSaveDialogName, RDialogScript()
                                            .Do([&](CDialog& dialog)
                                                { opened = dynamic_cast<RFileDialogFrame&>(dialog).FilterIndex(); })
                                            .Do(SelectFile(m_Folder.Path() + name))
                                            .Do(ChooseFilter(index))
                                            .Click(IDOK));
        ExportGraphic(m_Picture);
    };
    // Index 2 has to be a raster entry here, which takes at least two supported raster formats;
    // with only one, it would be the vector entry.
    exportAs("first", 2);
    exportAs("vector", VectorIndex());
    EXPECT_EQ(opened, 2u);
    m_Runner.Queue(kSaveDialogName, RDialogScript()
                                        .Do([&](CDialog& dialog)
                                            { opened = dynamic_cast<RFileDialogFrame&>(dialog).FilterIndex(); })
                                        .Click(IDCANCEL));
    ExportGraphic(m_Picture);
    EXPECT_EQ(opened, 2u) << "a vector export leaves the remembered format";
    // This script chooses entry 1 and then cancels. The dialog after it must still open on 2,
    // which shows that the choice is stored on OK and not when the filter changes.
    m_Runner.Queue(kSaveDialogName, RDialogScript()
                                        .Do([&](CDialog& dialog)
                                            {
                                                auto& frame = dynamic_cast<RFileDialogFrame&>(dialog);
                                                opened = frame.FilterIndex();
                                                frame.ChooseFilter(1);
                                            })
                                        .Click(IDCANCEL));
    ExportGraphic(m_Picture);
    m_Runner.Queue(kSaveDialogName, RDialogScript()
                                        .Do([&](CDialog& dialog)
                                            { opened = dynamic_cast<RFileDialogFrame&>(dialog).FilterIndex(); })
                                        .Click(IDCANCEL));
    ExportGraphic(m_Picture);
    EXPECT_EQ(opened, 2u) << "a format chosen and cancelled is not remembered";
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() + "vector.svg"));
    EXPECT_EQ(m_Alerts, 0);
}
// The size beside the file list: locked for raster formats, free for the
// vector one, whose height follows the width while proportions are kept.
TEST_F(ExportGraphicTest, OnlyTheVectorEntryLetsTheSizeChangeInProportion)
{
    const SIZE previous = GetScreenResolution();
    SetScreenResolution({96, 96});
    RBitmapImage picture;
    picture.Initialize(120, 60, 24, 0, 96, 96);
    // The filter string is written out here, so entry 1 is raster and entry 2 is vector whatever
    // the library supports.
    RExportGraphicDlg dialog(picture, "Bitmap (*.bmp)|*.bmp|SVG picture (*.svg)|*.svg||");
    bool lockedForRaster = false;
    bool freeForVector = false;
    // The order of the steps matters: the width field is looked at while entry 1 is still chosen,
    // then entry 2 unlocks it, and only then is 200 typed into it.
    m_Runner.Queue(kSaveDialogName,
                   RDialogScript()
                       .Do([&](CDialog&)
                           { lockedForRaster = !::IsWindowEnabled(::GetDlgItem(dialog.GetHookWindow(), 1000)); })
                       .Do(ChooseFilter(2))
                       .Do(
                           [&](CDialog&)
                           {
                               freeForVector = ::IsWindowEnabled(::GetDlgItem(dialog.GetHookWindow(), 1000));
                               ::SetDlgItemInt(dialog.GetHookWindow(), 1000, 200, TRUE);
                           })
                       .Do(SelectFile(m_Folder.Path() + "wide.svg"))
                       .Click(IDOK));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    SetScreenResolution(previous);
    EXPECT_TRUE(lockedForRaster);
    EXPECT_TRUE(freeForVector);
    EXPECT_EQ(dialog.GetFilterIndex(), 2u);
    // The picture is 120 x 60, two to one, so a width of 200 brings the height to 100.
    EXPECT_EQ(dialog.GetWidth(), 200);
    EXPECT_EQ(dialog.GetHeight(), 100);
}
TEST_F(ExportGraphicTest, TheFilterIndexMapsToTheOfferedFormats)
{
    // Support is passed in as a function, so the rows can describe sets of formats that the real
    // library need not match. Format 10 is the vector one and is offered even when the others are
    // not.
    const struct
    {
        std::vector<int> unsupported;
        std::vector<int> formats;
    } rows[] = {
        {{1, 4, 5, 6, 7}, {10}},
        {{4, 7}, {1, 5, 6, 10}},
        {{}, {1, 4, 5, 6, 7, 10}},
    };
    for (const auto& row : rows)
    {
        const RExportFilters offered = OfferedExportFilters(
            [&](int format)
            { return std::find(row.unsupported.begin(), row.unsupported.end(), format) == row.unsupported.end(); });
        EXPECT_EQ(offered.formats, row.formats);
        EXPECT_EQ(offered.extensions.back(), "svg");
        // An entry is a text and a pattern, both ended by a bar, and one more bar closes the list:
        // four formats give 2 * 4 + 1 = 9.
        EXPECT_EQ(std::count(offered.filter.begin(), offered.filter.end(), '|'), 2 * long(row.formats.size()) + 1);
    }
}
} // namespace
