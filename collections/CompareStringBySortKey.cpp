#include "collections/CompareStringBySortKey.h"

namespace
{
// Primary weights of the 256 cp1252 bytes, one row per high nibble.
//   0     control characters, the five undefined bytes and the soft hyphen
//         (0xAD): ignored.
//   1     space and no-break space.
//   2-84  every other symbol and punctuation mark, in byte order
//         (× 0xD7 is 83, ÷ 0xF7 is 84; superscript digits and the ordinal
//         marks are symbols too).
//   85-94 the digits 0 to 9.
//   95-120 the letters A to Z, case folded and accents dropped to the base
//         letter: À-Å Æ -> A, Ç -> C, Ð -> D, È-Ë -> E, Ì-Ï -> I, Ñ -> N,
//         Ò-Ö Ø Œ -> O, Š ß -> S, Ù-Ü -> U, Ý Ÿ -> Y, Ž -> Z, ƒ -> F, and the
//         lower-case forms alike.
//   121   Þ and þ, after Z.
constexpr std::uint8_t kPrimaryWeights[256] = {
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 0_
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0, // 1_
      1,   2,   3,   4,   5,   6,   7,   8,   9,  10,  11,  12,  13,  14,  15,  16, // 2_
     85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  17,  18,  19,  20,  21,  22, // 3_
     23,  95,  96,  97,  98,  99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, // 4_
    110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,  24,  25,  26,  27,  28, // 5_
     29,  95,  96,  97,  98,  99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, // 6_
    110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,  30,  31,  32,  33,   0, // 7_
     34,   0,  35, 100,  36,  37,  38,  39,  40,  41, 113,  42, 109,   0, 120,   0, // 8_
      0,  43,  44,  45,  46,  47,  48,  49,  50,  51, 113,  52, 109,   0, 120, 119, // 9_
      1,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,   0,  65,  66, // A_
     67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82, // B_
     95,  95,  95,  95,  95,  95,  95,  97,  99,  99,  99,  99, 103, 103, 103, 103, // C_
     98, 108, 109, 109, 109, 109, 109,  83, 109, 115, 115, 115, 115, 119, 121, 113, // D_
     95,  95,  95,  95,  95,  95,  95,  97,  99,  99,  99,  99, 103, 103, 103, 103, // E_
     98, 108, 109, 109, 109, 109, 109,  84, 109, 115, 115, 115, 115, 119, 121, 119, // F_
};

// Walks a text's weights, skipping the ignored bytes.
class RWeightWalk
{
public:
    RWeightWalk(const char* text, int length) : m_pText(reinterpret_cast<const unsigned char*>(text)), m_Length(length)
    {
    }

    // The next weight, or 0 at the end of the text.
    std::uint8_t Next()
    {
        while (m_Length < 0 ? *m_pText != 0 : m_Index < m_Length)
        {
            const std::uint8_t weight = kPrimaryWeights[m_Length < 0 ? *m_pText++ : m_pText[m_Index]];
            ++m_Index;
            if (weight != 0)
            {
                return weight;
            }
        }
        return 0;
    }

private:
    const unsigned char* m_pText;
    int m_Length;
    int m_Index = 0;
};
} // namespace

std::uint8_t GetPrimarySortWeight(std::uint8_t byte)
{
    return kPrimaryWeights[byte];
}

void AppendPrimarySortWords(const char* text, std::vector<std::uint64_t>& words)
{
    // No weight is 0, so the zero padding sorts a shorter text first, as the
    // weight-by-weight comparison does.
    std::uint64_t word = 0;
    int filled = 0;
    for (const auto* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte)
    {
        const std::uint8_t weight = kPrimaryWeights[*byte];
        if (weight == 0)
        {
            continue;
        }
        word = word << 8 | weight;
        if (++filled == 8)
        {
            words.push_back(word);
            word = 0;
            filled = 0;
        }
    }
    if (filled != 0)
    {
        words.push_back(word << (8 * (8 - filled)));
    }
}

int CompareStringBySortKey(LCID, DWORD, const char* s1, int length1, const char* s2, int length2)
{
    if (s1 == nullptr || s2 == nullptr)
    {
        return 0;
    }
    RWeightWalk first(s1, length1);
    RWeightWalk second(s2, length2);
    for (;;)
    {
        const std::uint8_t a = first.Next();
        const std::uint8_t b = second.Next();
        if (a != b)
        {
            return a < b ? 1 : 3; // the end weighs 0, so a prefix sorts first
        }
        if (a == 0)
        {
            return 2;
        }
    }
}
