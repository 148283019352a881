// Laying out one panel whose items are a label grid of 30, 980 and 9801
// cells: the time should grow with the cell count, not faster.
#include "bench/support/LabelGridRecord.h"
#include "framework/printing/RPrinter.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <benchmark/benchmark.h>

namespace
{

// One panel whose items are the sheet's cells.
RProjInfo GridRecord(int columns, int rows)
{
    RProjInfo record = LabelGridRecord(columns, rows);
    // A category without print preferences: nothing asks for the system's printers.
    record.m_Category = 18;
    record.m_ItemMode = RPanel::kLabelGrid;
    record.m_ScaleMode = 2;
    record.m_MaxItemCount = static_cast<std::uint16_t>(columns * rows);
    return record;
}

void BM_LabelGridLayout(benchmark::State& state)
{
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const int cells = columns * rows;
    const RProjInfo record = GridRecord(columns, rows);
    RPrinter printer;
    RProject project(nullptr, RProjectParams(record.m_ProjectType, 0, 0, record));
    project.Initialize(&printer, 0, false);
    for (auto _ : state)
    {
        project.LayoutPanels(&printer, 4);
        benchmark::DoNotOptimize(project.GetPanel(0)->GetItemInfos().Count());
    }
    state.SetComplexityN(cells);
    state.counters["items"] = project.GetPanel(0)->GetItemInfos().Count();
}

} // namespace

BENCHMARK(BM_LabelGridLayout)->Args({5, 6})->Args({28, 35})->Args({99, 99})->Complexity(benchmark::oN);
