// The thumbnail grid: a cold paint of a 2 x 2 page (components made and
// rendered), a warm repaint (snapshots copied), a 1,000-row scroll with the
// components made per row, and one type-ahead keystroke over 14,400 and
// 144,000 names.
#include "bench/browser/BenchSupport.h"
#include "collections/RBackdropGridCntrl.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Measures painting and type-ahead in the thumbnail grid through real windows. The paint and
// scroll benchmarks share one static grid, filled from a collection built on first use, and a
// subclass counts the components the grid asks for. Because that grid keeps its scroll position
// and cache between benchmarks, each one sets both before it measures. The keystroke benchmark
// makes its own window and a list of names with no collection behind it.
constexpr int kScrolledRows = 1000;

// Counts the calls to CreateComponent and passes them on unchanged, which shows how often the grid
// makes a component instead of using its cache.
class RCountingGrid : public RBackdropGridCntrl
{
public:
    RCountingGrid() : RBackdropGridCntrl(nullptr, kGridWholeCells) {}
    std::unique_ptr<RComponentDocument> CreateComponent(int index, std::uint8_t fThumbnail) override
    {
        ++made;
        return RBackdropGridCntrl::CreateComponent(index, fThumbnail);
    }
    long made = 0;
};

// Members are destroyed in reverse order, so the grid goes first, then the searcher, and last the
// storage whose pointer sits in collections.
struct RBenchGrid
{
    RBenchGrid()
    {
        LoadBenchServers();
        // Window classes must be registered before CreateWindowEx can use them.
        RegisterControlClasses();
        RGridCtrlBase::RegisterWindowClass();
        const std::string path = BenchFolder("browser_grid_bench") + "/grid.col";
        // With two cells a row, the last scroll puts index 2000 on top and the page shows 2000 to
        // 2003, exactly the end of the 2004 records.
        WriteCollectionFile(path, GraphicsManifest(2 * kScrolledRows + 4, 1, true));
        storage = std::make_unique<RChunkStorage>(RMBCString(path), 0);
        collections.Append(storage.get());
        searcher = std::make_unique<RCollectionSearcher<RGraphicCategorySearchCollection>>(collections);
        searcher->SetCriteria(RGraphicCategorySearchCriteria());
        // Only the address of the result array is kept, so the array must stay in place while the
        // grid reads it.
        results = &searcher->Search(0);
        parent = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 420, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
        const HWND window = CreateWindowEx(0, kGridWindowClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0,
                                           400, 400, parent, HMENU(1006u), HINSTANCE(), nullptr);
        grid.SubclassWindow(window);
        grid.SetResults(results);
        grid.SetDisplayMode(kGridThumbnails);
    }
    // Invalidate marks the window as needing paint, without which UpdateWindow would do nothing.
    // UpdateWindow then paints before it returns, so the work falls inside the timed part.
    void Paint()
    {
        grid.Invalidate(FALSE);
        grid.UpdateWindow();
    }

    std::unique_ptr<RChunkStorage> storage;
    RArray<RChunkStorage*> collections;
    std::unique_ptr<RCollectionSearcher<RGraphicCategorySearchCollection>> searcher;
    RArray<SearchResult>* results = nullptr;
    HWND parent;
    RCountingGrid grid;
};

RBenchGrid& Grid()
{
    static RBenchGrid grid;
    return grid;
}

void BM_ColdPagePaint(benchmark::State& state)
{
    RBenchGrid& bench = Grid();
    bench.grid.SetTopIndex(0);
    for (auto _ : state)
    {
        // Clearing is part of the timed work; it makes the next paint start with no cached cells.
        bench.grid.ClearCache();
        bench.Paint();
    }
    state.counters["cells"] = 4;
}
BENCHMARK(BM_ColdPagePaint)->Unit(benchmark::kMicrosecond);

void BM_WarmRepaint(benchmark::State& state)
{
    RBenchGrid& bench = Grid();
    bench.grid.SetTopIndex(0);
    bench.grid.ClearCache();
    // One untimed paint fills the cache that the loop then draws from.
    bench.Paint();
    for (auto _ : state)
    {
        bench.Paint();
    }
    state.counters["cells"] = 4;
}
BENCHMARK(BM_WarmRepaint)->Unit(benchmark::kMicrosecond);

void BM_Scroll1000Rows(benchmark::State& state)
{
    RBenchGrid& bench = Grid();
    long made = 0;
    for (auto _ : state)
    {
        // Each pass starts from a painted first page, and the counter is cleared after that paint,
        // so only components made while scrolling count.
        state.PauseTiming();
        bench.grid.SetTopIndex(0);
        bench.grid.ClearCache();
        bench.Paint();
        bench.grid.made = 0;
        state.ResumeTiming();
        for (int row = 1; row <= kScrolledRows; ++row)
        {
            bench.grid.SetTopIndex(row * 2);
            bench.Paint();
        }
        made = bench.grid.made;
    }
    // The count of the last pass: 2000 components over 1000 rows would show as 2.
    state.counters["components_per_row"] = static_cast<double>(made) / kScrolledRows;
    state.counters["rows"] = benchmark::Counter(kScrolledRows, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Scroll1000Rows)->Unit(benchmark::kMillisecond);

// A keystroke whose letter every name sorts before: the walk visits them all.
void BM_TypeAheadKeystroke(benchmark::State& state)
{
    RegisterControlClasses();
    RGridCtrlBase::RegisterWindowClass();
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown. The results hold c_str() pointers, and short strings may be
    // stored inside the string objects, so moving them would leave those pointers dangling.
    std::vector<std::string> names(static_cast<std::size_t>(count));
    RArray<SearchResult> results(count);
    char name[16];
    for (int i = 0; i < count; ++i)
    {
        std::snprintf(name, sizeof name, "N%06d", i);
        names[static_cast<std::size_t>(i)] = name;
        results.Append(SearchResult{nullptr, 0, names[static_cast<std::size_t>(i)].c_str(),
                                    static_cast<std::uint32_t>(i)});
    }
    RFakeClock clock;
    const HWND window = CreateWindowEx(0, kGridWindowClass, "", WS_POPUP, 0, 0, 200, 200, HWND(), HMENU(),
                                       HINSTANCE(), nullptr);
    RCollectionGridBase* grid = new RBackdropGridCntrl(nullptr, kGridWholeCells);
    grid->SubclassWindow(window);
    grid->SetResults(&results);
    grid->InitStorage(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        grid->SetCurSel(0);
        // The fake clock steps over the type-ahead pause without real waiting, so that each timed
        // letter starts a new search text.
        clock.Advance(kTypeAheadPauseMs);
        PumpPostedMessages();
        state.ResumeTiming();
        // SendMessage returns after the key has been handled, so the whole walk is timed.
        grid->SendMessage(WM_CHAR, 'z');
    }
    state.counters["names"] = count;
    state.counters["names_per_second"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate);
    // The results are a local array, so the grid lets go of them before its window is destroyed
    // and the grid deleted.
    grid->SetResults(nullptr);
    DestroyWindow(window);
    delete grid;
}
BENCHMARK(BM_TypeAheadKeystroke)->Arg(14400)->Arg(144000)->Unit(benchmark::kMicrosecond);
} // namespace
