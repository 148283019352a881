// A sign's project file pinned byte for byte (its version word aside), so a
// change of the layout shows here first; it reads back to the sign.
#include "framework/application/RVersionInfo.h"
#include "tests/app/document/DocumentFileFixture.h"
#include "tests/app/document/GoldenSign.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

// Compares a saved sign with a stored hex dump, and opens that dump to see that it still yields
// the sign. The four version bytes change with the running program, so VersionOffset finds them in
// the written file and the comparison steps over them. Hex prints the whole written file on a
// mismatch, in the form FromHex reads.
std::string Hex(const YBytes& bytes)
{
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(cell, sizeof cell, "%02x", bytes[i]);
        text += cell;
    }
    return text;
}

YBytes FromHex(const char* text)
{
    YBytes bytes;
    // Takes two digits at a time and ignores a lone last one: "0a1" gives the single byte 0x0A.
    for (const char* at = text; at[0] != 0 && at[1] != 0; at += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(at, 2), nullptr, 16)));
    return bytes;
}

// Where the params keep the writer's version: six words after the second name.
std::size_t VersionOffset(const YBytes& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    // The length 14 is passed because the literal holds zero bytes: four bytes of count (10,
    // little-endian) and ten characters.
    const std::size_t name = text.find(std::string("\x0A\0\0\0Big Notice", 14));
    // Zero can mean "not found", since a real result is at least 14 + 24 = 38.
    return name == std::string::npos ? 0 : name + 14 + 6 * 4;
}

class GoldenSignTest : public DocumentFileTest
{
protected:
    std::unique_ptr<RCorvaneDocument> Sign()
    {
        RProjInfo record = MakeRecord(8.5f, 11);
        record.m_SecondName = "Big Notice";
        return NewDocument(record);
    }
};

TEST_F(GoldenSignTest, FileIsPinnedApartFromTheVersion)
{
    const YBytes written = Save(*Sign(), kWriteNoThumbnail);
    const YBytes golden = FromHex(kGoldenSignFile);
    const std::size_t version = VersionOffset(written);
    ASSERT_GT(version, 0u);
    RVersionInfo running;
    running.GetVersionInfo();
    // The word is stored low byte first: bytes 01 02 00 00 give 513.
    EXPECT_EQ(std::uint32_t(written[version] | written[version + 1] << 8 | written[version + 2] << 16 |
                            written[version + 3] << 24),
              running.GetVersionNumber());
    // Equal sizes are asserted first, so the loop can index both arrays.
    ASSERT_EQ(written.size(), golden.size()) << Hex(written);
    for (std::size_t at = 0; at < written.size(); ++at)
    {
        if (at < version || at >= version + 4)
        {
            ASSERT_EQ(written[at], golden[at]) << "at " << at << "\n" << Hex(written);
        }
    }
}

TEST_F(GoldenSignTest, ReadsBackToTheSign)
{
    RCorvaneDocument opened;
    ASSERT_EQ(Open(opened, FromHex(kGoldenSignFile)), 0);
    ASSERT_NE(opened.GetProject(), nullptr);
    EXPECT_EQ(opened.GetProject()->GetProjectType(), 0);
    EXPECT_EQ(opened.GetProject()->GetOrientation(), 0);
    EXPECT_EQ(opened.GetProject()->GetPanelCount(), 1);
    EXPECT_EQ(std::string(opened.GetProject()->GetProjInfo().m_SecondName.c_str()), "Big Notice");
    EXPECT_EQ(opened.GetPrinterA(), &Printer());
    EXPECT_EQ(opened.GetMergeDataKind(), 0u);
    EXPECT_TRUE(opened.GetComponentCollection().IsEmpty());
}

} // namespace
