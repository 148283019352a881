// Laying out one panel whose items are a label grid of 30, 980 and 9801
// cells: the time should grow with the cell count, not faster.
#include "framework/printing/RPrinter.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <benchmark/benchmark.h>

namespace
{

RProjInfo GridRecord(int columns, int rows)
{
    RProjInfo record;
    // A category without print preferences: nothing asks for the system's printers.
    record.m_Category = 18;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_ItemMode = RPanel::kLabelGrid;
    record.m_ScaleMode = 2;
    record.m_MaxItemCount = static_cast<std::uint16_t>(columns * rows);
    record.m_Layout.m_Columns = columns;
    record.m_Layout.m_Rows = rows;
    record.m_Layout.m_PanelSize = {0.08f, 0.1f};
    record.m_Layout.m_CardSize = {0.08f, 0.1f};
    record.m_Layout.m_Pitch = {0.08f, 0.1f};
    record.m_Layout.m_Margins = {0.25f, 0.5f};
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
