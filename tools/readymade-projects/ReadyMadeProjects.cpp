// readymade-projects <program folder> <manifest> <output folder>
// Starts the program headless in a scratch settings store, makes each
// ready-made of the collection manifest that names a project file as a new
// project of its type and orientation with its headline on every panel, and
// saves it under that name through the native project writer.
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/gdi/Fonts.h"
#include "platform/system/Files.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tools/collection-builder/Manifest.h"

#include <QApplication>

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
    RIkd5FileFormat(document).Write(*document, RMBCString(folder + sample.projectFile));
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
