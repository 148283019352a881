// Photo sheets printed to the PDF printer: one 12 MP photo over the design,
// printed in the 5 cells of "PhotoLayout5" and the 18 cells of
// "PhotoLayout2". The photo is scaled for each cell, never copied per cell:
// the time per cell and printing's peak memory stay close between the two.
#include "bench/printjob/PdfBenchSetup.h"

#include "printing/RPrintPrefs.h"

#include <benchmark/benchmark.h>

namespace
{

struct RPhotoSheet
{
    EProjType type;
    float width; // inches, the design's size
    float height;
    std::uint16_t cells;
};

constexpr RPhotoSheet kOneAndFour{121, 6.0f, 4.0f, 5};
constexpr RPhotoSheet kThreeAndFifteenWallets{118, 2.25f, 3.375f, 18};

RProjInfo PhotoRecord(const RPhotoSheet& sheet)
{
    RProjInfo record;
    record.m_Category = 15;
    record.m_ProjectType = sheet.type;
    record.m_Flags = 0;
    record.m_AlignCode = 0;
    record.m_ScaleMode = 0;
    record.m_Layout.m_PanelSize = {sheet.width, sheet.height};
    record.m_MaxItemCount = sheet.cells;
    return record;
}

void PhotoSheet(benchmark::State& state, const RPhotoSheet& sheet)
{
    RCorvaneDocument document;
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = PhotoRecord(sheet);
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), true, false);
    AddPhoto(document, RRealRect(0.0f, 0.0f, sheet.width * 1440.0f, sheet.height * 1440.0f));
    RProject* project = document.GetProject();
    RIInfoArray& items = project->GetPanel(0)->GetItemInfos();
    for (int i = 0; i < items.Count(); ++i)
        items[i].m_State = RIInfo::kSelected;
    const int cells = project->GetPanel(0)->GetItemOrigins().Count();
    if (cells != sheet.cells)
    {
        std::fprintf(stderr, "photo_sheet_bench: %d cells laid out, not %d\n", cells, sheet.cells);
        std::exit(1);
    }
    ResetPeakResident();
    const long idle = ResidentKilobytes("VmRSS:");
    for (auto _ : state)
    {
        project->Print(nullptr);
        state.PauseTiming();
        Setup().TakeOutput();
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.counters["peak_above_idle_kb"] = static_cast<double>(ResidentKilobytes("VmHWM:") - idle);
    state.counters["s_per_cell"] = benchmark::Counter(static_cast<double>(state.iterations() * cells),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(PhotoSheet, PhotoLayout5, kOneAndFour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhotoSheet, PhotoLayout2, kThreeAndFifteenWallets)->Unit(benchmark::kMillisecond);

} // namespace
