/*
 * Checks how a script stores actions and plays them back. Recording asks an action to write itself
 * into the entry data, and replay hands each entry's name to a maker that reads the same data
 * back, then passes the new action to a sender. The maker must therefore read exactly what
 * WriteScript wrote.
 */
#include "framework/actions/RScript.h"

#include "framework/actions/RAction.h"

#include <gtest/gtest.h>

namespace
{
// Writes its number into the script; performing it counts.
class RNumberAction : public RAction
{
public:
    RNumberAction(std::uint32_t number, bool recordable = true)
        : RAction("RNumberAction"), m_Number(number), m_fRecordable(recordable)
    {
    }
    bool Do() override { return true; }
    // The result decides whether an entry is kept: returning false makes Record refuse the action,
    // even while recording.
    bool WriteScript(RScript& script) const override
    {
        if (m_fRecordable)
            script.GetEntryData() << m_Number;
        return m_fRecordable;
    }
    std::uint32_t m_Number;
    bool m_fRecordable;
};
} // namespace

TEST(RScript, RecordsOnlyWhileRecordingAndOnlyActionsThatWriteThemselves)
{
    RScript script;
    EXPECT_FALSE(script.Record(RNumberAction(1)));
    script.StartRecording();
    EXPECT_TRUE(script.Record(RNumberAction(2)));
    EXPECT_FALSE(script.Record(RNumberAction(3, false)));
    script.StopRecording();
    EXPECT_FALSE(script.Record(RNumberAction(4)));
    // Of the four actions offered, the script keeps just number 2: 1 and 4 came outside recording,
    // and 3 declined to write itself.
    ASSERT_EQ(script.CountEntries(), 1u);
    EXPECT_EQ(script.GetEntryName(0), RMBCString("RNumberAction"));
}

TEST(RScript, ReplayMakesEachActionAgainAndRecordsNothingMeanwhile)
{
    RScript script;
    script.StartRecording();
    script.Record(RNumberAction(7));
    script.Record(RNumberAction(8));
    std::vector<std::uint32_t> sent;
    const bool replayed = script.Replay(
        [](const RMBCString& name, RScript& s) -> std::unique_ptr<RAction>
        {
            if (name != RMBCString("RNumberAction"))
                return nullptr;
            std::uint32_t number = 0;
            s.GetEntryData() >> number;
            return std::make_unique<RNumberAction>(number);
        },
        [&](std::unique_ptr<RAction> action)
        {
            EXPECT_FALSE(script.IsRecording());
            // Recording is suspended during replay, so this call adds nothing. Otherwise the
            // script would grow while it is being walked; the count stays 2 below.
            script.Record(*action); // what the application does for every action sent
            sent.push_back(static_cast<RNumberAction&>(*action).m_Number);
            return action->Do();
        });
    EXPECT_TRUE(replayed);
    EXPECT_EQ(sent, (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(script.CountEntries(), 2u);
    // Replay puts back the recording state it found, which was on because StopRecording was not
    // called.
    EXPECT_TRUE(script.IsRecording());
    // An entry that cannot be made again stops the replay.
    EXPECT_FALSE(script.Replay([](const RMBCString&, RScript&) { return nullptr; },
                               [](std::unique_ptr<RAction>) { return true; }));
}
