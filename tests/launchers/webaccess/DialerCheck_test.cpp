/*
 * Checks how a dialer is recognised as a 16-bit program. The first test feeds hand-made headers to
 * the stream check; the second writes real files and goes through the settings, to show when the
 * dialer's program is looked at and how its path is taken from the command.
 */
#include "launchers/webaccess/DialerCheck.h"

#include "tests/launchers/webaccess/LauncherFixture.h"

#include <cstdint>
#include <sstream>

namespace
{
// A 64-byte header whose new-header offset is offset, then the bytes after.
std::string Program(std::uint32_t offset, const std::string& after = std::string("PE\0\0", 4))
{
    // Two letters and 58 zeros put the offset field at byte 60. The loop adds it low byte first,
    // so 68 becomes 44 00 00 00 in hex, and the header ends at 64 bytes.
    std::string bytes = "MZ" + std::string(58, '\0');
    for (int index = 0; index < 4; ++index)
        bytes.push_back(static_cast<char>((offset >> (8 * index)) & 0xFF));
    return bytes + after;
}

bool Is16Bit(const std::string& bytes)
{
    std::istringstream stream(bytes);
    return IsProgramHeader16Bit(stream);
}

TEST(DialerHeaderTest, OnlyAHeaderThatNamesAPortableProgramIs32Bit)
{
    using namespace std::string_literals;
    EXPECT_FALSE(Is16Bit(Program(64)));
    // The s suffix keeps the two zero bytes; a plain literal would end at NE.
    EXPECT_TRUE(Is16Bit(Program(64, "NE\0\0"s))) << "MZ without PE";
    EXPECT_TRUE(Is16Bit(Program(0))) << "offset 0";
    // The header's 64 bytes and the 4 of the signature make 68, so nothing is left to read there.
    EXPECT_TRUE(Is16Bit(Program(68))) << "offset at the end";
    // Would be -16 if the offset were taken as signed.
    EXPECT_TRUE(Is16Bit(Program(0xFFFFFFF0u))) << "offset past the end";
    EXPECT_TRUE(Is16Bit(Program(64).substr(0, 63))) << "63 bytes";
    EXPECT_TRUE(Is16Bit(Program(64, "PE"s))) << "a signature cut short";
    // Split in two because E is a hex digit and would otherwise be read as part of the \x7F
    // escape. Files that do not begin with MZ, such as this and the script below, are not 16-bit,
    // but an empty one counts as such.
    EXPECT_FALSE(Is16Bit("\x7F"
                         "ELF\x02\x01\x01"s));
    EXPECT_FALSE(Is16Bit("#!/bin/sh\n"));
    EXPECT_TRUE(Is16Bit(""));
}

using DialerCheckTest = LauncherFixture;
using namespace std::string_literals;

TEST_F(DialerCheckTest, TheDialersProgramIsReadWhenTwoStepsNeedIt)
{
    const std::string script = Script("my dialer");
    const std::string old = fScratch.Path() + "old dialer.exe";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(old) << Program(64, "NE\0\0"s);
    // The first three rows name the old program and still expect false, since no dialer is started
    // from the command there. A missing file gives true, like the empty stream above.
    const struct
    {
        int steps;
        int type;
        std::string command;
        bool expected;
    } cases[] = {
        {1, 5, "\"" + old + "\"", false},       // one step
        {2, 1, "\"" + old + "\"", false},       // direct
        {2, 2, "\"" + old + "\"", false},       // Dial-Up Networking
        {2, 5, "", false},                      // no dialer
        {2, 5, "\"" + old + "\" --dial", true}, // the quoted path, whole
        {2, 5, "\"" + script + "\" --dial", false},
        {2, 5, fScratch.Path() + "missing", true},
    };
    for (const auto& test : cases)
    {
        fSettings.steps = test.steps;
        fSettings.connectionType = test.type;
        fSettings.connectCommand = test.command;
        EXPECT_EQ(IsDialer16Bit(fSettings), test.expected) << test.command;
    }
}
} // namespace
