// Reading, importing and writing merge lists of generated lines: the cost
// should grow with the lines alone (formats are parsed once per list).
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"

#include "framework/storage/RBufferStream.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <string>

namespace
{
// Keep freed memory in the process: otherwise the allocator hands the large
// lists' pages back after each run and the next run pays their page faults
// again, which the small lists, reusing their pages, never do.
const bool gKeepHeap = []
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    return true;
}();

// Address lines in the own layout, or with a first column and a second
// street line in the foreign one.
std::string AddressLines(int count, bool fForeign)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        const std::string n = std::to_string(i);
        if (fForeign)
        {
            text += "id" + n + "\t";
        }
        text += "Smith" + n + "\tAnn\t" + n + " Main Street\t";
        if (fForeign)
        {
            text += "Apt " + n + "\t";
        }
        text += "Springfield\tIL\t62701\tUSA";
        text += fForeign ? "\n" : "\tnote\t\t\n";
    }
    return text;
}

std::string CustomLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        const std::string n = std::to_string(i);
        text += "Item " + n + "\tRed\tLarge\t" + n + "\t12.50\tIn stock\n";
    }
    return text;
}

template <class List>
void Read(benchmark::State& state, const std::string& text, bool fImport)
{
    for (auto _ : state)
    {
        auto list = std::make_unique<List>();
        RBufferStream stream(text.data(), static_cast<std::uint32_t>(text.size()));
        RStorage storage(stream);
        fImport ? list->ImportList(storage) : list->ReadList(storage);
        benchmark::DoNotOptimize(list->GetMergeListCount());
        // Letting the entries go is not part of reading them.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ReadAddressList(benchmark::State& state)
{
    Read<RAddressMergeData>(state, AddressLines(static_cast<int>(state.range(0)), false), false);
}

void BM_ImportAddressList(benchmark::State& state)
{
    Read<RAddressMergeData>(state, AddressLines(static_cast<int>(state.range(0)), true), true);
}

void BM_ReadCustomList(benchmark::State& state)
{
    Read<RCustomMergeData>(state, CustomLines(static_cast<int>(state.range(0))), false);
}

void BM_ImportCustomList(benchmark::State& state)
{
    Read<RCustomMergeData>(state, "header\n" + CustomLines(static_cast<int>(state.range(0))), true);
}

template <class List>
void Write(benchmark::State& state, const std::string& text)
{
    List list;
    RBufferStream source(text.data(), static_cast<std::uint32_t>(text.size()));
    RStorage input(source);
    list.ReadList(input);
    for (auto _ : state)
    {
        RBufferStream stream(static_cast<std::uint32_t>(text.size()));
        RStorage storage(stream);
        for (auto it = list.GetMergeListStart(); it != list.GetMergeListEnd(); ++it)
        {
            (*it)->Write(storage);
        }
        benchmark::DoNotOptimize(stream.GetBufferSize());
    }
    state.SetItemsProcessed(state.iterations() * list.GetMergeListCount());
}

void BM_WriteAddressList(benchmark::State& state)
{
    Write<RAddressMergeData>(state, AddressLines(static_cast<int>(state.range(0)), false));
}

void BM_WriteCustomList(benchmark::State& state)
{
    Write<RCustomMergeData>(state, CustomLines(static_cast<int>(state.range(0))));
}
} // namespace

BENCHMARK(BM_ReadAddressList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportAddressList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCustomList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCustomList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAddressList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCustomList)->Arg(100000)->Unit(benchmark::kMillisecond);
