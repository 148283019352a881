/*
 * Turns the parts of a mail message into text for the wire. TextBodyLines cuts a body with
 * SplitLines and passes each line to WrapLine or EncodeQuotedPrintableLine, while
 * EncodeDisplayName picks QuoteString or, through EncodeHeaderText, EncodeBase64. Results carry no
 * closing line end, though folded header fields hold CR LF inside. Dot stuffing is not part of
 * TextBodyLines and remains a separate step on finished lines.
 */
#include "netlib/NetMailFormat.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::size_t kFoldColumn = 78;
constexpr std::size_t kWrapLength = 72;
constexpr std::size_t kQuotedPrintableLine = 76;
// =?UTF-8?B? and ?= leave 63 characters of a 75-character word: 45 bytes.
constexpr std::size_t kWordBytes = 45;
constexpr std::string_view kWordStart = "=?UTF-8?B?";
constexpr std::string_view kWordEnd = "?=";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBreakCharacter(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-';
}

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at text[at], at least 1.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    // The lead byte is not examined; continuation bytes alone decide the end. C3 A9 41 read at 0
    // gives 2.
    std::size_t end = at + 1;
    while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}
} // namespace

NetMailTime CurrentMailTime()
{
    NetMailTime time;
    time.utc = std::time(nullptr);
    std::tm local{};
    localtime_r(&time.utc, &local);
    // tm_gmtoff includes any daylight saving in force at this moment, so the offset must be taken
    // together with utc.
    time.offsetSeconds = static_cast<std::int32_t>(local.tm_gmtoff);
    return time;
}

std::string FormatMailDate(const NetMailTime& time)
{
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Shifting first and then reading the fields as UTC gives local clock time without asking the
    // process's zone: 13:03:09 with an offset of 3600 prints as 14:03:09.
    const std::time_t shifted = time.utc + time.offsetSeconds;
    std::tm parts{};
    gmtime_r(&shifted, &parts);
    // The sign is printed on its own, so the digits need the magnitude: -12600 gives 3 hours and
    // 210 % 60 = 30 minutes, "-0330".
    const std::int32_t offset = time.offsetSeconds < 0 ? -time.offsetSeconds : time.offsetSeconds;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[parts.tm_wday],
                  parts.tm_mday, kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec, time.offsetSeconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

bool IsAscii(std::string_view text)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasLineBreak(std::string_view text)
{
    // The explicit length keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string FoldAddressField(std::string_view name, const std::vector<std::string>& addresses)
{
    std::string field(name);
    field += ":";
    std::size_t column = field.size();
    for (std::size_t i = 0; i < addresses.size(); ++i)
    {
        const std::string& address = addresses[i];
        // The leading space and the trailing comma count with their address, so the comma cannot
        // slip past the limit. After "To:" (3), addresses of 30 characters bring the column to 35
        // and 67; a third and last one needs 31, which makes 98, and folds.
        const std::size_t needed = 1 + address.size() + (i + 1 < addresses.size() ? 1 : 0);
        if (i > 0 && column + needed > kFoldColumn)
        {
            field += "\r\n";
            column = 0;
        }
        field += ' ';
        field += address;
        if (i + 1 < addresses.size())
            field += ',';
        column += needed;
    }
    return field;
}

std::string EncodeHeaderText(std::string_view text, std::size_t used)
{
    if (IsAscii(text))
        return std::string(text);
    std::string out;
    std::size_t column = used;
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t end = at;
        // Takes whole UTF-8 sequences only, since each encoded word must decode by itself.
        // Three-byte characters fill a word with 15 of them; of two-byte ones 22 fit, 44 bytes. A
        // full word is 10 + 60 + 2 = 72 columns.
        while (end < text.size())
        {
            const std::size_t next = end + SequenceLength(text, end);
            if (next - at > kWordBytes)
                break;
            end = next;
        }
        const std::string word =
            std::string(kWordStart) +
            EncodeBase64(reinterpret_cast<const unsigned char*>(text.data() + at), end - at) +
            std::string(kWordEnd);
        if (at > 0)
        {
            // The 1 is the space before the word. Readers drop white space between neighbouring
            // encoded words, so neither it nor the fold becomes part of the text.
            if (column + 1 + word.size() > kFoldColumn)
            {
                out += "\r\n";
                column = 0;
            }
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        at = end;
    }
    return out;
}

std::string QuoteString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string EncodeDisplayName(std::string_view name, std::size_t used)
{
    // Encoded words stay outside quotes because RFC 2047 does not allow them inside a quoted
    // string.
    return IsAscii(name) ? QuoteString(name) : EncodeHeaderText(name, used);
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\r' || c == '\n')
        {
            lines.push_back(std::move(line));
            line.clear();
            // CR LF is one line end, so its LF is skipped. "a\r\n\nb" gives "a", an empty line and
            // "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        else
            line += c;
    }
    // A text that ends with a line end has no empty line after it.
    if (!line.empty() || text.empty() || (text.back() != '\r' && text.back() != '\n'))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> WrapLine(std::string_view line)
{
    std::vector<std::string> pieces;
    while (line.size() > kWrapLength)
    {
        std::size_t length = kWrapLength;
        // Looks back from index 72 to 1. A break character at index 72 makes a piece of 73, one
        // over the wrap length; index 0 is left out, so no piece is a lone break character.
        // Nothing is dropped: the pieces joined give the line again.
        for (std::size_t i = std::min(line.size(), kWrapLength + 1); i-- > 1;)
            if (IsBreakCharacter(line[i]))
            {
                length = i + 1;
                break;
            }
        pieces.emplace_back(line.substr(0, length));
        line.remove_prefix(length);
    }
    // An empty line still yields one empty piece, which keeps blank lines in the body, but a line
    // used up exactly by its last break adds none.
    if (!line.empty() || pieces.empty())
        pieces.emplace_back(line);
    return pieces;
}

std::vector<std::string> EncodeQuotedPrintableLine(std::string_view line)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        std::string token;
        // "=" is encoded because it starts an escape. A space or tab at the end becomes =20 or
        // =09, as mail transport may strip trailing white space.
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
            token = static_cast<char>(c);
        else
        {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", c);
            token = hex;
        }
        // A soft break takes one column; the last piece needs none.
        const std::size_t room = last ? kQuotedPrintableLine : kQuotedPrintableLine - 1;
        // A token moves to the next line whole, so an escape is never split. With 75 columns held,
        // a plain last character still fits as the 76th, while any earlier one forces a soft
        // break.
        if (current.size() + token.size() > room)
        {
            lines.push_back(current + "=");
            current.clear();
        }
        current += token;
    }
    lines.push_back(std::move(current));
    return lines;
}

std::vector<std::string> TextBodyLines(std::string_view text, bool quotedPrintable)
{
    std::vector<std::string> out;
    // Splitting comes first, so line ends are never encoded as data. Quoted-printable breaks
    // vanish when decoded; the breaks WrapLine makes stay in the text the reader sees.
    for (const std::string& line : SplitLines(text))
        for (std::string& piece : quotedPrintable ? EncodeQuotedPrintableLine(line) : WrapLine(line))
            out.push_back(std::move(piece));
    return out;
}

std::string DotStuff(std::string_view line)
{
    // The receiver takes the extra dot away again. This has to follow wrapping, which can bring a
    // dot to the front of a piece.
    if (!line.empty() && line.front() == '.')
        return "." + std::string(line);
    return std::string(line);
}

std::string EncodeBase64(const unsigned char* data, std::size_t length)
{
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    for (std::size_t i = 0; i < length; i += 3)
    {
        const std::size_t count = std::min<std::size_t>(3, length - i);
        std::uint32_t value = static_cast<std::uint32_t>(data[i]) << 16;
        if (count > 1)
            value |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        if (count > 2)
            value |= data[i + 2];
        // count bytes give count + 1 digits and padding fills the rest: the single byte 0x41 gives
        // 16 and 16, "QQ==". Data encoded in pieces joins correctly only if every piece but the
        // last is a multiple of 3 bytes.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= count ? kAlphabet[(value >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

const char* AttachmentContentType(std::string_view displayName)
{
    // Cutting the directories off first keeps a dot in a folder name from passing as the
    // extension.
    const std::string_view name = FileNamePart(displayName);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "application/octet-stream";
    std::string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".jpg" || extension == ".jpeg" ? "image/jpeg" : "application/octet-stream";
}

std::string_view FileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // The result points into path and lives no longer than its characters. A path that ends in a
    // separator gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
