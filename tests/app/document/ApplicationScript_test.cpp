// The application records the new-project actions it is sent into its
// script, and a replay of that script makes one document per action; an
// entry the application does not know is made by the active project
// window's panel view.
#include "app/NewProjectCommands.h"
#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "framework/actions/RScript.h"
#include "framework/views/RView.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

namespace
{

TEST_F(StartupTest, ARecordedNewProjectIsReplayedIntoOneDocument)
{
    RCorvaneApplication application;
    // This option makes a document during the start, so no picker answer is queued here.
    application.SetCommandLine({"-Certificate"});
    ASSERT_TRUE(application.InitInstance());
    ASSERT_EQ(application.GetDocumentList().size(), 1u) << "the command line's certificate";

    RScript& script = application.GetScript();
    script.StartRecording();
    // Sends a new-project action while recording is on: one script entry and a second document.
    application.NewProjectFromCommand(kNewProjectCommandTable.front().commandId);
    script.StopRecording();
    ASSERT_EQ(script.CountEntries(), 1u);
    ASSERT_EQ(application.GetDocumentList().size(), 2u);

    // Noted before the replay, which must send exactly one action more and add one document, from
    // 2 to 3.
    const std::size_t sent = application.GetSentActions().size();
    ASSERT_TRUE(application.ReplayScript(script));
    EXPECT_EQ(application.GetDocumentList().size(), 3u) << "one document, no second one from a recorded copy";
    EXPECT_EQ(script.CountEntries(), 1u) << "nothing recorded while replaying";
    EXPECT_EQ(application.GetSentActions().size(), sent + 1);
    application.ExitInstance();
}

// A step of a view that writes a number of its own into the script and,
// replayed, says which view made it.
class RMarkViewAction : public RAction
{
public:
    // Used both for the entry that is recorded and for registering the function that rebuilds the
    // action; the two have to match.
    static const RMBCString kName;
    // view may be null for an action that is only recorded, since WriteScript does not use it.
    RMarkViewAction(RView* view, std::uint32_t mark) : RAction(kName), m_pView(view), m_Mark(mark) {}
    bool Do() override
    {
        s_Done.emplace_back(m_pView, m_Mark);
        return true;
    }
    bool WriteScript(RScript& script) const override
    {
        // The function registered below reads the mark back as the same 32-bit type; both sides
        // have to change together.
        script.GetEntryData() << m_Mark;
        return true;
    }
    // Static, because the test looks at it after the replayed actions are gone. It holds one pair
    // for each Do.
    static inline std::vector<std::pair<RView*, std::uint32_t>> s_Done;

private:
    RView* m_pView;
    std::uint32_t m_Mark;
};
const RMBCString RMarkViewAction::kName("RMarkViewAction");

TEST_F(StartupTest, AnEntryTheApplicationDoesNotKnowIsReplayedByTheActiveWindowsPanelView)
{
    // The view is handed in by the replay, so the pair stored by Do shows which view was chosen.
    RView::RegisterScriptAction(RMarkViewAction::kName,
                                [](RView& view, RScript& script)
                                {
                                    std::uint32_t mark = 0;
                                    script.GetEntryData() >> mark;
                                    return std::make_unique<RMarkViewAction>(&view, mark);
                                });
    // The registration and s_Done outlive the test. This destructor also runs when an ASSERT
    // returns early and, being declared before the application, after the application's own.
    const struct RUnregister
    {
        ~RUnregister()
        {
            RView::RegisterScriptAction(RMarkViewAction::kName, nullptr);
            RMarkViewAction::s_Done.clear();
        }
    } unregister;
    RCorvaneApplication application;
    application.SetCommandLine({"-Certificate"});
    ASSERT_TRUE(application.InitInstance());
    auto* frame = dynamic_cast<RCorvaneMainframe*>(application.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* document = dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument());
    ASSERT_NE(document, nullptr);
    // Fetched before the replay as the view to expect in s_Done.
    RPanelView* panelView = document->GetProject()->GetCurrentPanel()->GetPanelView();

    RScript& script = application.GetScript();
    script.StartRecording();
    // Recorded without Do, so s_Done is still empty when the replay begins.
    ASSERT_TRUE(script.Record(RMarkViewAction(nullptr, 41)));
    script.StopRecording();
    ASSERT_TRUE(application.ReplayScript(script));
    ASSERT_EQ(RMarkViewAction::s_Done.size(), 1u);
    EXPECT_EQ(RMarkViewAction::s_Done[0].first, panelView) << "the panel view, not the window's view";
    // 41 has gone through the script and back, as the replayed action is a new object.
    EXPECT_EQ(RMarkViewAction::s_Done[0].second, 41u);

    // Without a project window nobody makes it: the replay stops there.
    document->OnCloseDocument();
    ASSERT_EQ(frame->GetActiveStandaloneDocument(), nullptr);
    EXPECT_FALSE(application.ReplayScript(script));
    // Still the one pair from the first replay, so the failed one did not run the action.
    EXPECT_EQ(RMarkViewAction::s_Done.size(), 1u);
    application.ExitInstance();
}

} // namespace
