// What the print benchmarks share: the Qt application, a scratch folder the
// PDF printer writes into, the program's resource library, project table and
// component servers, the 12 MP photo as an image component, and the
// process's resident memory.
#pragma once

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "bench/support/TwelveMegapixelPicture.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrintManager.h"
#include "framework/resources/RResourceManager.h"
#include "framework/storage/RBufferStream.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

class RPrintSettings : public TConfiguration<RCorvaneUserConfiguration>
{
};

// The project table from the program folder, named by the resource library.
class RBenchProjInfoHost : public RProjInfoTableHost
{
public:
    RMBCString GetApplicationPath() const override { return RMBCString(DESIGNER_RUNTIME_DIR "/"); }
    RMBCString GetResourceString(std::uint32_t id) const override
    {
        return RResourceManager::GetResourceManager().GetResourceString(id);
    }
    void AlertUser(std::uint32_t alertId) const override
    {
        std::fprintf(stderr, "bench: the project table did not load (alert %u)\n", alertId);
        std::exit(1);
    }
};

// The Qt application, the scratch PDF folder and the print manager, once.
struct RBenchSetup
{
    RBenchSetup()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Widgets too: a fixture may answer a dialog as a user does.
        application = std::make_unique<QApplication>(argc, argv);
        folder = std::filesystem::temp_directory_path() / (std::string(program_invocation_short_name) + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A settings store of the run's own: the user's PDF folder is never touched,
        // also when a run is stopped half-way.
        settings = folder.string() + "-settings/";
        SetStoreRoot(settings.string());
        RPrintSettings().SetStringValue(RPrintManager::kPdfFolderSetting, (folder.string() + "/").c_str());
        pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
        // The program's component servers, as the program loads them.
        previousProgramFolder = ProgramFolder();
        SetProgramFolder(DESIGNER_RUNTIME_DIR);
        // The program's strings: merged address blocks are composed from them.
        resources = LoadLibrary("Resource.dll");
        if (resources == nullptr)
        {
            std::fprintf(stderr, "bench: no resource library (is Resource.dll built?)\n");
            std::exit(1);
        }
        previousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(resources);
        RResourceManager::GetResourceManager().AddResourceFile(resources);
        RProjInfoTable::SetHost(&projectTable);
        servers.LoadComponentServers();
        previousManager = RApplication::m_gsApplicationGlobals.m_pComponentManager;
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &servers;
    }
    ~RBenchSetup()
    {
        RApplication::m_gsApplicationGlobals.m_pComponentManager = previousManager;
        RProjInfoTable::SetHost(nullptr);
        RResourceManager::GetResourceManager().RemoveResourceFile(resources);
        AfxSetResourceHandle(previousResources);
        FreeLibrary(resources);
        SetProgramFolder(previousProgramFolder);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        std::filesystem::remove_all(settings, error);
    }

    // Bytes of the files written since the last call, and their pages
    // (page objects counted in the files); the files are removed.
    std::uintmax_t TakeOutput(int* pages = nullptr)
    {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            bytes += entry.file_size();
            if (pages != nullptr)
            {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
                     at = pdf.find("/Type /Page", at + 1))
                    *pages += pdf.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
            }
            std::filesystem::remove(entry.path());
        }
        return bytes;
    }

    int argc = 1;
    char name[6] = "bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::filesystem::path folder;
    std::filesystem::path settings;
    RPrinter* pdf = nullptr;
    HMODULE resources = nullptr;
    HINSTANCE previousResources = nullptr;
    RBenchProjInfoHost projectTable;
    RComponentManager servers;
    RComponentManager* previousManager = nullptr;
    std::string previousProgramFolder;
};

inline RBenchSetup& Setup()
{
    static RBenchSetup setup;
    return setup;
}

// The 12 MP photo as an image component of the program's image server, on panel 0 at place.
inline void AddPhoto(RCorvaneDocument& document, const RRealRect& place)
{
    const RMBCString type("Image");
    RDocument* panel = document.GetProject()->GetPanel(0)->GetPanelView()->GetRDocument();
    std::unique_ptr<RComponentDocument> photo =
        Setup().servers.CreateNewComponent(type, panel, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
                                           RRealVectorRect(place), 0);
    const std::unique_ptr<RInterface> access = photo ? photo->GetInterface(kImageInterfaceId) : nullptr;
    auto* image = dynamic_cast<RImageInterface*>(access.get());
    if (image == nullptr)
    {
        std::fprintf(stderr, "bench: no image component (are the component servers built?)\n");
        std::exit(1);
    }
    RBufferStream stream(TwelveMegapixelJpeg().GetBuffer(), TwelveMegapixelJpeg().GetBufferSize());
    image->LoadFromStorage(stream, stream.GetSize(), nullptr, nullptr);
    panel->AddComponent(std::move(photo));
}

// Resident memory in kilobytes: now, or the peak since the last ResetPeakResident.
inline long ResidentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

inline void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

