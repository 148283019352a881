#include "platform/gdi/Rop3.h"

namespace
{
constexpr bool TableBit(BYTE rop, int p, int s, int d) { return (rop >> ((p << 2) | (s << 1) | d)) & 1; }

// The value of the table for fixed source and destination bits, as a word
// function of the pattern: 0, p, ~p or all ones.
std::uint32_t CaseValue(BYTE rop, int s, int d, std::uint32_t pattern)
{
    std::uint32_t value = 0;
    if (TableBit(rop, 1, s, d))
        value |= pattern;
    if (TableBit(rop, 0, s, d))
        value |= ~pattern;
    return value;
}
} // namespace

BYTE RopIndexFromRop2(int rop2)
{
    if (rop2 < 1 || rop2 > 16)
        return 0xAA; // leave the destination alone
    const int table = rop2 - 1; // bit (p << 1 | d)
    BYTE rop = 0;
    for (int index = 0; index < 8; ++index)
    {
        const int p = (index >> 2) & 1;
        const int d = index & 1;
        if ((table >> ((p << 1) | d)) & 1)
            rop |= static_cast<BYTE>(1u << index);
    }
    return rop;
}

std::uint32_t ApplyRop3(BYTE rop, std::uint32_t pattern, std::uint32_t source, std::uint32_t destination)
{
    std::uint32_t result = 0;
    for (int index = 0; index < 8; ++index)
    {
        if (!((rop >> index) & 1))
            continue;
        const std::uint32_t p = (index & 4) ? pattern : ~pattern;
        const std::uint32_t s = (index & 2) ? source : ~source;
        const std::uint32_t d = (index & 1) ? destination : ~destination;
        result |= p & s & d;
    }
    return result;
}

RRopTerms MakeRopTerms(BYTE rop, std::uint32_t pattern)
{
    const std::uint32_t v00 = CaseValue(rop, 0, 0, pattern);
    const std::uint32_t v01 = CaseValue(rop, 0, 1, pattern);
    const std::uint32_t v10 = CaseValue(rop, 1, 0, pattern);
    const std::uint32_t v11 = CaseValue(rop, 1, 1, pattern);
    return {v00, v00 ^ v01, v10, v10 ^ v11};
}

void RopRow(const RRopTerms& terms, const std::uint32_t* source, std::uint32_t* destination, int count,
            std::uint32_t orMask)
{
    const std::uint32_t offOff = terms.sourceOffDestOff;
    const std::uint32_t offDelta = terms.sourceOffDelta;
    const std::uint32_t onOff = terms.sourceOnDestOff;
    const std::uint32_t onDelta = terms.sourceOnDelta;
    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t d = destination[i];
        const std::uint32_t s = source[i];
        const std::uint32_t off = offOff ^ (d & offDelta);
        const std::uint32_t on = onOff ^ (d & onDelta);
        destination[i] = (off ^ (s & (on ^ off))) | orMask;
    }
}

void RopRowPatterned(const RRopTerms* terms, const std::uint32_t* source, std::uint32_t* destination, int count,
                     std::uint32_t orMask)
{
    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t d = destination[i];
        const std::uint32_t s = source[i];
        const std::uint32_t off = terms[i].sourceOffDestOff ^ (d & terms[i].sourceOffDelta);
        const std::uint32_t on = terms[i].sourceOnDestOff ^ (d & terms[i].sourceOnDelta);
        destination[i] = (off ^ (s & (on ^ off))) | orMask;
    }
}
