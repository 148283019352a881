/*
 * Checks that a new-project action survives being written to a script and read back, that
 * replaying it creates a second document, and that bad data, an unusable category or a near-miss
 * name creates nothing. The fixture starts the application in its constructor, and each test
 * asserts m_fStarted before touching it. Data goes from RProjectParams through an RFileNewAction
 * into an RScript. Code that reads an entry directly has to seek to its start first, while Replay
 * takes two callbacks: create turns a name and script into an action, and send runs it.
 */
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/actions/RScript.h"
#include "projects/RFileNewAction.h"
#include "tests/app/StartupTestSupport.h"

namespace
{
// Needs a started application: front() requires at least one registered template.
std::vector<CDocument*> Documents(const RCorvaneApplication& application)
{
    return application.GetDocTemplates().front()->GetDocuments();
}

// The type must have a record in the project table, because the lookup's result is dereferenced at
// once.
RProjectParams ParamsOf(EProjType type, std::int32_t orientation, std::int32_t paper)
{
    return RProjectParams(type, orientation, paper, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type));
}

class FileNewActionTest : public StartupTest
{
protected:
    // The picker's answer is queued before InitInstance so that it is waiting when startup asks. A
    // constructor cannot use fatal assertions, so the result is kept for the tests to assert.
    FileNewActionTest()
    {
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
    }
    ~FileNewActionTest() override { m_Application.ExitInstance(); }

    RScript Recorded(const RProjectParams& params)
    {
        RScript script;
        script.StartRecording();
        // EXPECT rather than ASSERT, since a fatal assertion cannot leave a function that returns
        // a value.
        EXPECT_TRUE(script.Record(RFileNewAction(params)));
        return script;
    }

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
};

TEST_F(FileNewActionTest, AScriptRoundTripGivesEqualParams)
{
    ASSERT_TRUE(m_fStarted);
    RProjectParams params = ParamsOf(57, 1, 2);
    // This label differs from the table's record, so reading it back proves that the info came
    // from the script and not from a fresh lookup by type.
    params.GetProjInfo().m_SecondName = "Custom label of a file";
    RScript script;
    ASSERT_TRUE(RFileNewAction(params).WriteScript(script));
    // Writing leaves the position behind the data, and the reading constructor starts wherever the
    // position is.
    script.GetEntryData().SeekAbsolute(0);
    const RFileNewAction read(script);
    EXPECT_EQ(read.GetProjectParams().GetProjectType(), 57u);
    EXPECT_EQ(read.GetProjectParams().GetOrientation(), 1);
    EXPECT_EQ(read.GetProjectParams().GetPaperSize(), 2);
    EXPECT_EQ(read.GetProjectParams().GetProjInfo().m_SecondName, RMBCString("Custom label of a file"));
    EXPECT_EQ(read.GetProjectParams().GetProjInfo().m_PanelCount, params.GetProjInfo().m_PanelCount);
}

TEST_F(FileNewActionTest, PlaybackMakesASecondIndependentDocument)
{
    ASSERT_TRUE(m_fStarted);
    const RProjectParams params = ParamsOf(2, 1, 0);
    auto* first = m_Application.CreateProjectDocument(params);
    ASSERT_NE(first, nullptr);
    first->InitialUpdate();
    RScript script = Recorded(params);

    const auto create = [&](const RMBCString& name, RScript& from)
    { return m_Application.CreateScriptAction(name, from); };
    int performed = 0;
    const auto send = [&](std::unique_ptr<RAction> action)
    {
        ++performed;
        return action->Do();
    };
    ASSERT_TRUE(script.Replay(create, send));
    EXPECT_EQ(performed, 1);
    const std::vector<CDocument*> documents = Documents(m_Application);
    ASSERT_EQ(documents.size(), 2u);
    auto* second = dynamic_cast<RCorvaneDocument*>(documents.back());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    ASSERT_NE(second->GetProjectParams(), nullptr);
    // Pointers are compared, not values: two documents sharing one params object would change
    // together.
    EXPECT_NE(second->GetProjectParams(), first->GetProjectParams());
    EXPECT_EQ(second->GetProjectParams()->GetProjectType(), 2u);
    EXPECT_EQ(second->GetProjectParams()->GetOrientation(), 1);
    EXPECT_EQ(second->GetProjectParams()->GetPaperSize(), 0);
    EXPECT_EQ(second->GetComponentCollection().Count(), first->GetComponentCollection().Count());
    // The replayed document announced itself too; it was recorded, not performed again.
    EXPECT_EQ(m_Application.GetSentActions().size(), 2u);
    EXPECT_EQ(script.CountEntries(), 1u);
}

TEST_F(FileNewActionTest, AnInvalidOrDamagedScriptMakesNoAction)
{
    ASSERT_TRUE(m_fStarted);
    RProjectParams badOrientation = ParamsOf(2, 1, 0);
    // Each of the two params has a single bad field, so a check on one cannot hide a missing check
    // on the other.
    badOrientation.SetOrientation(2);
    RProjectParams badPaper = ParamsOf(2, 1, 0);
    badPaper.SetPaperSize(9);
    for (const RProjectParams& params : {badOrientation, badPaper})
    {
        RScript script;
        RFileNewAction(params).WriteScript(script);
        script.GetEntryData().SeekAbsolute(0);
        // The braces matter: with parentheses the statement would declare a variable named script
        // instead of constructing from it.
        EXPECT_THROW(RFileNewAction{script}, YException);
        // The failed read may have stopped anywhere, so the second attempt starts over. Here the
        // same bad data must come out as null, not as an exception.
        script.GetEntryData().SeekAbsolute(0);
        EXPECT_EQ(m_Application.CreateScriptAction(RFileNewAction::kActionName, script), nullptr);
    }
    RScript empty;
    EXPECT_EQ(m_Application.CreateScriptAction(RFileNewAction::kActionName, empty), nullptr);
    EXPECT_TRUE(Documents(m_Application).empty());
}

TEST_F(FileNewActionTest, ACategoryThatMakesNoProjectLeavesNoDocumentBehind)
{
    ASSERT_TRUE(m_fStarted);
    RProjectParams params = ParamsOf(2, 1, 0);
    RProjInfo info = params.GetProjInfo();
    // The type stays a valid 2; only the category prevents a project from being made, so the
    // failure comes when the action is performed.
    info.m_Category = 13;
    params.SetProjInfo(info);
    RScript script = Recorded(params);
    // Counted after recording, so that only what the replay sends could change it.
    const std::size_t sentBefore = m_Application.GetSentActions().size();
    bool done = true;
    const auto create = [&](const RMBCString& name, RScript& from)
    { return m_Application.CreateScriptAction(name, from); };
    const auto send = [&](std::unique_ptr<RAction> action)
    {
        done = action->Do();
        return done;
    };
    script.Replay(create, send);
    EXPECT_FALSE(done);
    EXPECT_TRUE(Documents(m_Application).empty());
    EXPECT_EQ(m_Application.GetSentActions().size(), sentBefore);
}

TEST_F(FileNewActionTest, OnlyTheExactNameMakesTheAction)
{
    ASSERT_TRUE(m_fStarted);
    RScript script;
    RFileNewAction(ParamsOf(4, 1, 0)).WriteScript(script);
    // Wrong case, a trailing blank and a bare prefix. The data itself is valid and rewound each
    // time, so only the name can cause the refusal.
    for (const char* name : {"rfilenewaction", "RFileNewAction ", "RFileNew"})
    {
        script.GetEntryData().SeekAbsolute(0);
        EXPECT_EQ(m_Application.CreateScriptAction(RMBCString(name), script), nullptr) << name;
    }
}
} // namespace
