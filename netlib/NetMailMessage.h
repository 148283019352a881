// The request record of a mail session: what to send, from whom, to whom.
// The caller fills it and keeps it alive for the request; the session reads
// it only.
#pragma once

#include <cstddef>
#include <cstdint>

struct NetMailMessage
{
    std::uint32_t size = 0; // kNetMailMessageSize; other values are refused
    const char* subject = nullptr;
    const char* senderName = nullptr;
    const char* senderAddress = nullptr;
    const char* mailServer = nullptr;
    const char* text = nullptr;
    char** recipients = nullptr;
    std::uint16_t recipientCount = 0;
    // Each a path, optionally followed by the character 1 and a display name.
    char** attachments = nullptr;
    std::uint16_t attachmentCount = 0;
};

inline constexpr std::uint32_t kNetMailMessageSize = sizeof(NetMailMessage);
// The longest subject, in bytes; a longer one is refused, never cut.
inline constexpr std::size_t kNetMailSubjectLimit = 127;
// Separates an attachment's path from its display name.
inline constexpr char kNetAttachmentNameMark = '\1';
