/*
 * Checks UTF-8 by walking the text one sequence at a time, and finds where text can be cut without
 * splitting a character. The cut looks only at continuation bytes, so it relies on text that is
 * already well formed.
 */
#include "platform/resources/Utf8.h"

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
    if (text.size() - position < length)
        return 0;
    // Keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For C3 A9 the lead
    // gives 3, and the next byte makes it 0xE9.
    unsigned int code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(position + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(position + i) & 0x3F);
    }
    // Refuses overlong forms, such as C0 80 for code 0, surrogates, and codes past the Unicode
    // range.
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

std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    std::size_t length = maxBytes;
    // Steps back while the first byte left out is a continuation byte, since the cut would then
    // fall inside a character.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}
