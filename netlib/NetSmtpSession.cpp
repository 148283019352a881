/*
 * Sends one mail message over an SMTP connection as a blocking dialogue. A request is first
 * checked and copied into the session's own fields; then commands go out one at a time, and the
 * server's reply code decides whether the next step is taken. Header, text and attachments are
 * built as lines and pass through a single write routine, which counts bytes, raises progress
 * events and watches the abort flag. The session must be open with blocking calls allowed, and
 * plain sends and reads are refused because they would upset the pairing of commands and replies.
 */
#include "netlib/NetSmtpSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEmail.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <unistd.h>

namespace
{
// Longest path RFC 5321 allows, with its angle brackets.
constexpr std::size_t kAddressLimit = 254;
// The most readReply gathers without finding a line end; fReply must hold at least this many
// bytes.
constexpr std::size_t kReplyRoom = 1023;
// Thirteen base64 lines of 72 characters and CR LF: under 1,024 bytes a write.
constexpr std::size_t kBase64LinesPerWrite = 13;

// Guards the three defaults below. A session copies them when it is constructed, so a later change
// reaches new sessions and leaves existing ones as they were.
std::mutex gDefaultsLock;
NetSmtpTimeouts gTimeouts;
// Empty until set; the constructor then falls back to CurrentMailTime, and to RandomBoundary for
// the generator below.
NetSmtpSession::RClock gClock;
NetSmtpSession::RBoundaryGenerator gBoundary;

// The generator is per thread, so no lock is needed. Zero padding keeps the text at one length,
// hyphens and sixteen hex digits, which fits the 40-byte buffer.
std::string RandomBoundary()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, "------------%016llX", static_cast<unsigned long long>(generator()));
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Turns a null field of the caller's structure into an empty string, so later checks need not tell
// the two apart.
std::string Copy(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace

NetSmtpSession::NetSmtpSession(const NetProviderHandle& handle) : NetSocketSession(handle)
{
    std::lock_guard guard(gDefaultsLock);
    fTimeouts = gTimeouts;
    fClock = gClock ? gClock : RClock(&CurrentMailTime);
    fBoundary = gBoundary ? gBoundary : RBoundaryGenerator(&RandomBoundary);
}

void NetSmtpSession::SetDefaultTimeouts(const NetSmtpTimeouts& timeouts)
{
    std::lock_guard guard(gDefaultsLock);
    gTimeouts = timeouts;
}

NetSmtpTimeouts NetSmtpSession::DefaultTimeouts()
{
    std::lock_guard guard(gDefaultsLock);
    return gTimeouts;
}

void NetSmtpSession::SetDefaultClock(RClock clock)
{
    std::lock_guard guard(gDefaultsLock);
    gClock = std::move(clock);
}

void NetSmtpSession::SetDefaultBoundaryGenerator(RBoundaryGenerator generator)
{
    std::lock_guard guard(gDefaultsLock);
    gBoundary = std::move(generator);
}

// The server's port is the address's; none means the standard one.
NetStatus NetSmtpSession::connectAsync(const NetString& address, std::uint32_t mode,
                                       NetSessionCallback callback, std::uintptr_t userData)
{
    // The port is filled in on a copy, since the caller's address is const and must stay as given.
    NetString server(address);
    if (server.number() == 0)
        server.setNumber(kSmtpDefaultPort);
    return NetSocketSession::connectAsync(server, mode, callback, userData);
}

NetStatus NetSmtpSession::connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                  std::uintptr_t userData, DWORD timeoutMs)
{
    NetString server(address);
    if (server.number() == 0)
        server.setNumber(kSmtpDefaultPort);
    return NetSocketSession::connect(server, mode, callback, userData, timeoutMs);
}

// A mail session is a client whose one way to transfer data is request(); this call and the raw
// transfers below report NETERR_NOT_SUPPORTED without touching the connection.
NetStatus NetSmtpSession::listen(NetString&, std::uint32_t, NetSessionCallback, std::uintptr_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::send(const char*, std::size_t*, std::uint32_t, DWORD)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::sendWithData(const char*, std::size_t*, std::uintptr_t, std::uint32_t, DWORD)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::receive(char*, std::size_t*, std::size_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::receiveWithData(char*, std::size_t*, std::size_t, std::uintptr_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::waitForData(std::size_t, DWORD)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::readBlocking(char*, std::size_t*)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::readBlockingWithData(char*, std::size_t*, std::uintptr_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetSmtpSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t,
                                          std::uint32_t a3, std::uint32_t a4)
{
    return request(a1, a2, a3, a4);
}

// The flag is set after the base class's abort and before the event, so a callback already finds
// the session aborted. A running dialogue notices it in write() or readReply() and unwinds with
// NETERR_FAILED. runDialogue() clears the flag as it starts, so an abort made between requests
// does not cancel the next one.
NetStatus NetSmtpSession::abort()
{
    NetSocketSession::abort();
    fAbort = true;
    deliver(NETEVT_SMTP_ABORT, 0, 0);
    return 0;
}

// Here a1 and a2 are addresses of NetMailMessage structures. The message is taken from the first;
// the second serves for the size check alone. The call returns when the dialogue is over, and the
// last two arguments are ignored.
NetStatus NetSmtpSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    if (!held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    const auto* message = reinterpret_cast<const NetMailMessage*>(a1);
    const auto* data = reinterpret_cast<const NetMailMessage*>(a2);
    // The sizes are compared in their low 16 bits, but the first structure's whole size must also
    // equal the expected one before any other field is read.
    if (message == nullptr || data == nullptr || (message->size & 0xFFFF) != (data->size & 0xFFFF) ||
        message->size != kNetMailMessageSize)
        return NETERR_BAD_ARGUMENT;
    if (message->recipientCount == 0 || message->recipients == nullptr)
        return NETERR_NO_RECIPIENTS;
    // Refused before a byte is written: the fields go into commands and headers.
    if (const NetStatus refused = takeRequest(*message); refused != 0)
        return fail(refused);
    // Keeps the binding alive for the whole dialogue, even if the session lets go of it meanwhile.
    // write() and readReply() use fHeld unchecked, so they may run only between these two
    // assignments.
    fHeld = held;
    status = runDialogue();
    fHeld.reset();
    // The stage goes along as the first detail, telling the error callback how far the dialogue
    // had come.
    if (status != 0)
        reportError(status, fStage, 0);
    return status;
}

NetStatus NetSmtpSession::takeRequest(const NetMailMessage& message)
{
    fSenderAddress = Copy(message.senderAddress);
    fSenderName = Copy(message.senderName);
    fMailServer = Copy(message.mailServer);
    fSubject = Copy(message.subject);
    fText = Copy(message.text);
    fRecipients.clear();
    fAttachments.clear();
    // A line break inside one of these fields would end the command or header line early and turn
    // the rest into a line of its own.
    if (HasLineBreak(fSenderAddress) || HasLineBreak(fSenderName) || HasLineBreak(fMailServer) ||
        HasLineBreak(fSubject) || fSubject.size() > kNetMailSubjectLimit)
        return NETERR_BAD_ARGUMENT;
    // The sender goes between angle brackets in MAIL FROM, so a bracket or blank within it would
    // spoil the command.
    if (fSenderAddress.size() > kAddressLimit ||
        std::any_of(fSenderAddress.begin(), fSenderAddress.end(),
                    [](char c) { return c == '<' || c == '>' || IsBlank(c); }))
        return NETERR_BAD_ARGUMENT;
    // An address that fails the check does not fail the request: it stays in the list marked as
    // refused, with its index in the caller's array, and is announced later by
    // NETEVT_SMTP_REFUSED. A line break, however, refuses the whole request.
    for (std::uint16_t i = 0; i < message.recipientCount; ++i)
    {
        const std::string address = Copy(message.recipients[i]);
        if (HasLineBreak(address))
            return NETERR_BAD_ARGUMENT;
        // Only addresses the library's check passes reach RCPT TO.
        const bool valid = address.size() <= kAddressLimit && IsValidEmailAddress(address.c_str()) != 0;
        fRecipients.push_back({address, i, !valid});
    }
    if (message.attachments != nullptr)
        for (std::uint16_t i = 0; i < message.attachmentCount; ++i)
        {
            const std::string attachmentEntry = Copy(message.attachments[i]);
            RAttachment attachment;
            // An entry is a path, optionally followed by the mark and a display name: "/tmp/x1",
            // the mark and "photo.jpg" open /tmp/x1 but show photo.jpg. Without a mark, find gives
            // npos, substr takes the whole entry, and the path serves as the name too.
            const std::size_t mark = attachmentEntry.find(kNetAttachmentNameMark);
            attachment.path = attachmentEntry.substr(0, mark);
            attachment.displayName =
                mark == std::string::npos ? attachment.path : attachmentEntry.substr(mark + 1);
            if (HasLineBreak(attachment.displayName))
                return NETERR_BAD_ARGUMENT;
            fAttachments.push_back(std::move(attachment));
        }
    if (fSenderAddress.empty())
        return NETERR_SMTP_NO_SENDER;
    if (std::all_of(fRecipients.begin(), fRecipients.end(), [](const RRecipient& r) { return r.refused; }))
        return NETERR_NO_RECIPIENTS;
    return 0;
}

// Runs before MAIL FROM, while the dialogue can still end with a plain QUIT; once DATA has begun,
// a missing file costs the connection.
NetStatus NetSmtpSession::checkAttachments() const
{
    for (const RAttachment& attachment : fAttachments)
    {
        std::error_code error;
        if (attachment.path.empty() || !std::filesystem::is_regular_file(attachment.path, error) ||
            ::access(attachment.path.c_str(), R_OK) != 0)
            return NETERR_LOCAL_FILE;
    }
    return 0;
}

// Each failure leaves through finish(), whose second argument says how to part from the server:
// kSilent sends nothing, kQuit sends QUIT, kDropped closes the connection. A failed command write
// ends silently, as QUIT would have to take the same path.
NetStatus NetSmtpSession::runDialogue()
{
    fAbort = false;
    fBytesSent = 0;
    fStage = kSmtpStageIdle;
    deliver(NETEVT_SMTP_START, 0, 0);

    // The server speaks first; nothing may be written before its 220 greeting has been read.
    RReply reply = readReply(fTimeouts.greeting);
    if (reply.failure != 0)
        return finish(reply.failure, EEnd::kSilent);
    if (reply.code != 220)
        return finish(NETERR_SOCKET_NOT_CONNECTED, EEnd::kSilent);
    deliver(NETEVT_SMTP_GREETING, 0, 0);

    const std::size_t at = fSenderAddress.find('@');
    const std::string domain = at == std::string::npos ? fSenderAddress : fSenderAddress.substr(at + 1);
    if (const NetStatus status = writeLine("HELO " + domain); status != 0)
        return finish(status, EEnd::kSilent);
    deliver(NETEVT_SMTP_HELO, 0, 0);
    reply = readReply(fTimeouts.command);
    if (reply.failure != 0)
        return finish(reply.failure, EEnd::kQuit);
    if (reply.code != 250)
        return finish(NETERR_SMTP_HELO, EEnd::kQuit);

    // A picture that cannot be read must not leave an empty part behind.
    if (const NetStatus status = checkAttachments(); status != 0)
        return finish(status, EEnd::kQuit);

    if (const NetStatus status = writeLine("MAIL FROM:<" + fSenderAddress + ">"); status != 0)
        return finish(status, EEnd::kSilent);
    fStage = kSmtpStageSender;
    reply = readReply(fTimeouts.command);
    if (reply.failure != 0)
        return finish(reply.failure, EEnd::kQuit);
    if (reply.code != 250)
        return finish(NETERR_SMTP_REPLY, EEnd::kQuit);
    deliver(NETEVT_SMTP_SENDER, 0, 0);

    // sendRecipients() changes this to kSilent when a write fails; its other failures keep QUIT.
    EEnd end = EEnd::kQuit;
    if (const NetStatus status = sendRecipients(end); status != 0)
        return finish(status, end);
    // Covers both the addresses takeRequest() turned down and those the server refused, reported
    // together once the recipients are settled.
    for (const RRecipient& recipient : fRecipients)
        if (recipient.refused)
            deliver(NETEVT_SMTP_REFUSED, recipient.index, 0);
    deliver(NETEVT_SMTP_RECIPIENTS, 0, 0);

    if (const NetStatus status = writeLine("DATA"); status != 0)
        return finish(status, EEnd::kSilent);
    reply = readReply(fTimeouts.dataStart);
    if (reply.failure != 0)
        return finish(reply.failure, EEnd::kQuit);
    if (reply.code != 354)
        return finish(NETERR_SMTP_REPLY, EEnd::kQuit);
    // A message cut short must not be taken for a whole one.
    if (const NetStatus status = writeMessage(); status != 0)
        return finish(status, EEnd::kDropped);
    // The mail counts as sent only with this 250, not when the last line has been written.
    reply = readReply(fTimeouts.dataEnd);
    if (reply.failure != 0)
        return finish(reply.failure, EEnd::kQuit);
    if (reply.code != 250)
        return finish(NETERR_SMTP_REPLY, EEnd::kQuit);
    fStage = kSmtpStageIdle;
    return finish(0, EEnd::kQuit);
}

// The end event comes before the abort check, so a callback that aborts during it still turns the
// result into NETERR_FAILED. An abort suppresses QUIT but not kDropped: a half-written message
// still closes the connection.
NetStatus NetSmtpSession::finish(NetStatus result, EEnd end)
{
    deliver(NETEVT_SMTP_END, 0, 0);
    if (fAbort)
    {
        fStage = kSmtpStageIdle;
        result = NETERR_FAILED;
        if (end == EEnd::kQuit)
            end = EEnd::kSilent;
    }
    if (end == EEnd::kQuit)
        writeLine("QUIT");
    else if (end == EEnd::kDropped)
        NetSocketSession::close(0, 1);
    return result;
}

// Succeeds if at least one recipient is accepted. With three recipients and the replies 250, 550
// and 452, the first gets the mail, the other two are marked refused, and the result is 0. If the
// very first reply is 452, all are refused and the result is NETERR_SMTP_REPLY.
NetStatus NetSmtpSession::sendRecipients(EEnd& end)
{
    fStage = kSmtpStageRecipients;
    std::size_t accepted = 0;
    for (std::size_t i = 0; i < fRecipients.size(); ++i)
    {
        if (fRecipients[i].refused)
            continue;
        if (const NetStatus status = writeLine("RCPT TO:<" + fRecipients[i].address + ">"); status != 0)
        {
            end = EEnd::kSilent;
            return status;
        }
        const RReply reply = readReply(fTimeouts.command);
        if (reply.failure != 0)
            return reply.failure;
        switch (reply.code)
        {
        case 250:
        case 251:
            ++accepted;
            break;
        case 450:
        case 550:
        case 551:
        case 553:
            fRecipients[i].refused = true;
            break;
        case 452:
        case 552:
            // The server takes no more: the mail goes to those before.
            for (std::size_t rest = i; rest < fRecipients.size(); ++rest)
                fRecipients[rest].refused = true;
            return accepted > 0 ? 0 : NETERR_SMTP_REPLY;
        // An unlisted code, including the 554 that readReply() makes of a failed read, ends the
        // dialogue even if earlier recipients were accepted.
        default:
            return NETERR_SMTP_REPLY;
        }
    }
    return accepted > 0 ? 0 : NETERR_SMTP_REPLY;
}

NetStatus NetSmtpSession::writeMessage()
{
    const bool hasText = !fText.empty();
    // Text with one attachment, or two attachments without text, need a multipart body. Text alone
    // or one attachment alone does not: that part's Content lines then simply continue the message
    // header, and its empty line ends it.
    const bool multipart = (hasText && !fAttachments.empty()) || fAttachments.size() >= 2;
    // The To field is built from this list, so refused recipients do not appear in the mail.
    std::vector<std::string> accepted;
    for (const RRecipient& recipient : fRecipients)
        if (!recipient.refused)
            accepted.push_back(recipient.address);

    // The offsets 6 and 9 below are the lengths of "From: " and "Subject: ", the text already
    // standing on the line.
    std::vector<std::string> header;
    header.push_back("Date: " + FormatMailDate(fClock()));
    header.push_back("MIME-Version: 1.0");
    if (fSenderName.empty())
        header.push_back("From: <" + fSenderAddress + ">");
    else
        header.push_back("From: " + EncodeDisplayName(fSenderName, 6) + " <" + fSenderAddress + ">");
    header.push_back(FoldAddressField("To", accepted));
    if (!fSubject.empty())
        header.push_back("Subject: " + EncodeHeaderText(fSubject, 9));
    for (const std::string& line : header)
        if (const NetStatus status = writeLine(line); status != 0)
            return status;

    // The empty string after the multipart Content-Type line ends the message header; each part
    // then opens with its delimiter.
    std::string boundary;
    if (multipart)
    {
        boundary = makeBoundary();
        for (const std::string& line :
             {"Content-Type: multipart/mixed; boundary=\"" + boundary + "\"", std::string()})
            if (const NetStatus status = writeLine(line); status != 0)
                return status;
    }
    if (hasText)
    {
        fStage = kSmtpStageText;
        if (const NetStatus status = writeTextPart(multipart, boundary); status != 0)
            return status;
    }
    for (const RAttachment& attachment : fAttachments)
    {
        fStage = kSmtpStageAttachment;
        if (const NetStatus status = writeAttachmentPart(attachment, multipart, boundary); status != 0)
            return status;
    }
    if (multipart)
        if (const NetStatus status = writeLine("--" + boundary + "--"); status != 0)
            return status;
    // The lone dot ends the message for the server. It goes out only after all parts succeeded, so
    // a failure before it leaves the message visibly incomplete.
    return writeLine(".");
}

NetStatus NetSmtpSession::writeTextPart(bool multipart, const std::string& boundary)
{
    // One non-ASCII byte switches the whole text to UTF-8 in quoted-printable; pure ASCII goes as
    // 7bit.
    const bool quotedPrintable = !IsAscii(fText);
    std::vector<std::string> lines;
    if (multipart)
        lines.push_back("--" + boundary);
    lines.push_back(quotedPrintable ? "Content-Type: text/plain; charset=utf-8"
                                    : "Content-Type: text/plain; charset=us-ascii");
    lines.push_back(quotedPrintable ? "Content-Transfer-Encoding: quoted-printable"
                                    : "Content-Transfer-Encoding: 7bit");
    lines.emplace_back();
    // A text line starting with a dot gets a second one, which the server removes. Without it, a
    // line holding just "." would end the message early.
    for (const std::string& line : TextBodyLines(fText, quotedPrintable))
        lines.push_back(DotStuff(line));
    // Before a delimiter the last line end belongs to the delimiter: one
    // more keeps the text's own.
    if (multipart)
        lines.emplace_back();
    for (const std::string& line : lines)
        if (const NetStatus status = writeLine(line); status != 0)
            return status;
    return 0;
}

NetStatus NetSmtpSession::writeAttachmentPart(const RAttachment& attachment, bool multipart,
                                              const std::string& boundary)
{
    const auto quoted = [](std::string_view text)
    { return QuoteString(IsAscii(text) ? std::string(text) : EncodeHeaderText(text, 0)); };
    std::vector<std::string> lines;
    if (multipart)
        lines.push_back("--" + boundary);
    // The type follows the display name, not the path, so a temporary file without an extension is
    // still labelled by the name shown.
    lines.push_back(std::string("Content-Type: ") + AttachmentContentType(attachment.displayName) +
                    "; name=" + quoted(attachment.displayName));
    lines.push_back("Content-Transfer-Encoding: base64");
    lines.push_back("Content-Disposition: inline; filename=" + quoted(FileNamePart(attachment.displayName)));
    lines.emplace_back();
    for (const std::string& line : lines)
        if (const NetStatus status = writeLine(line); status != 0)
            return status;

    // The file can have vanished since checkAttachments(). The part's header is already written by
    // now, so the caller drops the connection.
    std::FILE* file = std::fopen(attachment.path.c_str(), "rb");
    if (file == nullptr)
        return NETERR_LOCAL_FILE;
    deliver(NETEVT_SMTP_ATTACHMENT, 0, 0);
    // Each part's lines start at the left: the line position is the part's.
    unsigned char data[kNetBase64LineBytes * kBase64LinesPerWrite];
    std::string piece;
    NetStatus status = 0;
    // The buffer holds a whole number of lines, so a short line, and with it base64 padding,
    // arises only at the end of the file. At 54 bytes a line, a 100-byte file gives 54 and 46
    // bytes, or lines of 72 and 64 characters. Base64 has no dot, so no stuffing is needed.
    for (;;)
    {
        const std::size_t got = std::fread(data, 1, sizeof data, file);
        piece.clear();
        for (std::size_t at = 0; at < got; at += kNetBase64LineBytes)
        {
            piece += EncodeBase64(data + at, std::min(kNetBase64LineBytes, got - at));
            piece += "\r\n";
        }
        // Empty when the file's length is an exact multiple of the buffer: the last read then
        // returns nothing. Failures break out rather than return, so that the file is closed
        // below.
        if (!piece.empty())
            if (status = write(piece); status != 0)
                break;
        // A short read means either the end of the file or an error; ferror tells them apart, so a
        // truncated attachment is not passed off as complete.
        if (got < sizeof data)
        {
            if (std::ferror(file))
                status = NETERR_LOCAL_FILE;
            break;
        }
    }
    std::fclose(file);
    return status;
}

// Lengthens the boundary until the text no longer contains it. The added character differs from
// the one following the match, so that match cannot recur: for the boundary "ab" and the text
// "ab_", the result is "ab?".
std::string NetSmtpSession::makeBoundary() const
{
    std::string boundary = fBoundary();
    for (std::size_t found = fText.find(boundary); found != std::string::npos; found = fText.find(boundary))
    {
        const std::size_t after = found + boundary.size();
        boundary += after < fText.size() && fText[after] == '_' ? '?' : '_';
    }
    return boundary;
}

// The flag is tested again after the send because an abort may come while it blocks or from the
// written event's callback. Bytes are counted even when the send fails, and a send that reports
// success but falls short becomes NETERR_CONNECTION_LOST.
NetStatus NetSmtpSession::write(std::string_view data)
{
    if (fAbort)
        return NETERR_FAILED;
    std::size_t length = data.size();
    NetStatus status = fHeld->blockingSend(data.data(), &length, fTimeouts.write);
    fBytesSent += static_cast<std::uint32_t>(length);
    deliver(NETEVT_SMTP_WRITTEN, static_cast<std::uint32_t>(length), fBytesSent);
    if (fAbort)
        return NETERR_FAILED;
    if (status == 0 && length != data.size())
        status = NETERR_CONNECTION_LOST;
    return status;
}

// The line end is joined on first, so line and CR LF go out in one send and raise one event.
NetStatus NetSmtpSession::writeLine(std::string_view line)
{
    std::string text(line);
    text += "\r\n";
    return write(text);
}

// Returns a code with failure 0, or a failure with code 0. The time-out covers the whole reply,
// not each wait. Bytes left from before are discarded at the start, which suits a dialogue that
// sends one command and then waits.
NetSmtpSession::RReply NetSmtpSession::readReply(DWORD timeoutMs)
{
    fReplyLength = 0;
    const DWORD start = GetTickCount();
    for (;;)
    {
        // Continuation lines ("250-...") go; the final line gives the code.
        while (const void* found = std::memchr(fReply.data(), '\n', fReplyLength))
        {
            const std::size_t length = static_cast<const char*>(found) - fReply.data() + 1;
            // Dropping continuation lines as they complete lets a multi-line reply exceed the
            // buffer in total; only a single line has to fit.
            if (length >= 4 && fReply[3] == '-')
            {
                std::memmove(fReply.data(), fReply.data() + length, fReplyLength - length);
                fReplyLength -= length;
                continue;
            }
            // A character that is not a digit, or a line end within the first three places, drives
            // the value so far below zero that later digits cannot lift it back: "2x0" goes 2,
            // -1000, -10000 and is returned as 0, which matches no expected code.
            int code = 0;
            for (std::size_t i = 0; i < 3 && i < length; ++i)
                code = fReply[i] >= '0' && fReply[i] <= '9' ? code * 10 + (fReply[i] - '0') : -1000;
            fReplyLength = 0;
            return {code > 0 ? code : 0, 0};
        }
        if (fReplyLength >= kReplyRoom)
            return {0, NETERR_SMTP_REPLY};
        if (fAbort)
            return {0, NETERR_FAILED};
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms. The test below also keeps the remaining time from going under zero.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return {0, NETERR_TIMEOUT};
        NetStatus status = fHeld->waitForData(1, timeoutMs - elapsed);
        if (fAbort)
            return {0, NETERR_FAILED};
        // These two pass through as failures; other errors become code 554, so the caller answers
        // with the error of its current step.
        if (status == NETERR_TIMEOUT || status == NETERR_FAILED)
            return {0, status};
        if (status != 0)
            return {554, 0}; // a failed read counts as a refusal
        // Asks for no more than the free room, so the bytes gathered never exceed kReplyRoom.
        std::size_t length = kReplyRoom - fReplyLength;
        status = fHeld->readBlocking(fReply.data() + fReplyLength, &length);
        if (status != 0)
            return {554, 0};
        fReplyLength += length;
    }
}
