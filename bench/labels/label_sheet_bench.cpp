// Sheets of 30, 980 and 9801 labels, each label a panel: the sheet's layout,
// a hit test and a paint of the label bar's sheet picture, and the bar's idle
// pass when nothing changed against one that rebuilds the picture. Targets:
// layout and picture linear in the labels (9801 within 12 times 980), and
// the idle pass without a change under 1% of a rebuild.
#include "app/RCorvaneDocument.h"
#include "app/RProjectParams.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "bench/support/LabelGridRecord.h"
#include "framework/printing/RPrinter.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/Messages.h"
#include "projects/RLabelProject.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// A sheet of columns x rows small labels, each label a panel of one item.
RProjInfo SheetRecord(int columns, int rows)
{
    RProjInfo record = LabelGridRecord(columns, rows);
    record.m_Category = 6;
    record.m_ProjectType = 43;
    record.m_PanelsPerSide = 1;
    record.m_MaxItemCount = 1;
    return record;
}

// The sheet on a document of its own, on a printer that is no system's.
struct RSheet
{
    RSheet(int columns, int rows)
    {
        document.SetPrinterA(&printer);
        const RProjInfo record = SheetRecord(columns, rows);
        project =
            std::make_unique<RLabelProject>(&document, RProjectParams(record.m_ProjectType, 0, 0, record));
        project->Initialize(&printer, 0, false);
    }
    int Labels() const { return project->GetPanelCount(); }

    RPrinter printer;
    RCorvaneDocument document;
    std::unique_ptr<RLabelProject> project;
};

// The label bar on a frame of its own, showing the sheet.
struct RSheetBar
{
    RSheetBar(int columns, int rows) : sheet(columns, rows)
    {
        RegisterDialogClass();
        RegisterControlClasses();
        frame->CreateEx(0, kDialogClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, HWND(), HMENU());
        bar.Create(frame, sheet.project.get());
        bar.ShowWindow(SW_SHOW);
    }
    ~RSheetBar()
    {
        bar.DestroyWindow();
        frame->DestroyWindow();
    }

    RSheet sheet;
    // A frame deletes itself when its window goes.
    CFrameWnd* frame = new CFrameWnd;
    RLabelNavigatorDialogBar bar;
};

void BM_SheetLayout(benchmark::State& state)
{
    RSheet sheet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        sheet.project->LayoutPanels(&sheet.printer, 4);
    state.SetComplexityN(sheet.Labels());
    state.counters["labels"] = sheet.Labels();
}
BENCHMARK(BM_SheetLayout)
    ->Args({5, 6})
    ->Args({28, 35})
    ->Args({99, 99})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A click below the last row: every label is tested, none is hit.
void BM_PictureHitTest(benchmark::State& state)
{
    RSheetBar bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RLabelPanelPreviewCtrl& picture = *bench.bar.GetPreviewCtrl();
    const RIntRect image = picture.GetPreviewImageRect();
    const POINT below{image.left + 1, image.bottom - 2};
    int hit = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hit = picture.GetLabelAt(below));
    if (image.IsEmpty() || hit != -1)
        state.SkipWithError("the sheet picture is missing or the click hit a label");
    state.SetComplexityN(bench.sheet.Labels());
}
BENCHMARK(BM_PictureHitTest)->Args({5, 6})->Args({28, 35})->Args({99, 99})->Complexity(benchmark::oN);

void BM_PicturePaint(benchmark::State& state)
{
    RSheetBar bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RLabelPanelPreviewCtrl& picture = *bench.bar.GetPreviewCtrl();
    for (auto _ : state)
    {
        picture.Invalidate(FALSE);
        picture.UpdateWindow();
    }
    state.SetComplexityN(bench.sheet.Labels());
}
BENCHMARK(BM_PicturePaint)
    ->Args({5, 6})
    ->Args({28, 35})
    ->Args({99, 99})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The platform's idle update of the bar, with the document unchanged or
// changed (as every action changes it) before each pass.
void IdlePasses(benchmark::State& state, bool changed)
{
    RSheetBar bench(99, 99);
    for (auto _ : state)
    {
        if (changed)
            bench.sheet.document.InvalidateAllViews(false);
        bench.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    state.counters["labels"] = bench.sheet.Labels();
}
void BM_IdlePassUnchanged(benchmark::State& state)
{
    IdlePasses(state, false);
}
void BM_IdlePassRebuilding(benchmark::State& state)
{
    IdlePasses(state, true);
}
BENCHMARK(BM_IdlePassUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePassRebuilding)->Unit(benchmark::kMillisecond);
} // namespace
