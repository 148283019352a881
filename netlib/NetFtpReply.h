// Reading FTP replies (RFC 959 section 4.2) from bytes as they arrive: lines
// are joined up to their line feed, a line keeps its first 1,023 characters,
// and a multi-line reply ends only at a line that starts with its code and a
// space. The numbers of a 227 reply are read here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NetFtpReplyReader
{
public:
    static constexpr std::size_t kLineLimit = 1023;

    struct RReply
    {
        int code = 0;
        std::vector<std::string> lines; // without their line ends
    };

    // Takes bytes; every reply completed by them is appended to replies.
    void feed(const char* data, std::size_t length, std::vector<RReply>& replies);

private:
    void takeLine(std::vector<RReply>& replies);

    std::string fLine;
    bool fDropping = false;
    RReply fOpen;
    bool fInReply = false;
};

// The port of a 227 reply: six numbers of 0 to 255 after "(", or without
// it from the first digit after the first space; nothing when they are not
// there. The host the numbers name is not used: data goes to the control
// connection's peer.
std::optional<std::uint16_t> ParsePassivePort(const std::string& line, std::string* host = nullptr);
