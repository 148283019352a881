/*
 * Checks that CompareStringBySortKey orders cp1252 text by its own weights, whatever locale is
 * set. A table of string pairs is run once as is and again under several locales, and further
 * tests cover explicit lengths, null strings and the weights of single bytes. The last test packs
 * the same kind of text into 64-bit words and requires the words to order as the comparison does.
 */
#include "collections/CompareStringBySortKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The expected answer is 1 when the first string sorts lower, 2 when both weigh the same and 3
// when the first sorts higher.
struct Case
{
    const char* first;
    const char* second;
    int expected;
};

// cp1252 bytes are written as escapes.
const Case kCases[] = {
    {"cat", "CAT", 2},
    {"cat", "cats", 1},
    {"cats", "cat", 3},
    {"\xC9t\xE9", "ete", 2},      // accents fold
    {"\xC6on", "aon", 2},         // Æ weighs as A
    {"stra\xDF" "e", "strase", 2}, // ß weighs as S
    {"\x8Cuvre", "ouvre", 2},     // Œ weighs as O
    {"\xDE", "z", 3},             // Þ after Z
    {"z", "\xFE", 1},
    {"co\xADop", "coop", 2},      // soft hyphen ignored
    {"a\x01" "b", "ab", 2},       // control characters ignored
    {" a", "!a", 1},              // space below the other symbols
    {"\xA0", " ", 2},             // no-break space weighs as space
    {"!", "0", 1},                // symbols below digits
    {"\xD7", "0", 1},             // × is a symbol
    {"9", "a", 1},                // digits below letters
    {"", "a", 1},
    {"", "", 2},
};

void ExpectTable()
{
    for (const Case& test : kCases)
    {
        SCOPED_TRACE(std::string(test.first) + " / " + test.second);
        // A length of -1 means the string runs to its terminator.
        EXPECT_EQ(CompareStringBySortKey(0x400, kSortKeyCompareFlags, test.first, -1, test.second, -1), test.expected);
    }
}
} // namespace

TEST(CompareStringBySortKeyTest, FoldsCaseAndAccentsAndOrdersClasses)
{
    ExpectTable();
}

TEST(CompareStringBySortKeyTest, AnswersDoNotChangeWithTheLocale)
{
    const char* saved = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer getenv returned; a null pointer cannot
    // initialise a std::string.
    const std::string restore = saved ? saved : "";
    for (const char* lang : {"C", "C.UTF-8", "tr_TR.UTF-8", "sv_SE.ISO-8859-1"})
    {
        SCOPED_TRACE(lang);
        ::setenv("LANG", lang, 1);
        // An empty name makes setlocale read the environment, so LANG has to be set first. A
        // locale the machine lacks leaves the previous one in force, and the table must hold there
        // too.
        std::setlocale(LC_ALL, "");
        ExpectTable();
    }
    ::setenv("LANG", restore.c_str(), 1);
    // Returns to the locale a C program starts in, so later tests do not inherit the last one
    // tried.
    std::setlocale(LC_ALL, "C");
}

TEST(CompareStringBySortKeyTest, LengthsAndNullStrings)
{
    // A length of 3 cuts "catalog" to "cat", which equals the terminated "cat"; on the next line
    // "ca" is a prefix of "cab" and sorts below it. A null string on either side gives 0, which is
    // none of the three orderings.
    EXPECT_EQ(CompareStringBySortKey(0, 0, "catalog", 3, "cat", -1), 2);
    EXPECT_EQ(CompareStringBySortKey(0, 0, "cab", 2, "cab", 3), 1);
    EXPECT_EQ(CompareStringBySortKey(0, 0, nullptr, -1, "a", -1), 0);
    EXPECT_EQ(CompareStringBySortKey(0, 0, "a", -1, nullptr, -1), 0);
}

TEST(CompareStringBySortKeyTest, WeightClassesHoldOverTheWholeCodePage)
{
    for (int c = 'a'; c <= 'z'; ++c)
    {
        // In ASCII a capital lies 32 below its small letter: 'a' is 97 and 'A' is 65.
        EXPECT_EQ(GetPrimarySortWeight(static_cast<std::uint8_t>(c)), GetPrimarySortWeight(static_cast<std::uint8_t>(c - 32)));
        EXPECT_GT(GetPrimarySortWeight(static_cast<std::uint8_t>(c)), GetPrimarySortWeight('9'));
    }
    for (int c = 0x21; c < 0x100; ++c)
    {
        const auto byte = static_cast<std::uint8_t>(c);
        const bool fLetterOrDigit = GetPrimarySortWeight(byte) >= GetPrimarySortWeight('0');
        // What weighs less than '0' is either ignored, with weight zero, or a symbol. The no-break
        // space is left out because it weighs exactly as much as the space it would have to
        // exceed.
        if (!fLetterOrDigit && GetPrimarySortWeight(byte) != 0 && byte != 0xA0)
        {
            EXPECT_GT(GetPrimarySortWeight(byte), GetPrimarySortWeight(' ')) << c;
        }
    }
}

// The merge compares packed words instead of the texts: both must answer
// alike, across the eight-weight word boundary and with ignored bytes.
TEST(CompareStringBySortKeyTest, PackedWordsOrderAsTheTexts)
{
    // Seven, eight and nine letters lie on both sides of a full word, and the soft hyphen and \x01
    // variants must still pack like plain "abcdefgh".
    const char* const texts[] = {"",          "a",         "abcdefg",   "abcdefgh",  "abcdefghi",
                                 "ABCDEFGH",  "abcd\xAD" "efgh", "abcdefgh\x01", "abcdefgha",
                                 "abcdefghabcdefgh", "abcdefghabcdefgha", "abcdefgi", "b", " ",
                                 "\xC9t\xE9", "ete", "\xDE"};
    auto order = [](const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b)
    {
        if (a == b)
            return 2;
        // A sequence that is a prefix of the other counts as smaller, which matches the shorter
        // text sorting first.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()) ? 1 : 3;
    };
    for (const char* first : texts)
    {
        for (const char* second : texts)
        {
            // The words are appended to what the vector holds, so each pair starts with fresh
            // ones.
            std::vector<std::uint64_t> a;
            std::vector<std::uint64_t> b;
            AppendPrimarySortWords(first, a);
            AppendPrimarySortWords(second, b);
            EXPECT_EQ(order(a, b), CompareStringBySortKey(0, kSortKeyCompareFlags, first, -1, second, -1))
                << '"' << first << "\" \"" << second << '"';
        }
    }
}
