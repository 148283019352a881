// The about box's tick machine and system report, without windows.
#include "app/frame/about/CreditsScroll.h"
#include "app/frame/about/SystemRows.h"
#include "app/frame/about/SystemStringIds.h"

#include <gtest/gtest.h>

namespace
{
using EAction = RCreditsScroll::EAction;

// Follows one whole page at a height of 95. Tick 1 shows the page, ticks 2 to 200 do nothing,
// ticks 201 to 211 scroll, tick 212 resets and tick 213 shows the next page. The first scroll tick
// still reads from 0, so eleven ticks are needed to reach 95 in steps of 10.
TEST(CreditsScroll, EachPageComesUpPausesScrollsAndResets)
{
    RCreditsScroll scroll(95);
    EXPECT_EQ(scroll.Tick(), EAction::kShowNextPage);
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(scroll.Tick(), EAction::kNone) << i;
    std::vector<int> tops;
    for (int i = 0; i < 11; ++i)
    {
        ASSERT_EQ(scroll.Tick(), EAction::kScroll) << i;
        tops.push_back(scroll.SourceTop());
    }
    // Step 10; the last step would read past the lower half, so it stops at h.
    EXPECT_EQ(tops, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95}));
    EXPECT_EQ(scroll.Tick(), EAction::kNone); // the reset
    EXPECT_EQ(scroll.Tick(), EAction::kShowNextPage);
}

// A tenth of 95 is 9.5, which rounds up to 10. For 100 the result is 11 and not 10, because 0.1 in
// single precision is slightly more than a tenth, and the ceiling lifts that small excess to the
// next whole number.
TEST(CreditsScroll, TheStepIsTheCeilingOfATenthInSinglePrecision)
{
    EXPECT_EQ(RCreditsScroll(95).Step(), 10.0);
    EXPECT_EQ(RCreditsScroll(100).Step(), 11.0);
}

// A click in the pause, here after 21 ticks, makes the very next tick show the next page. Once
// scrolling has begun, a click changes neither the tick count nor the next action.
TEST(CreditsScroll, AClickSkipsThePauseButNotTheScroll)
{
    RCreditsScroll paused(95);
    paused.Tick();
    for (int i = 0; i < 20; ++i)
        paused.Tick();
    paused.Click();
    EXPECT_EQ(paused.Tick(), EAction::kShowNextPage);

    RCreditsScroll scrolling(95);
    // 200 ticks for the page and its pause, then three scroll ticks at 0, 10 and 20, so the next
    // one must read from 30.
    for (int i = 0; i < 203; ++i)
        scrolling.Tick();
    const int ticks = scrolling.Ticks();
    scrolling.Click();
    EXPECT_EQ(scrolling.Ticks(), ticks);
    EXPECT_EQ(scrolling.Tick(), EAction::kScroll);
    EXPECT_EQ(scrolling.SourceTop(), 30);
}

// Only the formats and the free space label get real words. Other ids come back as their number,
// so the expected rows can name a string by its id.
std::string Text(UINT id)
{
    switch (id)
    {
    case kSysPixelsFormat:
        return "%s px";
    case kSysMemoryFormat:
    case kSysFreeSpaceFormat:
        return "%s KB";
    case kSysFreeSpaceLabel:
        return "Free on %s";
    default:
        return "#" + std::to_string(id);
    }
}

// A source with each fact filled in, except the free space of the second file system, which is
// unknown. The grouping uses a dot, so the rows show that the separator comes from here and is not
// fixed.
RSystemRowSources FullSources()
{
    RSystemRowSources sources;
    sources.machine.kernelName = "Linux";
    sources.machine.kernelRelease = "6.1.0-18-amd64";
    sources.machine.systemName = "Debian GNU/Linux 12";
    sources.machine.processorModel = "Test CPU";
    sources.machine.totalMemoryBytes = 8ull << 30;
    sources.machine.fileSystems = {{"/", 6ull << 40}, {"/mnt/my disk", std::nullopt}};
    sources.machine.windowingSystem = "offscreen";
    sources.facts.colourDepth = 24;
    sources.facts.screenWidth = 1920;
    sources.facts.screenHeight = 1080;
    sources.fontCount = 12;
    sources.authoring = false;
    sources.printer = RDefaultPrinterFacts{"PDF file", "/tmp/out", "PDF"};
    sources.grouping = RNumberGrouping{".", 3};
    sources.text = Text;
    return sources;
}

// The second row keeps just the first two numbers of the kernel release. Byte counts are shown in
// units of 1024: 8 shifted by 30 gives 8,388,608 KB, and 6 shifted by 40 gives 6,442,450,944 KB,
// which is too large for 32 bits. The file system of unknown size shows a text in place of a
// number.
TEST(SystemRows, TheRowsComeInThePagesOrder)
{
    const std::vector<RSystemRow> expected = {
        {"#7894", "Linux"},
        {"#7895", "6.1"},
        {"#7937", "6.1.0-18-amd64"},
        {"#7938", "Debian GNU/Linux 12"},
        {"#7927", "Test CPU"},
        {"#7918", "offscreen"},
        {"#7901", "16.777.216"},
        {"#7902", "1.920 px"},
        {"#7917", "1.080 px"},
        {"#7904", "12"},
        {"#7931", "#7930"},
        {"#7905", "8.388.608 KB"},
        {"Free on /", "6.442.450.944 KB"},
        {"Free on /mnt/my disk", "#7899"},
        {"#7912", "PDF file"},
        {"#7911", "/tmp/out"},
        {"#7910", "PDF"},
    };
    EXPECT_EQ(BuildSystemRows(FullSources()), expected);
}

// Without machine details and a printer, only the screen, font count and authoring rows remain.
// The program folder has a row of its own, absent while the folder is empty.
TEST(SystemRows, MissingFactsLeaveTheirRowsOut)
{
    RSystemRowSources sources = FullSources();
    sources.machine = RMachineDetails{};
    sources.printer.reset();
    std::vector<std::string> labels;
    for (const RSystemRow& row : BuildSystemRows(sources))
        labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"#7901", "#7902", "#7917", "#7904", "#7931"}));
    EXPECT_FALSE(ProgramFolderRow(sources.machine, Text));
    sources.machine.programFolder = "/opt/designer/";
    EXPECT_EQ(ProgramFolderRow(sources.machine, Text), (RSystemRow{"#7932", "/opt/designer/"}));
}

// The count is 2 to the power of the depth. 2 to the 63 still fits an unsigned 64-bit number and
// is written out; 2 to the 64 does not, so it is shown as a power.
TEST(SystemRows, ColourCountsAreExactAndGrouped)
{
    const RNumberGrouping comma{",", 3};
    EXPECT_EQ(ColourCount(16, comma), "65,536");
    EXPECT_EQ(ColourCount(24, comma), "16,777,216");
    EXPECT_EQ(ColourCount(32, comma), "4,294,967,296");
    EXPECT_EQ(ColourCount(63, RNumberGrouping{}), "9223372036854775808");
    EXPECT_EQ(ColourCount(64, comma), "2^64");
}

// Groups are counted from the right, so six digits in groups of 2 become 12 34 56. An empty
// separator or a group size of 0 leaves the digits as they are.
TEST(SystemRows, NumbersGroupByTheLocalesFirstGroup)
{
    const struct
    {
        std::string digits;
        RNumberGrouping grouping;
        std::string shown;
    } cases[] = {
        {"1234567", {",", 3}, "1,234,567"}, {"123", {",", 3}, "123"},     {"1234", {"", 3}, "1234"},
        {"1234", {",", 0}, "1234"},         {"123456", {" ", 2}, "12 34 56"}, {"0", {",", 3}, "0"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FormatLocaleNumber(test.digits, test.grouping), test.shown) << test.digits;
    EXPECT_EQ(FillFormat("%s KB", "5"), "5 KB");
    // Only %s is a place to fill; a format without it comes back unchanged.
    EXPECT_EQ(FillFormat("%d KB", "5"), "%d KB");
}
} // namespace
