#include "framework/text/SortKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::uint8_t> KeyOf(const std::string& cp1252)
{
    const int size = MapSortKey(cp1252.data(), static_cast<int>(cp1252.size()), nullptr, 0);
    std::vector<std::uint8_t> key(static_cast<std::size_t>(size));
    EXPECT_EQ(MapSortKey(cp1252.data(), static_cast<int>(cp1252.size()), key.data(), size), size);
    return key;
}

// The walk the collection searchers do: 1 less, 2 equal, 3 greater.
int CompareKeys(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t i = 0;
    while (a[i] != kSortKeySeparator && b[i] != kSortKeySeparator && a[i] == b[i])
    {
        ++i;
    }
    return a[i] < b[i] ? 1 : (a[i] > b[i] ? 3 : 2);
}

TEST(SortKeyTest, PrimaryWeightOrdering)
{
    struct Case
    {
        const char* left;
        const char* right;
        int expected;
    };
    const Case cases[] = {
        {"apple", "APPLE", 2},               // case weighs nothing
        {"r\xE9sum\xE9", "RESUME", 2},       // nor do accents
        {"\xC6" "gis", "aegis", 2},             // a ligature weighs as its letters
        {"stra\xDF" "e", "strasse", 2},
        {"\x8A" "ablon", "sablon", 2},
        {"card", "cards", 1},                // a prefix sorts first
        {"cards", "card", 3},
        {"", "a", 1},
        {"zebra", "apple", 3},
        {"2 cats", "cats", 1},               // digits before letters
        {"10", "9", 1},                      // character by character, not numeric
        {"a-b", "ab", 1},                    // a symbol before any letter
        {"\xE9" "t\xE9", "ete", 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CompareKeys(KeyOf(c.left), KeyOf(c.right)), c.expected) << c.left << " / " << c.right;
    }
}

TEST(SortKeyTest, KeyShapeAndSizeProtocol)
{
    const std::vector<std::uint8_t> key = KeyOf("Ab\x01");
    // Two letter weights (the control byte weighs nothing), separator, zero.
    ASSERT_EQ(key.size(), 4u);
    EXPECT_GT(key[0], kSortKeySeparator);
    EXPECT_EQ(key[2], kSortKeySeparator);
    EXPECT_EQ(key[3], 0);

    std::uint8_t small[3];
    EXPECT_EQ(MapSortKey("Ab", -1, small, 3), 0); // too small: nothing answered
    EXPECT_EQ(MapSortKey("Ab", -1, nullptr, 0), 4);
    EXPECT_EQ(MapSortKey(nullptr, 2, nullptr, 0), 0);
}
} // namespace
