/*
 * Checks the splitting of a command line into arguments and the quoting that reverses it. Shell
 * characters such as $ and | must come through as plain text.
 */
#include "platform/system/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using RArguments = std::vector<std::string>;

TEST(CommandLineTest, SplitsByThePlatformsQuotingRules)
{
    struct RCase
    {
        const char* line;
        RArguments expected;
    };
    // Backslashes are special only before a quote, where each pair gives one and an odd one left
    // over makes the quote literal: three and a quote give \". Inside quotes, a doubled quote
    // gives one quote and ends the quoting, so "a""b c" splits into a"b and c.
    const RCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"prog", {"prog"}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {R"("C:\Program Files\Browser\browse.exe" -new)", {R"(C:\Program Files\Browser\browse.exe)", "-new"}},
        {R"("a b"c d)", {"a b", "c", "d"}},
        {R"(C:\dir\prog.exe x)", {R"(C:\dir\prog.exe)", "x"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        {R"(prog a" b "c)", {"prog", "a b c"}},
        {R"(prog "" x)", {"prog", "", "x"}},
        {R"(prog a\\b\c)", {"prog", R"(a\\b\c)"}},
        {R"(prog a\"b)", {"prog", R"(a"b)"}},
        {R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
        {R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
        {R"(prog "folder\\")", {"prog", R"(folder\)"}},
        {R"(prog "a""b")", {"prog", R"(a"b)"}},
        {R"(prog "a""b c")", {"prog", R"(a"b)", "c"}},
        {R"(prog """")", {"prog", R"(")"}},
        {R"(prog "unclosed arg)", {"prog", "unclosed arg"}},
        {R"(browse "http://example.com/?q=1; rm -rf ~")", {"browse", "http://example.com/?q=1; rm -rf ~"}},
        {R"(prog $(id) | cat > out & `x`)", {"prog", "$(id)", "|", "cat", ">", "out", "&", "`x`"}},
    };
    for (const RCase& test : cases)
        EXPECT_EQ(CommandLineToArgv(test.line), test.expected) << test.line;
}
TEST(CommandLineTest, QuotedArgumentsSplitBackWhole)
{
    // The neighbours "program" and "next" reveal a value that spills over or swallows what
    // follows. A trailing backslash is the delicate case, as it would otherwise escape the closing
    // quote.
    for (const char* value : {"plain", "/opt/My Browser/run", "", "a\"b", "tab\there", "ends\\", "C:\\a b\\",
                              "back\\\"quote", "  "})
    {
        const std::string line = "program " + QuoteCommandLineArgument(value) + " next";
        EXPECT_EQ(CommandLineToArgv(line), (std::vector<std::string>{"program", value, "next"})) << line;
    }
    EXPECT_EQ(QuoteCommandLineArgument("plain"), "plain");
}
} // namespace
