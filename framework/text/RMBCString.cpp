/*
 * Implements a string that stores UTF-8 bytes but is addressed by character. Methods that take or
 * return a position convert it to a byte offset, work on the bytes, and convert back where needed,
 * so each such call walks the text from its start. Case changes and caseless comparison decode
 * every character, fold it and encode it again.
 */
#include "framework/text/RMBCString.h"

#include "framework/text/Cp1252.h"
#include "platform/text/Utf8.h"

#include <cmath>
#include <cstdio>

namespace
{
// Case mapping covers ASCII, Latin-1 and the letters of the Western code page,
// which is all the text the program stores.
char32_t FoldLower(char32_t c)
{
    // In Latin-1 a capital and its small letter lie 0x20 apart. 0xD7 is the multiplication sign,
    // not a letter, and 0xDF, the sharp s, is already small, so the range stops at 0xDE.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    {
        return c + 0x20;
    }
    switch (c)
    {
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    case 0x178: return 0xFF;
    default: return c;
    }
}

char32_t FoldUpper(char32_t c)
{
    // 0xF7 is the division sign. 0xFF is left to the switch because its capital is U+0178, not
    // 0xDF; the sharp s has no single capital here and stays as it is.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    {
        return c - 0x20;
    }
    switch (c)
    {
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    case 0xFF: return 0x178;
    default: return c;
    }
}

// Builds a new string, since a folded character may need a different number of bytes: U+00FF takes
// two, as does U+0178, but malformed input bytes each become a three-byte U+FFFD.
template <class Fold>
std::string MapCharacters(std::string_view text, Fold fold)
{
    std::string out;
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size())
    {
        AppendUtf8(out, fold(DecodeUtf8(text, index)));
    }
    return out;
}

int Sign(int value)
{
    // std::string::compare promises only the sign of its result, so this reduces it to -1, 0 or 1.
    return (value > 0) - (value < 0);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

RMBCString::RMBCString(const char* utf8) : m_Text(utf8 ? utf8 : "") {}

RMBCString::RMBCString(std::string utf8) : m_Text(std::move(utf8)) {}

RMBCString::RMBCString(std::string_view utf8) : m_Text(utf8) {}

RMBCString RMBCString::FromCp1252(std::string_view text)
{
    return RMBCString(Cp1252ToUtf8(text));
}

std::string RMBCString::ToCp1252() const
{
    return Utf8ToCp1252(m_Text);
}

RMBCString RMBCString::FromInteger(std::int64_t value)
{
    return RMBCString(std::to_string(value));
}

RMBCString RMBCString::FromUnsigned(std::uint64_t value)
{
    return RMBCString(std::to_string(value));
}

RMBCString RMBCString::FromDouble(double value, int decimals)
{
    if (!std::isfinite(value))
    {
        return RMBCString(std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"));
    }
    decimals = decimals < 0 ? 0 : (decimals > 17 ? 17 : decimals);
    // The largest double has 309 digits before the point; with sign, point, 17 decimals and the
    // ending zero that makes 329 characters, so nothing is cut off.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return RMBCString(buffer);
}

int RMBCString::GetStringLength() const
{
    return static_cast<int>(CountUtf8Characters(m_Text));
}

RMBCString& RMBCString::operator+=(const RMBCString& other)
{
    m_Text += other.m_Text;
    return *this;
}

RMBCString& RMBCString::operator+=(const char* utf8)
{
    if (utf8)
    {
        m_Text += utf8;
    }
    return *this;
}

RMBCString& RMBCString::operator+=(char32_t character)
{
    AppendUtf8(m_Text, character);
    return *this;
}

int RMBCString::Compare(const RMBCString& other) const
{
    // UTF-8 byte order is code-point order.
    return Sign(m_Text.compare(other.m_Text));
}

int RMBCString::iCompare(const RMBCString& other) const
{
    // Zero means equal after folding only; operator== can still tell the two strings apart.
    return Sign(MapCharacters(m_Text, FoldLower).compare(MapCharacters(other.m_Text, FoldLower)));
}

int RMBCString::Find(const RMBCString& what, int start) const
{
    if (start < 0)
    {
        start = 0;
    }
    const std::size_t from = Utf8OffsetOfCharacter(m_Text, static_cast<std::size_t>(start));
    // The offset stops at the end of the text, so a start past the end needs its own test. In
    // "abc" a start of 3 is still allowed and finds an empty string there; 4 gives -1.
    if (from == m_Text.size() && start > GetStringLength())
    {
        return -1;
    }
    // A byte search is enough: in valid UTF-8 a lead byte never looks like a continuation byte, so
    // a match cannot begin inside a character.
    const std::size_t found = m_Text.find(what.m_Text, from);
    if (found == std::string::npos)
    {
        return -1;
    }
    return static_cast<int>(CountUtf8Characters(std::string_view(m_Text).substr(0, found)));
}

RMBCString RMBCString::Left(int count) const
{
    return Mid(0, count);
}

RMBCString RMBCString::Mid(int start, int count) const
{
    if (start < 0)
    {
        start = 0;
    }
    const std::size_t from = Utf8OffsetOfCharacter(m_Text, static_cast<std::size_t>(start));
    // A negative count means everything up to the end, which Right relies on through the default
    // argument.
    if (count < 0)
    {
        return RMBCString(m_Text.substr(from));
    }
    const std::string_view rest = std::string_view(m_Text).substr(from);
    return RMBCString(rest.substr(0, Utf8OffsetOfCharacter(rest, static_cast<std::size_t>(count))));
}

RMBCString RMBCString::Right(int count) const
{
    const int length = GetStringLength();
    if (count < 0)
    {
        count = 0;
    }
    // For 2 of 5 characters Mid starts at index 3. A count of at least the length starts at 0 and
    // gives the whole string.
    return Mid(count >= length ? 0 : length - count);
}

RMBCString& RMBCString::ToUpper()
{
    m_Text = MapCharacters(m_Text, FoldUpper);
    return *this;
}

RMBCString& RMBCString::ToLower()
{
    m_Text = MapCharacters(m_Text, FoldLower);
    return *this;
}

RMBCString& RMBCString::Trim()
{
    std::size_t first = 0;
    std::size_t last = m_Text.size();
    // Testing single bytes cannot split a character, because every byte of a multi-byte UTF-8
    // sequence is 0x80 or above and IsSpace matches ASCII only.
    while (first < last && IsSpace(m_Text[first]))
    {
        ++first;
    }
    while (last > first && IsSpace(m_Text[last - 1]))
    {
        --last;
    }
    m_Text = m_Text.substr(first, last - first);
    return *this;
}
