// Horizontal banners of 2, 10 and 35 sheets printed to the PDF printer, each
// with the program's banner headline and a turned picture that sends every
// sheet through the full-panel bitmap: the time per sheet should not grow
// with the banner, nor the peak memory, since each sheet's bitmap covers
// that sheet only.
#include "bench/printjob/PdfBenchSetup.h"
#include "bench/support/EditablePicture.h"
#include "projects/RBannerPanel.h"
#include "projects/RBannerProject.h"

#include <benchmark/benchmark.h>

namespace
{

// Builds a banner project fixed at a given sheet count, adds a rotated picture and times printing
// it again and again. The shared setup supplies the printer, the component servers and the output
// folder. The document is built once per benchmark call, outside the timed loop, and the output of
// one print is counted and deleted before the next begins.
const RMBCString kPictureType("BenchPicture");

void AddTurnedPicture(RBannerPanel& banner)
{
    // The type must be registered before CreateNewComponent is asked for it by name below.
    Setup().servers.RegisterComponentType(kPictureType,
                                          [](const RMBCString& name, const RComponentAttributes& attributes) {
                                              return std::make_unique<RComponentDocument>(
                                                  attributes, name, std::make_unique<REditablePicture>());
                                          });
    RDocument& components = *banner.GetPanelView()->GetRDocument();
    RRealVectorRect frame(RRealRect(1440, 1440, 6 * 1440, 5 * 1440));
    // The frame spans 1 to 6 inches across and 1 to 5 down, at 1440 units to the inch, so (3.5, 3)
    // is its centre and the picture turns in place.
    frame.m_Transform.PostRotateAboutPoint(3.5f * 1440, 3 * 1440, 0.4f);
    frame.UpdateBoundingRect();
    std::unique_ptr<RComponentDocument> picture =
        Setup().servers.CreateNewComponent(kPictureType, &components, nullptr, RComponentAttributes(), frame, 0);
    picture->SetFrame(frame);
    components.AddComponent(std::move(picture));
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
    // The cast is unchecked: it relies on the record above producing a banner project.
    RBannerPanel& banner = *static_cast<RBannerProject*>(document.GetProject())->GetBannerPanel();
    BannerConfiguration configuration = banner.GetBannerConfiguration();
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = sheets;
    banner.SetBannerConfiguration(configuration, false);
    AddTurnedPicture(banner);

    ResetPeakResident();
    int pages = 0;
    for (auto _ : state)
    {
        document.GetProject()->Print(nullptr);
        state.PauseTiming();
        // Adds to pages without resetting it, so the total over all iterations is divided by their
        // number below.
        Setup().TakeOutput(&pages);
        state.ResumeTiming();
    }
    state.counters["peak_rss_kb"] = static_cast<double>(ResidentKilobytes("VmHWM:"));
    state.counters["pages"] = static_cast<double>(pages) / static_cast<double>(state.iterations());
    state.counters["bitmaps"] = banner.GetPanelView()->GetFullPanelBitmapCount();
    // Rate plus invert gives seconds per sheet: 10 iterations of 35 sheets in 7 timed seconds
    // report 7 / 350 = 0.02.
    state.counters["s_per_sheet"] = benchmark::Counter(static_cast<double>(state.iterations() * sheets),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BannerPrint)->Arg(2)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond);

} // namespace
