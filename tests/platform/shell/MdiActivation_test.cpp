/*
 * Checks which MDI children get WM_MDIACTIVATE, in which order and with which handles, for each
 * way the activation can change. A recording child writes raw handles to the fixture's log while
 * the messages arrive; afterwards Log turns them into opening-order numbers that the case table
 * can state. Each case opens some children, clears the log, takes one step and compares both the
 * messages and the child left active.
 */
#include "platform/shell/CMDIFrameWnd.h"

#include "tests/platform/shell/ShellTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

using namespace shell_test;

namespace
{
// Children by the order they were opened in; -1 is none.
struct RActivation
{
    int receiver;
    int deactivated;
    int activated;
    bool operator==(const RActivation&) const = default;
};

// Lets a failed comparison print as "to 1: 1 -> 0" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RActivation& message)
{
    return out << "to " << message.receiver << ": " << message.deactivated << " -> " << message.activated;
}

// Handles are kept as they come, because a new child is told of its activation while it is still
// being opened, before Open has given it a number.
struct RRawActivation
{
    HWND receiver;
    WPARAM deactivated;
    LPARAM activated;
};

class RRecordingChild : public CMDIChildWnd
{
public:
    explicit RRecordingChild(std::vector<RRawActivation>& log) : m_log(log) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base handles it, so the log keeps the order of arrival even if
        // handling one message sends another.
        if (message == WM_MDIACTIVATE)
            m_log.push_back({m_hWnd, wParam, lParam});
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<RRawActivation>& m_log;
};

enum class RStep
{
    kOpen,
    kActivate,
    kClose,
    kCloseMainFrame
};

struct RActivationCase
{
    const char* name;
    int opened;  // children open before the step
    RStep step;
    // Used by the activate and close steps; the other two ignore it.
    int child;   // the child the step acts on
    std::vector<RActivation> expected;
    // Not checked after the main frame is closed, as there is no frame left to ask.
    int activeAfter;
};

void PrintTo(const RActivationCase& test, std::ostream* out)
{
    *out << test.name;
}

class MdiActivationTest : public RShellFixture, public testing::WithParamInterface<RActivationCase>
{
protected:
    MdiActivationTest()
    {
        m_frame = new CMDIFrameWnd;
        EXPECT_TRUE(m_frame->LoadFrame(kMainFrame));
        m_app.m_pMainWnd = m_frame;
        // Captures the fixture so that each child shares its log. The destructor body destroys the
        // frame while the log still exists, so messages sent during closing have somewhere to go.
        m_template = new CDocTemplate(
            kDocumentTemplate, [] { return new CDocument; }, [this] { return new RRecordingChild(m_log); },
            [] { return new RBlankView; });
        m_app.AddDocTemplate(m_template);
    }
    ~MdiActivationTest() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }

    void Open()
    {
        ASSERT_NE(m_template->OpenDocumentFile(nullptr), nullptr);
        // Relies on a newly opened child being the active one.
        m_children.push_back(m_frame->MDIGetActive()->GetSafeHwnd());
    }
    // Closed children keep their place in the list, so their handles still resolve. A null handle,
    // which means no child, is not in it and gives -1.
    int IndexOf(std::uint32_t id) const
    {
        const auto found = std::find(m_children.begin(), m_children.end(), HWND(id));
        return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
    }
    std::vector<RActivation> Log() const
    {
        std::vector<RActivation> log;
        for (const RRawActivation& raw : m_log)
            log.push_back({IndexOf(raw.receiver.id), IndexOf(static_cast<std::uint32_t>(raw.deactivated)),
                           IndexOf(static_cast<std::uint32_t>(raw.activated))});
        return log;
    }

    CWinApp m_app{"MdiActivationTest"};
    CMDIFrameWnd* m_frame = nullptr;
    CDocTemplate* m_template = nullptr;
    std::vector<RRawActivation> m_log;
    std::vector<HWND> m_children;
};

TEST_P(MdiActivationTest, TheChildLosingAndTheChildGainingActivationAreTold)
{
    const RActivationCase& test = GetParam();
    for (int i = 0; i < test.opened; ++i)
        Open();
    // Drops the messages from the setup, leaving those of the step itself.
    m_log.clear();
    switch (test.step)
    {
    case RStep::kOpen:
        Open();
        break;
    case RStep::kActivate:
        m_frame->MDIActivate(CWnd::FromHandlePermanent(m_children[static_cast<std::size_t>(test.child)]));
        break;
    case RStep::kClose:
        ::DestroyWindow(m_children[static_cast<std::size_t>(test.child)]);
        break;
    case RStep::kCloseMainFrame:
        m_frame->DestroyWindow(); // deletes the frame
        // Tells the destructor and the check below that the frame is gone.
        m_frame = nullptr;
        break;
    }
    EXPECT_EQ(Log(), test.expected);
    if (m_frame)
    {
        CMDIChildWnd* active = m_frame->MDIGetActive();
        EXPECT_EQ(active ? IndexOf(active->GetSafeHwnd().id) : -1, test.activeAfter);
    }
}

// In SwitchBack child 1 is active and 0 is chosen: first 1 hears "1 -> 0", then 0 hears the same.
// Choosing the active child or closing one behind it sends nothing. Closing the only child tells
// just that child, with -1 as the new one.
INSTANTIATE_TEST_SUITE_P(
    Steps, MdiActivationTest,
    testing::Values(RActivationCase{"FirstNewChild", 0, RStep::kOpen, 0, {{0, -1, 0}}, 0},
                    RActivationCase{"SecondNewChild", 1, RStep::kOpen, 1, {{0, 0, 1}, {1, 0, 1}}, 1},
                    RActivationCase{"SwitchBack", 2, RStep::kActivate, 0, {{1, 1, 0}, {0, 1, 0}}, 0},
                    RActivationCase{"ActivateTheActiveOne", 2, RStep::kActivate, 1, {}, 1},
                    RActivationCase{"CloseTheActiveOne", 2, RStep::kClose, 1, {{1, 1, 0}, {0, 1, 0}}, 0},
                    RActivationCase{"CloseTheOnlyOne", 1, RStep::kClose, 0, {{0, 0, -1}}, -1},
                    RActivationCase{"CloseOneBehind", 2, RStep::kClose, 0, {}, 1},
                    RActivationCase{"CloseTheMainFrame", 2, RStep::kCloseMainFrame, 0, {}, -1}),
    [](const testing::TestParamInfo<RActivationCase>& info) { return info.param.name; });
} // namespace
