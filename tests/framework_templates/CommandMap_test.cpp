#include "framework_templates/RCommandMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using YLog = std::vector<std::string>;

// Records the calls an updater makes on it.
class RRecordingCommandUI : public RCommandUI
{
public:
    explicit RRecordingCommandUI(YCommandId id) : m_Id(id) {}

    void SetText(const RMBCString&) override { m_Calls.push_back("text"); }
    void Enable() override { m_Calls.push_back("enable"); }
    void Disable() override { m_Calls.push_back("disable"); }
    void SetCheck(bool checked) override { m_Calls.push_back(checked ? "check" : "uncheck"); }
    YCommandId GetCommandId() const override { return m_Id; }

    YCommandId m_Id;
    YLog m_Calls;
};

// Without a map of its own: a map whose B is this class ends the chain here.
class RLoggingTarget : public RCommandTarget
{
public:
    explicit RLoggingTarget(YLog& log) : m_Log(log) {}

    void Note(const std::string& what) { m_Log.push_back(what); }
    void UpdateEnable(RCommandUI& commandUI) { commandUI.Enable(); }
    void UpdateDisable(RCommandUI& commandUI) { commandUI.Disable(); }
    void UpdateCheck(RCommandUI& commandUI) { commandUI.SetCheck(true); }
    void UpdateUncheck(RCommandUI& commandUI) { commandUI.SetCheck(false); }

private:
    YLog& m_Log;
};

class RRoutedTarget : public RLoggingTarget
{
public:
    using RLoggingTarget::RLoggingTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    void On800() { Note("routed 800"); }
    void On850() { Note("routed 850"); }
    void OnThrow() { throw std::runtime_error("handler failed"); }
    void UpdateThrow(RCommandUI&) { throw std::runtime_error("updater failed"); }

    using YCommandMap = RCommandMap<RRoutedTarget, RLoggingTarget>;
    static const YCommandMap m_CommandMap;
};

const RRoutedTarget::YCommandMap RRoutedTarget::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(800, &RRoutedTarget::On800, &RRoutedTarget::UpdateUncheck),
    YCommandMap::HandleCommand(850, &RRoutedTarget::On850),
    YCommandMap::HandleAndUpdateCommand(900, &RRoutedTarget::OnThrow, &RRoutedTarget::UpdateThrow),
};

class RBaseTarget : public RLoggingTarget
{
public:
    using RLoggingTarget::RLoggingTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    RRoutedTarget* m_pFirstRoute = nullptr;
    RRoutedTarget* m_pLastRoute = nullptr;

protected:
    // A const route declared here, registered by the derived map.
    RRoutedTarget* GetFirstRoute() const { return m_pFirstRoute; }

private:
    void On100() { Note("base 100"); }
    void On600() { Note("base 600"); }

    using YCommandMap = RCommandMap<RBaseTarget, RLoggingTarget>;
    static const YCommandMap m_CommandMap;
};

const RBaseTarget::YCommandMap RBaseTarget::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(100, &RBaseTarget::On100, &RBaseTarget::UpdateDisable),
    YCommandMap::HandleAndUpdateCommand(600, &RBaseTarget::On600, &RBaseTarget::UpdateDisable),
    YCommandMap::RoutePointer(&RBaseTarget::m_pLastRoute),
};

class RDerivedTarget : public RBaseTarget
{
public:
    using RBaseTarget::RBaseTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    void On100() { Note("derived 100"); }
    void OnRange(YCommandId id) { Note("range " + std::to_string(id)); }
    void OnLateSingle() { Note("late single"); }
    void OnEarlySingle() { Note("early single"); }
    void On800() { Note("derived 800"); }
    void OnNothing() {}
    void On950() { Note("derived 950"); }
    RCommandTarget* GetTargetWithoutMap() { return &m_TargetWithoutMap; }

    RCommandTarget m_TargetWithoutMap;

    using YCommandMap = RCommandMap<RDerivedTarget, RBaseTarget>;
    static const YCommandMap m_CommandMap;
};

const RDerivedTarget::YCommandMap RDerivedTarget::m_CommandMap{
    YCommandMap::RouteFunction(&RDerivedTarget::GetFirstRoute),
    YCommandMap::HandleAndUpdateCommand(100, &RDerivedTarget::On100, &RDerivedTarget::UpdateEnable),
    YCommandMap::HandleCommandRange(200, 209, &RDerivedTarget::OnRange),
    YCommandMap::HandleCommand(205, &RDerivedTarget::OnLateSingle),
    YCommandMap::HandleCommand(301, &RDerivedTarget::OnEarlySingle),
    YCommandMap::HandleAndUpdateCommandRange(300, 309, &RDerivedTarget::OnRange,
                                             &RDerivedTarget::UpdateCheck),
    YCommandMap::HandleCommandRange(400, 399, &RDerivedTarget::OnRange),
    YCommandMap::UpdateCommandRange(400, 399, &RDerivedTarget::UpdateCheck),
    YCommandMap::HandleCommandRange(0x7FFFFFFF, 0x80000001, &RDerivedTarget::OnRange),
    YCommandMap::UpdateCommand(500, &RDerivedTarget::UpdateEnable),
    YCommandMap::UpdateCommand(700, &RDerivedTarget::UpdateEnable),
    YCommandMap::UpdateCommand(700, &RDerivedTarget::UpdateDisable),
    YCommandMap::UpdateCommandRange(710, 719, &RDerivedTarget::UpdateCheck),
    YCommandMap::HandleCommand(800, &RDerivedTarget::On800),
    YCommandMap::HandleCommand(888, &RDerivedTarget::OnNothing),
    YCommandMap::RouteFunction(&RDerivedTarget::GetTargetWithoutMap),
    YCommandMap::HandleCommand(950, &RDerivedTarget::On950),
};

// A map with no entries answers exactly as its base's map.
class RQuietTarget : public RBaseTarget
{
public:
    using RBaseTarget::RBaseTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    using YCommandMap = RCommandMap<RQuietTarget, RBaseTarget>;
    static const YCommandMap m_CommandMap;
};

const RQuietTarget::YCommandMap RQuietTarget::m_CommandMap{};

bool Dispatch(RCommandTarget& target, YCommandId id, bool execute = true)
{
    return target.GetRCommandMap()->DispatchCommand(id, &target, execute);
}

bool Update(RCommandTarget& target, RRecordingCommandUI& commandUI)
{
    return target.GetRCommandMap()->DispatchUpdate(commandUI, &target);
}

struct CommandCase
{
    YCommandId id;
    bool handled;
    const char* handler; // nullptr: nothing runs
};

TEST(CommandMapTest, CommandsReachTheFirstMatchingHandlerOnTheChain)
{
    const CommandCase cases[] = {
        {100, true, "derived 100"},             // the class's own map before its base's
        {600, true, "base 600"},                // what the class leaves goes to its base
        {200, true, "range 200"},               // both ends of a range
        {209, true, "range 209"},               //
        {199, false, nullptr},                  // and neither neighbour
        {210, false, nullptr},                  //
        {205, true, "range 205"},               // a range registered before a single id wins
        {301, true, "early single"},            // a single id registered before a range wins
        {300, true, "range 300"},               //
        {309, true, "range 309"},               //
        {399, false, nullptr},                  // a range whose first id is above its last
        {400, false, nullptr},                  //
        {0x80000000, true, "range 2147483648"}, // ids compare as unsigned
        {0x7FFFFFFE, false, nullptr},           //
        {500, false, nullptr},                  // an updater alone claims no command
        {888, true, nullptr},                   // a handler that does nothing still claims
        {950, true, "derived 950"},             // after a route to a target without a map
        {850, false, nullptr},                  // routes lead nowhere while their targets are null
        {12345, false, nullptr},                // nothing on the chain
    };
    for (const bool execute : {true, false})
        for (const CommandCase& test : cases)
        {
            SCOPED_TRACE(testing::Message() << "command " << test.id << (execute ? " executed" : " queried"));
            YLog log;
            RDerivedTarget target(log);
            EXPECT_EQ(Dispatch(target, test.id, execute), test.handled);
            if (execute && test.handler)
                EXPECT_THAT(log, ElementsAre(test.handler));
            else
                EXPECT_THAT(log, IsEmpty()); // the existence query runs nothing
        }
}

struct UpdateCase
{
    YCommandId id;
    bool handled;
    YLog calls;
};

TEST(CommandMapTest, UpdatesRunOnlyTheFirstMatchingUpdater)
{
    const UpdateCase cases[] = {
        {100, true, {"enable"}},  // the class's updater, not its base's
        {600, true, {"disable"}}, // the base's
        {700, true, {"enable"}},  // a second updater for the same id never runs
        {300, true, {"check"}},   // both ends of a range
        {309, true, {"check"}},   //
        {310, false, {}},         //
        {710, true, {"check"}},   //
        {719, true, {"check"}},   //
        {720, false, {}},         //
        {400, false, {}},         // an empty range
        {500, true, {"enable"}},  // an updater without a handler
        {200, false, {}},         // a handler without an updater
        {888, false, {}},         //
        {12345, false, {}},       // unanswered: the command-UI object is untouched
    };
    for (const UpdateCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "update " << test.id);
        YLog log;
        RDerivedTarget target(log);
        RRecordingCommandUI commandUI(test.id);
        EXPECT_EQ(Update(target, commandUI), test.handled);
        EXPECT_EQ(commandUI.m_Calls, test.calls);
        EXPECT_THAT(log, IsEmpty()); // updates never run handlers
    }
}

TEST(CommandMapTest, AnEmptyMapAnswersAsItsBase)
{
    for (const YCommandId id : {100u, 600u, 850u, 12345u})
    {
        SCOPED_TRACE(testing::Message() << "command " << id);
        YLog baseLog, quietLog, routedLog;
        RRoutedTarget routed(routedLog);
        RBaseTarget base(baseLog);
        RQuietTarget quiet(quietLog);
        base.m_pLastRoute = &routed;
        quiet.m_pLastRoute = &routed;
        RRecordingCommandUI baseUI(id), quietUI(id);

        EXPECT_EQ(Dispatch(quiet, id), Dispatch(base, id));
        EXPECT_EQ(quietLog, baseLog);
        EXPECT_EQ(Update(quiet, quietUI), Update(base, baseUI));
        EXPECT_EQ(quietUI.m_Calls, baseUI.m_Calls);
    }
}

TEST(CommandMapTest, ARouteRegisteredFirstSeesEveryCommandFirst)
{
    YLog log;
    RRoutedTarget routed(log);
    RDerivedTarget target(log);
    target.m_pFirstRoute = &routed;

    EXPECT_TRUE(Dispatch(target, 800));
    EXPECT_THAT(log, ElementsAre("routed 800")); // not the class's own later handler

    EXPECT_TRUE(Dispatch(target, 800, false));
    EXPECT_THAT(log, ElementsAre("routed 800")); // the query passes through the route too

    EXPECT_TRUE(Dispatch(target, 100)); // what the routed map leaves goes on
    EXPECT_THAT(log, ElementsAre("routed 800", "derived 100"));

    RRecordingCommandUI commandUI(800);
    EXPECT_TRUE(Update(target, commandUI));
    EXPECT_THAT(commandUI.m_Calls, ElementsAre("uncheck"));
}

TEST(CommandMapTest, ARouteRegisteredLastSeesOnlyWhatTheEntriesBeforeItLeave)
{
    YLog log;
    RRoutedTarget routed(log);
    RDerivedTarget target(log);
    target.m_pLastRoute = &routed;

    EXPECT_TRUE(Dispatch(target, 800));
    EXPECT_TRUE(Dispatch(target, 850));
    EXPECT_FALSE(Dispatch(target, 12345));
    EXPECT_THAT(log, ElementsAre("derived 800", "routed 850"));
}

// The command-target part does not start the object, and a handler may be
// declared in the other base.
class RPlatformSide
{
public:
    virtual ~RPlatformSide() = default;
    void OnPlatformCommand() { ++m_PlatformCommands; }

    int m_PlatformCommands = 0;
};

class RTwoBasedTarget : public RPlatformSide, public RLoggingTarget
{
public:
    using RLoggingTarget::RLoggingTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    void On20() { Note("own " + std::to_string(m_PlatformCommands)); }

    using YCommandMap = RCommandMap<RTwoBasedTarget, RLoggingTarget>;
    static const YCommandMap m_CommandMap;
};

const RTwoBasedTarget::YCommandMap RTwoBasedTarget::m_CommandMap{
    YCommandMap::HandleCommand(10, &RTwoBasedTarget::OnPlatformCommand),
    YCommandMap::HandleCommand(20, &RTwoBasedTarget::On20),
};

TEST(CommandMapTest, HandlersRunOnTheWholeObjectWhenTheTargetPartIsNotFirst)
{
    YLog log;
    RTwoBasedTarget target(log);
    RCommandTarget& targetPart = target;
    ASSERT_NE(static_cast<void*>(&targetPart), static_cast<void*>(&target));

    EXPECT_TRUE(Dispatch(targetPart, 10));
    EXPECT_TRUE(Dispatch(targetPart, 20));
    EXPECT_EQ(target.m_PlatformCommands, 1);
    EXPECT_THAT(log, ElementsAre("own 1"));
}

// Two targets that route to each other, through two routes each.
class RCycleTarget : public RLoggingTarget
{
public:
    using RLoggingTarget::RLoggingTarget;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    RCycleTarget* m_pPeer = nullptr;
    int m_RouteCalls = 0;

private:
    RCycleTarget* GetPeer()
    {
        ++m_RouteCalls;
        return m_pPeer;
    }
    void On1000() { Note("reached"); }

    using YCommandMap = RCommandMap<RCycleTarget, RLoggingTarget>;
    static const YCommandMap m_CommandMap;
};

const RCycleTarget::YCommandMap RCycleTarget::m_CommandMap{
    YCommandMap::RoutePointer(&RCycleTarget::m_pPeer),
    YCommandMap::RouteFunction(&RCycleTarget::GetPeer),
    YCommandMap::HandleAndUpdateCommand(1000, &RCycleTarget::On1000, &RCycleTarget::UpdateEnable),
};

TEST(CommandMapTest, ARoutingCycleIsCutAfterABoundedWalk)
{
    YLog log;
    RCycleTarget first(log), second(log);
    first.m_pPeer = &second;
    second.m_pPeer = &first;

    EXPECT_FALSE(Dispatch(first, 1));
    // Two routes per map would take 2^32 walks without the cut.
    EXPECT_LT(first.m_RouteCalls + second.m_RouteCalls, 100);

    RRecordingCommandUI commandUI(1);
    EXPECT_FALSE(Update(first, commandUI));
    EXPECT_THAT(commandUI.m_Calls, IsEmpty());

    EXPECT_TRUE(Dispatch(first, 1000)); // a handler after the routes is still reached
    EXPECT_THAT(log, ElementsAre("reached"));

    // After a cut, routing works as before.
    YLog routedLog;
    RRoutedTarget routed(routedLog);
    RDerivedTarget target(routedLog);
    target.m_pFirstRoute = &routed;
    EXPECT_TRUE(Dispatch(target, 800));
    EXPECT_THAT(routedLog, ElementsAre("routed 800"));
}

TEST(CommandMapTest, ExceptionsPassThroughDispatchAndLeaveRoutingIntact)
{
    YLog log;
    RRoutedTarget routed(log);
    RDerivedTarget target(log);
    target.m_pFirstRoute = &routed;

    // More failures than the routing depth allows: a depth count left behind
    // by an exception would soon refuse every route.
    for (int attempt = 0; attempt < 2 * RCommandRouting::kMaxDepth; ++attempt)
    {
        EXPECT_THROW(Dispatch(target, 900), std::runtime_error);
        RRecordingCommandUI commandUI(900);
        EXPECT_THROW(Update(target, commandUI), std::runtime_error);
    }
    EXPECT_TRUE(Dispatch(target, 800));
    EXPECT_THAT(log, ElementsAre("routed 800"));
}
} // namespace
