// Command dispatch through a chain of three maps of twelve entries each (ten
// single ids and two ranges, each with its updater), from the object's own
// map down to its deepest base's. Figures are per dispatch.
#include "framework_templates/RCommandMap.h"

#include <benchmark/benchmark.h>

namespace
{
// Times how long a command or an update request takes to find its handler through the maps of
// three derived classes. DispatchCommand and DispatchUpdate each create an RLevelThree, ask it for
// its map in every iteration and send one fixed id through it; the benchmarks differ only in that
// id and in which of the two they call. Handlers do nothing but bump a counter, so the search
// dominates the figure. The counters are read after the loop to keep the handlers' work from being
// optimised away.
class RCountingCommandUI : public RCommandUI
{
public:
    explicit RCountingCommandUI(YCommandId id) : m_Id(id) {}

    void SetText(const RMBCString&) override {}
    void Enable() override { ++m_Changes; }
    void Disable() override { ++m_Changes; }
    void SetCheck(bool) override { ++m_Changes; }
    YCommandId GetCommandId() const override { return m_Id; }

    YCommandId m_Id;
    long m_Changes = 0;
};

// Supplies the handlers that all three maps name. &RLevelThree::OnCommand and
// &RLevelOne::OnCommand are the same inherited member, so an answered command costs the same work
// at each level and counts in the same m_Commands.
class RBenchTarget : public RCommandTarget
{
public:
    void OnCommand() { ++m_Commands; }
    // A range entry serves many ids with one handler, which is why this one is given the id and
    // OnCommand is not.
    void OnCommandRange(YCommandId) { ++m_Commands; }
    void OnUpdate(RCommandUI& commandUI) { commandUI.Enable(); }

    long m_Commands = 0;
};

class RLevelOne : public RBenchTarget
{
public:
    // Being virtual, this makes the search start at the map of the object's real class. A level
    // without its own override would start at its base's map and leave its own entries unreached.
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    using YCommandMap = RCommandMap<RLevelOne, RBenchTarget>;
    // Each level declares its own YCommandMap alias because the alias in its base is private and
    // names the base's map type. The second template argument names the class whose map comes next
    // in the chain.
    static const YCommandMap m_CommandMap;
};

class RLevelTwo : public RLevelOne
{
public:
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    using YCommandMap = RCommandMap<RLevelTwo, RLevelOne>;
    static const YCommandMap m_CommandMap;
};

class RLevelThree : public RLevelTwo
{
public:
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    using YCommandMap = RCommandMap<RLevelThree, RLevelTwo>;
    static const YCommandMap m_CommandMap;
};

// Ids at this level lie in 3000 to 3119, at the next in 2000 to 2119 and at the last in 1000 to
// 1119. The bands must stay apart: an id repeated here would be answered before the search reached
// the base it is meant to time.
const RLevelThree::YCommandMap RLevelThree::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(3000, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3001, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3002, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3003, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3004, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3005, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3006, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3007, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3008, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(3009, &RLevelThree::OnCommand, &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(3100, 3109, &RLevelThree::OnCommandRange,
                                             &RLevelThree::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(3110, 3119, &RLevelThree::OnCommandRange,
                                             &RLevelThree::OnUpdate),
};

const RLevelTwo::YCommandMap RLevelTwo::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(2000, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2001, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2002, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2003, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2004, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2005, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2006, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2007, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2008, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(2009, &RLevelTwo::OnCommand, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(2100, 2109, &RLevelTwo::OnCommandRange, &RLevelTwo::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(2110, 2119, &RLevelTwo::OnCommandRange, &RLevelTwo::OnUpdate),
};

// The range 1110 to 1119 has to remain the last entry, since kDeepestCommand relies on it.
// Reaching it passes 12 entries in each of the three maps, 36 in all.
const RLevelOne::YCommandMap RLevelOne::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(1000, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1001, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1002, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1003, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1004, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1005, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1006, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1007, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1008, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommand(1009, &RLevelOne::OnCommand, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(1100, 1109, &RLevelOne::OnCommandRange, &RLevelOne::OnUpdate),
    YCommandMap::HandleAndUpdateCommandRange(1110, 1119, &RLevelOne::OnCommandRange, &RLevelOne::OnUpdate),
};

// The last entry of the deepest map: every entry of the chain is walked.
constexpr YCommandId kDeepestCommand = 1119;
// The first entry of RLevelThree's map, so this is the shortest search.
constexpr YCommandId kOwnCommand = 3000;
// Lies outside the ids and ranges of all three maps, so the search passes all 36 entries without
// an answer. Adding an entry that covers 9999 would turn the unanswered cases into answered ones.
constexpr YCommandId kUnknownCommand = 9999;

void DispatchCommand(benchmark::State& state, YCommandId id)
{
    RLevelThree target;
    RCommandTarget* commandTarget = &target;
    for (auto _ : state)
    {
        // Fetched inside the loop so that the lookup of the object's map is part of the cost per
        // dispatch.
        const RCommandMapBase* map = commandTarget->GetRCommandMap();
        benchmark::DoNotOptimize(map->DispatchCommand(id, commandTarget, true));
    }
    // Makes the handler's increments observable, so the compiler must keep them.
    benchmark::DoNotOptimize(target.m_Commands);
}

// Works like DispatchCommand, but the id travels inside the command UI object, where the map can
// read it through GetCommandId. An answered update runs OnUpdate, whose Enable call adds one to
// m_Changes.
void DispatchUpdate(benchmark::State& state, YCommandId id)
{
    RLevelThree target;
    RCommandTarget* commandTarget = &target;
    // One object serves all iterations, so its construction stays out of the timing.
    RCountingCommandUI commandUI(id);
    for (auto _ : state)
    {
        const RCommandMapBase* map = commandTarget->GetRCommandMap();
        benchmark::DoNotOptimize(map->DispatchUpdate(commandUI, commandTarget));
    }
    benchmark::DoNotOptimize(commandUI.m_Changes);
}

void BM_CommandInOwnMap(benchmark::State& state)
{
    DispatchCommand(state, kOwnCommand);
}
void BM_CommandInDeepestMap(benchmark::State& state)
{
    DispatchCommand(state, kDeepestCommand);
}
void BM_UnansweredCommand(benchmark::State& state)
{
    DispatchCommand(state, kUnknownCommand);
}
void BM_UpdateInDeepestMap(benchmark::State& state)
{
    DispatchUpdate(state, kDeepestCommand);
}
void BM_UnansweredUpdate(benchmark::State& state)
{
    DispatchUpdate(state, kUnknownCommand);
}
} // namespace

// No unit is set, so times appear in nanoseconds, the library's default.
BENCHMARK(BM_CommandInOwnMap);
BENCHMARK(BM_CommandInDeepestMap);
BENCHMARK(BM_UnansweredCommand);
BENCHMARK(BM_UpdateInDeepestMap);
BENCHMARK(BM_UnansweredUpdate);
