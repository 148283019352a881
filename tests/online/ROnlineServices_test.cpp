/*
 * Checks the online services object from the outside: starting and stopping the network library,
 * sending mail, asking for settings and opening web pages. A typical test starts the network,
 * writes settings files that point at a local server or a fake program, queues answers for the
 * dialogs it expects, and then makes the call. The outcome is read from what the server received,
 * the recorded alerts and message boxes, the started programs or the files on disk. Dialog answers
 * have to be queued before the call that opens the dialog, and alerts for network failures appear
 * only once posted messages are pumped.
 */
#include "online/ROnlineServices.h"

#include "commconfig/CommConfigDialog.h"
#include "netlib/NetSmtpSession.h"
#include "platform/system/Process.h"
#include "tests/netlib/ScriptedSmtpServer.h"
#include "tests/netlib/SilentListener.h"
#include "tests/netlib/SmtpSink.h"
#include "tests/online/OnlineFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>

using namespace online_test;
using namespace smtp_test;

namespace
{
// Hears a send's progress events.
class RRecordingListener : public ROnlineSendListener
{
public:
    // May be called from whichever thread reports progress, so the append is locked. The tests
    // read the list directly, which relies on the send having returned first.
    void OnSendStatus(std::uint16_t event, std::uint32_t, std::uint32_t) override
    {
        std::lock_guard lock(m_Lock);
        events.push_back(event);
    }
    std::vector<std::uint16_t> events;

private:
    std::mutex m_Lock;
};

class OnlineServicesTest : public ROnlineFixture
{
protected:
    // Turns string lists into the pointer arrays and 16-bit counts that SendMail takes. The lists
    // are passed by value because the call needs writable char pointers, and these point into the
    // copies' own buffers, which live until SendMail has returned.
    bool Send(std::vector<std::string> recipients, std::vector<std::string> attachments = {})
    {
        std::vector<char*> to;
        for (std::string& recipient : recipients)
            to.push_back(recipient.data());
        // With no attachments SendMail gets a null array and a count of 0, not a pointer to an
        // empty array.
        std::vector<char*> files;
        for (std::string& attachment : attachments)
            files.push_back(attachment.data());
        return fServices.SendMail("Hello", "One line.", files.empty() ? nullptr : files.data(),
                                  static_cast<std::uint16_t>(files.size()), to.data(),
                                  static_cast<std::uint16_t>(to.size()));
    }
};

// A second start succeeds and keeps the same engine. Starts are not counted: after two of them, a
// single StopNetwork removes the engine and turns the alerts off.
TEST_F(OnlineServicesTest, StartingTwiceStartsTheLibraryOnce)
{
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    const auto engine = NetEngine::current();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(fServices.StartNetwork(nullptr));
    EXPECT_EQ(NetEngine::current(), engine);
    EXPECT_TRUE(ROnlineServices::AreNetworkAlertsEnabled());
    fServices.StopNetwork();
    EXPECT_EQ(NetEngine::current(), nullptr);
    EXPECT_FALSE(ROnlineServices::AreNetworkAlertsEnabled());
}

// Each round reports two failures in a row from a second thread and expects exactly one alert, the
// one that belongs to the first code. For example, 12018 followed by 12002 leaves just the
// time-out warning.
TEST_F(OnlineServicesTest, FailuresShowTheirAlertOnceAndOnTheStartingThread)
{
    struct RCase
    {
        std::uint16_t code;
        std::uint32_t alert;
        EAlertIcon icon;
    };
    for (const RCase& c : {RCase{12018, ROnlineServices::kTimeoutWarning, EAlertIcon::kWarning},
                           RCase{12102, ROnlineServices::kMailNotAcceptedAlert, EAlertIcon::kError},
                           RCase{12012, ROnlineServices::kNetworkFailureAlert, EAlertIcon::kError}})
    {
        SCOPED_TRACE(c.code);
        fAlerts.clear();
        // Starting and stopping inside the loop gives each code a fresh run, so an alert shown for
        // one case cannot affect the next.
        ASSERT_TRUE(fServices.StartNetwork(nullptr));
        // Found on another thread, as the worker finds failures in socket events.
        std::thread worker(
            [&]
            {
                ROnlineServices::OnNetworkError(c.code, 0, 0);
                ROnlineServices::OnNetworkError(12002, 0, 0);
            });
        // After the join both reports have certainly been made, so an empty alert list proves that
        // they were held back and not merely late.
        worker.join();
        EXPECT_TRUE(fAlerts.empty()) << "shown on the worker thread";
        // The waiting alert is delivered here, on the thread that started the network, which is
        // why the recorded thread must equal the current one.
        PumpPostedMessages();
        ASSERT_EQ(fAlerts.size(), 1u);
        EXPECT_EQ(fAlerts[0].text, Text(c.alert));
        EXPECT_EQ(fAlerts[0].icon, c.icon);
        EXPECT_EQ(fAlerts[0].thread, GetCurrentThreadId());
        fServices.StopNetwork();
    }
}

TEST_F(OnlineServicesTest, MailReachesTheServerAtTheConfiguredPort)
{
    RSmtpSink sink;
    if (!sink.Available())
        GTEST_SKIP() << "aiosmtpd is not installed";
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    // The sink's own port goes into the settings, so mail can arrive only if the send uses the
    // configured port instead of a fixed one.
    WriteSettings(CompleteRecord("127.0.0.1", sink.Port()), Connection());
    RRecordingListener listener;
    fServices.SetStatusListener(&listener);
    ASSERT_TRUE(Send({"ben@example.net", "cleo@example.net"}));
    RReceived got;
    // Delivery is seen by the sink, not by this thread, so the test waits for one message before
    // it looks at the contents.
    ASSERT_TRUE(sink.Wait(1, got));
    EXPECT_EQ(got.One("mail_from "), "anna@example.org");
    EXPECT_EQ(got.With("rcpt "), (std::vector<std::string>{"ben@example.net", "cleo@example.net"}));
    EXPECT_EQ(got.One("from_name "), "Anna Berg");
    EXPECT_EQ(got.One("header Subject: "), "Hello");
    // Skips events numbered below NETEVT_SMTP_START, so this checks only that the mail session's
    // own events begin with the start event. That no lower events come through at all is checked
    // in the next test.
    const auto first = std::find_if(listener.events.begin(), listener.events.end(),
                                    [](std::uint16_t event) { return event >= NETEVT_SMTP_START; });
    ASSERT_NE(first, listener.events.end());
    EXPECT_EQ(*first, NETEVT_SMTP_START);
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), NETEVT_SMTP_END),
              listener.events.end());
    EXPECT_TRUE(fAlerts.empty());
    // The listener is a local variable, so the services must let go of it before it goes out of
    // scope.
    fServices.SetStatusListener(nullptr);
}

// While a send runs, the library's worker hands the connection's socket
// events to the send's callback from its own thread; a listener hears only
// the mail session's progress, on the thread that sends.
TEST_F(OnlineServicesTest, TheListenerHearsOnlyTheSendsProgressOnTheSendingThread)
{
    // One reply for each step of an SMTP session with a single recipient: greeting, hello, sender,
    // recipient, start of data, end of data. A second recipient would need one more 250 before the
    // 354.
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"),
                                Reply("250 ok\r\n"), Reply("354 go\r\n"), Reply("250 queued\r\n")});
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    WriteSettings(CompleteRecord("127.0.0.1", server.Port()), Connection());
    struct RHeard
    {
        std::uint16_t event;
        DWORD thread;
    };
    // Plays two parts: it records what it hears, and on the start event it acts as the library's
    // worker by sending socket events from another thread.
    class RWorkerPlayingListener : public ROnlineSendListener
    {
    public:
        explicit RWorkerPlayingListener(ROnlineServices& services) : fServices(services) {}
        void OnSendStatus(std::uint16_t event, std::uint32_t, std::uint32_t) override
        {
            {
                // The inner block releases the lock before the thread below is started and joined.
                // If a socket event did reach this listener, it would need the same lock on the
                // other thread, and holding it across the join would deadlock instead of giving a
                // failed check.
                std::lock_guard lock(fLock);
                heard.push_back({event, GetCurrentThreadId()});
            }
            // The send is under way: the worker's events come now, all of them.
            if (event == NETEVT_SMTP_START)
                std::thread(
                    [this]
                    {
                        // Goes through the whole range of socket events, both ends included. The
                        // join keeps the send waiting inside this callback, so all of them arrive
                        // while it is still in progress.
                        for (std::uint16_t socketEvent = NETEVT_READY_TO_SEND; socketEvent <= NETEVT_TIMEOUT;
                             ++socketEvent)
                            ROnlineServices::OnSendProgress(0, socketEvent, 0, 0,
                                                            reinterpret_cast<std::uintptr_t>(&fServices));
                    })
                    .join();
        }
        std::vector<RHeard> heard;

    private:
        ROnlineServices& fServices;
        std::mutex fLock;
    } listener(fServices);
    fServices.SetStatusListener(&listener);
    EXPECT_TRUE(Send({"ben@example.net"}));
    fServices.SetStatusListener(nullptr);
    std::vector<std::uint16_t> events;
    for (const RHeard& heard : listener.heard)
    {
        events.push_back(heard.event);
        // A socket event that slipped through would carry the other thread's id and fail here,
        // whatever its number.
        EXPECT_EQ(heard.thread, GetCurrentThreadId()) << "event " << heard.event;
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), NETEVT_SMTP_START);
    for (const std::uint16_t event : events)
        EXPECT_GE(event, NETEVT_SMTP_START);
    EXPECT_NE(std::find(events.begin(), events.end(), NETEVT_SMTP_END), events.end());
    EXPECT_TRUE(fAlerts.empty());
}

TEST_F(OnlineServicesTest, ASilentServerGivesOneTimeOutWarningPerSend)
{
    // The default timeouts are set through a static call and would outlast this test, so they are
    // kept here and put back at the end.
    const NetSmtpTimeouts previous = NetSmtpSession::DefaultTimeouts();
    NetSmtpTimeouts quick;
    // All five phases get the same short limit, so the wait stays brief whichever one the silent
    // server stalls.
    quick.greeting = quick.command = quick.dataStart = quick.dataEnd = quick.write = 200;
    NetSmtpSession::SetDefaultTimeouts(quick);
    RSilentListener server;
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    WriteSettings(CompleteRecord("127.0.0.1", server.Port()), Connection());
    // Two sends within one network start: the alert count must be 1 after the first and 2 after
    // the second. A warning already shown for one send must not silence the next.
    for (int send = 1; send <= 2; ++send)
    {
        EXPECT_FALSE(Send({"ben@example.net"}));
        PumpPostedMessages();
        ASSERT_EQ(fAlerts.size(), static_cast<std::size_t>(send));
        EXPECT_EQ(fAlerts.back().text, Text(ROnlineServices::kTimeoutWarning));
        EXPECT_EQ(fAlerts.back().thread, GetCurrentThreadId());
    }
    NetSmtpSession::SetDefaultTimeouts(previous);
}

TEST_F(OnlineServicesTest, CancelBeforeAnOnlineServiceSendConnectsNowhere)
{
    RSmtpSink sink;
    if (!sink.Available())
        GTEST_SKIP() << "aiosmtpd is not installed";
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    NetConnectionConfig config = Connection(ROnlineServices::kAolConnectionType);
    WriteSettings(CompleteRecord("127.0.0.1", sink.Port()), config);
    RRecordingListener listener;
    fServices.SetStatusListener(&listener);
    // Only the first dialog is scripted, so a cancelled send must end without the closing dialog.
    // The empty event list shows that no mail session began.
    fRunner.Queue(ROnlineServices::kAolSendDialog, RDialogScript().Click(IDCANCEL));
    EXPECT_FALSE(Send({"ben@example.net"}));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(fAlerts.empty());
    // And with OK the send goes through, followed by the closing dialog.
    fRunner.Queue(ROnlineServices::kAolSendDialog, RDialogScript().Click(IDOK));
    fRunner.Queue(ROnlineServices::kAolSendDoneDialog, RDialogScript().Click(IDOK));
    EXPECT_TRUE(Send({"ben@example.net"}));
    RReceived got;
    EXPECT_TRUE(sink.Wait(1, got));
    fServices.SetStatusListener(nullptr);
}

TEST_F(OnlineServicesTest, CompleteSettingsAreTakenWithoutAskingOrStoring)
{
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    WriteSettings(CompleteRecord(), Connection());
    // The write times are taken after the settings are written, so any later save by the calls
    // below would show up as a changed time.
    const auto userTime = fs::last_write_time(UserPath());
    const auto machineTime = fs::last_write_time(MachinePath());
    // Any dialog would be unscripted and fail the test.
    EXPECT_EQ(fServices.EnsureConfiguration(HWND(), ROnlineServices::kEmailKind, true), 1);
    EXPECT_EQ(fServices.EnsureConfiguration(HWND(), ROnlineServices::kWebKind, true), 1);
    EXPECT_TRUE(fServices.IsEmailConfigured());
    EXPECT_EQ(fs::last_write_time(UserPath()), userTime);
    EXPECT_EQ(fs::last_write_time(MachinePath()), machineTime);
}

TEST_F(OnlineServicesTest, ConfirmedSettingsAreStoredIntoNewFolders)
{
    // Makes sure the folder is really missing, since the point is that saving creates it.
    ASSERT_FALSE(fs::exists(fs::path(MachinePath()).parent_path()));
    // The steps run in order: the dialer is selected first, then its command and wait time are
    // filled in.
    fRunner.Queue(kCommConfigDialogName, RDialogScript()
                                             .SetText(RCommConfigDialog::kAddress, "cleo@example.net")
                                             .SetText(RCommConfigDialog::kName, "Cleo")
                                             .SetText(RCommConfigDialog::kServer, "mail.example.net")
                                             .SetText(RCommConfigDialog::kPort, "2525")
                                             .Click(RCommConfigDialog::kDialer)
                                             .SetText(RCommConfigDialog::kDialerCommand, "pon provider")
                                             .SetText(RCommConfigDialog::kDialerWait, "30")
                                             .Click(IDOK));
    EXPECT_NE(fServices.EnsureConfiguration(HWND(), ROnlineServices::kEmailKind, false), 0);
    // The test never starts the network itself; asking for the configuration has done so.
    EXPECT_TRUE(fServices.IsStarted());
    ASSERT_TRUE(fs::is_regular_file(MachinePath()));
    // Both files are read back from disk with the loading functions, so the checks cover what was
    // stored and not what the services hold in memory.
    NetConnectionConfig saved;
    ASSERT_NE(LoadConnectionConfig(saved, MachinePath().c_str(), HKEY()), 0);
    // Choosing the dialer is stored as connection type 4, with the command as its string and the
    // text "30" as the number 30.
    EXPECT_EQ(saved.IPConnectionType, 4u);
    EXPECT_STREQ(saved.IPConnectionString, "pon provider");
    EXPECT_EQ(saved.IPConnectionTimeout, 30u);
    CommConfigRecord record;
    comm_cfgGetConfigurationDLL(&record, UserPath().c_str(), 0);
    EXPECT_STREQ(record.address, "cleo@example.net");
    EXPECT_STREQ(record.name, "Cleo");
    EXPECT_STREQ(record.server, "mail.example.net");
    EXPECT_EQ(record.port, 2525);
    EXPECT_TRUE(fServices.IsEmailConfigured());
}

TEST_F(OnlineServicesTest, SettingsThatCannotBeStoredAreReported)
{
    // A folder where the user's settings file belongs: nothing can be written there.
    fs::create_directories(UserPath());
    fRunner.Queue(kCommConfigDialogName, RDialogScript().SetText(RCommConfigDialog::kName, "Cleo").Click(IDOK));
    // The user pressed OK, yet the result is 0, just as for a cancelled dialog, so callers do not
    // go on with settings that were not kept.
    EXPECT_EQ(fServices.EnsureConfiguration(HWND(), ROnlineServices::kEmailKind, false), 0);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(ROnlineServices::kSettingsNotSavedAlert)});
}

TEST_F(OnlineServicesTest, CancelledSettingsStoreNothing)
{
    fRunner.Queue(kCommConfigDialogName,
                  RDialogScript().SetText(RCommConfigDialog::kName, "Cleo").Click(IDCANCEL));
    // Even the typed name is dropped on cancel: neither the user's file nor the machine's file
    // comes into being.
    EXPECT_EQ(fServices.EnsureConfiguration(HWND(), ROnlineServices::kWebKind, false), 0);
    EXPECT_FALSE(fs::exists(UserPath()));
    EXPECT_FALSE(fs::exists(MachinePath()));
}

TEST_F(OnlineServicesTest, WebPageOpensTheSiteSettingInTheRecordsBrowser)
{
    // Declared before the scoped starter that refers to it, so it is destroyed after it. Program
    // starts are recorded here, and no real browser runs.
    RSpawnRecorder spawns;
    RScopedProcessStarter scoped(spawns);
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    CommConfigRecord record = CompleteRecord();
    std::strcpy(record.browser, "/opt/browser/run");
    WriteSettings(record, Connection());
    fServices.SetWebSiteAddress("https://greetings.example.org/");
    // With a null address the call falls back to the site address set just above. The browser from
    // the record is started once, with that address as its only argument.
    EXPECT_TRUE(fServices.OpenWebPage(nullptr, nullptr));
    ASSERT_EQ(spawns.records.size(), 1u);
    EXPECT_EQ(spawns.records[0].arguments,
              (std::vector<std::string>{"/opt/browser/run", "https://greetings.example.org/"}));
    EXPECT_TRUE(fRunner.MessageBoxes().empty());
}

TEST_F(OnlineServicesTest, WebPageStatusesShowTheirMessage)
{
    RSpawnRecorder spawns;
    RScopedProcessStarter scoped(spawns);
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    CommConfigRecord record = CompleteRecord();
    std::strcpy(record.browser, "/opt/browser/run");
    NetConnectionConfig service = Connection(ROnlineServices::kAolConnectionType);
    std::strcpy(service.IPConnectionString, "/opt/service/start");
    WriteSettings(record, service);
    // Cancel in the service's instructions: the library gives up (12002), quietly.
    fRunner.Queue(ROnlineServices::kAolInstructionsDialog, RDialogScript().Click(IDCANCEL));
    EXPECT_FALSE(fServices.OpenWebPage("https://a.example.org/", nullptr));
    EXPECT_TRUE(fRunner.MessageBoxes().empty());
    // The service program does not start: the page cannot be opened.
    spawns.failStarts = true;
    // Only a message box answer is queued, no dialog, so the failed start must be reported without
    // showing the instructions first.
    fRunner.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(fServices.OpenWebPage("https://a.example.org/", nullptr));
    ASSERT_EQ(fRunner.MessageBoxes().size(), 1u);
    EXPECT_EQ(fRunner.MessageBoxes()[0].text, Text(ROnlineServices::kWebPageFailureString));
    // The masked value is compared with the whole constant because Win32 icon flags share bits:
    // the error icon, 0x10, would also give a nonzero result against 0x30.
    EXPECT_EQ(fRunner.MessageBoxes()[0].type & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);
}

// No settings are written, so opening a page first asks for them. Cancelling that dialog makes the
// call fail with a message box that explains why.
TEST_F(OnlineServicesTest, WebPageWithoutSettingsAsksAndThenExplains)
{
    fRunner.Queue(kCommConfigDialogName, RDialogScript().Click(IDCANCEL));
    fRunner.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(fServices.OpenWebPage(nullptr, nullptr));
    ASSERT_EQ(fRunner.MessageBoxes().size(), 1u);
    EXPECT_EQ(
        fRunner.MessageBoxes()[0].text,
        "The configuration information is necessary before connecting to the web site.\nPlease Try Again");
}

TEST_F(OnlineServicesTest, ServiceUsersSeeTheAddressToType)
{
    RSpawnRecorder spawns;
    RScopedProcessStarter scoped(spawns);
    ASSERT_TRUE(fServices.StartNetwork(nullptr));
    NetConnectionConfig service = Connection(ROnlineServices::kAolConnectionType);
    std::strcpy(service.IPConnectionString, "/opt/service/start");
    CommConfigRecord record = CompleteRecord();
    std::strcpy(record.browser, "/opt/browser/run");
    WriteSettings(record, service);
    char shown[128] = "";
    fRunner.Queue(ROnlineServices::kAolInstructionsDialog, RDialogScript().Click(IDOK));
    // The address is copied out while the dialog is still open, before OK closes it. The two
    // dialogs are queued in the order they appear, instructions first and address second.
    fRunner.Queue(ROnlineServices::kAolUrlDialog,
                  RDialogScript()
                      .Do([&](CDialog& dialog)
                          { dialog.GetDlgItemText(ROnlineServices::kAolUrlControl, shown, sizeof shown); })
                      .Click(IDOK));
    EXPECT_TRUE(fServices.OpenWebPage("https://b.example.org/", nullptr));
    EXPECT_STREQ(shown, "https://b.example.org/");
}
} // namespace
