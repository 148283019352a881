/*
 * Checks how the application replaces system colours with its own and gives the user's back. The
 * fixture saves the current colours, sets a known face and shadow to stand for the user's, and
 * writes the saved ones back at the end. The colours are shared state reached through
 * SetSysColors, so a test that skipped this would affect the ones after it. The application
 * expects InitializeSystemColorSettings first, then pairs of SetAppColors and RestoreSystemColors.
 */
#include "framework/application/RStandaloneApplication.h"

#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr COLORREF kUsersFace = RGB(10, 20, 30);
constexpr COLORREF kUsersShadow = RGB(40, 50, 60);

// The user's own 3D face and shadow colours, given back after each test.
class AppColorsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < kSysColorCount; ++i)
            m_Before[i] = GetSysColor(i);
        SetUsersColours(kUsersFace, kUsersShadow);
    }
    void TearDown() override
    {
        // SetSysColors wants a list of indices, so the whole range is written back, whichever
        // colours the test changed.
        std::array<int, kSysColorCount> indices;
        for (int i = 0; i < kSysColorCount; ++i)
            indices[i] = i;
        SetSysColors(kSysColorCount, indices.data(), m_Before.data());
    }
    // Returns void because ASSERT_TRUE needs it. A failure leaves this helper, but not the
    // function that called it.
    static void SetUsersColours(COLORREF face, COLORREF shadow)
    {
        const int indices[] = {COLOR_3DFACE, COLOR_3DSHADOW};
        const COLORREF colours[] = {face, shadow};
        ASSERT_TRUE(SetSysColors(2, indices, colours));
    }
    static void ExpectProgramsColours()
    {
        for (int i = 0; i < RStandaloneApplication::kAppColorCount; ++i)
            EXPECT_EQ(GetSysColor(RStandaloneApplication::kAppColorIndices[i]),
                      RStandaloneApplication::kAppColors[i]);
    }

    std::array<COLORREF, kSysColorCount> m_Before{};
};

TEST_F(AppColorsTest, NothingChangesBeforeTheSettingsAreInitialised)
{
    RStandaloneApplication application;
    application.SetAppColors();
    EXPECT_FALSE(application.AreAppColorsInForce());
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), kUsersFace);
}

TEST_F(AppColorsTest, ActivationSetsTheProgramsAndDeactivationGivesTheUsersBack)
{
    RStandaloneApplication application;
    application.InitializeSystemColorSettings();
    application.SetAppColors();
    EXPECT_TRUE(application.AreAppColorsInForce());
    ExpectProgramsColours();
    application.SetAppColors(); // a second activation keeps the user's colours
    application.RestoreSystemColors();
    EXPECT_FALSE(application.AreAppColorsInForce());
    // Had the second SetAppColors saved the colours again, the program's own would come back here
    // as the user's.
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), kUsersFace);
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), kUsersShadow);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), m_Before[COLOR_WINDOW]);

    // Colours the user picked while the program was inactive come back next time.
    SetUsersColours(RGB(1, 2, 3), kUsersShadow);
    // The user's colours have to be taken afresh at this activation. A copy kept from the first
    // one would bring back RGB(10, 20, 30).
    application.SetAppColors();
    ExpectProgramsColours();
    application.RestoreSystemColors();
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(1, 2, 3));
    application.RestoreSystemColors(); // not in force: changes nothing
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(1, 2, 3));
}

TEST_F(AppColorsTest, ShutdownGivesTheUsersColoursBack)
{
    {
        RStandaloneApplication application;
        application.InitializeSystemColorSettings();
        application.SetAppColors();
        ExpectProgramsColours();
    }
    // Nothing called RestoreSystemColors: the end of the scope destroys the application, and that
    // alone must restore the colours.
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), kUsersFace);
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), kUsersShadow);
}
} // namespace
