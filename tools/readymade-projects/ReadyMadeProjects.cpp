// readymade-projects <program folder> <manifest> <output folder>
// Starts the program headless in a scratch settings store, makes each
// ready-made of the collection manifest that names a project file as a new
// project of its type and orientation with its headline on every panel, and
// saves it under that name through the native project writer. An item with
// a thumbnail size (a banner's) stores its first panel drawn at half height
// into that size instead of the project's own thumbnail.
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/gdi/Fonts.h"
#include "platform/system/Files.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tools/collection-builder/Manifest.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
constexpr UINT kStartupPickerTemplate = 1705;

// The panel's own headline (a banner's), or a new one across its middle.
std::unique_ptr<RHeadlineInterface> PanelHeadline(RComponentManager& manager, RPanelView& view)
{
    RDocument& document = *view.GetRDocument();
    for (const auto& component : document.GetComponentCollection())
        if (std::unique_ptr<RHeadlineInterface> own =
                GetTypedInterface<RHeadlineInterface>(*component, kHeadlineInterfaceId))
            return own;
    const RRealSize size = view.GetSize();
    const RRealVectorRect frame(
        RRealRect(size.width * 0.1f, size.height * 0.35f, size.width * 0.9f, size.height * 0.65f));
    std::unique_ptr<RComponentDocument> headline =
        manager.CreateNewComponent(RMBCString("Headline"), &document, &view, RComponentAttributes(), frame, 0);
    if (headline == nullptr)
        throw std::runtime_error("no headline component");
    RComponentDocument& placed = *headline;
    document.AddComponent(std::move(headline));
    return GetTypedInterface<RHeadlineInterface>(placed, kHeadlineInterfaceId);
}

// Every panel says the text.
void AddHeadlines(RProject& project, const RMBCString& text)
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        throw std::runtime_error("the component servers are not loaded");
    for (int index = 0; index < project.GetPanelCount(); ++index)
    {
        RPanel* panel = project.GetPanel(index);
        RPanelView* view = panel != nullptr ? panel->GetPanelView() : nullptr;
        if (view == nullptr || view->GetRDocument() == nullptr)
            continue;
        if (const std::unique_ptr<RHeadlineInterface> words = PanelHeadline(*manager, *view))
        {
            words->SetText(text);
            words->ApplyChanges();
        }
    }
}

// The first panel in its own proportions with each pair of its rows
// averaged into one, centred on a width by height picture: the ready-made
// page shows a banner's thumbnail twice as tall as it is.
std::unique_ptr<RBitmapImage> HalfHeightThumbnail(RProject& project, int width, int height)
{
    RPanel* panel = project.GetPanel(0);
    if (panel == nullptr)
        throw std::runtime_error("the project has no panel to draw");
    const std::unique_ptr<RBitmapImage> drawn(
        panel->CreateBitmap(RIntSize(width, 2 * height), RColor(kColorWhite), 24));
    auto image = std::make_unique<RBitmapImage>();
    const auto across = static_cast<std::uint32_t>(width);
    const auto down = static_cast<std::uint32_t>(height);
    image->Initialize(across, down, 24);
    for (std::uint32_t y = 0; y < down; ++y)
        for (std::uint32_t x = 0; x < across; ++x)
            image->SetPixelColor(x, y, RSolidColor(kColorWhite));
    const std::uint32_t columns = std::min(drawn->GetWidthInPixels(), across);
    const std::uint32_t rows = std::min(drawn->GetHeightInPixels() / 2, down);
    const std::uint32_t left = (across - columns) / 2;
    const std::uint32_t top = (down - rows) / 2;
    auto mean = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); };
    for (std::uint32_t y = 0; y < rows; ++y)
        for (std::uint32_t x = 0; x < columns; ++x)
        {
            const RSolidColor upper = drawn->GetPixelColor(x, 2 * y);
            const RSolidColor lower = drawn->GetPixelColor(x, 2 * y + 1);
            image->SetPixelColor(left + x, top + y,
                                 RSolidColor(mean(upper.GetRed(), lower.GetRed()),
                                             mean(upper.GetGreen(), lower.GetGreen()),
                                             mean(upper.GetBlue(), lower.GetBlue())));
        }
    return image;
}

// The project file as the writer makes it, with the given thumbnail.
void WriteWithThumbnail(const RCorvaneDocument& document, const RMBCString& path, const RBitmapImage& thumbnail)
{
    RChunkStorage storage(path, 1);
    RCorvaneDocument::WriteThumbnailImage(storage, thumbnail);
    document.Write(storage, kWriteNoThumbnail);
    storage.Close();
}

void MakeSample(RCorvaneApplication& application, const RManifestItem& sample, const std::string& folder)
{
    const auto type = static_cast<EProjType>(sample.Field("projtype"));
    const RProjInfo* info = RProjInfoTable::TheProjInfoTable().GetProjInfo(type);
    if (info == nullptr)
        throw std::runtime_error(sample.projectFile + ": no such project type");
    RCorvaneDocument* document = application.CreateProjectDocument(
        RProjectParams(type, static_cast<std::uint32_t>(sample.Field("orient")), 0, *info));
    if (document == nullptr || document->GetProject() == nullptr)
        throw std::runtime_error(sample.projectFile + ": the project was not made");
    document->InitialUpdate();
    AddHeadlines(*document->GetProject(), RMBCString(sample.headline.empty() ? sample.name : sample.headline));
    const RMBCString path(folder + sample.projectFile);
    if (sample.thumbnailWidth > 0)
        WriteWithThumbnail(*document, path,
                           *HalfHeightThumbnail(*document->GetProject(), sample.thumbnailWidth, sample.thumbnailHeight));
    else
        RIkd5FileFormat(document).Write(*document, path);
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: readymade-projects <program folder> <manifest> <output folder>\n");
        return 2;
    }
    // Nothing is shown: the build needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                        ("readymade-projects-" + std::to_string(::getpid()));
    SetStoreRoot(store.string() + "/");
    int status = 0;
    {
        SetProgramFolder(argv[1]);
        RScriptedModalRunner runner([&status](const std::string& message) {
            std::fprintf(stderr, "readymade-projects: %s\n", message.c_str());
            status = 1;
        });
        // The start-up picker closes without a project.
        runner.Queue(kStartupPickerTemplate, RDialogScript().End(IDCANCEL));
        const std::vector<std::string> families = GetInstalledFontFamilies();
        if (!families.empty())
            RCorvaneUserPreferences().SetStringValue(RCorvaneUserPreferences::kDefaultFont, families.front());
        RCorvaneApplication application;
        try
        {
            if (application.InitInstance() == FALSE)
                throw std::runtime_error("the program did not start");
            std::ifstream in(argv[2], std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in)
                throw std::runtime_error(std::string("cannot read ") + argv[2]);
            const std::string folder = std::string(argv[3]) + "/";
            for (const RManifestItem& sample : ParseManifest(text.str()).items)
                if (!sample.projectFile.empty())
                    MakeSample(application, sample, folder);
        }
        catch (const std::exception& failure)
        {
            std::fprintf(stderr, "readymade-projects: %s\n", failure.what());
            status = 1;
        }
        catch (YException code)
        {
            std::fprintf(stderr, "readymade-projects: failure 0x%X\n", code);
            status = 1;
        }
        application.ExitInstance();
    }
    std::error_code ignored;
    std::filesystem::remove_all(store, ignored);
    return status;
}
