/*
 * Cuts the bytes of an FTP control connection into lines and the lines into replies, and reads the
 * port out of a passive-mode reply. The unfinished line and the open multi-line reply stay in the
 * reader between calls, so feed may be given pieces cut anywhere, but one reader must see one
 * connection's bytes in order. Each completed line passes through takeLine, which finishes a
 * reply, adds to the open one or ignores the line.
 */
#include "netlib/NetFtpReply.h"

#include <cctype>

namespace
{
bool StartsWithCode(const std::string& line)
{
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}
} // namespace

void NetFtpReplyReader::feed(const char* data, std::size_t length, std::vector<RReply>& replies)
{
    for (std::size_t i = 0; i < length; ++i)
    {
        const char c = data[i];
        if (c == '\n')
        {
            if (!fLine.empty() && fLine.back() == '\r')
                fLine.pop_back();
            takeLine(replies);
            fLine.clear();
            fDropping = false;
        }
        else if (!fDropping)
        {
            // Characters past the limit are dropped until the next line feed, so an endless line
            // cannot grow the buffer.
            if (fLine.size() < kLineLimit)
                fLine += c;
            else
                fDropping = true;
        }
    }
}

void NetFtpReplyReader::takeLine(std::vector<RReply>& replies)
{
    if (fLine.empty())
        return;
    if (!fInReply)
    {
        if (!StartsWithCode(fLine))
            return;
        fOpen = RReply{std::stoi(fLine.substr(0, 3)), {}};
        fOpen.lines.push_back(fLine);
        if (fLine.size() > 3 && fLine[3] == '-')
        {
            fInReply = true;
            return;
        }
        replies.push_back(std::move(fOpen));
        return;
    }
    fOpen.lines.push_back(fLine);
    // After "230-", a line "231 x" only adds to the reply; "230 Done" ends it.
    if (fLine.size() >= 4 && fLine.compare(0, 3, std::to_string(fOpen.code)) == 0 && fLine[3] == ' ')
    {
        fInReply = false;
        replies.push_back(std::move(fOpen));
    }
}

std::optional<std::uint16_t> ParsePassivePort(const std::string& line, std::string* host)
{
    std::size_t at = line.find('(');
    if (at == std::string::npos)
    {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            return std::nullopt;
        at = space;
        while (at < line.size() && !std::isdigit(static_cast<unsigned char>(line[at])))
            ++at;
    }
    else
        ++at;
    int numbers[6];
    for (int n = 0; n < 6; ++n)
    {
        if (n > 0)
        {
            if (at >= line.size() || line[at] != ',')
                return std::nullopt;
            ++at;
        }
        int value = 0;
        std::size_t digits = 0;
        // Four digits already show a value above 255 and cannot overflow an int: "1234" is read
        // and refused.
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && digits < 4)
        {
            value = value * 10 + (line[at++] - '0');
            ++digits;
        }
        if (digits == 0 || value > 255)
            return std::nullopt;
        numbers[n] = value;
    }
    if (host != nullptr)
        *host = std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." + std::to_string(numbers[2]) +
                "." + std::to_string(numbers[3]);
    // High byte first: 19 and 137 give 19 * 256 + 137 = 5001.
    return static_cast<std::uint16_t>(numbers[4] * 256 + numbers[5]);
}
