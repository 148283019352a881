// Horizontal banners of 2, 10 and 35 sheets printed to the PDF printer, each
// with a turned picture that sends every sheet through the full-panel
// bitmap: the time per sheet should not grow with the banner, nor the peak
// memory, since each sheet's bitmap covers that sheet only.
#include "app/RCorvaneDocument.h"
#include "app/RProjectParams.h"
#include "bench/support/EditablePicture.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrintManager.h"
#include "projects/RBannerPanel.h"
#include "projects/RBannerProject.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

// Builds a fresh banner document for each run and times only its printing. A static setup, made on
// first use, supplies the Qt application, the PDF printer, the output folder and the component
// types, and the benchmark reaches them through Setup(). Peak memory comes from Linux's /proc and
// is reset just before the timed loop, so one banner length does not report the peak of another.
// The empty class names the user configuration through which the PDF folder is set.
class RPrintSettings : public TConfiguration<RCorvaneUserConfiguration>
{
};

// The Qt application, a scratch PDF folder and the component types, once.
struct RBenchSetup
{
    RBenchSetup()
    {
        // The final 0 keeps a platform the caller has already chosen. Qt reads the variable while
        // QGuiApplication is constructed, so it has to be set first.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QGuiApplication>(argc, argv);
        // The process id keeps runs going on at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("banner_print_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        RPrintSettings().SetStringValue(RPrintManager::kPdfFolderSetting, (folder.string() + "/").c_str());
        pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
        for (const char* type : {"SpecialHeadline", "BenchPicture"})
            types.RegisterComponentType(RMBCString(type),
                                        [](const RMBCString& name, const RComponentAttributes& attributes)
                                        {
                                            // The headline is a block too; only the picture is turned.
                                            return std::make_unique<RComponentDocument>(
                                                attributes, name, std::make_unique<REditablePicture>());
                                        });
        RApplication::m_gsApplicationGlobals.m_pComponentManager = &types;
    }
    ~RBenchSetup()
    {
        // The global points at a member of this struct, and members are destroyed after this body,
        // so it is cleared first.
        RApplication::m_gsApplicationGlobals.m_pComponentManager = nullptr;
        // With an error code, remove_all reports a failure instead of throwing out of the
        // destructor, which would end the program.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // QGuiApplication goes on using argc and argv, so they are declared before it and outlive it.
    // The name is 18 characters and the closing zero.
    int argc = 1;
    char name[19] = "banner_print_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> application;
    std::filesystem::path folder;
    RPrinter* pdf = nullptr;
    RComponentManager types;
};

RBenchSetup& Setup()
{
    static RBenchSetup setup;
    return setup;
}

// Finds the line that starts with field, which must include its colon, and lets atol skip the
// blanks and stop at the unit. Gives 0 when no line matches.
long ResidentKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

void BannerPrint(benchmark::State& state)
{
    const auto sheets = static_cast<std::int32_t>(state.range(0));
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    RProjInfo record;
    record.m_Category = 11;
    record.m_ProjectType = 21;
    record.m_PanelCount = 1;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_PanelSize = {8.5f, 11.0f};
    document.CreateProject(RProjectParams(record.m_ProjectType, 1, 0, record), false, false);
    // The cast is unchecked, so the record above must go on describing a project that is an
    // RBannerProject.
    auto& banner = *static_cast<RBannerProject*>(document.GetProject())->GetBannerPanel();
    // Read, changed and set back, so that the settings not touched here keep their values.
    BannerConfiguration configuration = banner.GetBannerConfiguration();
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = sheets;
    banner.SetBannerConfiguration(configuration, false);

    RDocument& components = *banner.GetPanelView()->GetRDocument();
    RRealVectorRect frame(RRealRect(1440, 1440, 6 * 1440, 5 * 1440));
    // The pivot is the middle of the rectangle's numbers, (1 + 6) / 2 = 3.5 and (1 + 5) / 2 = 3 in
    // units of 1440.
    frame.m_Transform.PostRotateAboutPoint(3.5f * 1440, 3 * 1440, 0.4f);
    frame.UpdateBoundingRect();
    std::unique_ptr<RComponentDocument> picture = Setup().types.CreateNewComponent(
        RMBCString("BenchPicture"), &components, nullptr, RComponentAttributes(), frame, 0);
    picture->SetFrame(frame);
    components.AddComponent(std::move(picture));

    // Writing 5 sets the kernel's peak resident size back to the current size. The stream is a
    // temporary, so the write is flushed before the loop starts.
    std::ofstream("/proc/self/clear_refs") << "5";
    for (auto _ : state)
    {
        document.GetProject()->Print(nullptr);
        // Deleting the printed files is kept out of the measured time.
        state.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(Setup().folder))
            std::filesystem::remove(entry.path());
        state.ResumeTiming();
    }
    state.counters["peak_rss_kb"] = static_cast<double>(ResidentKilobytes("VmHWM:"));
    state.counters["bitmaps"] = banner.GetPanelView()->GetFullPanelBitmapCount();
    // Rate and invert together give time per sheet: 10 iterations of 35 sheets in 70 seconds are 5
    // sheets a second, shown as 0.2.
    state.counters["s_per_sheet"] = benchmark::Counter(static_cast<double>(state.iterations() * sheets),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BannerPrint)->Arg(2)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond);

} // namespace
