/*
 * Checks two links to the platform: wait cursors change the real cursor, and starting the
 * application takes the screen resolution from the system facts.
 */
#include "framework/application/RCursor.h"

#include "framework/ScreenResolution.h"
#include "framework/application/RStandaloneApplication.h"
#include "platform/bitmaps/Cursors.h"
#include "platform/system/SystemFacts.h"

#include <gtest/gtest.h>

namespace
{
TEST(CursorSink, TheWaitCursorShowsOnThePlatformAndTheArrowComesBack)
{
    RCursor cursor;
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    RCursor* const before = globals.m_pCursor;
    // RWaitCursor reaches its cursor through the globals, so this one must be in place before the
    // first wait.
    globals.m_pCursor = &cursor;
    const HCURSOR wait = LoadCursor(HINSTANCE(), IDC_WAIT);
    const HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    ASSERT_TRUE(wait && arrow);
    {
        RWaitCursor outer;
        EXPECT_EQ(GetCursor(), wait);
        {
            RWaitCursor inner;
        }
        EXPECT_EQ(GetCursor(), wait) << "the outer wait still holds";
    }
    EXPECT_EQ(GetCursor(), arrow);
    globals.m_pCursor = before;
}

TEST(ApplicationStart, UnitConversionsTakeTheResolutionOfTheSystemFacts)
{
    const SIZE saved = GetScreenResolution();
    RSystemFacts facts;
    facts.dpiX = 120;
    facts.dpiY = 144;
    // Has to be in force before InitInstance, which takes the resolution from these facts.
    const RScopedSystemFacts scoped(facts);
    {
        RStandaloneApplication application;
        application.InitInstance();
        EXPECT_EQ(GetScreenResolution(), (SIZE{120, 144}));
    }
    // The resolution is global and outlives the application, so later tests would otherwise see
    // 120 by 144.
    SetScreenResolution(saved);
}
} // namespace
