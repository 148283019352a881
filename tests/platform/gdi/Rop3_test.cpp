// Every ternary raster operation against its own truth table, through the
// kernel and through BitBlt on mono and 32-bit bitmaps.
#include "platform/gdi/Rop3.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <random>

namespace
{
// Proves the 256 ternary operations against the definition of their code: the code is itself the
// truth table, with one bit for each combination of pattern, source and destination. TableBit
// reads that table directly. ApplyRop3 is checked against it and in turn serves as the reference
// for the row functions and for the colour blits. The mono and 32-bit blits are compared with
// TableBit itself, using strips whose eight columns hold the eight operand combinations.
bool TableBit(int rop, int p, int s, int d)
{
    // For code 0xE2 with pattern 1, source 1 and destination 0 the index is 4 + 2 + 0 = 6. Bit 6
    // of 11100010 is 1, so the result is 1.
    return (rop >> ((p << 2) | (s << 1) | d)) & 1;
}

// Column i of the eight-pixel strips holds the operand bits of table index i.
int PatternBit(int i)
{
    // Column 5 is binary 101, so it stands for pattern 1, source 0 and destination 1.
    return (i >> 2) & 1;
}
int SourceBit(int i)
{
    return (i >> 1) & 1;
}
int DestBit(int i)
{
    return i & 1;
}

TEST(Rop3Kernel, RowAgreesWithTheReferenceForEveryCode)
{
    // A fixed seed gives the same operands on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // 19 pixels: whole groups of four and a remainder.
    constexpr int kCount = 19;
    std::vector<std::uint32_t> source(kCount), dest(kCount), patterns(kCount), solidExpected(kCount),
        patternExpected(kCount);
    for (int rop = 0; rop < 256; ++rop)
    {
        const std::uint32_t pattern = random();
        for (int i = 0; i < kCount; ++i)
        {
            source[i] = random();
            dest[i] = random();
            patterns[i] = random();
            // The last argument of RopRow is a mask of bits to set in each result, so the expected
            // value gets the same top byte. The patterned call below passes 0 and is compared
            // unaltered.
            solidExpected[i] = ApplyRop3(BYTE(rop), pattern, source[i], dest[i]) | 0xFF000000u;
            patternExpected[i] = ApplyRop3(BYTE(rop), patterns[i], source[i], dest[i]);
        }
        // The row functions write over their destination, so each works on its own copy and dest
        // stays intact for the other.
        std::vector<std::uint32_t> solid = dest;
        RopRow(MakeRopTerms(BYTE(rop), pattern), source.data(), solid.data(), kCount, 0xFF000000u);
        EXPECT_EQ(solid, solidExpected) << "rop " << rop;

        std::vector<std::uint32_t> patterned = dest;
        RopRowPatterned(BYTE(rop), patterns.data(), source.data(), patterned.data(), kCount, 0);
        EXPECT_EQ(patterned, patternExpected) << "rop " << rop;
    }
}

TEST(Rop3Kernel, ReferenceFollowsTheTableBits)
{
    for (int rop = 0; rop < 256; ++rop)
        for (int i = 0; i < 8; ++i)
        {
            // Operands of all ones or all zeros make the 32 bit positions agree, so a single
            // comparison checks one table entry across the whole word.
            const std::uint32_t result = ApplyRop3(BYTE(rop), PatternBit(i) ? ~0u : 0u,
                                                   SourceBit(i) ? ~0u : 0u, DestBit(i) ? ~0u : 0u);
            EXPECT_EQ(result, TableBit(rop, PatternBit(i), SourceBit(i), DestBit(i)) ? ~0u : 0u)
                << rop << " " << i;
        }
}

TEST(Rop3Kernel, OperandUseIsReadFromTheTable)
{
    struct RCase
    {
        BYTE rop;
        bool source, pattern, dest;
    };
    // An operand counts as used when flipping it alone changes some table entry. 0xC0 has only
    // bits 6 and 7 set, which differ just in the destination, so that code depends on pattern and
    // source alone.
    const RCase cases[] = {
        {0xCC, true, false, false},  {0xF0, false, true, false}, {0x55, false, false, true},
        {0x00, false, false, false}, {0xE2, true, true, true},   {0x5A, false, true, true},
        {0xC0, true, true, false},   {0x66, true, false, true},
    };
    for (const RCase& c : cases)
    {
        EXPECT_EQ(RopUsesSource(c.rop), c.source) << int(c.rop);
        EXPECT_EQ(RopUsesPattern(c.rop), c.pattern) << int(c.rop);
        EXPECT_EQ(RopUsesDestination(c.rop), c.dest) << int(c.rop);
    }
}

TEST(Rop3Kernel, BinaryOperationsMapToPenTables)
{
    // R2 code: result for (pen, destination) = (0,0), (0,1), (1,0), (1,1).
    struct RCase
    {
        int rop2;
        int results[4];
    };
    const RCase cases[] = {
        {R2_BLACK, {0, 0, 0, 0}}, {R2_NOT, {1, 0, 1, 0}},       {R2_XORPEN, {0, 1, 1, 0}},
        {R2_NOP, {0, 1, 0, 1}},   {R2_NOTXORPEN, {1, 0, 0, 1}}, {R2_COPYPEN, {0, 0, 1, 1}},
        {R2_WHITE, {1, 1, 1, 1}}, {R2_MASKPEN, {0, 0, 0, 1}},   {R2_MERGEPEN, {0, 1, 1, 1}},
    };
    for (const RCase& c : cases)
    {
        // The pen takes the place of the pattern. R2_XORPEN gives 1 where pen and destination
        // differ, at indices 1, 3, 4 and 6, which makes 0x5A. The source loop below confirms that
        // the source bit has no influence.
        const BYTE rop = RopIndexFromRop2(c.rop2);
        for (int p = 0; p < 2; ++p)
            for (int d = 0; d < 2; ++d)
                for (int s = 0; s < 2; ++s)
                    EXPECT_EQ(TableBit(rop, p, s, d), c.results[p * 2 + d] != 0) << c.rop2;
    }
}

// Strips of eight pixels whose column i carries the bits of table index i.
class Rop3TruthTable : public testing::TestWithParam<bool>
{
};

TEST_P(Rop3TruthTable, BitBltFollowsEveryCodeOnEveryOperandBit)
{
    const bool mono = GetParam();
    RTestSurface source(8, 1, mono);
    RTestSurface dest(8, 1, mono);
    // Pattern columns: 0x0F puts bit 1 (white) in columns 4..7.
    const HBITMAP patternBits = MonoPattern(std::vector<BYTE>(8, 0x0F));
    const HBRUSH brush = CreatePatternBrush(patternBits);
    // The brush stays selected for the whole loop, and has to be replaced by a stock one at the
    // end before it can be deleted.
    SelectObject(dest.dc, brush);
    for (int i = 0; i < 8; ++i)
        SetPixel(source.dc, i, 0, SourceBit(i) ? kWhite : kBlack);
    // White is 1 on mono targets; on colour targets white is all ones too.
    SetBkColor(source.dc, kWhite);
    for (int rop = 0; rop < 256; ++rop)
    {
        // Each blit overwrites the strip, so the destination bits are laid out afresh for the next
        // code.
        for (int i = 0; i < 8; ++i)
            SetPixel(dest.dc, i, 0, DestBit(i) ? kWhite : kBlack);
        // The table index sits in bits 16 to 23 of the operation. The low word is left at zero, so
        // the blit has to work from the index alone, even for codes that have a named constant.
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 8, 1, source.dc, 0, 0, DWORD(rop) << 16));
        for (int i = 0; i < 8; ++i)
        {
            const bool expected = TableBit(rop, PatternBit(i), SourceBit(i), DestBit(i));
            EXPECT_EQ(dest.At(i, 0), expected ? kWhite : kBlack) << "rop " << rop << " index " << i;
        }
    }
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(patternBits);
}

// Runs the test above twice, with true for mono surfaces and false for 32-bit ones, and names the
// runs accordingly.
INSTANTIATE_TEST_SUITE_P(MonoAndColour, Rop3TruthTable, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Mono" : "Colour"; });

TEST(Rop3Colour, EveryCodeCombinesColourChannelsBitwise)
{
    RTestSurface source(1, 1, false);
    RTestSurface dest(1, 1, false);
    // Channels with mixed bits reveal an operation that treats a colour as a whole or swaps its
    // channels, which black and white could not show.
    const COLORREF p = RGB(0x12, 0xF0, 0x5A);
    const COLORREF s = RGB(0xC3, 0x3C, 0x99);
    const COLORREF d = RGB(0x0F, 0xAA, 0x71);
    const HBRUSH brush = CreateSolidBrush(p);
    SelectObject(dest.dc, brush);
    SetPixel(source.dc, 0, 0, s);
    for (int rop = 0; rop < 256; ++rop)
    {
        SetPixel(dest.dc, 0, 0, d);
        ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, DWORD(rop) << 16));
        // For code 0x5A, pattern XOR destination, the red channel is 0x12 ^ 0x0F = 0x1D. Codes
        // that yield 1 from three zero bits also set the top byte of the reference, which is no
        // part of a colour and is masked off.
        EXPECT_EQ(dest.At(0, 0), ApplyRop3(BYTE(rop), p, s, d) & 0xFFFFFF) << "rop " << rop;
    }
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}
} // namespace
