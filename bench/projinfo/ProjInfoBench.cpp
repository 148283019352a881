// Loading the shipped project-info table (target: about a millisecond) and
// looking up the last type, which scans the whole table.
#include "app/RProjInfoTable.h"

#include <benchmark/benchmark.h>

namespace
{
// Names are not what is measured: every string is one short text.
class BenchHost : public RProjInfoTableHost
{
public:
    RMBCString GetApplicationPath() const override { return RMBCString(DESIGNER_RUNTIME_DIR "/"); }
    RMBCString GetResourceString(std::uint32_t id) const override
    {
        return id == RProjInfoTable::kDataFileNameString ? RMBCString("ProjectTypes.dat") : RMBCString("Kind");
    }
    void AlertUser(std::uint32_t) const override { m_Failed = true; }
    mutable bool m_Failed = false;
};

void BM_LoadTable(benchmark::State& state)
{
    BenchHost host;
    for (auto _ : state)
    {
        RProjInfoTable table;
        table.Load(&host);
        benchmark::DoNotOptimize(table.GetRecordCount());
    }
    if (host.m_Failed)
        state.SkipWithError("the data file did not load");
}
BENCHMARK(BM_LoadTable);

void BM_LookUpLastType(benchmark::State& state)
{
    BenchHost host;
    RProjInfoTable table;
    table.Load(&host);
    for (auto _ : state)
        benchmark::DoNotOptimize(table.GetProjInfo(RProjInfoTable::GetProjectTypeCount() - 1));
}
BENCHMARK(BM_LookUpLastType);
} // namespace
