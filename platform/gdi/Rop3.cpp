/*
 * Computes ternary raster operations from a truth table of eight bits packed in one byte.
 * ApplyRop3 reads the table directly, while the row functions use it reduced to exclusive-or and
 * mask terms, so their loops never branch on the operation. For a single pattern value
 * MakeRopTerms does the reduction before RopRow runs; RopRowPatterned leaves the pattern as a
 * variable and puts it in at each pixel.
 */
#include "platform/gdi/Rop3.h"

#include <cstring>

namespace
{
// Each operand must be 0 or 1. In 0xCC the bits 2, 3, 6 and 7 are set, exactly the indices with s
// = 1, so that table copies the source.
constexpr bool TableBit(BYTE rop, int p, int s, int d)
{
    return (rop >> ((p << 2) | (s << 1) | d)) & 1;
}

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
        return 0xAA;            // leave the destination alone
    // The loop copies each of these four bits to both source values. For rop2 13 the table is 12,
    // set where p is 1, so indices 4 to 7 are set and the result is 0xF0.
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
        // At each bit position exactly one of the eight combinations matches, so the terms never
        // overlap.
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
    // Each pair holds the value for a clear destination bit and the change a set one makes. For
    // 0x5A, v00 is the pattern and v01 its complement, so the delta is all ones and the result is
    // pattern ^ destination.
    return {v00, v00 ^ v01, v10, v10 ^ v11};
}

namespace
{
// Four pixels at a time through the compilers' vector extension, so the
// kernel is wide at every optimisation level and needs no alias checks.
using RWords = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

inline RWords Load(const std::uint32_t* from)
{
    RWords words;
    // Copying through memcpy lets a row start at an address that is not a multiple of 16.
    std::memcpy(&words, from, sizeof(words));
    return words;
}

inline void Store(std::uint32_t* to, RWords words)
{
    std::memcpy(to, &words, sizeof(words));
}

// The four case values of MakeRopTerms as k ^ (p & m), with k and m fixed by the table.
struct RPatternCase
{
    std::uint32_t k = 0;
    std::uint32_t m = 0;
};

// Neither bit set gives k = 0, m = 0 and the value 0; only onWhenSet gives p; only onWhenClear
// gives ~p, with k and m all ones; both give all ones, with m = 0.
RPatternCase CaseForm(BYTE rop, int s, int d)
{
    const bool onWhenSet = TableBit(rop, 1, s, d);
    const bool onWhenClear = TableBit(rop, 0, s, d);
    return {onWhenClear ? ~0u : 0u, onWhenSet != onWhenClear ? ~0u : 0u};
}
} // namespace

void RopRow(const RRopTerms& terms, const std::uint32_t* source, std::uint32_t* destination, int count,
            std::uint32_t orMask)
{
    const std::uint32_t offOff = terms.sourceOffDestOff;
    const std::uint32_t offDelta = terms.sourceOffDelta;
    const std::uint32_t onOff = terms.sourceOnDestOff;
    const std::uint32_t onDelta = terms.sourceOnDelta;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        const RWords d = Load(destination + i);
        const RWords s = Load(source + i);
        const RWords off = offOff ^ (d & offDelta);
        const RWords on = onOff ^ (d & onDelta);
        // Picks on where the source bit is set and off elsewhere, without a branch. Both rows are
        // loaded before the store, so source and destination may be the same row. orMask comes
        // last and forces its bits on whatever the operation left.
        Store(destination + i, (off ^ (s & (on ^ off))) | orMask);
    }
    for (; i < count; ++i)
    {
        const std::uint32_t d = destination[i];
        const std::uint32_t s = source[i];
        const std::uint32_t off = offOff ^ (d & offDelta);
        const std::uint32_t on = onOff ^ (d & onDelta);
        destination[i] = (off ^ (s & (on ^ off))) | orMask;
    }
}

void RopRowPatterned(BYTE rop, const std::uint32_t* pattern, const std::uint32_t* source,
                     std::uint32_t* destination, int count, std::uint32_t orMask)
{
    const RPatternCase c00 = CaseForm(rop, 0, 0);
    const RPatternCase c01 = CaseForm(rop, 0, 1);
    const RPatternCase c10 = CaseForm(rop, 1, 0);
    const RPatternCase c11 = CaseForm(rop, 1, 1);
    // The deltas of MakeRopTerms in the same form.
    const std::uint32_t offDeltaK = c00.k ^ c01.k, offDeltaM = c00.m ^ c01.m;
    const std::uint32_t onDeltaK = c10.k ^ c11.k, onDeltaM = c10.m ^ c11.m;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        const RWords p = Load(pattern + i);
        const RWords d = Load(destination + i);
        const RWords s = Load(source + i);
        // The first bracket is the value for a clear destination bit, the second the delta, each
        // with this pixel's pattern put in; together they match what MakeRopTerms would give for
        // that pattern.
        const RWords off = (c00.k ^ (p & c00.m)) ^ (d & (offDeltaK ^ (p & offDeltaM)));
        const RWords on = (c10.k ^ (p & c10.m)) ^ (d & (onDeltaK ^ (p & onDeltaM)));
        Store(destination + i, (off ^ (s & (on ^ off))) | orMask);
    }
    // The last one to three pixels take the same formula singly, so a result does not depend on a
    // pixel's place in the row.
    for (; i < count; ++i)
    {
        const std::uint32_t p = pattern[i];
        const std::uint32_t d = destination[i];
        const std::uint32_t s = source[i];
        const std::uint32_t off = (c00.k ^ (p & c00.m)) ^ (d & (offDeltaK ^ (p & offDeltaM)));
        const std::uint32_t on = (c10.k ^ (p & c10.m)) ^ (d & (onDeltaK ^ (p & onDeltaM)));
        destination[i] = (off ^ (s & (on ^ off))) | orMask;
    }
}
