// Feeds arbitrary bytes to the FTP reply reader as a server's control
// connection, split where the input's first byte says, and reads every
// reply's last line as a 227 reply the way a passive transfer does.
#include "netlib/NetFtpReply.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    NetFtpReplyReader reader;
    std::vector<NetFtpReplyReader::RReply> replies;
    for (std::size_t at = 0; at < length; at += piece)
        reader.feed(text + at, piece < length - at ? piece : length - at, replies);
    std::string host;
    for (const NetFtpReplyReader::RReply& reply : replies)
        if (!reply.lines.empty())
            ParsePassivePort(reply.lines.back(), &host);
    return 0;
}
