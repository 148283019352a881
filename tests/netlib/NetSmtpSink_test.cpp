/*
 * Sends mails through a blocking engine session to an SMTP server on loopback, then checks what
 * that server reports having received. Each test fills an RMail, passes it to Send, and waits on
 * the sink for the parsed result. The checks cover envelope, headers, part types and decoded
 * bodies, so encoding and transfer are tested together.
 */
#include "netlib/NetSmtpSession.h"

#include "tests/netlib/NetTestSupport.h"
#include "tests/netlib/SmtpMail.h"
#include "tests/netlib/SmtpSink.h"

#include <gtest/gtest.h>

#include <regex>

using namespace net_test;
using namespace smtp_test;

namespace
{
// Drops a CR only when an LF follows, so "a\r\nb\r" becomes "a\nb\r".
std::string Unix(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

class NetSmtpSink : public REngineFixture
{
protected:
    void SetUp() override
    {
        // The skip returns before the engine starts; TearDown still runs and then finds no engine
        // to stop.
        if (!fSink.Available())
            GTEST_SKIP() << "aiosmtpd is not installed";
        UseConfig("");
        REngineFixture::SetUp();
    }

    // Uses EXPECT because ASSERT needs a void function; closing and releasing therefore run even
    // after a failed check.
    NetStatus Send(RMail& mail)
    {
        NetProviderHandle handle(10);
        EXPECT_EQ(netOpenProvider(&handle), 0);
        const NetSessionHandle session =
            netConnect(&handle, 2, NetString("127.0.0.1", fSink.Port()), &OnEvent, 0, 5000);
        EXPECT_NE(session, kNetNoSession);
        netSetBlocking(session, 1);
        NetMailMessage& message = mail.Message();
        const NetStatus status = netRequest(session, reinterpret_cast<std::uintptr_t>(&message),
                                            reinterpret_cast<std::uintptr_t>(&message), 1, 0, 0);
        netClose(session, 1, 0);
        netReleaseProvider(&handle);
        return status;
    }

    RSmtpSink fSink;
};

TEST_F(NetSmtpSink, TextAndPictureArriveWhole)
{
    std::string picture;
    // 7919 is odd, so every 256 steps yield each byte value once (0, 239, 222, ...), including
    // NUL, CR and LF.
    for (int i = 0; i < 5000; ++i)
        picture += static_cast<char>((i * 7919) & 0xFF);
    const auto path =
        std::filesystem::temp_directory_path() / ("sink-" + std::to_string(::getpid()) + ".tmp");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Send.
    std::ofstream(path, std::ios::binary) << picture;
    RMail mail;
    mail.senderName = "Anna \"the\" Berg";
    mail.recipients = {"ben@example.net", "cleo@example.net"};
    mail.text = "Dear friends,\r\n.\r\n.x\r\n" + std::string(150, 'w') + "\r\nbye";
    // "\1" separates the path from the name shown to the recipient. The expected image/jpeg
    // matches that name, not the .tmp path.
    mail.attachments = {path.string() + "\1greeting.jpg"};
    ASSERT_EQ(Send(mail), 0);
    std::filesystem::remove(path);
    RReceived got;
    ASSERT_TRUE(fSink.Wait(1, got));
    EXPECT_EQ(got.One("mail_from "), "anna@example.org");
    EXPECT_EQ(got.With("rcpt "), (std::vector<std::string>{"ben@example.net", "cleo@example.net"}));
    EXPECT_EQ(got.One("count To "), "1");
    EXPECT_EQ(got.One("to_addresses "), "2");
    EXPECT_EQ(got.One("count Date "), "1");
    EXPECT_TRUE(std::regex_match(
        got.One("header Date: "),
        std::regex(R"([A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} [+-]\d{4})")))
        << got.One("header Date: ");
    EXPECT_EQ(got.One("from_name "), "Anna \"the\" Berg");
    EXPECT_EQ(got.One("header Subject: "), "Hello");
    EXPECT_EQ(got.One("content_type "), "multipart/mixed");
    EXPECT_EQ(got.With("part "),
              (std::vector<std::string>{"1 text/plain charset=us-ascii cte=7bit filename=",
                                        "2 image/jpeg charset= cte=base64 filename=greeting.jpg"}));
    EXPECT_TRUE(got.With("defect ").empty());
    ASSERT_EQ(got.parts.size(), 2u);
    // The 150 w's come back wrapped as 72 + 72 + 6, and both dot lines survive unchanged.
    EXPECT_EQ(Unix(got.parts[0]), "Dear friends,\n.\n.x\n" + std::string(72, 'w') + "\n" +
                                      std::string(72, 'w') + "\n" + std::string(6, 'w') + "\nbye\n");
    EXPECT_EQ(got.parts[1], picture);
}

TEST_F(NetSmtpSink, TextAndSubjectThatAreNotAsciiDecodeBack)
{
    RMail mail;
    mail.senderName = "J\xC3\xB6rg M\xC3\xBCller";
    // The literal is split because the "e" would otherwise be read as another hex digit of \x9F.
    mail.subject = "Gr\xC3\xBC\xC3\x9F"
                   "e aus K\xC3\xB6ln \xE2\x80\x94 " +
                   std::string(40, 'x') + " \xF0\x9F\x8E\x89";
    // A long run, a lone dot and a trailing blank: soft breaks, stuffing, =20.
    mail.text = "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F"
                "e!\r\n.\r\n";
    // Each character takes six in quoted-printable (=C3=A9), so 60 make 360, far beyond one
    // 76-character line.
    for (int i = 0; i < 60; ++i)
        mail.text += "\xC3\xA9";
    mail.text += "\r\nend = fin ";
    ASSERT_EQ(Send(mail), 0);
    RReceived got;
    ASSERT_TRUE(fSink.Wait(1, got));
    EXPECT_EQ(got.One("header Subject: "), mail.subject);
    EXPECT_EQ(got.One("from_name "), mail.senderName);
    EXPECT_EQ(got.With("part "),
              (std::vector<std::string>{"1 text/plain charset=utf-8 cte=quoted-printable filename="}));
    ASSERT_EQ(got.parts.size(), 1u);
    // Lines go out with their line ends: the last one too.
    EXPECT_EQ(Unix(got.parts[0]), Unix(mail.text) + "\n");
    EXPECT_TRUE(IsAscii(got.raw));
}
} // namespace
