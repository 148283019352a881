// A mail request with its own storage, for the mail session's tests.
#pragma once

#include "netlib/NetMailMessage.h"

#include <string>
#include <vector>

namespace smtp_test
{
struct RMail
{
    std::string subject = "Hello";
    std::string senderName = "Anna Berg";
    std::string sender = "anna@example.org";
    std::string server = "127.0.0.1";
    std::string text = "One line.";
    std::vector<std::string> recipients{"ben@example.net"};
    std::vector<std::string> attachments;

    // Valid while this object lives unchanged.
    NetMailMessage& Message()
    {
        // Starts both pointer lists afresh, so a second call does not append the same addresses
        // again.
        fRecipients.clear();
        fAttachments.clear();
        // Iterates by reference because the message keeps pointers into these strings; pointers
        // into loop copies would dangle as soon as the loop moved on.
        for (std::string& recipient : recipients)
            fRecipients.push_back(recipient.data());
        for (std::string& attachment : attachments)
            fAttachments.push_back(attachment.data());
        fMessage.size = kNetMailMessageSize;
        fMessage.subject = subject.c_str();
        fMessage.senderName = senderName.c_str();
        fMessage.senderAddress = sender.c_str();
        fMessage.mailServer = server.c_str();
        fMessage.text = text.c_str();
        fMessage.recipients = fRecipients.data();
        // The counts are 16 bits wide, so a list must stay below 65,536 entries.
        fMessage.recipientCount = static_cast<std::uint16_t>(fRecipients.size());
        // With no attachments the list is an explicit null, since data() of an empty vector need
        // not be null.
        fMessage.attachments = fAttachments.empty() ? nullptr : fAttachments.data();
        fMessage.attachmentCount = static_cast<std::uint16_t>(fAttachments.size());
        return fMessage;
    }

private:
    NetMailMessage fMessage;
    std::vector<char*> fRecipients;
    std::vector<char*> fAttachments;
};
} // namespace smtp_test
