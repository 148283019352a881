/*
 * Plays whole SMTP dialogues against a scripted server and checks what the client wrote. A script
 * is a list of turns: Accepting() builds the one in which all goes well, and tests replace or list
 * turns to bring in refusals, silence or a closed connection. RMail holds the mail to change, and
 * the fixture's Send() runs it through a provider and a blocking session; the transcript, the
 * returned status and the recorded events are what the tests compare. A fixed clock and a fixed
 * boundary generator make the text repeatable.
 */
#include "netlib/NetSmtpSession.h"

#include "tests/netlib/NetTestSupport.h"
#include "tests/netlib/ScriptedSmtpServer.h"
#include "tests/netlib/SmtpMail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace net_test;
using namespace smtp_test;

namespace
{
// Has to match the time SetUp gives the clock: 1709647389 seconds, one hour ahead of UTC.
const char* const kDate = "Date: Tue, 05 Mar 2024 15:03:09 +0100\r\n";
const char* const kBoundary = "------------0123456789ABCDEF";

// The dialogue up to DATA for one recipient, as the client writes it.
const std::string kOpening = "HELO example.org\r\n"
                             "MAIL FROM:<anna@example.org>\r\n"
                             "RCPT TO:<ben@example.net>\r\n"
                             "DATA\r\n";
// This string and kOneLineMail are built from earlier globals as the program starts, so their
// order in the file matters.
const std::string kHeaders = std::string(kDate) + "MIME-Version: 1.0\r\n"
                                                  "From: \"Anna Berg\" <anna@example.org>\r\n"
                                                  "To: ben@example.net\r\n"
                                                  "Subject: Hello\r\n";
const std::string kTextHeaders = "Content-Type: text/plain; charset=us-ascii\r\n"
                                 "Content-Transfer-Encoding: 7bit\r\n"
                                 "\r\n";
const std::string kOneLineMail = kOpening + kHeaders + kTextHeaders + "One line.\r\n.\r\nQUIT\r\n";

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Turn 0 is the greeting, 1 answers HELO, 2 the sender, then one follows for each recipient, one
// for DATA and one for the final dot. For one recipient that makes six. Tests rely on these places
// when they replace turns[0], turns[1] or back(). QUIT has no turn of its own.
std::vector<RTurn> Accepting(std::size_t recipients = 1)
{
    std::vector<RTurn> turns{Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 sender ok\r\n")};
    for (std::size_t i = 0; i < recipients; ++i)
        turns.push_back(Reply("250 recipient ok\r\n"));
    turns.push_back(Reply("354 go ahead\r\n"));
    turns.push_back(Reply("250 queued\r\n"));
    return turns;
}

struct RAbortAt
{
    std::uint16_t event = 0xFFFF; // none
};
RAbortAt gAbortAt;

// Records before it aborts, so the event that triggers the abort is in the record as well. The
// abort is made from inside the callback, while the mail request is still under way.
void OnEventAborting(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
                     std::uintptr_t userData)
{
    OnEvent(session, event, p1, p2, userData);
    if (event == gAbortAt.event)
        netAbort(session);
}

class NetSmtpScripted : public REngineFixture
{
protected:
    void SetUp() override
    {
        UseConfig("");
        REngineFixture::SetUp();
        // Clock, boundary generator and timeouts are defaults beyond a single session, so TearDown
        // has to put back what a test changed.
        NetSmtpSession::SetDefaultClock([] { return NetMailTime{1709647389, 3600}; });
        NetSmtpSession::SetDefaultBoundaryGenerator([] { return std::string(kBoundary); });
        gAbortAt = {};
    }
    void TearDown() override
    {
        NetSmtpSession::SetDefaultClock({});
        NetSmtpSession::SetDefaultBoundaryGenerator({});
        NetSmtpSession::SetDefaultTimeouts(NetSmtpTimeouts{});
        // With an error code remove does not throw when it fails; one test has deleted its file
        // already.
        std::error_code error;
        for (const auto& file : fFiles)
            std::filesystem::remove(file, error);
        REngineFixture::TearDown();
    }

    // Sends one mail from connect to close and returns the status of the blocking request. The
    // provider lives just for this call, so a test can send several times.
    NetStatus Send(RScriptedSmtpServer& server, RMail& mail)
    {
        NetProviderHandle handle(10);
        EXPECT_EQ(netOpenProvider(&handle), 0);
        const NetSessionHandle session =
            netConnect(&handle, 2, NetString("127.0.0.1", server.Port()), &OnEventAborting, 0, 5000);
        EXPECT_NE(session, kNetNoSession);
        // The mail request is refused on a session that is not blocking, with NETERR_NOT_BLOCKING.
        EXPECT_EQ(netSetBlocking(session, 1), 0);
        NetMailMessage& message = mail.Message();
        const NetStatus status = netRequest(session, reinterpret_cast<std::uintptr_t>(&message),
                                            reinterpret_cast<std::uintptr_t>(&message), 1, 0, 0);
        netClose(session, 1, 0);
        netReleaseProvider(&handle);
        return status;
    }

    // Writes in binary mode so that the content arrives byte for byte, puts the process number in
    // the name to keep parallel runs apart, and notes the path for TearDown to delete.
    std::string File(const std::string& name, const std::string& contents)
    {
        const auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
        std::ofstream(path, std::ios::binary) << contents;
        fFiles.push_back(path);
        return path.string();
    }

    // Keeps the events from NETEVT_SMTP_START up to but not including NETEVT_SMTP_WRITTEN, so the
    // notices of written bytes stay out of the exact comparisons.
    std::vector<std::uint16_t> DialogueEvents()
    {
        std::vector<std::uint16_t> events;
        for (const RRecorded& item : Recorder().Events())
            if (item.event >= NETEVT_SMTP_START && item.event < NETEVT_SMTP_WRITTEN)
                events.push_back(item.event);
        return events;
    }

    std::vector<std::filesystem::path> fFiles;
};

// Each case: the server's turns, a change to the standard mail, the status
// and the exact bytes the client wrote.
struct RDialogueCase
{
    const char* name;
    std::vector<RTurn> turns;
    // May be empty, which leaves the standard mail as it is; calling an empty std::function would
    // throw, so the loop tests it first.
    std::function<void(RMail&)> change;
    NetStatus status;
    std::string transcript;
};

TEST_F(NetSmtpScripted, Dialogues)
{
    const auto three = [](RMail& mail) {
        mail.recipients = {"ben@example.net", "cleo@example.net", "dan@example.net"};
    };
    // All three recipients are asked here, whatever the answers. twoRcpt is for the cases in which
    // a 452 to the second ends the phase, so that dan is not asked.
    const std::string threeRcpt = "HELO example.org\r\nMAIL FROM:<anna@example.org>\r\n"
                                  "RCPT TO:<ben@example.net>\r\nRCPT TO:<cleo@example.net>\r\n"
                                  "RCPT TO:<dan@example.net>\r\n";
    const std::string twoRcpt = "HELO example.org\r\nMAIL FROM:<anna@example.org>\r\n"
                                "RCPT TO:<ben@example.net>\r\nRCPT TO:<cleo@example.net>\r\n";
    const auto headersTo = [](const std::string& to)
    {
        return std::string(kDate) +
               "MIME-Version: 1.0\r\nFrom: \"Anna Berg\" <anna@example.org>\r\nTo: " + to +
               "\r\nSubject: Hello\r\n";
    };
    // A 550 skips one recipient, but a 452 or 552 ends the recipient phase; the mail then goes to
    // those accepted so far, and with none the client quits without DATA. Cases with status
    // NETERR_BAD_ARGUMENT expect an empty transcript, because the check has to come before the
    // first byte is written.
    const RDialogueCase cases[] = {
        {"one line, no attachment", Accepting(), nullptr, 0, kOneLineMail},
        {"greeting of two lines split at every byte",
         []
         {
             // The client must put a line together from single bytes, and must not take "220-" for
             // the end of the greeting.
             auto turns = Accepting();
             turns[0] = {RTurn::kBytewise, "220-first line\r\n220 second line\r\n"};
             return turns;
         }(),
         nullptr, 0, kOneLineMail},
        {"multi-line replies",
         {Reply("220 ready\r\n"), Reply("250-hello\r\n250-SIZE 1000\r\n250 HELP\r\n"), Reply("250 ok\r\n"),
          Reply("250-one\r\n250 two\r\n"), Reply("354 go\r\n"), Reply("250-queued\r\n250 as 1\r\n")},
         nullptr,
         0,
         kOneLineMail},
        {"421 greeting writes nothing", {Reply("421 busy\r\n")}, nullptr, NETERR_SOCKET_NOT_CONNECTED, ""},
        {"HELO refused",
         {Reply("220 ready\r\n"), Reply("501 no\r\n")},
         nullptr,
         NETERR_SMTP_HELO,
         "HELO example.org\r\nQUIT\r\n"},
        {"sender without @ is sent whole in HELO",
         {Reply("220 ready\r\n"), Reply("501 no\r\n")},
         [](RMail& mail) { mail.sender = "anna"; },
         NETERR_SMTP_HELO,
         "HELO anna\r\nQUIT\r\n"},
        {"550 for one of three",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
          Reply("550 no such user\r\n"), Reply("250 ok\r\n"), Reply("354 go\r\n"), Reply("250 queued\r\n")},
         three,
         0,
         threeRcpt + "DATA\r\n" + headersTo("ben@example.net, dan@example.net") + kTextHeaders +
             "One line.\r\n.\r\nQUIT\r\n"},
        {"all refused",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("550 no\r\n"),
          Reply("553 no\r\n"), Reply("450 later\r\n")},
         three,
         NETERR_SMTP_REPLY,
         threeRcpt + "QUIT\r\n"},
        {"452 to the second sends to the first only",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
          Reply("452 too many\r\n"), Reply("354 go\r\n"), Reply("250 queued\r\n")},
         three,
         0,
         twoRcpt + "DATA\r\n" + headersTo("ben@example.net") + kTextHeaders + "One line.\r\n.\r\nQUIT\r\n"},
        {"452 after a refused one leaves nobody: no DATA",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("550 no\r\n"),
          Reply("452 too many\r\n")},
         three,
         NETERR_SMTP_REPLY,
         twoRcpt + "QUIT\r\n"},
        {"552 to the first leaves nobody",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("552 full\r\n")},
         nullptr,
         NETERR_SMTP_REPLY,
         "HELO example.org\r\nMAIL FROM:<anna@example.org>\r\nRCPT TO:<ben@example.net>\r\nQUIT\r\n"},
        {"DATA not 354",
         {Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"), Reply("250 ok\r\n"),
          Reply("554 no data\r\n")},
         nullptr,
         NETERR_SMTP_REPLY,
         kOpening + "QUIT\r\n"},
        {"final reply not 250",
         []
         {
             // The last turn answers the final dot, so the whole mail has been written by the time
             // it is refused.
             auto turns = Accepting();
             turns.back() = Reply("554 rejected\r\n");
             return turns;
         }(),
         nullptr, NETERR_SMTP_REPLY, kOpening + kHeaders + kTextHeaders + "One line.\r\n.\r\nQUIT\r\n"},
        {"over-long reply line",
         {Reply("220 ready\r\n"), Reply("250 " + std::string(1100, 'x') + "\r\n")},
         nullptr,
         NETERR_SMTP_REPLY,
         "HELO example.org\r\nQUIT\r\n"},
        {"reply line of 1,022 characters fits",
         []
         {
             auto turns = Accepting();
             // 4 + 1017 characters and CR LF make 1023 bytes, which the client still accepts; the
             // case above with 1100 x's makes 1106 and is refused.
             turns[1] = Reply("250 " + std::string(1017, 'x') + "\r\n");
             return turns;
         }(),
         nullptr, 0, kOneLineMail},
        {"CR in the subject", Accepting(), [](RMail& mail) { mail.subject = "Hi\rBcc: x@y.zz"; },
         NETERR_BAD_ARGUMENT, ""},
        {"a subject over 127 bytes is refused, not cut", Accepting(),
         [](RMail& mail) { mail.subject = std::string(126, 's') + "\xC3\xA9"; }, NETERR_BAD_ARGUMENT, ""},
        {"LF in the name", Accepting(), [](RMail& mail) { mail.senderName = "Anna\nBcc: x@y.zz"; },
         NETERR_BAD_ARGUMENT, ""},
        {"LF in the sender", Accepting(),
         [](RMail& mail) { mail.sender = "anna@example.org\nRCPT TO:<x@y.zz>"; }, NETERR_BAD_ARGUMENT, ""},
        {"CR LF in a recipient", Accepting(),
         [](RMail& mail) { mail.recipients = {"ben@example.net\r\nDATA"}; }, NETERR_BAD_ARGUMENT, ""},
        {"< in the sender", Accepting(), [](RMail& mail) { mail.sender = "anna@example.org> x<"; },
         NETERR_BAD_ARGUMENT, ""},
        {"space in the sender", Accepting(), [](RMail& mail) { mail.sender = "anna @example.org"; },
         NETERR_BAD_ARGUMENT, ""},
        {"recipient with < never reaches RCPT TO", Accepting(),
         [](RMail& mail) {
             // The first address is dropped by the client's own check, so the dialogue and the To
             // field are those of the mail to ben alone.
             mail.recipients = {"x>@evil.com<y@z.com", "ben@example.net"};
         },
         0, kOneLineMail},
        {"no recipient passes the check", Accepting(), [](RMail& mail) { mail.recipients = {"no-at-sign"}; },
         NETERR_NO_RECIPIENTS, ""},
        {"no text and no attachment", Accepting(), [](RMail& mail) { mail.text.clear(); }, 0,
         kOpening + kHeaders + ".\r\nQUIT\r\n"},
        {"no name, no subject", Accepting(),
         [](RMail& mail)
         {
             mail.senderName.clear();
             mail.subject.clear();
         },
         0,
         kOpening + kDate + "MIME-Version: 1.0\r\nFrom: <anna@example.org>\r\nTo: ben@example.net\r\n" +
             kTextHeaders + "One line.\r\n.\r\nQUIT\r\n"},
        {"dots, line ends and wrapping", Accepting(),
         [](RMail& mail) { mail.text = ".\r\n.x\nmiddle\r\n..\r\n" + std::string(200, 'a'); }, 0,
         kOpening + kHeaders + kTextHeaders + "..\r\n..x\r\nmiddle\r\n...\r\n" + std::string(72, 'a') +
             "\r\n" + std::string(72, 'a') + "\r\n" + std::string(56, 'a') + "\r\n.\r\nQUIT\r\n"},
    };
    for (const RDialogueCase& item : cases)
    {
        SCOPED_TRACE(item.name);
        RScriptedSmtpServer server(item.turns);
        RMail mail;
        if (item.change)
            item.change(mail);
        EXPECT_EQ(Send(server, mail), item.status);
        EXPECT_EQ(server.Transcript(), item.transcript);
    }
}

TEST_F(NetSmtpScripted, EveryRecipientTheMailMissesIsNamedBeforeThePhaseEnds)
{
    // ben gets 250, cleo 550 and dan 452. The address without @ has no turn because it is not sent
    // at all, and eve has none because the 452 ends the phase first.
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("250 hello\r\n"), Reply("250 ok\r\n"),
                                Reply("250 ok\r\n"), Reply("550 no such user\r\n"), Reply("452 too many\r\n"),
                                Reply("354 go\r\n"), Reply("250 queued\r\n")});
    RMail mail;
    // An address the check refuses, one the server refuses, and two past its limit.
    mail.recipients = {"ben@example.net", "no-at-sign", "cleo@example.net", "dan@example.net",
                       "eve@example.net"};
    ASSERT_EQ(Send(server, mail), 0);
    std::vector<std::uint32_t> refused;
    // The refused recipients are named by their index in the mail's list, counting from 0. All
    // four must be recorded when the event for the recipient phase comes.
    bool beforePhaseEnd = true;
    for (const RRecorded& item : Recorder().Events())
        if (item.event == NETEVT_SMTP_REFUSED)
            refused.push_back(item.p1);
        else if (item.event == NETEVT_SMTP_RECIPIENTS)
            beforePhaseEnd = refused.size() == 4;
    EXPECT_EQ(refused, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(beforePhaseEnd);
}

TEST_F(NetSmtpScripted, TextAndAttachmentMakeTwoPartsWithTheGeneratorsBoundary)
{
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    // With the plain boundary the second line could pass for a part separator, which a reader may
    // recognise by the start of the line.
    mail.text = "Line\r\n--" + std::string(kBoundary) + "_x";
    // "\1" separates the path from the display name. The type follows the display name:
    // picture.bin alone would give application/octet-stream, Greeting.JPG gives image/jpeg.
    mail.attachments = {File("picture.bin", "ABCDE") + "\1Greeting.JPG"};
    ASSERT_EQ(Send(server, mail), 0);
    // The text holds the boundary followed by "_": the boundary grows by "?".
    const std::string boundary = std::string(kBoundary) + "?";
    EXPECT_EQ(server.Transcript(), kOpening + kHeaders + "Content-Type: multipart/mixed; boundary=\"" +
                                       boundary + "\"\r\n\r\n--" + boundary + "\r\n" + kTextHeaders +
                                       "Line\r\n--" + kBoundary + "_x\r\n\r\n--" + boundary +
                                       "\r\nContent-Type: image/jpeg; name=\"Greeting.JPG\"\r\n"
                                       "Content-Transfer-Encoding: base64\r\n"
                                       "Content-Disposition: inline; filename=\"Greeting.JPG\"\r\n\r\n"
                                       "QUJDREU=\r\n--" +
                                       boundary + "--\r\n.\r\nQUIT\r\n");
    EXPECT_EQ(DialogueEvents(), (std::vector<std::uint16_t>{1000, 1001, 1002, 1003, 1004, 1005, 1006}));
}

TEST_F(NetSmtpScripted, OneAttachmentAloneIsASinglePart)
{
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    mail.text.clear();
    mail.attachments = {File("data.bin", std::string(60, 'z'))};
    ASSERT_EQ(Send(server, mail), 0);
    const std::string path = mail.attachments[0];
    const std::string name = std::string(FileNamePart(path));
    // Without a display name, Content-Type carries the path as given and Content-Disposition just
    // its last part. The 60 bytes make 80 base64 characters: 72 on the first line, from 18 groups,
    // and 8 on the second.
    EXPECT_EQ(server.Transcript(),
              kOpening + kHeaders + "Content-Type: application/octet-stream; name=\"" + path +
                  "\"\r\nContent-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: inline; filename=\"" +
                  name + "\"\r\n\r\n" + Repeat("enp6", 18) + "\r\nenp6enp6\r\n.\r\nQUIT\r\n");
}

TEST_F(NetSmtpScripted, AttachmentRemovedBeforeSendingStopsAfterHelo)
{
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    const std::string path = File("gone.jpg", "JPEG");
    mail.attachments = {path + "\1greeting.jpg"};
    // The file exists when the mail is put together and is missing only when it is sent. The
    // client has to notice after HELO has been answered, so MAIL FROM is not written.
    std::filesystem::remove(path);
    EXPECT_EQ(Send(server, mail), NETERR_LOCAL_FILE);
    EXPECT_EQ(server.Transcript(), "HELO example.org\r\nQUIT\r\n");
    EXPECT_TRUE(Recorder().HasError(NETERR_LOCAL_FILE));
}

// The path exists, so this is not about a missing file: the client has to notice that it is a
// directory, and at the same point, before MAIL FROM.
TEST_F(NetSmtpScripted, AFolderIsNoAttachment)
{
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    mail.attachments = {std::filesystem::temp_directory_path().string()};
    EXPECT_EQ(Send(server, mail), NETERR_LOCAL_FILE);
    EXPECT_EQ(server.Transcript(), "HELO example.org\r\nQUIT\r\n");
}

TEST_F(NetSmtpScripted, SilentServerTimesOut)
{
    NetSmtpTimeouts shortly;
    shortly.greeting = shortly.command = shortly.dataStart = shortly.dataEnd = shortly.write = 200;
    NetSmtpSession::SetDefaultTimeouts(shortly);
    {
        // No greeting means that nothing may be written, not even QUIT.
        RScriptedSmtpServer server({{RTurn::kSilent, ""}});
        RMail mail;
        EXPECT_EQ(Send(server, mail), NETERR_TIMEOUT);
        EXPECT_EQ(server.Transcript(), "");
    }
    {
        // Here the dialogue has begun, so the client still takes its leave with QUIT although MAIL
        // FROM was not answered.
        RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("250 hello\r\n"), {RTurn::kSilent, ""}});
        RMail mail;
        EXPECT_EQ(Send(server, mail), NETERR_TIMEOUT);
        EXPECT_EQ(server.Transcript(), "HELO example.org\r\nMAIL FROM:<anna@example.org>\r\nQUIT\r\n");
    }
    EXPECT_TRUE(Recorder().HasError(NETERR_TIMEOUT));
}

TEST_F(NetSmtpScripted, ServerClosingInTheDataFailsWithoutTheFinalDot)
{
    auto turns = Accepting();
    turns.back() = {RTurn::kClose, ""};
    RScriptedSmtpServer server(turns);
    RMail mail;
    // Four MiB grow to about 5.6 million base64 characters, far more than socket buffers usually
    // hold, so the client is still writing when the connection goes.
    mail.attachments = {File("big.bin", std::string(4 * 1024 * 1024, 'b'))};
    EXPECT_NE(Send(server, mail), 0);
    const std::string transcript = server.Transcript();
    EXPECT_EQ(transcript.rfind(kOpening, 0), 0u);
    // The dot on a line of its own would tell the server that the mail is complete, so a broken
    // transfer must not write it.
    EXPECT_EQ(transcript.find("\r\n.\r\n"), std::string::npos);
    EXPECT_EQ(transcript.find("QUIT"), std::string::npos);
}

TEST_F(NetSmtpScripted, AbortInTheRecipientPhaseEndsWith12002)
{
    // Set after SetUp cleared it and before the mail is sent. The transcript then stops at MAIL
    // FROM without a QUIT, and in the record 1007 takes the place of the later phases, with 1006
    // still last.
    gAbortAt.event = NETEVT_SMTP_SENDER;
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    EXPECT_EQ(Send(server, mail), NETERR_FAILED);
    EXPECT_EQ(server.Transcript(), "HELO example.org\r\nMAIL FROM:<anna@example.org>\r\n");
    EXPECT_EQ(DialogueEvents(), (std::vector<std::uint16_t>{1000, 1001, 1002, 1003, 1007, 1006}));
}

TEST_F(NetSmtpScripted, WrittenBytesAreCounted)
{
    RScriptedSmtpServer server(Accepting());
    RMail mail;
    ASSERT_EQ(Send(server, mail), 0);
    std::uint32_t total = 0, last = 0;
    for (const RRecorded& item : Recorder().Events())
        if (item.event == NETEVT_SMTP_WRITTEN)
        {
            // p1 is the size of one write and p2 the total so far. The commands count too, since
            // the sum has to equal the full transcript and not just the mail.
            total += item.p1;
            last = item.p2;
        }
    EXPECT_EQ(total, kOneLineMail.size());
    EXPECT_EQ(last, total);
}

TEST_F(NetSmtpScripted, RequestRecordIsChecked)
{
    // The greeting is the only turn: each request below must fail before it writes a command, and
    // the transcript stays empty to the end, closing included.
    RScriptedSmtpServer server({Reply("220 ready\r\n")});
    NetProviderHandle handle(10);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    const NetSessionHandle session =
        netConnect(&handle, 2, NetString("127.0.0.1", server.Port()), &OnEvent, 0, 5000);
    ASSERT_NE(session, kNetNoSession);
    RMail mail;
    NetMailMessage& message = mail.Message();
    const auto request = [&](NetMailMessage& a, NetMailMessage& b)
    {
        return netRequest(session, reinterpret_cast<std::uintptr_t>(&a), reinterpret_cast<std::uintptr_t>(&b),
                          1, 0, 0);
    };
    EXPECT_EQ(request(message, message), NETERR_NOT_BLOCKING);
    ASSERT_EQ(netSetBlocking(session, 1), 0);
    // Copies are changed one field at a time, so each refusal has one cause; copying message again
    // before the recipient count is changed restores the size.
    NetMailMessage other = message;
    other.size = 40;
    EXPECT_EQ(request(message, other), NETERR_BAD_ARGUMENT);
    EXPECT_EQ(request(other, other), NETERR_BAD_ARGUMENT);
    other = message;
    other.recipientCount = 0;
    EXPECT_EQ(request(other, other), NETERR_NO_RECIPIENTS);
    std::size_t length = 1;
    EXPECT_EQ(netSend(session, "x", &length, 0, 0, 0), NETERR_NOT_SUPPORTED);
    netClose(session, 1, 0);
    netReleaseProvider(&handle);
    EXPECT_EQ(server.Transcript(), "");
}
} // namespace
