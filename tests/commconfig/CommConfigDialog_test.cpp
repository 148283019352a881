/*
 * Drives the mail and connection settings dialog with scripted input in place of a user, through
 * comm_cfgConfigureDLL. A test fills a CommConfigRecord and a NetConnectionConfig, queues a script
 * on the fixture's runner, and only then makes the call, since the dialog opens and closes inside
 * it. The checks afterwards look at the return value, nonzero for OK and 0 for cancel, and at what
 * the call left in the two structs.
 */
#include "commconfig/CommConfigDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using Dialog = RCommConfigDialog;

class CommConfigDialogTest : public testing::Test
{
protected:
    CommConfigDialogTest() : fRunner([](const std::string& message) { ADD_FAILURE() << message; }) {}
    ~CommConfigDialogTest() override
    {
        // Kept in the destructor so that each test gets the check without asking for it; fRunner
        // is still alive here because members are destroyed after this body.
        fRunner.CheckAllUsed();
        PumpPostedMessages();
    }
    static CommConfigRecord Record()
    {
        CommConfigRecord record{};
        std::strcpy(record.address, "anna@example.org");
        std::strcpy(record.name, "Anna");
        std::strcpy(record.server, "mail.example.org");
        std::strcpy(record.browser, "/usr/bin/browser");
        record.port = 587;
        return record;
    }
    // The 45 and "dial-up now" set here are the starting point for the expected timeouts and
    // commands in the tests below.
    static NetConnectionConfig Config(std::uint32_t type)
    {
        NetConnectionConfig config;
        config.IPConnectionType = type;
        config.IPConnectionTimeout = 45;
        std::strcpy(config.IPConnectionString, "dial-up now");
        return config;
    }
    RScriptedModalRunner fRunner;
};

TEST_F(CommConfigDialogTest, ShowsBothRecordsAndTakesWhatWasTyped)
{
    CommConfigRecord record = Record();
    NetConnectionConfig config = Config(4);
    std::string shown[5];
    UINT dialer = 0;
    // The Do step comes first in the script, so it reads the fields as the dialog filled them,
    // before SetText changes any.
    fRunner.Queue(kCommConfigDialogName, RDialogScript()
                                             .Do(
                                                 [&](CDialog& live)
                                                 {
                                                     const int ids[] = {Dialog::kAddress, Dialog::kServer,
                                                                        Dialog::kPort, Dialog::kDialerCommand,
                                                                        Dialog::kDialerWait};
                                                     for (int i = 0; i < 5; ++i)
                                                     {
                                                         char text[600] = "";
                                                         live.GetDlgItemText(ids[i], text, sizeof text);
                                                         shown[i] = text;
                                                     }
                                                     dialer = live.IsDlgButtonChecked(Dialog::kDialer);
                                                 })
                                             .SetText(Dialog::kName, "Anna Berg")
                                             .SetText(Dialog::kPort, "0")
                                             .SetText(Dialog::kBrowser, "")
                                             .Click(IDOK));
    EXPECT_NE(comm_cfgConfigureDLL(HWND(), &record, &config, kCommConfigEmail, 0), 0);
    EXPECT_EQ(shown[0], "anna@example.org");
    EXPECT_EQ(shown[1], "mail.example.org");
    EXPECT_EQ(shown[2], "587");
    EXPECT_EQ(shown[3], "dial-up now");
    EXPECT_EQ(shown[4], "45");
    EXPECT_EQ(dialer, static_cast<UINT>(BST_CHECKED));
    EXPECT_STREQ(record.name, "Anna Berg");
    // A typed 0 is accepted and replaces 587; it is not taken as a missing port.
    EXPECT_EQ(record.port, 0);
    EXPECT_STREQ(record.browser, "");
    EXPECT_EQ(config.IPConnectionType, 4u);
}

TEST_F(CommConfigDialogTest, ConnectionChoice)
{
    struct RCase
    {
        const char* name;
        std::uint32_t stored;
        int click; // 0: none
        std::uint32_t type;
        std::uint32_t timeout;
        const char* command;
    };
    // Each row starts from timeout 45. Clicking kDirect on type 4 gives type 1 and timeout 0 but
    // leaves the command alone; type 0 ends the same way without a click, while type 3 keeps both
    // its number and the 45.
    const RCase cases[] = {
        {"another type is kept", 3, 0, 3, 45, "dial-up now"},
        {"direct waits for nothing", 4, Dialog::kDirect, 1, 0, "dial-up now"},
        {"dialer with its wait", 1, Dialog::kDialer, 4, 30, "pon work"},
        {"no type yet becomes direct", 0, 0, 1, 0, "dial-up now"},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommConfigRecord record = Record();
        NetConnectionConfig config = Config(c.stored);
        RDialogScript script;
        if (c.click != 0)
            script.Click(c.click);
        if (c.click == Dialog::kDialer)
            script.SetText(Dialog::kDialerCommand, "pon work").SetText(Dialog::kDialerWait, "30");
        fRunner.Queue(kCommConfigDialogName, script.Click(IDOK));
        EXPECT_NE(comm_cfgConfigureDLL(HWND(), &record, &config, kCommConfigWeb, 0), 0);
        EXPECT_EQ(config.IPConnectionType, c.type);
        EXPECT_EQ(config.IPConnectionTimeout, c.timeout);
        EXPECT_STREQ(config.IPConnectionString, c.command);
    }
}

TEST_F(CommConfigDialogTest, CancelChangesNothing)
{
    CommConfigRecord record = Record();
    NetConnectionConfig config = Config(4);
    fRunner.Queue(
        kCommConfigDialogName,
        RDialogScript().SetText(Dialog::kAddress, "x@example.net").Click(Dialog::kDirect).Click(IDCANCEL));
    EXPECT_EQ(comm_cfgConfigureDLL(HWND(), &record, &config, kCommConfigEmail, 0), 0);
    EXPECT_STREQ(record.address, "anna@example.org");
    EXPECT_EQ(config.IPConnectionType, 4u);
    // No script is queued for this call: a null record has to give 0 without a dialog being run.
    EXPECT_EQ(comm_cfgConfigureDLL(HWND(), nullptr, &config, kCommConfigEmail, 0), 0);
}
TEST_F(CommConfigDialogTest, ALineBreakInAMailFieldKeepsTheDialogOpen)
{
    // A line break ends a mail header field, so the text after it would count as a Bcc field of
    // its own.
    for (const int id : {Dialog::kAddress, Dialog::kName, Dialog::kServer})
    {
        SCOPED_TRACE(id);
        CommConfigRecord record = Record();
        NetConnectionConfig config = Config(1);
        // Starts as true so that the check below passes only if the Do step ran and found the
        // dialog open.
        bool ended = true;
        // The runner lives through all three passes and its list of boxes grows, so each pass
        // compares with the count it began with.
        const std::size_t shown = fRunner.MessageBoxes().size();
        fRunner.Queue(kCommConfigDialogName,
                      RDialogScript()
                          .SetText(id, "Anna\r\nBcc: eve@example.net")
                          .Click(IDOK)
                          .Do([&](CDialog& live) { ended = live.IsModalEnded(); })
                          .Click(IDCANCEL));
        fRunner.QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(comm_cfgConfigureDLL(HWND(), &record, &config, kCommConfigEmail, 0), 0);
        EXPECT_FALSE(ended);
        EXPECT_STREQ(record.name, "Anna");
        EXPECT_EQ(fRunner.MessageBoxes().size(), shown + 1);
        // Checked in each pass so that a leftover step is reported with the id of the field it
        // belongs to.
        fRunner.CheckAllUsed();
    }
}
} // namespace
