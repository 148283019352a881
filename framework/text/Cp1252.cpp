/*
 * Turns code-page text into UTF-8 and back, one character at a time, with code points as the step
 * between. Only bytes 0x80 to 0x9F need the table; elsewhere byte and code point are the same
 * number.
 */
#include "framework/text/Cp1252.h"

#include "platform/text/Utf8.h"

namespace
{
// 0x80..0x9F; the undefined bytes keep their own number.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char32_t Cp1252ToCodePoint(std::uint8_t byte)
{
    if (byte >= 0x80 && byte < 0xA0)
    {
        return kHighTable[byte - 0x80];
    }
    return byte;
}

std::uint8_t CodePointToCp1252(char32_t codePoint)
{
    // Code points 0x80 to 0x9F must go through the table instead: U+0081 matches entry 1 and gives
    // byte 0x81, while U+0080 matches no entry and ends as '?'.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    {
        return static_cast<std::uint8_t>(codePoint);
    }
    for (int i = 0; i < 32; ++i)
    {
        if (kHighTable[i] == codePoint)
        {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return '?';
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char byte : text)
    {
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<std::uint8_t>(byte)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t index = 0;
    while (index < utf8.size())
    {
        // DecodeUtf8 advances index, which ends the loop. A malformed byte arrives as U+FFFD,
        // which the table lacks, so it becomes '?'.
        out += static_cast<char>(CodePointToCp1252(DecodeUtf8(utf8, index)));
    }
    return out;
}
