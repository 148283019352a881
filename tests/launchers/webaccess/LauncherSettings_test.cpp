/*
 * Checks what the launcher takes from its INI file: which combinations make usable settings, which
 * defaults replace bad numbers, and which start page is built. Each test rewrites the file for
 * every row of a table and then reads it through the same settings object.
 */
#include "launchers/webaccess/LauncherSettings.h"

#include "launchers/webaccess/StartPage.h"
#include "tests/launchers/webaccess/LauncherFixture.h"

namespace
{
using LauncherSettingsTest = LauncherFixture;

TEST_F(LauncherSettingsTest, SettingsAreValidOnlyWithWhatTheirStepsNeed)
{
    // One step needs a Browse command that is not empty; the two-step row without a dialer and a
    // type fails. An unknown type such as 9 becomes 0 and does not spoil the settings. Times are
    // in seconds in the file and milliseconds in the settings, so 15 gives 15000, and a TimeOut of
    // 0 falls back to 60000.
    const struct
    {
        const char* ini;
        bool valid;
        int connectionType;
        int timeoutMs;
        int isdnDelayMs;
    } cases[] = {
        {"[Connect]\nSteps=1\nBrowse=firefox\n", true, 0, 60000, 0},
        {"[Connect]\nSteps=0\nBrowse=firefox\n", false, 0, 60000, 0},
        {"[Connect]\nSteps=3\nBrowse=firefox\n", false, 0, 60000, 0},
        {"[Connect]\nSteps=1\n", false, 0, 60000, 0},
        {"[Connect]\nSteps=1\nBrowse=\n", false, 0, 60000, 0},
        {"[Connect]\nSteps=2\nBrowse=firefox\n", false, 0, 60000, 0},
        {"[Connect]\nSteps=2\nBrowse=firefox\nConnect=dialer\nConnectionType=5\n", true, 5, 60000, 0},
        {"[Connect]\nSteps=1\nBrowse=firefox\nConnectionType=9\n", true, 0, 60000, 0},
        {"[Connect]\nSteps=1\nBrowse=firefox\n[TCPIP]\nTimeOut=0\nISDNDelay=2\n", true, 0, 60000, 2000},
        {"[Connect]\nSteps=1\nBrowse=firefox\n[TCPIP]\nTimeOut=15\n", true, 0, 15000, 0},
    };
    for (const auto& test : cases)
    {
        WriteIni(test.ini);
        // The settings object is not reset between rows, so each read must also clear old values:
        // the row after the one with type 5 expects 0 again, and the last row expects the delay of
        // 2000 to be gone.
        EXPECT_EQ(ReadLauncherSettings(fSettings), test.valid) << test.ini;
        EXPECT_EQ(fSettings.connectionType, test.connectionType) << test.ini;
        EXPECT_EQ(fSettings.timeoutMs, test.timeoutMs) << test.ini;
        EXPECT_EQ(fSettings.isdnDelayMs, test.isdnDelayMs) << test.ini;
    }
}

TEST_F(LauncherSettingsTest, TheStartPageGetsASchemeOnlyWhenItHasNone)
{
    const struct
    {
        const char* ini;
        int steps;
        int connectionType;
        const char* page;
    } cases[] = {
        {"[Web]\nURL=www.example.org/cards\n", 1, 1, "http://www.example.org/cards"},
        {"[Web]\nURL=HTTP://WWW.EXAMPLE.ORG/\n", 1, 1, "HTTP://WWW.EXAMPLE.ORG/"},
        {"[Web]\nURL=https://x\n", 1, 1, "https://x"},
        {"[Web]\nURL=ftp://files.example.org/\n", 2, 5, "ftp://files.example.org/"},
        {"[Web]\nURL=a b://x\n", 1, 1, "http://a b://x"},
        {"", 1, 1, "https://www.example.com/"},
        {"[Web]\nURL=www.example.org\n", 1, 3, ""},
        {"[Web]\nURL=www.example.org\n", 2, 3, "http://www.example.org"},
    };
    for (const auto& test : cases)
    {
        WriteIni(test.ini);
        fSettings.steps = test.steps;
        fSettings.connectionType = test.connectionType;
        // The address comes straight from the INI file here, as only steps and type are set in the
        // settings.
        EXPECT_EQ(BuildStartUrl(fSettings), test.page) << test.ini;
    }
}
} // namespace
