#include "framework/text/SortKey.h"

#include <array>
#include <cstring>

namespace
{
// Up to two primary weights per byte; 0 means none (the byte is ignored).
using YWeights = std::array<std::uint8_t, 2>;

// The letter a code-page byte sorts as, as one or two ASCII lower-case
// letters, or nullptr when the byte is not a letter.
const char* LetterOf(unsigned c)
{
    static const char* const kHigh[64] = {
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // C0
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", // D0
        "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // E0
        "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y", // F0
    };
    static const char* const kAscii[26] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                           "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                           "s", "t", "u", "v", "w", "x", "y", "z"};
    if (c >= 'A' && c <= 'Z')
    {
        return kAscii[c - 'A'];
    }
    if (c >= 'a' && c <= 'z')
    {
        return kAscii[c - 'a'];
    }
    if (c >= 0xC0)
    {
        return kHigh[c - 0xC0];
    }
    switch (c)
    {
    case 0x83: return "f";
    case 0x8A:
    case 0x9A: return "s";
    case 0x8C:
    case 0x9C: return "oe";
    case 0x8E:
    case 0x9E: return "z";
    case 0x9F: return "y";
    case 0xAA: return "a";
    case 0xBA: return "o";
    default: return nullptr;
    }
}

int DigitOf(unsigned c)
{
    if (c >= '0' && c <= '9')
    {
        return static_cast<int>(c - '0');
    }
    switch (c)
    {
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    default: return -1;
    }
}

bool IsIgnored(unsigned c)
{
    // Control bytes, the undefined bytes and the soft hyphen carry no weight.
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D ||
           c == 0xAD;
}

// Symbols first in code order, then the digits, then the letters; every
// weight is at least 2 so it never reads as the separator or the terminator.
std::array<YWeights, 256> BuildTable()
{
    std::array<YWeights, 256> table{};
    unsigned next = 2;
    for (unsigned c = 0; c < 256; ++c)
    {
        if (!IsIgnored(c) && !LetterOf(c) && DigitOf(c) < 0)
        {
            table[c] = {static_cast<std::uint8_t>(next++), 0};
        }
    }
    const unsigned digitBase = next;
    const unsigned letterBase = digitBase + 10;
    for (unsigned c = 0; c < 256; ++c)
    {
        if (const int digit = DigitOf(c); digit >= 0)
        {
            table[c] = {static_cast<std::uint8_t>(digitBase + static_cast<unsigned>(digit)), 0};
        }
        else if (const char* letters = LetterOf(c))
        {
            table[c][0] = static_cast<std::uint8_t>(letterBase + static_cast<unsigned>(letters[0] - 'a'));
            if (letters[1])
            {
                table[c][1] = static_cast<std::uint8_t>(letterBase + static_cast<unsigned>(letters[1] - 'a'));
            }
        }
    }
    return table;
}

const std::array<YWeights, 256>& WeightTable()
{
    static const std::array<YWeights, 256> table = BuildTable();
    return table;
}
} // namespace

int MapSortKey(const char* text, int length, std::uint8_t* key, int keySize)
{
    if (!text || keySize < 0)
    {
        return 0;
    }
    const std::size_t count = length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
    const auto& table = WeightTable();
    std::size_t needed = 2; // separator and terminator
    for (std::size_t i = 0; i < count; ++i)
    {
        const YWeights& weights = table[static_cast<unsigned char>(text[i])];
        needed += (weights[0] != 0) + (weights[1] != 0);
    }
    if (needed > 0x7FFFFFFF)
    {
        return 0;
    }
    if (keySize == 0)
    {
        return static_cast<int>(needed);
    }
    if (!key || static_cast<std::size_t>(keySize) < needed)
    {
        return 0;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        for (std::uint8_t weight : table[static_cast<unsigned char>(text[i])])
        {
            if (weight)
            {
                key[out++] = weight;
            }
        }
    }
    key[out++] = kSortKeySeparator;
    key[out++] = 0;
    return static_cast<int>(out);
}
