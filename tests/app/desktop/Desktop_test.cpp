// The program as a desktop user meets it: its windows under a real window
// manager, placed on the screen and closed by the window manager.
#include "tests/app/desktop/DesktopSession.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class DesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = RDesktopSession::MissingTools();
        if (!missing.empty())
            GTEST_SKIP() << "needs " << missing << " (scripts/install-deps installs them)";
        ASSERT_TRUE(m_Session.Start()) << "no X server with a window manager";
        m_Session.StartProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "home");
    }

    CScratchFolder m_Scratch;
    RDesktopSession m_Session;
};

TEST_F(DesktopTest, ThePickerIsCentredWithItsTitleBarOnTheScreenOverAMaximizedMainWindow)
{
    const std::optional<std::string> picker = m_Session.FindWindow("New Project");
    ASSERT_TRUE(picker);
    const std::optional<RWindowPlace> place = m_Session.Place(*picker);
    ASSERT_TRUE(place);
    // The client area sits below a title bar that is on the screen.
    EXPECT_GT(place->y, 0);
    EXPECT_NEAR(place->x + place->width / 2, 640, 16);
    EXPECT_NEAR(place->y + place->height / 2, 512, 40);

    const std::optional<std::string> main = m_Session.FindWindow("Designer");
    ASSERT_TRUE(main);
    EXPECT_TRUE(RDesktopSession::WaitFor(
        [&]
        {
            const std::string state = m_Session.Property(*main, "_NET_WM_STATE");
            return state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
                   state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos;
        }))
        << m_Session.Property(*main, "_NET_WM_STATE");
    // The start-up window has gone: the picker and the frame are all there is.
    const std::optional<std::string> shown =
        m_Session.Tool({"xdotool", "search", "--onlyvisible", "--classname", "designer"});
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::count(shown->begin(), shown->end(), '\n'), 2) << *shown;
}

TEST_F(DesktopTest, TheWindowManagersCloseOfTheStartUpDialogEndsTheProgram)
{
    const std::optional<std::string> picker = m_Session.FindWindow("New Project");
    ASSERT_TRUE(picker);
    ASSERT_TRUE(m_Session.Tool({"xdotool", "windowactivate", "--sync", *picker}));
    ASSERT_TRUE(m_Session.Tool({"xdotool", "key", "--clearmodifiers", "alt+F4"}));
    EXPECT_TRUE(m_Session.ProgramEndsCleanly());
}
} // namespace
