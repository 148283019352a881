/*
 * Starts the application, sends it new-project commands the way a menu would, and compares what
 * comes out with a table of expectations written by hand. A sent command passes through the
 * application's OnCmdMsg, and its effect is read back in two places: the template's document list
 * and the list of sent actions. Both lists live in the application, so the checks compare them
 * before and after a send. The last test needs no running application and looks at the program's
 * own table.
 */
#include "app/NewProjectCommands.h"
#include "app/RCorvaneDocument.h"
#include "platform/shell/CCmdUI.h"
#include "platform/window/CWnd.h"
#include "projects/RFileNewAction.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/framework/views/ViewTestSupport.h"

#include <set>

namespace
{
// The type alone does not tell the rows apart: 9089 and 9090 both make type 21 and differ in
// orientation, 1 against 0.
struct RCommandRow
{
    YCommandId command;
    EProjType type;
    std::int32_t orientation;
    std::int32_t paper;
};

// Every new-project command with the project it makes.
const RCommandRow kRows[] = {
    {9053, 11, 0, 0}, {9054, 12, 0, 0}, {9051, 13, 0, 0}, {9052, 14, 0, 0}, {9087, 7, 0, 0},
    {9088, 8, 0, 0},  {9085, 9, 0, 0},  {9086, 10, 0, 0}, {9089, 21, 1, 0}, {9090, 21, 0, 0},
    {9002, 0, 0, 0},  {9009, 1, 0, 0},  {9008, 2, 0, 0},  {9096, 3, 0, 0},  {9097, 4, 0, 0},
    {9098, 5, 0, 0},  {9099, 6, 0, 0},  {9012, 19, 0, 0}, {9005, 20, 0, 0}, {9014, 30, 0, 0},
    {9013, 29, 1, 0}, {9006, 22, 0, 0}, {9055, 23, 0, 0}, {9056, 27, 0, 0}, {9091, 28, 1, 0},
    {9057, 43, 0, 0}, {9058, 44, 0, 0}, {9059, 45, 0, 0}, {9060, 46, 0, 0}, {9061, 47, 0, 0},
    {9062, 48, 0, 0}, {9063, 49, 0, 0}, {9064, 50, 0, 0}, {9065, 51, 0, 0}, {9066, 52, 0, 0},
    {9067, 53, 0, 0}, {9068, 55, 0, 0}, {9069, 56, 0, 0}, {9070, 58, 0, 0}, {9083, 59, 0, 0},
    {9071, 31, 0, 6}, {9072, 32, 0, 6}, {9073, 33, 0, 6}, {9074, 34, 0, 6}, {9075, 35, 0, 6},
    {9076, 36, 0, 6}, {9077, 37, 0, 6}, {9078, 38, 0, 6}, {9079, 39, 0, 6}, {9080, 40, 0, 6},
    {9081, 41, 0, 6}, {9082, 42, 0, 6}, {9011, 74, 1, 0},
};

std::vector<CDocument*> Documents(const RCorvaneApplication& application)
{
    return application.GetDocTemplates().front()->GetDocuments();
}

class NewProjectCommandTest : public StartupTest
{
protected:
    NewProjectCommandTest()
    {
        // The picker's answer has to be queued before InitInstance, so that it is waiting when the
        // start asks for it.
        QueueClosedPicker();
        // A fatal gtest assertion cannot stand in a constructor, so the result is kept and the
        // tests assert it first.
        started = m_Application.InitInstance() != FALSE;
    }
    // Runs while m_Application is still alive, and also after an ASSERT has left the test body
    // early.
    ~NewProjectCommandTest() override { m_Application.ExitInstance(); }

    // As a menu sends it: answered by the application's map.
    BOOL Send(YCommandId command) { return m_Application.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr); }

    RCorvaneApplication m_Application;
    bool started = false;
};

TEST_F(NewProjectCommandTest, EachRowMakesOneDocumentOfItsProject)
{
    ASSERT_TRUE(started);
    // The loop walks kRows alone, so a command added to the program's table without a row here is
    // caught by this comparison of lengths.
    ASSERT_EQ(std::size(kRows), kNewProjectCommandTable.size());
    for (const RCommandRow& row : kRows)
    {
        SCOPED_TRACE(row.command);
        // Documents of earlier rows stay open, so the counts are taken afresh for each row and
        // only the growth by one is checked.
        const std::size_t documents = Documents(m_Application).size();
        const std::size_t actions = m_Application.GetSentActions().size();
        EXPECT_TRUE(Send(row.command));
        ASSERT_EQ(Documents(m_Application).size(), documents + 1);
        const auto* document = dynamic_cast<RCorvaneDocument*>(Documents(m_Application).back());
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetProjectParams(), nullptr);
        EXPECT_EQ(document->GetProjectParams()->GetProjectType(), row.type);
        EXPECT_EQ(document->GetProjectParams()->GetOrientation(), row.orientation);
        EXPECT_EQ(document->GetProjectParams()->GetPaperSize(), row.paper);
        EXPECT_FALSE(document->CDocument::GetViews().empty());
        // One action with the same params went to the framework, not performed.
        ASSERT_EQ(m_Application.GetSentActions().size(), actions + 1);
        const auto* action = dynamic_cast<const RFileNewAction*>(m_Application.GetSentActions().back().get());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetProjectParams().GetProjectType(), row.type);
        EXPECT_EQ(action->GetProjectParams().GetOrientation(), row.orientation);
    }
}

TEST_F(NewProjectCommandTest, CommandsWithoutARowAreClaimedEnabledAndDoNothing)
{
    ASSERT_TRUE(started);
    for (YCommandId command : {9001u, 9050u})
    {
        SCOPED_TRACE(command);
        const std::size_t documents = Documents(m_Application).size();
        AFX_CMDHANDLERINFO info;
        // With a handler info passed, OnCmdMsg in MFC's manner only reports that a handler exists;
        // Send passes null there and runs it.
        EXPECT_TRUE(m_Application.OnCmdMsg(command, CN_COMMAND, nullptr, &info));
        EXPECT_TRUE(IsCommandEnabled(*m_Application.m_pMainWnd, command));
        EXPECT_TRUE(Send(command));
        EXPECT_EQ(Documents(m_Application).size(), documents);
        // Empty, not merely unchanged: starting the program must have sent no action either.
        EXPECT_TRUE(m_Application.GetSentActions().empty());
    }
}

TEST_F(NewProjectCommandTest, BannerCommandsNeedTheirComponent)
{
    ASSERT_TRUE(started);
    // The shipped text server makes "SpecialHeadline".
    EXPECT_TRUE(IsCommandEnabled(*m_Application.m_pMainWnd, 9089));
    EXPECT_TRUE(IsCommandEnabled(*m_Application.m_pMainWnd, 9090));
    {
        // Replaces the box manager until the closing brace; 9091 staying enabled shows that only
        // the headline commands depend on it.
        ScopedTestBoxManager other; // knows no special headlines
        EXPECT_FALSE(IsCommandEnabled(*m_Application.m_pMainWnd, 9089));
        EXPECT_FALSE(IsCommandEnabled(*m_Application.m_pMainWnd, 9090));
        EXPECT_TRUE(IsCommandEnabled(*m_Application.m_pMainWnd, 9091));
    }
}

TEST(NewProjectCommandTable, EveryCommandOccursOnceInsideTheRange)
{
    std::set<YCommandId> seen;
    for (const RNewProjectCommand& row : kNewProjectCommandTable)
    {
        // insert gives false in second for an id already present, so a repeated command fails at
        // its second row.
        EXPECT_TRUE(seen.insert(row.commandId).second) << row.commandId;
        EXPECT_GE(row.commandId, kFirstNewProjectCommand);
        EXPECT_LE(row.commandId, kLastNewProjectCommand);
    }
}
} // namespace
