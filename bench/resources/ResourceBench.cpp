// String lookup through LoadString in libraries of 100 and of 10,000
// strings: a lookup among 10,000 should cost at most twice one among 100.
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void RegisterStrings(int count)
{
    ResourceLibraryBuilder builder;
    for (int id = 1; id <= count; ++id)
    {
        const std::string text = "String number " + std::to_string(id) + " of the table";
        const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
        builder.Add(ResourceName::FromId(6), ResourceName::FromId(static_cast<WORD>(id)),
                    std::vector<std::byte>(bytes.begin(), bytes.end()));
    }
    ModuleTable::RegisterProgramResources(builder.Write());
}

void BM_LoadString(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RegisterStrings(count);
    const HINSTANCE program = AfxGetInstanceHandle();
    char buffer[256];
    // A stride coprime to the count visits every id in turn, so no single
    // entry stays in the cache.
    UINT id = 1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(LoadString(program, id, buffer, sizeof buffer));
        id = static_cast<UINT>((id + 7919) % count + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadString)->Arg(100)->Arg(10000);
} // namespace
