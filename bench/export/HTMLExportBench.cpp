// The web page export of a greeting card (three panel pictures) and of a
// five-sheet banner (one picture of the whole banner, 2000 pixels along), on
// the PDF printer's page and with the program's own component servers.
#include "app/RCorvaneDocument.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentManager.h"
#include "framework/resources/RResourceManager.h"
#include "framework/printing/RPrintManager.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"
#include "platform/system/StoreRoot.h"
#include "projects/RBannerPanel.h"
#include "projects/RBannerProject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Times writing a whole project as a web page, once for a card and once for a banner. Setup
// prepares the program's global state a single time: program folder, component servers, resource
// library, a settings store in a temporary folder, and the PDF printer. Each benchmark then
// creates a document, gives it that printer, creates a project from a hand-filled record and
// leaves the repeated export to ExportPage. The global component manager pointer refers to a
// member of the setup, so the setup has to outlive the documents.
struct RHTMLBenchSetup
{
    RHTMLBenchSetup()
    {
        SetProgramFolder(std::string(DESIGNER_RUNTIME_DIR) + "/");
        servers.LoadComponentServers();
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &servers;
        const HMODULE library = LoadLibrary("Resource.dll");
        AfxSetResourceHandle(library);
        RResourceManager::GetResourceManager().AddResourceFile(library);
        // The process id keeps two runs at the same time from sharing, or deleting, each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("html_export_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A settings store of the run's own, so the user's is never touched.
        SetStoreRoot(folder.string() + "/store/");
        pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
    }
    ~RHTMLBenchSetup()
    {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    RComponentManager servers;
    std::filesystem::path folder;
    RPrinter* pdf = nullptr;
};

// Built on the first call and destroyed at normal exit, which removes the folder with the exported
// pages.
RHTMLBenchSetup& Setup()
{
    static RHTMLBenchSetup setup;
    return setup;
}

// A Letter sheet folded twice: three 4.25 x 5.5 inch panels.
RProjInfo GreetingCardRecord()
{
    RProjInfo record;
    record.m_Category = 4;
    record.m_ProjectType = 11;
    record.m_PanelCount = 3;
    record.m_PanelsPerSide = 2;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_PanelSize = {4.25f, 5.5f};
    record.m_Panel1Size = {4.25f, 5.5f};
    record.m_Panel2Size = {4.25f, 5.5f};
    // One angle per panel, so the list has to keep pace with m_PanelCount.
    record.m_PanelAngles = {180.0f, 180.0f, 0.0f};
    record.m_ScaleMode = 2;
    return record;
}

RProjInfo BannerRecord()
{
    RProjInfo record;
    record.m_Category = 11;
    record.m_ProjectType = 21;
    record.m_PanelCount = 1;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_PanelSize = {8.5f, 11.0f};
    return record;
}

// Each iteration writes to the same page name. The picture count is the caller's word, not counted
// from the output: 4 iterations of a 3-picture card report 12 items.
void ExportPage(benchmark::State& state, RCorvaneDocument& document, int pictures)
{
    const RMBCString page((Setup().folder / "bench.htm").string().c_str());
    for (auto _ : state)
    {
        try
        {
            document.WriteHTML(page);
        }
        catch (const std::exception& thrown)
        {
            state.SkipWithError(thrown.what());
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            break;
        }
    }
    state.counters["pictures"] = pictures;
    state.SetItemsProcessed(state.iterations() * pictures);
}

void BM_HTMLExportGreetingCard(benchmark::State& state)
{
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = GreetingCardRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), false, false);
    ExportPage(state, document, 3);
}

void BM_HTMLExportBanner(benchmark::State& state)
{
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = BannerRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 1, 0, record), false, false);
    // The cast is unchecked and relies on project type 21 creating an RBannerProject.
    RBannerPanel& banner = *static_cast<RBannerProject*>(document.GetProject())->GetBannerPanel();
    // The configuration is read, changed in two fields and written back, so its other settings
    // stay as the project was created with.
    BannerConfiguration configuration = banner.GetBannerConfiguration();
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = static_cast<std::int32_t>(state.range(0));
    banner.SetBannerConfiguration(configuration, false);
    ExportPage(state, document, 1);
}
} // namespace

BENCHMARK(BM_HTMLExportGreetingCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HTMLExportBanner)->Arg(5)->Unit(benchmark::kMillisecond);
