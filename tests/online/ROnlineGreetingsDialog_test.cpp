/*
 * Drives the greetings dialog through scripted modal runs and checks what the user sees and what
 * the mail server gets. A test writes the settings, makes a watched greeting, queues a script
 * under the dialog's template name and calls DoModal, which plays the script. Sends go to a real
 * mail sink, to a server that answers from a list of turns, or to a port where nobody answers. The
 * dialog registers itself as the status listener of the services when constructed, so a test that
 * wants to observe a send must put its own listener in afterwards and forward each event.
 */
#include "online/ROnlineGreetingsDialog.h"

#include "commconfig/CommConfigDialog.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/menus/RMenu.h"
#include "framework_templates/RCommandMap.h"
#include "framework_templates/RCommandUI.h"
#include "netlib/NetSmtpSession.h"
#include "online/REGreetingProject.h"
#include "platform/controls/ControlDefs.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/Window.h"
#include "tests/netlib/ScriptedSmtpServer.h"
#include "tests/netlib/SmtpSink.h"
#include "tests/online/OnlineFixture.h"
#include "tests/projects/ProjectFixture.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>

using namespace online_test;
using namespace smtp_test;

namespace
{
using Dialog = ROnlineGreetingsDialog;

// An online greeting that tells how often it was rendered and what the
// restore-colours flag was meanwhile; it can fail its rendering.
class RWatchedGreeting : public REGreetingProject
{
public:
    using REGreetingProject::REGreetingProject;
    // Counts the call before deciding whether to fail, so a refused rendering is counted too. The
    // flag is sampled here because it is expected to be back to its old value once the send is
    // over.
    RBitmapImage* GetPreviewBitmap(const RIntSize& max, const RColor& background,
                                   std::uint32_t depth) override
    {
        ++renders;
        // Gives null when the running application is of another type or there is none; the flag
        // then reads as false.
        const auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
        restoreWhileRendering = application != nullptr && application->GetRestoreColorsFlag();
        return failRendering ? nullptr : REGreetingProject::GetPreviewBitmap(max, background, depth);
    }
    int renders = 0;
    bool restoreWhileRendering = true;
    bool failRendering = false;
};

// Adds to the online set-up a private temporary folder, so that a test can tell whether a send
// left files behind.
class GreetingsDialogTest : public ROnlineFixtureOn<ProjectTest>
{
protected:
    // The base goes first because it makes the scratch root that the temporary folder lies in.
    // TMPDIR is changed before the network starts and before any test renders.
    void SetUp() override
    {
        ROnlineFixtureOn<ProjectTest>::SetUp();
        fTemporary = fRoot / "tmp";
        fs::create_directories(fTemporary);
        const char* previous = std::getenv("TMPDIR");
        // An empty string stands for "was not set", and TearDown then removes the variable instead
        // of setting it to nothing.
        fPreviousTemporary = previous ? previous : "";
        ::setenv("TMPDIR", fTemporary.c_str(), 1);
        ASSERT_TRUE(fServices.StartNetwork(nullptr));
    }
    // Puts TMPDIR back before the base deletes the folder it points to.
    void TearDown() override
    {
        if (fPreviousTemporary.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", fPreviousTemporary.c_str(), 1);
        ROnlineFixtureOn<ProjectTest>::TearDown();
    }

    RWatchedGreeting& Greeting()
    {
        // The shipped greeting's panel, turned wide.
        RProjInfo record = MakeRecord(5.86f, 8.0f);
        record.m_Category = 14;
        return MakeProject<RWatchedGreeting>(record, 1);
    }
    // Reads at most 511 characters of a control's text; the buffer starts empty.
    static std::string Item(CDialog& dialog, int id)
    {
        char text[512] = "";
        dialog.GetDlgItemText(id, text, sizeof text);
        return text;
    }
    static int Count(CDialog& dialog)
    {
        return static_cast<int>(dialog.SendDlgItemMessage(Dialog::kRecipients, LB_GETCOUNT));
    }
    static bool Enabled(CDialog& dialog, int id)
    {
        return IsWindowEnabled(GetDlgItem(dialog.GetSafeHwnd(), id));
    }
    // The step runs later, inside the modal loop, so the id and key are captured by value. The key
    // is posted and then pumped, which sends it through the message queue as a keystroke would go
    // and has it handled before the next step.
    static RDialogScript::RStep Key(int id, WPARAM key)
    {
        return [id, key](CDialog& dialog)
        {
            PostMessage(GetDlgItem(dialog.GetSafeHwnd(), id), WM_KEYDOWN, key, 0);
            PumpPostedMessages();
        };
    }
    // Works on its own copy of the script and returns the longer one, so callers must assign the
    // result back or the address is lost.
    static RDialogScript Add(RDialogScript script, const std::string& address)
    {
        return script.SetText(Dialog::kAddress, address).Click(Dialog::kAdd);
    }
    // The program's temporary files; the mail sink keeps its own folder there.
    bool TemporaryFolderEmpty() const
    {
        for (const auto& entry : fs::directory_iterator(fTemporary))
            if (entry.path().filename().string().rfind("smtp-sink", 0) != 0)
                return false;
        return true;
    }

    // What one Send showed: the status line after each of the session's
    // events, and whether the dialog stayed open.
    struct RSendSeen
    {
        // The defaults are what a test sees when the step after Send never ran; stayedOpen then
        // stays false.
        int result = 0;
        std::vector<std::string> statuses;
        bool stayedOpen = false;
        int renders = 0;
    };
    // A send that succeeds ends the dialog: nothing of the script may follow it.
    enum class EAfter
    {
        kStaysOpen,
        kEnds
    };
    // Runs one whole send against a local port and returns what it showed. The script fills in
    // subject and text, adds each recipient and presses Send; the settings are written first
    // because the send reads its server and port from them.
    RSendSeen SendThrough(std::uint16_t port, const std::vector<std::string>& recipients,
                          const std::string& subject = "Hi", EAfter after = EAfter::kStaysOpen)
    {
        WriteSettings(CompleteRecord("127.0.0.1", port), Connection());
        RWatchedGreeting& greeting = Greeting();
        RSendSeen seen;
        RDialogScript script;
        script.SetText(Dialog::kSubject, subject).SetText(Dialog::kText, "Text");
        for (const std::string& recipient : recipients)
            script = Add(std::move(script), recipient);
        script.Click(Dialog::kSend);
        // This step is added just for sends expected to leave the dialog open. It notes whether
        // that held and then ends the dialog itself, since DoModal would otherwise have nothing
        // left to close it.
        if (after == EAfter::kStaysOpen)
            script.Do(
                [&](CDialog& live)
                {
                    seen.stayedOpen = !live.IsModalEnded();
                    if (seen.stayedOpen)
                        live.EndDialog(IDCANCEL);
                });
        fRunner.Queue(Dialog::kTemplate, std::move(script));
        Dialog dialog(&greeting, nullptr, &fServices);
        // Stands in for the dialog as the listener. It passes each event on first and reads the
        // status line afterwards, so every entry is the text that the event itself left there.
        class RStatusRecorder : public ROnlineSendListener
        {
        public:
            RStatusRecorder(Dialog& dialog, std::vector<std::string>& statuses)
                : fDialog(dialog), fStatuses(statuses)
            {
            }
            void OnSendStatus(std::uint16_t event, std::uint32_t p1, std::uint32_t p2) override
            {
                fDialog.OnSendStatus(event, p1, p2);
                fStatuses.push_back(Item(fDialog, Dialog::kStatus));
            }
            Dialog& fDialog;
            std::vector<std::string>& fStatuses;
        } recorder(dialog, seen.statuses);
        // Must follow the dialog's construction, which registers the dialog as listener and would
        // replace the recorder.
        fServices.SetStatusListener(&recorder);
        seen.result = static_cast<int>(dialog.DoModal());
        // The recorder is destroyed before the dialog when this function returns, so the services
        // must let go of it here.
        fServices.SetStatusListener(nullptr);
        seen.renders = greeting.renders;
        return seen;
    }

    fs::path fTemporary;
    std::string fPreviousTemporary;
};

// The full path with a real server: addresses, encoded headers, the text and the picture must all
// arrive as entered or rendered.
TEST_F(GreetingsDialogTest, SentGreetingArrivesWithItsPicture)
{
    RSmtpSink sink;
    if (!sink.Available())
        GTEST_SKIP() << "aiosmtpd is not installed";
    WriteSettings(CompleteRecord("127.0.0.1", sink.Port()), Connection());
    RWatchedGreeting& greeting = Greeting();
    // A line holding a lone dot ends the data in SMTP, so the sender has to double leading dots
    // and the server strips them again. The literal is split before the "e" because a hex escape
    // would take that letter as another digit.
    const std::string text = "Dear both,\r\n.\r\n.x\r\nGr\xC3\xBC\xC3\x9F"
                             "e";
    RDialogScript script;
    script
        .SetText(Dialog::kSubject, "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                                   "e")
        .SetText(Dialog::kText, text);
    script = Add(Add(std::move(script), "ben@example.net"), "cleo@example.net");
    fRunner.Queue(Dialog::kTemplate, script.Click(Dialog::kSend));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The text is streamed just when the check fails, and then the list has a first entry.
    EXPECT_TRUE(fAlerts.empty()) << fAlerts.front().text;

    RReceived got;
    ASSERT_TRUE(sink.Wait(1, got));
    EXPECT_EQ(got.With("rcpt "), (std::vector<std::string>{"ben@example.net", "cleo@example.net"}));
    // Two recipients still share one To header.
    EXPECT_EQ(got.One("count To "), "1");
    EXPECT_EQ(got.One("from_name "), "Anna Berg");
    EXPECT_EQ(got.One("header Subject: "), "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                                           "e");
    EXPECT_EQ(got.One("content_type "), "multipart/mixed");
    ASSERT_EQ(got.parts.size(), 2u);
    // The body arrives with one more line end than was typed; the dots and the umlauts are
    // unchanged.
    EXPECT_EQ(got.parts[0], text + "\r\n");
    EXPECT_EQ(got.One("part 2 "),
              "image/jpeg charset= cte=base64 filename=" + Text(Dialog::kPictureNameString));
    // Exactly what the same greeting renders and exports.
    std::unique_ptr<RBitmapImage> image(
        greeting.GetPreviewBitmap(RIntSize(640, 469), RColor(RSolidColor(kColorWhite)), 24));
    // Rendering the greeting again and exporting it with the same library gives the bytes to
    // compare with; the assertion guards the dereferences that follow.
    ASSERT_NE(image, nullptr);
    EXPECT_LE(image->GetWidthInPixels(), 640u);
    EXPECT_EQ(image->GetHeightInPixels(), 469u);
    const fs::path expected = fRoot / "expected.jpg";
    ASSERT_TRUE(RImageLibrary().ExportImage(*image, RMBCString(expected.string()), 4));
    EXPECT_EQ(got.parts[1], ReadFile(expected));
    // The greeting's panel, not a sheet fitted around it.
    const RPixelDecodeResult picture =
        DecodePixels(std::as_bytes(std::span(got.parts[1].data(), got.parts[1].size())));
    ASSERT_EQ(picture.status, EImageStatus::kOk);
    // The panel measures 8 by 5.86, so at a width of 640 its height is 640 * 5.86 / 8 = 468.8,
    // rounded to 469.
    EXPECT_EQ(picture.image.width, 640);
    EXPECT_EQ(picture.image.height, 469);
    // The picture file made for the attachment is gone once the send is over.
    EXPECT_TRUE(TemporaryFolderEmpty());
}

// Breaks the dialogue at one step after another. Each time the dialog must stay open, show exactly
// one alert and never claim in its status line that the mail was sent.
TEST_F(GreetingsDialogTest, AFailedSendShowsOnlyItsFailure)
{
    const auto accepting = []
    {
        // One turn per step: 0 greets, 1 answers the hello, 2 MAIL, 3 RCPT, 4 DATA and 5 the end
        // of the data.
        return std::vector<RTurn>{Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"),
                                  Reply("250 ok\r\n"), Reply("354 go\r\n"), Reply("250 queued\r\n")};
    };
    const auto replacing = [&](std::size_t at, RTurn turn)
    {
        std::vector<RTurn> turns = accepting();
        // Keeps the turns before the given one and drops those after it. For the refusal at RCPT,
        // index 3, four turns remain, and the server then just reads until the client closes.
        turns.resize(at + 1);
        turns[at] = std::move(turn);
        return turns;
    };
    struct RCase
    {
        const char* name;
        std::vector<RTurn> turns;
        std::uint32_t alert;
    };
    // A refusal from MAIL onwards, or a connection closed after the whole data without an answer,
    // counts as mail not accepted; a refusing greeting counts as a network failure.
    const RCase cases[] = {
        {"552 at MAIL", replacing(2, Reply("552 no room\r\n")), ROnlineServices::kMailNotAcceptedAlert},
        {"552 at RCPT", replacing(3, Reply("552 no room\r\n")), ROnlineServices::kMailNotAcceptedAlert},
        {"552 at DATA", replacing(4, Reply("552 no room\r\n")), ROnlineServices::kMailNotAcceptedAlert},
        {"552 at the end of the data", replacing(5, Reply("552 too big\r\n")),
         ROnlineServices::kMailNotAcceptedAlert},
        {"554 greeting", {Reply("554 go away\r\n")}, ROnlineServices::kNetworkFailureAlert},
        {"closed after the data", replacing(5, {RTurn::kHangUp, ""}), ROnlineServices::kMailNotAcceptedAlert},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so alerts of the case before must go.
        fAlerts.clear();
        RScriptedSmtpServer server(c.turns);
        const RSendSeen seen = SendThrough(server.Port(), {"ben@example.net"});
        EXPECT_TRUE(seen.stayedOpen);
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(c.alert)});
        // Without this check the loop below would pass on an empty list.
        EXPECT_FALSE(seen.statuses.empty());
        for (const std::string& status : seen.statuses)
            EXPECT_NE(status, Text(Dialog::kSentString));
    }
}

TEST_F(GreetingsDialogTest, ARefusedRecipientIsNamedAfterTheSend)
{
    // The second RCPT is answered with 550, yet one accepted recipient is enough for DATA to
    // follow.
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"),
                                Reply("250 ok\r\n"), Reply("550 no such user\r\n"), Reply("354 go\r\n"),
                                Reply("250 queued\r\n")});
    const RSendSeen seen =
        SendThrough(server.Port(), {"ben@example.net", "cleo@example.net"}, "Hi", EAfter::kEnds);
    EXPECT_EQ(seen.result, IDOK);
    std::string expected = Text(Dialog::kRefusedRecipientsAlert);
    // Fills the two characters of the placeholder in the alert's text with the refused address.
    expected.replace(expected.find("%s"), 2, "cleo@example.net");
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{expected});
    // The line end right after the first address shows that the refused one is not named in the To
    // header. Transcript joins the server's thread, so the text is complete.
    EXPECT_NE(server.Transcript().find("To: ben@example.net\r\n"), std::string::npos);
}

// The subject is checked before any costly or visible step: no rendering, no status event and not
// one byte to the server.
TEST_F(GreetingsDialogTest, ASubjectMailCannotCarryIsRefusedBeforeRendering)
{
    struct RCase
    {
        const char* name;
        std::string subject;
        std::uint32_t alert;
    };
    const RCase cases[] = {
        {"CR LF", "Hi\r\nBcc: eve@example.net", ROnlineServices::kRefusedInputAlert},
        {"LF", "Hi\nthere", ROnlineServices::kRefusedInputAlert},
        // Under the edit's 100 characters, over the mail's 127 bytes.
        {"64 two-byte characters", [] {
             // 64 times two bytes makes 128, one byte over the limit.
             std::string text;
             for (int i = 0; i < 64; ++i)
                 text += "\xC3\xA9";
             return text;
         }(), ROnlineServices::kSubjectTooLongAlert},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        fAlerts.clear();
        RScriptedSmtpServer server({Reply("220 ready\r\n")});
        const RSendSeen seen = SendThrough(server.Port(), {"ben@example.net"}, c.subject);
        EXPECT_TRUE(seen.stayedOpen);
        EXPECT_EQ(seen.renders, 0);
        EXPECT_TRUE(seen.statuses.empty());
        EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(c.alert)});
        // If no client ever connected, the server's thread still waits in accept; Transcript shuts
        // the listener down to release it, and the result is empty.
        EXPECT_EQ(server.Transcript(), "");
    }
}

TEST_F(GreetingsDialogTest, TheListTakesAHundredRecipients)
{
    RWatchedGreeting& greeting = Greeting();
    RDialogScript script;
    // Every address is different, so the count is not affected by how the list treats duplicates.
    for (int i = 1; i <= 100; ++i)
        script = Add(std::move(script), "friend" + std::to_string(i) + "@example.net");
    // The 101st address must be refused with an alert, but stay in the edit so the user does not
    // lose it.
    script = Add(std::move(script), "one.more@example.net");
    std::string kept;
    int count = 0;
    script.Do(
        [&](CDialog& live)
        {
            kept = Item(live, Dialog::kAddress);
            count = Count(live);
        });
    fRunner.Queue(Dialog::kTemplate, script.Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(kept, "one.more@example.net");
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(Dialog::kListFullAlert)});
}

TEST_F(GreetingsDialogTest, AnInvalidAddressStaysSelectedWithTheFocus)
{
    RWatchedGreeting& greeting = Greeting();
    DWORD selection = 0;
    HWND focus{};
    HWND entry{};
    // Starts at -1, so the 0 expected below proves that the step ran.
    int count = -1;
    fRunner.Queue(Dialog::kTemplate, Add(RDialogScript(), "no-at-sign.example.net")
                                         .Do(
                                             [&](CDialog& live)
                                             {
                                                 entry = GetDlgItem(live.GetSafeHwnd(), Dialog::kAddress);
                                                 // EM_GETSEL packs the start of the selection in the
                                                 // low word and its end in the high word. With the
                                                 // whole address selected these are 0 and 22, its
                                                 // length.
                                                 selection =
                                                     static_cast<DWORD>(SendMessage(entry, EM_GETSEL, 0, 0));
                                                 focus = GetFocus();
                                                 count = Count(live);
                                             })
                                         .Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    dialog.DoModal();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), std::string("no-at-sign.example.net").size());
    EXPECT_EQ(focus, entry);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(Dialog::kBadAddressAlert)});
}

TEST_F(GreetingsDialogTest, KeysInTheEditsAndTheList)
{
    RWatchedGreeting& greeting = Greeting();
    std::vector<int> counts;
    // Starts as true, so the false expected below must come from the script.
    bool ended = true;
    const auto count = [&](CDialog& live) { counts.push_back(Count(live)); };
    fRunner.Queue(
        Dialog::kTemplate,
        RDialogScript()
            .SetText(Dialog::kAddress, "ben@example.net")
            .Do(Key(Dialog::kAddress, VK_RETURN))
            .Do(count)
            .SetText(Dialog::kSubject, "Hello")
            .Do(Key(Dialog::kSubject, VK_RETURN))
            .Do(count)
            // Delete with no selected entry does nothing, with one removes it.
            .Do(Key(Dialog::kRecipients, VK_DELETE))
            .Do(count)
            .Do([](CDialog& live) { live.SendDlgItemMessage(Dialog::kRecipients, LB_SETCURSEL, 0); })
            .Do(Key(Dialog::kRecipients, VK_DELETE))
            .Do(count)
            .Do([&](CDialog& live) { ended = live.IsModalEnded(); })
            .Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Enter in the address edit adds the entry (1), Enter in the subject adds nothing (1), Delete
    // without a selection keeps it (1) and Delete with one removes it (0).
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_FALSE(ended);
    EXPECT_EQ(greeting.renders, 0);
    EXPECT_TRUE(fAlerts.empty());
}

// Covers the checks made before a send begins. Each case must show its one alert, render nothing
// and give back an enabled Send button.
TEST_F(GreetingsDialogTest, SendStopsBeforeRenderingWithoutRecipientsOrOnNo)
{
    WriteSettings(CompleteRecord(), Connection());
    struct RCase
    {
        const char* name;
        const char* subject;
        const char* text;
        bool recipient;
        std::vector<std::uint32_t> shown;
    };
    const RCase cases[] = {
        {"no recipients", "Hi", "Text", false, {Dialog::kNoRecipientsAlert}},
        {"neither subject nor text", "", "", true, {Dialog::kNoSubjectNorTextQuestion}},
        {"no subject", "", "Text", true, {Dialog::kNoSubjectQuestion}},
        {"no text", "Hi", "", true, {Dialog::kNoTextQuestion}},
    };
    RStandaloneApplication application;
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        fAlerts.clear();
        // Answers No to the question about the missing subject or text, which calls the send off.
        fAlertAnswers = {kAlertNo};
        RWatchedGreeting& greeting = Greeting();
        RDialogScript script;
        script.SetText(Dialog::kSubject, c.subject).SetText(Dialog::kText, c.text);
        if (c.recipient)
            script = Add(std::move(script), "ben@example.net");
        bool enabled = false;
        fRunner.Queue(Dialog::kTemplate,
                      script.Click(Dialog::kSend)
                          .Do([&](CDialog& live) { enabled = Enabled(live, Dialog::kSend); })
                          .Click(IDCANCEL));
        Dialog dialog(&greeting, nullptr, &fServices);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        std::vector<std::string> expected;
        for (const std::uint32_t id : c.shown)
            expected.push_back(Text(id));
        EXPECT_EQ(AlertTexts(), expected);
        EXPECT_EQ(greeting.renders, 0);
        EXPECT_TRUE(enabled);
        // The flag must be on after a send that never reached the rendering.
        EXPECT_TRUE(application.GetRestoreColorsFlag());
        fAlertAnswers.clear();
    }
}

TEST_F(GreetingsDialogTest, AFailedSendGivesTheInputsBack)
{
    // Nothing listens there any more.
    std::uint16_t closedPort = 0;
    {
        // The sink lives just in this block. It lends a port that was really in use, and its
        // destructor stops the server, so a later connection finds nobody there.
        RSmtpSink sink;
        if (!sink.Available())
            GTEST_SKIP() << "aiosmtpd is not installed";
        closedPort = sink.Port();
    }
    WriteSettings(CompleteRecord("127.0.0.1", closedPort), Connection());
    RStandaloneApplication application;
    RWatchedGreeting& greeting = Greeting();
    std::vector<bool> enabled;
    // Starts as a mark the dialog does not show, so the empty text expected below proves that the
    // status line was read and had been cleared.
    std::string status = "?";
    std::string subject;
    int count = 0;
    fRunner.Queue(
        Dialog::kTemplate,
        Add(RDialogScript().SetText(Dialog::kSubject, "Hi").SetText(Dialog::kText, "Text"), "ben@example.net")
            .Click(Dialog::kSend)
            .Do(
                [&](CDialog& live)
                {
                    for (const int id :
                         {Dialog::kSubject, Dialog::kText, Dialog::kAddress, Dialog::kRecipients,
                          Dialog::kSend, Dialog::kAdd, Dialog::kRemove, Dialog::kSettings})
                        enabled.push_back(Enabled(live, id));
                    status = Item(live, Dialog::kStatus);
                    subject = Item(live, Dialog::kSubject);
                    count = Count(live);
                })
            .Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The greeting is rendered before the connection is tried, so even this send renders once.
    EXPECT_EQ(greeting.renders, 1);
    // The flag is off while the greeting renders and on again afterwards, although the send
    // failed.
    EXPECT_FALSE(greeting.restoreWhileRendering);
    EXPECT_TRUE(application.GetRestoreColorsFlag());
    // One entry for each of the eight controls listed in the step; all must be usable again.
    EXPECT_EQ(enabled, std::vector<bool>(8, true));
    EXPECT_EQ(status, "");
    EXPECT_EQ(subject, "Hi");
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(TemporaryFolderEmpty());
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(ROnlineServices::kNetworkFailureAlert)});
}

TEST_F(GreetingsDialogTest, AFailedRenderingIsReportedAndTheDialogStays)
{
    // The settings are complete so that the send gets as far as rendering; no server is needed, as
    // it stops there.
    WriteSettings(CompleteRecord(), Connection());
    RWatchedGreeting& greeting = Greeting();
    greeting.failRendering = true;
    // Both flags start with the opposite of what is expected, so a step that never ran would fail
    // the test.
    bool ended = true;
    bool enabled = false;
    fRunner.Queue(
        Dialog::kTemplate,
        Add(RDialogScript().SetText(Dialog::kSubject, "Hi").SetText(Dialog::kText, "T"), "ben@example.net")
            .Click(Dialog::kSend)
            .Do(
                [&](CDialog& live)
                {
                    ended = live.IsModalEnded();
                    enabled = Enabled(live, Dialog::kSend);
                })
            .Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(fAlerts.size(), 1u);
    EXPECT_TRUE(TemporaryFolderEmpty());
}

// Calls the listener method by hand, without a send, to check which text belongs to which event.
TEST_F(GreetingsDialogTest, StatusLineShowsTheSessionsSteps)
{
    RWatchedGreeting& greeting = Greeting();
    std::vector<std::string> shown;
    fRunner.Queue(Dialog::kTemplate,
                  RDialogScript()
                      .Do(
                          [&](CDialog& live)
                          {
                              auto& dialog = static_cast<Dialog&>(live);
                              for (const std::uint16_t event : {1000, 1003, 1007, 1008, 999})
                              {
                                  dialog.OnSendStatus(event, 0, 0);
                                  shown.push_back(Item(live, Dialog::kStatus));
                              }
                          })
                      .Click(IDCANCEL));
    {
        // The block ends the dialog's life before the check below, which expects its destructor to
        // have taken it out as listener.
        Dialog dialog(&greeting, nullptr, &fServices);
        EXPECT_EQ(fServices.GetStatusListener(), &dialog);
        dialog.DoModal();
    }
    EXPECT_EQ(fServices.GetStatusListener(), nullptr);
    // The text number is the event plus 6851: 1000 gives 7851, 1003 gives 7854 and 1007 gives
    // 7858. Events 1008 and 999 lie outside that range and the line keeps showing 7858.
    EXPECT_EQ(shown, (std::vector<std::string>{Text(7851), Text(7854), Text(7858), Text(7858), Text(7858)}));
}

// Builds a small File menu by hand and watches the greeting's entry come and go as projects are
// activated.
TEST_F(GreetingsDialogTest, MenuCommandLivesWhileAGreetingIsActive)
{
    RStandaloneApplication application;
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, FrameWindowClass(), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND(), HMENU()));
    // Links the hand-made frame and its menu to the application before any project is activated.
    application.m_pMainWnd = &frame;
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 8001, "Open");
    AppendMenu(file, MF_STRING, 8010, "Save");
    AppendMenu(file, MF_STRING, 8008, "Exit");
    AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(file.id), "File");
    ASSERT_TRUE(SetMenu(frame.GetSafeHwnd(), bar));
    const auto commands = [&]
    {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(file); ++i)
            ids.push_back(GetMenuItemID(file, i));
        return ids;
    };
    RWatchedGreeting& greeting = Greeting();
    RFillingProject& other = MakeProject(MakeRecord(4.0f, 5.0f));
    greeting.Activate(true);
    // Activating twice in a row must not insert the entry twice.
    greeting.Activate(true);
    // The entry 8007 goes in just before 8008, not at the end of the menu.
    EXPECT_EQ(commands(), (std::vector<UINT>{8001, 8010, 8007, 8008}));
    greeting.Activate(false);
    other.Activate(true);
    // Once the greeting is inactive and an ordinary project active, the entry is gone.
    EXPECT_EQ(commands(), (std::vector<UINT>{8001, 8010, 8008}));
    other.Activate(false);
    greeting.Activate(true);
    EXPECT_EQ(commands(), (std::vector<UINT>{8001, 8010, 8007, 8008}));
    char text[64] = "";
    GetMenuString(file, 8007, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), Text(REGreetingProject::kOnlineGreetingMenuText));
    greeting.Activate(false);
    // The frame is a local that dies before the application, so the pointer to it is cleared
    // first.
    application.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}
} // namespace

namespace
{
TEST_F(GreetingsDialogTest, CancelDuringASendEndsTheDialogAfterIt)
{
    // The timeouts are defaults for every session in the process, so they are kept to be put back
    // at the end.
    const NetSmtpTimeouts previous = NetSmtpSession::DefaultTimeouts();
    NetSmtpTimeouts slow;
    // Longer than the 15 seconds allowed below, so a send that ends in time was ended by the
    // cancel and not by the timeout.
    slow.greeting = 20'000;
    NetSmtpSession::SetDefaultTimeouts(slow);
    // Takes the connection and never greets, so the send waits until cancelled.
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing ever accepts; the backlog alone lets the client's connect succeed.
    ASSERT_EQ(::listen(server, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length);
    WriteSettings(CompleteRecord("127.0.0.1", ntohs(address.sin_port)), Connection());
    RWatchedGreeting& greeting = Greeting();
    // No step follows Send, because the cancel pressed during it is what closes the dialog.
    fRunner.Queue(
        Dialog::kTemplate,
        Add(RDialogScript().SetText(Dialog::kSubject, "Hi").SetText(Dialog::kText, "T"), "ben@example.net")
            .Click(Dialog::kSend));
    Dialog dialog(&greeting, nullptr, &fServices);
    // The user presses Cancel once the dialogue has started, while the send waits.
    class RPressCancel : public ROnlineSendListener
    {
    public:
        explicit RPressCancel(Dialog& dialog) : fDialog(dialog) {}
        void OnSendStatus(std::uint16_t event, std::uint32_t p1, std::uint32_t p2) override
        {
            // The dialog handles the event first, as it would without this listener. The cancel is
            // then sent, not posted, so it is handled inside the callback while the send is still
            // running.
            fDialog.OnSendStatus(event, p1, p2);
            if (event == NETEVT_SMTP_START)
                SendMessage(fDialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        }
        Dialog& fDialog;
    } press(dialog);
    // Set after the dialog is built, since its constructor registers the dialog itself.
    fServices.SetStatusListener(&press);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(greeting.renders, 1);
    // A cancelled send is no failure, so no alert may appear.
    EXPECT_TRUE(fAlerts.empty()) << fAlerts.front().text;
    EXPECT_TRUE(TemporaryFolderEmpty());
    // The listener goes out of scope before the dialog, so the services must drop it now.
    fServices.SetStatusListener(nullptr);
    ::close(server);
    NetSmtpSession::SetDefaultTimeouts(previous);
}

TEST_F(GreetingsDialogTest, TheProjectRunsTheDialogAndKeeps8551Disabled)
{
    class RState : public RCommandUI
    {
    public:
        void SetText(const RMBCString&) override {}
        void Enable() override { enabled = true; }
        void Disable() override { enabled = false; }
        void SetCheck(bool) override {}
        YCommandId GetCommandId() const override { return REGreetingProject::kAlwaysDisabledCommand; }
        bool enabled = true;
    };
    RWatchedGreeting& greeting = Greeting();
    // The command opens the dialog, which this script cancels at once; if it never opened,
    // TearDown would report the unused script.
    fRunner.Queue(Dialog::kTemplate, RDialogScript().Click(IDCANCEL));
    const RCommandMapBase* map = greeting.GetRCommandMap();
    EXPECT_TRUE(map->DispatchCommand(REGreetingProject::kOnlineGreetingCommand, &greeting, true));
    RState state;
    EXPECT_TRUE(map->DispatchUpdate(state, &greeting));
    EXPECT_FALSE(state.enabled);
}
} // namespace

namespace
{
// No settings are written, so the scratch store holds no usable record and Send first brings up
// the settings dialog. Cancelling that must end the send without an alert or a rendering.
TEST_F(GreetingsDialogTest, UnfinishedSettingsEndTheSendAtTheSettingsDialog)
{
    RStandaloneApplication application;
    RWatchedGreeting& greeting = Greeting();
    // Queued under its own dialog name; this dialog opens second although its script is queued
    // first.
    fRunner.Queue(kCommConfigDialogName, RDialogScript().Click(IDCANCEL));
    bool enabled = false;
    fRunner.Queue(
        Dialog::kTemplate,
        Add(RDialogScript().SetText(Dialog::kSubject, "Hi").SetText(Dialog::kText, "T"), "ben@example.net")
            .Click(Dialog::kSend)
            .Do([&](CDialog& live) { enabled = Enabled(live, Dialog::kSend); })
            .Click(IDCANCEL));
    Dialog dialog(&greeting, nullptr, &fServices);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(greeting.renders, 0);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(application.GetRestoreColorsFlag());
    EXPECT_TRUE(fAlerts.empty());
}
} // namespace
