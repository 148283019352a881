// The application records the new-project actions it is sent into its
// script, and a replay of that script makes one document per action.
#include "app/NewProjectCommands.h"
#include "app/RCorvaneApplication.h"
#include "framework/actions/RScript.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST_F(StartupTest, ARecordedNewProjectIsReplayedIntoOneDocument)
{
    RCorvaneApplication application;
    application.SetCommandLine({"-Certificate"});
    ASSERT_TRUE(application.InitInstance());
    ASSERT_EQ(application.GetDocumentList().size(), 1u) << "the command line's certificate";

    RScript& script = application.GetScript();
    script.StartRecording();
    application.NewProjectFromCommand(kNewProjectCommandTable.front().commandId);
    script.StopRecording();
    ASSERT_EQ(script.CountEntries(), 1u);
    ASSERT_EQ(application.GetDocumentList().size(), 2u);

    const std::size_t sent = application.GetSentActions().size();
    ASSERT_TRUE(application.ReplayScript(script));
    EXPECT_EQ(application.GetDocumentList().size(), 3u) << "one document, no second one from a recorded copy";
    EXPECT_EQ(script.CountEntries(), 1u) << "nothing recorded while replaying";
    EXPECT_EQ(application.GetSentActions().size(), sent + 1);
    application.ExitInstance();
}

} // namespace
