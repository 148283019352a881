/*
 * Feeds tab-separated text to the address and custom merge lists and compares the rows they keep
 * with the expected ones. A fixture string goes through ReplaceAll and, for cp1252, Utf8ToCp1252,
 * then through ReadBytes into a new list, and StoredRows gives back what was stored. Four layouts
 * times four variants make sixteen runs, and the variants of a layout share its UTF-8 expected
 * rows. Lists that read no bytes at all are checked separately.
 */
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"
#include "tests/printing/MergeListSupport.h"

#include "framework/text/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Every hard case of a layout in one file (UTF-8, LF, no final newline);
// each is run in all four encodings and line ends.
const char* const kAddressOwn = "Ann\tSmith\t1 Main St\tTown\tST\t12345\tUSA\tx8\tx9\t\n" // full line
                                "Bob\n"                                                   // name only
                                "\tJones\n"                                               // tab then surname
                                "\n"                                                      // blank line
                                "c1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tc9\tc10\tc11\tc12\n"     // twelve columns
                                "Zo\xC3\xAB\tM\xC3\xBCller\n"                             // non-ASCII
                                "\t\t\t\t\t\t\t\t\t\n"                                    // nine empty fields
                                "Few\tFields\n"                                           // short row
                                "Last\tLine";                                             // no final newline

// The columns stand in another order than in the own layout: one that is skipped, then surname,
// first name, two street lines, town, state, ZIP code and country. The two street columns are
// joined with a comma, so "1 Main St" and "Apt 2" become "1 Main St, Apt 2". In the line of
// twelve, f is the last column kept; g, h and i are dropped.
const char* const kAddressForeign = "Addresses\n" // one column: no second one to read
                                    "x\tSmith\tAnn\t1 Main St\tApt 2\tTown\tST\t12345\tUSA\tnote\n"
                                    "x\tSmith\tAnn\t1 Main St\tApt 2\n" // second street line ends the line
                                    "x\tOnly\n"
                                    "\n"
                                    "x\tM\xC3\xBCller\tZo\xC3\xAB\n"
                                    "x\tL\tF\ta\tb\tc\td\te\tf\tg\th\ti\n" // twelve columns
                                    "x\t\t\t\t\t\t\t\t\t\n"
                                    "x\tLast\tLine";

// The first field decides whether a custom row is kept: "\tsecond" is dropped, while the address
// list keeps "\tJones". These eight lines give five rows.
const char* const kCustomOwn = "a\tb\tc\td\te\tf\n"
                               "Name\n"
                               "\tsecond\n" // first field empty
                               "\n"
                               "1\t2\t3\t4\t5\t6\t7\t8\n" // eight columns
                               "Zo\xC3\xAB\tM\xC3\xBCller\n"
                               "\t\t\t\t\t\n"
                               "x\ty";

// The drop happens once per file, not once per line: s goes, but g in the second line stays. A
// line then yields at most five fields, so f and 6 are not stored and the sixth field stays empty.
const char* const kCustomForeign = "s\ta\tb\tc\td\te\tf\n" // the very first field is dropped
                                   "g\th\n"
                                   "\tsecond\n"
                                   "\n"
                                   "1\t2\t3\t4\t5\t6\t7\t8\n"
                                   "Zo\xC3\xAB\tM\xC3\xBCller\n"
                                   "last";

struct Layout
{
    const char* name;
    // A factory rather than a list, because every run needs a new one without rows from the run
    // before.
    std::function<std::unique_ptr<RMergeData>()> create;
    ELayout layout;
    const char* fixture;
    // Counts just the fields read from the file; for the address list that leaves out the composed
    // numbers 10 to 12.
    int fieldCount;
    YRows expected;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text. Going from "\n" to "\r\n", it would otherwise
    // find the "\n" it just wrote and never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(MergeListLayoutsTest, HardCasesInEveryEncodingAndLineEnd)
{
    auto address = [] { return std::make_unique<RAddressMergeData>(); };
    auto custom = [] { return std::make_unique<RCustomMergeData>(); };
    const Layout layouts[] = {
        {"address own",
         address,
         ELayout::kOwn,
         kAddressOwn,
         9,
         {{"Ann", "Smith", "1 Main St", "Town", "ST", "12345", "USA", "x8", "x9"},
          Row(9, {"Bob"}),
          Row(9, {"", "Jones"}),
          {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"},
          Row(9, {"Zo\xC3\xAB", "M\xC3\xBCller"}),
          Row(9, {"Few", "Fields"}),
          Row(9, {"Last", "Line"})}},
        {"address foreign",
         address,
         ELayout::kForeign,
         kAddressForeign,
         9,
         {Row(9, {"Ann", "Smith", "1 Main St, Apt 2", "Town", "ST", "12345", "USA"}),
          Row(9, {"Ann", "Smith", "1 Main St, Apt 2"}), Row(9, {"", "Only"}),
          Row(9, {"Zo\xC3\xAB", "M\xC3\xBCller"}), Row(9, {"F", "L", "a, b", "c", "d", "e", "f"}),
          Row(9, {"Line", "Last"})}},
        {"custom own",
         custom,
         ELayout::kOwn,
         kCustomOwn,
         6,
         {{"a", "b", "c", "d", "e", "f"},
          Row(6, {"Name"}),
          {"1", "2", "3", "4", "5", "6"},
          Row(6, {"Zo\xC3\xAB", "M\xC3\xBCller"}),
          Row(6, {"x", "y"})}},
        {"custom foreign",
         custom,
         ELayout::kForeign,
         kCustomForeign,
         6,
         {Row(6, {"a", "b", "c", "d", "e"}), Row(6, {"g", "h"}), Row(6, {"1", "2", "3", "4", "5"}),
          Row(6, {"Zo\xC3\xAB", "M\xC3\xBCller"}), Row(6, {"last"})}},
    };
    struct Variant
    {
        const char* name;
        bool fCp1252;
        const char* lineEnd;
    };
    const Variant variants[] = {
        {"UTF-8, LF", false, "\n"},
        {"UTF-8, CR LF", false, "\r\n"},
        {"cp1252, LF", true, "\n"},
        {"cp1252, CR LF", true, "\r\n"},
    };
    for (const Layout& layout : layouts)
    {
        for (const Variant& variant : variants)
        {
            std::string bytes = ReplaceAll(layout.fixture, "\n", variant.lineEnd);
            if (variant.fCp1252)
            {
                // Turns the two bytes C3 AB of ë into the single byte EB. ReadBytes passes no
                // encoding along, so the list has just the bytes to go by.
                bytes = Utf8ToCp1252(bytes);
            }
            std::unique_ptr<RMergeData> list = layout.create();
            ReadBytes(*list, bytes, layout.layout);
            EXPECT_EQ(StoredRows(*list, layout.fieldCount), layout.expected)
                << layout.name << ", " << variant.name;
        }
    }
}

// The foreign layouts skip a leading column or field, so they must also cope with there being
// none.
TEST(MergeListLayoutsTest, EmptyDataGivesNoEntries)
{
    for (ELayout layout : {ELayout::kOwn, ELayout::kForeign})
    {
        RAddressMergeData address;
        RCustomMergeData custom;
        ReadBytes(address, "", layout);
        ReadBytes(custom, "", layout);
        EXPECT_EQ(address.GetMergeListCount(), 0);
        EXPECT_EQ(custom.GetMergeListCount(), 0);
    }
}
} // namespace
