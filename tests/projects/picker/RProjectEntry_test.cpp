/*
 * Checks the table of project kinds and the parser that turns a configuration text into the list
 * of picker buttons. Each line of the text holds a name, a tab and a number; the name is looked up
 * in the table and the number becomes the item's enabled value. The list follows the order of the
 * text and its items point to table entries, so the tests compare the kinds reached through those
 * pointers.
 */
#include "projects/picker/RProjectEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
// Views the characters without copying them, so the text must outlive the span.
std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

std::vector<std::uint32_t> Kinds(const RKindList& list)
{
    std::vector<std::uint32_t> kinds;
    for (const RKindListItem& item : list)
        kinds.push_back(item.entry->kind);
    return kinds;
}

TEST(ProjectEntryTable, SeventeenKindsWithoutSixteen)
{
    const RKindList list = DefaultKindList();
    EXPECT_EQ(Kinds(list),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}));
    for (const RKindListItem& item : list)
        EXPECT_EQ(item.enabled, 1u);
    EXPECT_EQ(FindProjectEntryByKind(16), nullptr);
    EXPECT_EQ(FindProjectEntry("post card"), &kProjectEntryTable[9]);
    // The lookup ignores case but needs the whole name; the beginning of one is not enough.
    EXPECT_EQ(FindProjectEntry("Post"), nullptr);
}

TEST(ProjectConfig, ListsTheNamedRowsInItsOrder)
{
    const RKindList list = ParseProjectConfig(Bytes("Sign\t1\nGreeting Card\t1\nExit/Cancel\t1\n"));
    EXPECT_EQ(Kinds(list), (std::vector<std::uint32_t>{2, 1, 18}));
}

TEST(ProjectConfig, LineRules)
{
    struct Case
    {
        const char* text;
        std::vector<std::uint32_t> kinds;
        std::vector<std::uint32_t> enabled;
    };
    // A backslash anywhere in the name drops the line. Blanks before the number are accepted, and
    // a number that cannot be read counts as 0 but keeps the button. An unknown name adds nothing,
    // a repeated one adds a second item, and a last line without a line break still counts.
    const Case cases[] = {
        {"Sign\t0\n", {2}, {0}},
        {"\\Sign\t1\nx\\Banner\t1\nCalendar\t1\n", {9}, {1}},
        {"sIGN\t1\nBANNER\t 7\n", {2, 4}, {1, 7}},
        {"Sign\t1\r\nBanner\t2\r\n", {2, 4}, {1, 2}},
        {"Sign\r\n", {}, {}}, // no tab: the carriage return is part of the name
        {"Sign\tx\nNothing\t1\n", {2}, {0}},
        {"Sign\t-3", {2}, {static_cast<std::uint32_t>(-3)}},
        {"Sign\t1\nSign\t1\n", {2, 2}, {1, 1}},
        {"Sign\t1\n\0Banner\t1\n", {2}, {1}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        // Texts with an embedded NUL need their full length.
        std::string_view text(c.text);
        // A view made from a plain pointer stops at the NUL, so that row arrives as its first
        // seven characters and is rebuilt here: 7 + 1 + 9 = 17.
        if (text == "Sign\t1\n")
            text = std::string_view("Sign\t1\n\0Banner\t1\n", 17);
        const RKindList list = ParseProjectConfig(Bytes(text));
        EXPECT_EQ(Kinds(list), c.kinds) << c.text;
        std::vector<std::uint32_t> enabled;
        for (const RKindListItem& item : list)
            enabled.push_back(item.enabled);
        EXPECT_EQ(enabled, c.enabled) << c.text;
    }
}

TEST(ProjectConfig, NeverMoreThanSeventeenButtons)
{
    std::string text;
    // All twenty lines are valid, so nothing but the cap can shorten the list.
    for (int i = 0; i < 20; ++i)
        text += "Banner\t1\n";
    EXPECT_EQ(ParseProjectConfig(Bytes(text)).size(), kProjectEntryCount);
}

TEST(ProjectConfig, ATextWithoutNulIsReadWithinItsBounds)
{
    // The bytes after the span hold another row that must not be read.
    const std::string storage = "Sign\t1\nBanner\t1\n";
    const auto bytes = std::as_bytes(std::span<const char>(storage.data(), 9)); // "Sign\t1\nBa"
    // The cut leaves "Ba", a name without a tab, which yields no item. Reading on would complete
    // it and add kind 4.
    EXPECT_EQ(Kinds(ParseProjectConfig(bytes)), (std::vector<std::uint32_t>{2}));
}
} // namespace
