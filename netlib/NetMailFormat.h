// The pieces of an Internet message as the mail session writes them: the
// date, address and word-encoded header fields, the text body with its line
// ends, wrapping and transparency, and base64 lines. Every function is pure,
// so the wire format is tested without a connection.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// A moment and the local zone's offset from UTC at that moment.
struct NetMailTime
{
    std::time_t utc = 0;
    std::int32_t offsetSeconds = 0;
};

// Now, with the local zone's offset.
NetMailTime CurrentMailTime();
// "Tue, 05 Mar 2024 14:03:09 +0100": English names and a numeric zone,
// whatever the locale.
std::string FormatMailDate(const NetMailTime& time);

bool IsAscii(std::string_view text);
// Any of CR, LF or NUL.
bool HasLineBreak(std::string_view text);

// "Name: a, b" folded before an address that would pass 78 columns; every
// line but the last ends with the comma, continuation lines start with a
// space. No line end at the close.
std::string FoldAddressField(std::string_view name, const std::vector<std::string>& addresses);
// A header value: as it stands when ASCII, else RFC 2047 base64 words of
// UTF-8, folded between words. used is the columns the line holds already.
std::string EncodeHeaderText(std::string_view text, std::size_t used);
// A display name: an ASCII one as a quoted string with "\" and "\"" escaped,
// another as RFC 2047 words.
std::string EncodeDisplayName(std::string_view name, std::size_t used);
// A quoted-string parameter value ("..." with escapes).
std::string QuoteString(std::string_view text);

// Lines of the text, its line ends (CR LF, LF or CR alone) taken away.
std::vector<std::string> SplitLines(std::string_view text);
// One line as it goes out in a 7bit body: lines longer than 72 characters
// break after the last space, tab, comma, semicolon or hyphen among their
// characters 2 to 73, which stays at the end; without one after exactly 72.
std::vector<std::string> WrapLine(std::string_view line);
// One line in quoted-printable: encoded lines of at most 76 characters, all
// but the last ending with the soft break "=".
std::vector<std::string> EncodeQuotedPrintableLine(std::string_view line);
// The body lines of a text part: 7bit lines wrapped, or quoted-printable.
std::vector<std::string> TextBodyLines(std::string_view text, bool quotedPrintable);
// A line that begins with "." gets one more in front, so that no line can
// be taken for the end of the data.
std::string DotStuff(std::string_view line);

// Base64 of RFC 2045; whole groups, "=" padding.
std::string EncodeBase64(const unsigned char* data, std::size_t length);
inline constexpr std::size_t kNetBase64LineChars = 72;
inline constexpr std::size_t kNetBase64LineBytes = kNetBase64LineChars / 4 * 3;

// The content type an attachment's display name decides.
const char* AttachmentContentType(std::string_view displayName);
// The name after the last "/" or "\".
std::string_view FileNamePart(std::string_view path);
