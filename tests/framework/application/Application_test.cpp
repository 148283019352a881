/*
 * Checks the start and shutdown of the application and the global values that go with them: paper
 * set, font list, wait cursor and program folder. CountingApplication stands in for a real
 * application and records what InitInstance has set up by the time it calls Initialize.
 * RApplication::m_gsApplicationGlobals is one static object, so a test that points it at a local
 * object has to put the former pointer back.
 */
#include "framework/application/RStandaloneApplication.h"

#include "framework/core/ReportException.h"
#include "framework/resources/RResourceManager.h"
#include "platform/window/ExceptionReporter.h"

#include <gtest/gtest.h>

namespace
{
TEST(ApplicationGlobals, PaperSetFollowsTheLocaleUnlessAValidPreferenceIsStored)
{
    struct Case
    {
        bool letterLocale;
        std::optional<std::uint32_t> stored;
        std::uint32_t expected;
    };
    // A stored 1, 2 or 6 overrides the locale. 0 and 3 fall back to it, as if nothing were stored.
    const Case cases[] = {
        {true, std::nullopt, kPaperSetLetter},
        {false, std::nullopt, kPaperSetMetric},
        {true, 2u, kPaperSetMetric},
        {false, 1u, kPaperSetLetter},
        {false, 6u, kPaperSetBoth},
        {true, 3u, kPaperSetLetter}, // not a paper set
        {false, 0u, kPaperSetMetric},
    };
    // A null pointer means that no preference is stored.
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePaperSet(c.letterLocale, c.stored ? &*c.stored : nullptr), c.expected);
}

TEST(ApplicationGlobals, FontListSeparatesInstalledFamilies)
{
    RApplicationGlobals globals;
    globals.BuildFontList();
    const std::string& list = globals.m_FontList.ToStdString();
    if (globals.m_nFonts == 0)
    {
        // Leaves before front and back are called, which are undefined on an empty string.
        EXPECT_TRUE(list.empty());
        return;
    }
    // Bars stand between names, so three families give two bars and none at either end.
    EXPECT_EQ(std::count(list.begin(), list.end(), '|'), globals.m_nFonts - 1);
    EXPECT_NE(list.front(), '|');
    EXPECT_NE(list.back(), '|');
}

class CountingApplication : public RStandaloneApplication
{
public:
    bool Initialize(RApplicationGlobals& globals) override
    {
        ++initialized;
        seenResourceManager = globals.m_pResourceManager;
        // InitInstance hands this on as its own result, so the test can make the start fail.
        return answer;
    }
    int initialized = 0;
    bool answer = true;
    RResourceManager* seenResourceManager = nullptr;
};

TEST(StandaloneApplication, InitInstanceFillsTheGlobalsAndInstallsTheReporter)
{
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    {
        CountingApplication application;
        application.answer = false;
        EXPECT_FALSE(application.InitInstance());
        EXPECT_EQ(application.initialized, 1);
        // Initialize saw this pointer, so the globals are filled before it is called.
        EXPECT_EQ(application.seenResourceManager, &RResourceManager::GetResourceManager());
        EXPECT_EQ(globals.m_pApplication, &application);
        EXPECT_NE(globals.m_pCursor, nullptr);
        EXPECT_NE(globals.m_pOffscreenSurface, nullptr);
        EXPECT_TRUE(globals.m_uFlags == kPaperSetLetter || globals.m_uFlags == kPaperSetMetric ||
                    globals.m_uFlags == kPaperSetBoth);
        // The reporter in place is the framework's.
        const RExceptionReporter installed = SetExceptionReporter(nullptr);
        EXPECT_EQ(installed, &ReportCaughtException);
        // The reporter could be read just by swapping null in, so it goes back before anything
        // else runs.
        SetExceptionReporter(installed);
        application.Shutdown();
        EXPECT_EQ(globals.m_pApplication, nullptr);
        EXPECT_EQ(globals.m_pCursor, nullptr);
    }
    // Checked outside the scope, once the destructor has run as well as Shutdown.
    EXPECT_EQ(globals.m_pOffscreenSurface, nullptr);
}

TEST(StandaloneApplication, ApplicationPathEndsWithASlash)
{
    const std::string path = RStandaloneApplication::GetApplicationPath().ToStdString();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    // The size check keeps the start in range for a path of a single slash.
    EXPECT_NE(path.substr(path.size() >= 2 ? path.size() - 2 : 0), "//");
}

TEST(Cursor, WaitCursorsNestAndTheSinkHearsEachChange)
{
    // The sink holds this by reference, so the previous sink must be back before the vector goes.
    std::vector<bool> shown;
    const RCursorSink previous =
        RCursor::SetCursorSink([&](bool wait, const CursorResource*, YResourceId) { shown.push_back(wait); });
    RCursor cursor;
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    RCursor* const before = globals.m_pCursor;
    globals.m_pCursor = &cursor;
    {
        RWaitCursor outer;
        EXPECT_TRUE(cursor.IsWaiting());
        {
            RWaitCursor inner;
        }
        EXPECT_TRUE(cursor.IsWaiting());
    }
    EXPECT_FALSE(cursor.IsWaiting());
    // The inner wait starts and ends within the outer one, so the sink hears one start and one
    // end, not two of each.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(cursor.SetCursor(65000)); // no such cursor resource
    EXPECT_EQ(cursor.GetCursorId(), 0u);
    // The cursor is a local, so the globals must not keep pointing at it.
    globals.m_pCursor = before;
    RCursor::SetCursorSink(previous);
}
} // namespace
