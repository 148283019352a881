// The mail session (protocol type 10): given one NetMailMessage it runs the
// whole SMTP dialogue with the server it is connected to, on the calling
// thread, and sends one MIME message: the header fields, an optional text
// part and any number of attachments in base64. Progress goes to the
// session's callback as events 1000 to 1008; the answer is one status.
#pragma once

#include "netlib/NetMailFormat.h"
#include "netlib/NetMailMessage.h"
#include "netlib/NetSession.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::uint16_t NETEVT_SMTP_START = 1000;
inline constexpr std::uint16_t NETEVT_SMTP_GREETING = 1001;
inline constexpr std::uint16_t NETEVT_SMTP_HELO = 1002;
inline constexpr std::uint16_t NETEVT_SMTP_SENDER = 1003;
inline constexpr std::uint16_t NETEVT_SMTP_RECIPIENTS = 1004;
inline constexpr std::uint16_t NETEVT_SMTP_ATTACHMENT = 1005;
inline constexpr std::uint16_t NETEVT_SMTP_END = 1006;
inline constexpr std::uint16_t NETEVT_SMTP_ABORT = 1007;
inline constexpr std::uint16_t NETEVT_SMTP_WRITTEN = 1008;
// A recipient the mail does not go to (refused by the server, past the
// server's limit, or no valid address); p1 is its index in the request.
// Delivered once the recipients phase has passed, before 1004.
inline constexpr std::uint16_t NETEVT_SMTP_REFUSED = 1009;

inline constexpr std::uint16_t kSmtpDefaultPort = 25;

// How long each step may take, in milliseconds (RFC 5321 4.5.3.2).
struct NetSmtpTimeouts
{
    DWORD greeting = 5 * 60 * 1000;
    DWORD command = 5 * 60 * 1000; // HELO, MAIL and RCPT replies
    DWORD dataStart = 2 * 60 * 1000;
    DWORD dataEnd = 10 * 60 * 1000;
    DWORD write = 3 * 60 * 1000;
};

// Where the stage stood: the first detail of a reported status.
enum ESmtpStage : std::uint32_t
{
    kSmtpStageIdle = 0,
    kSmtpStageSender = 1,
    kSmtpStageRecipients = 2,
    kSmtpStageText = 3,
    kSmtpStageAttachment = 4
};

class NetSmtpSession : public NetSocketSession
{
public:
    using RClock = std::function<NetMailTime()>;
    using RBoundaryGenerator = std::function<std::string()>;

    explicit NetSmtpSession(const NetProviderHandle& handle);

    // What new sessions take; tests put short values and fixed sources in place.
    static void SetDefaultTimeouts(const NetSmtpTimeouts& timeouts);
    static NetSmtpTimeouts DefaultTimeouts();
    // An empty function restores the standard one.
    static void SetDefaultClock(RClock clock);
    static void SetDefaultBoundaryGenerator(RBoundaryGenerator generator);

    NetStatus connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                           std::uintptr_t userData) override;
    NetStatus connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                      std::uintptr_t userData, DWORD timeoutMs) override;
    NetStatus listen(NetString& localAddress, std::uint32_t mode, NetSessionCallback callback,
                     std::uintptr_t userData) override;
    NetStatus send(const char* buffer, std::size_t* length, std::uint32_t ignored, DWORD timeoutMs) override;
    NetStatus sendWithData(const char* buffer, std::size_t* length, std::uintptr_t extra,
                           std::uint32_t ignored, DWORD timeoutMs) override;
    NetStatus receive(char* buffer, std::size_t* length, std::size_t minimum) override;
    NetStatus receiveWithData(char* buffer, std::size_t* length, std::size_t minimum,
                              std::uintptr_t extra) override;
    NetStatus waitForData(std::size_t minimum, DWORD timeoutMs) override;
    NetStatus readBlocking(char* buffer, std::size_t* length) override;
    NetStatus readBlockingWithData(char* buffer, std::size_t* length, std::uintptr_t extra) override;
    NetStatus abort() override;
    // a1 and a2: the same NetMailMessage; a3 and a4 unused.
    NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4) override;
    NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra, std::uint32_t a3,
                              std::uint32_t a4) override;

    std::uint32_t stage() const { return fStage; }
    std::uint32_t bytesSent() const { return fBytesSent; }

private:
    struct RAttachment
    {
        std::string path;
        std::string displayName;
    };
    struct RRecipient
    {
        std::string address;
        std::uint16_t index = 0; // in the request
        bool refused = false;
    };
    // A reply's code, or the failure that kept it from arriving.
    struct RReply
    {
        int code = 0;
        NetStatus failure = 0;
    };
    enum class EEnd
    {
        kQuit,   // the connection is sound: QUIT closes the dialogue
        kSilent, // a write failed, an abort, or nothing was sent yet
        kDropped // broken inside the data: closed at once
    };

    NetStatus takeRequest(const NetMailMessage& message);
    NetStatus checkAttachments() const;
    NetStatus runDialogue();
    NetStatus finish(NetStatus result, EEnd end);
    NetStatus sendRecipients(EEnd& end);
    NetStatus writeMessage();
    NetStatus writeTextPart(bool multipart, const std::string& boundary);
    NetStatus writeAttachmentPart(const RAttachment& attachment, bool multipart, const std::string& boundary);
    std::string makeBoundary() const;

    NetStatus write(std::string_view data);
    NetStatus writeLine(std::string_view line);
    RReply readReply(DWORD timeoutMs);

    NetSmtpTimeouts fTimeouts;
    RClock fClock;
    RBoundaryGenerator fBoundary;

    std::string fSubject;
    std::string fSenderName;
    std::string fSenderAddress;
    std::string fMailServer;
    std::string fText;
    std::vector<RRecipient> fRecipients;
    std::vector<RAttachment> fAttachments;

    std::atomic<bool> fAbort{false};
    std::atomic<std::uint32_t> fStage{kSmtpStageIdle};
    std::uint32_t fBytesSent = 0;
    std::shared_ptr<NetBinding> fHeld; // during a request
    std::array<char, 1024> fReply{};
    std::size_t fReplyLength = 0;
};
