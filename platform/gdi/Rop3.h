// The software kernel of the ternary raster operations. A pixel is a 32-bit
// word and every bit is combined independently, so one kernel serves colour
// pixels and monochrome pixels expanded to all-zeros or all-ones words.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

// Which operands an operation's truth table depends on.
constexpr bool RopUsesSource(BYTE rop)
{
    return ((rop >> 2) ^ rop) & 0x33;
}
constexpr bool RopUsesPattern(BYTE rop)
{
    return ((rop >> 4) ^ rop) & 0x0F;
}
constexpr bool RopUsesDestination(BYTE rop)
{
    return ((rop >> 1) ^ rop) & 0x55;
}

// The truth table index of a full raster operation code (SRCCOPY gives 0xCC).
constexpr BYTE RopIndex(DWORD rop)
{
    return static_cast<BYTE>((rop >> 16) & 0xFF);
}

// The ternary index equivalent to a binary pen operation (R2_*): the source is ignored.
BYTE RopIndexFromRop2(int rop2);

// The reference definition: each result bit is the table bit at (p, s, d).
std::uint32_t ApplyRop3(BYTE rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination);

// The table reduced for one pattern value to the four (source, destination)
// cases, arranged so a pixel costs seven bit operations.
struct RRopTerms
{
    std::uint32_t sourceOffDestOff = 0;
    std::uint32_t sourceOffDelta = 0;
    std::uint32_t sourceOnDestOff = 0;
    std::uint32_t sourceOnDelta = 0;
};

RRopTerms MakeRopTerms(BYTE rop, std::uint32_t pattern);

// destination[i] = op(pattern, source[i], destination[i]) | orMask, one pattern
// value for the whole row. source may equal destination when the table ignores it.
void RopRow(const RRopTerms& terms, const std::uint32_t* source, std::uint32_t* destination, int count,
            std::uint32_t orMask);

// As RopRow with a pattern value per pixel (patterned brushes).
void RopRowPatterned(BYTE rop, const std::uint32_t* pattern, const std::uint32_t* source,
                     std::uint32_t* destination, int count, std::uint32_t orMask);
