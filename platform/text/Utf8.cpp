/*
 * Checks, decodes and encodes UTF-8, and finds character boundaries in it. Validation is strict
 * and stops at the first malformed sequence, while DecodeUtf8 is lenient: it answers a replacement
 * character and moves on. The character counting and offset functions step through text with
 * DecodeUtf8, so they agree with it on what counts as one character, even in damaged text.
 */
#include "platform/text/Utf8.h"

namespace
{
// The length of the well-formed sequence starting at position, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t position)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned int lowest = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        lowest = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        lowest = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        lowest = 0x10000;
    }
    else
        return 0;
    // Subtracting from the size cannot wrap, because the caller keeps position below it.
    if (text.size() - position < length)
        return 0;
    // The shift leaves just the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    unsigned int code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(position + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(position + i) & 0x3F);
    }
    // The lower bound rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t position = 0; position < text.size();)
    {
        const std::size_t length = SequenceLength(text, position);
        if (length == 0)
            return false;
        position += length;
    }
    return true;
}

// Looks at the first byte that would be cut off and steps back while it continues a character. For
// 61 C3 A9 and maxBytes 2, text[2] is a continuation, so the length drops to 1, where C3 starts a
// character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

// The caller must keep index below text.size(). Index moves on by at least one byte, so loops over
// the text end. After a bad sequence just the lead is skipped: E2 82 41 gives two replacements and
// then "A", so the valid letter is not swallowed.
char32_t DecodeUtf8(std::string_view text, std::size_t& index)
{
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    }
    else
    {
        ++index;
        return kReplacement;
    }
    if (index + length > text.size())
    {
        ++index;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[index + i]);
        if (!IsContinuation(byte))
        {
            ++index;
            return kReplacement;
        }
        // Six bits are added per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++index;
        return kReplacement;
    }
    index += length;
    return value;
}

// A surrogate or out-of-range value is written as U+FFFD, so what is appended is well-formed.
void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        codePoint = kReplacement;
    }
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A malformed byte counts as one character here, just as in CountUtf8Characters.
std::size_t Utf8OffsetOfCharacter(std::string_view text, std::size_t characterIndex)
{
    std::size_t index = 0;
    for (std::size_t i = 0; i < characterIndex && index < text.size(); ++i)
    {
        DecodeUtf8(text, index);
    }
    return index;
}

std::size_t CountUtf8Characters(std::string_view text)
{
    std::size_t index = 0;
    std::size_t count = 0;
    while (index < text.size())
    {
        DecodeUtf8(text, index);
        ++count;
    }
    return count;
}
