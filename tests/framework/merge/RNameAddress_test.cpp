/*
 * Checks both forms of FormatNameAddress, which the type of the first argument selects: one fills
 * a text from seven field values, the other lists the field numbers that the placeholders stand
 * for. Both replace whatever their output held before. Each test runs a table of formats, so a new
 * rule needs only a new row.
 */
#include "framework/merge/RNameAddress.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
const char* const kAddressBlock = "{1} {2}\n{3}\n{4}, {5} {6}\n{7}";

TEST(RNameAddressTest, FormatLeavesOutEmptyLinesAndTheirSeparators)
{
    using YFields = std::array<const char*, 7>;
    const YFields full = {"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA"};
    struct Case
    {
        const char* format;
        YFields fields;
        const char* expected;
    };
    // A line whose placeholders are all empty goes together with its fixed text, so "Dear {1}:"
    // vanishes without a name, while a blank line in the format stays. Within a line, separators
    // beside empty fields go: without field 5, "{4}, {5} {6}" gives "Town, 12345". A doubled
    // opening brace stands for one, so "{{{1}}" gives "{Ann}"; unknown or unclosed placeholders
    // stay as written.
    const Case cases[] = {
        {kAddressBlock, full, "Ann Smith\n1 Main St\nTown, ST 12345\nUSA"},
        {kAddressBlock, {"Ann", "Smith", "", "Town", "ST", "12345", ""}, "Ann Smith\nTown, ST 12345"},
        {kAddressBlock, {"", "Smith", "", "Town", "", "12345", ""}, "Smith\nTown, 12345"},
        {kAddressBlock, {"", "Smith", "", "", "", "12345", ""}, "Smith\n12345"},
        {kAddressBlock, {"Ann", "", "", "Town", "ST", "", ""}, "Ann\nTown, ST"},
        {kAddressBlock, {"", "", "", "", "", "", ""}, ""},
        {"{2}, {1}", full, "Smith, Ann"},
        {"{2}, {1}", {"Ann", "", "", "", "", "", ""}, "Ann"},
        {"{2}, {1}", {"", "Smith", "", "", "", "", ""}, "Smith"},
        {"Dear {1}:", full, "Dear Ann:"},
        {"Dear {1}:\n{7}", {"", "", "", "", "", "", "USA"}, "USA"},
        {"{1}\nThank you", {"", "", "", "", "", "", ""}, "Thank you"}, // a line of text alone stays
        {"{1}\n\n{2}", full, "Ann\n\nSmith"},
        {"{{{1}}", full, "{Ann}"},
        {"{8} {x} {} {1", full, "{8} {x} {} {1"},
        {"{1}", {"Zo\xC3\xAB", "", "", "", "", "", ""}, "Zo\xC3\xAB"},
    };
    for (const Case& c : cases)
    {
        std::array<RMBCString, 7> texts;
        for (int i = 0; i < 7; ++i)
        {
            texts[i] = c.fields[i];
        }
        RMBCString result("stale");
        RNameAddress::FormatNameAddress(result, c.format, texts[0], texts[1], texts[2], texts[3], texts[4],
                                        texts[5], texts[6]);
        EXPECT_EQ(result.ToStdString(), c.expected) << c.format;
    }
}

TEST(RNameAddressTest, FieldNumbersFollowThePlaceholdersInOrder)
{
    using YNumbers = std::array<unsigned char, 7>;
    const YNumbers identity = {1, 2, 3, 4, 5, 6, 7};
    struct Case
    {
        const char* format;
        YNumbers mapping;
        std::vector<unsigned char> expected;
    };
    // The placeholder's number picks an argument, and that argument's value is listed: with the
    // mapping 7 down to 1, "{1}{3}" gives 7 and 5. Repeated placeholders are listed again, and
    // "{{1}}" is plain text that lists nothing.
    const Case cases[] = {
        {kAddressBlock, identity, {1, 2, 3, 4, 5, 6, 7}},
        {"{2}, {1}", identity, {2, 1}},
        {"{1} {1}", identity, {1, 1}},
        {"{1}{3}", {7, 6, 5, 4, 3, 2, 1}, {7, 5}},
        {"{{1}} text", identity, {}},
    };
    for (const Case& c : cases)
    {
        RArray<unsigned char> numbers;
        numbers.Append(99); // replaced, not appended to
        RNameAddress::FormatNameAddress(numbers, c.format, c.mapping[0], c.mapping[1], c.mapping[2],
                                        c.mapping[3], c.mapping[4], c.mapping[5], c.mapping[6]);
        std::vector<unsigned char> listed;
        for (auto it = numbers.Start(); it != numbers.End(); ++it)
        {
            listed.push_back(*it);
        }
        EXPECT_EQ(listed, c.expected) << c.format;
    }
}
} // namespace
