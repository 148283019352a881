/*
 * Pins the byte form in which archives store numbers, strings, buffers and font sizes, and the
 * error codes for damaged or oversized data. The round trips write to a stream, go back with
 * SeekAbsolute(0), since reading carries on from the current position, and read the values in the
 * order they were written. One test does this through an RStorage laid over a buffer stream.
 * CodeOf runs a call and gives the error code it raised.
 */
#include "framework/storage/RArchive.h"

#include "framework/storage/RBuffer.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RStorage.h"
#include "framework/text/RFontSizeInfo.h"
#include "framework/text/RMBCString.h"

#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<std::uint8_t> BytesOf(const RBufferStream& stream)
{
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize()};
}

RBufferStream StreamOf(const std::vector<std::uint8_t>& bytes)
{
    return RBufferStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

TEST(RArchiveTest, NumbersAreLittleEndianAtFixedWidth)
{
    RBufferStream stream;
    // The casts fix the width of each value, because the type decides how many bytes are written:
    // 1, 2, 4, 1, 1, 4, 8 and 8, or 29 together.
    stream << std::uint8_t(0xAB) << std::int16_t(-2) << std::uint32_t(0x11223344) << true << false
           << 1.0f << std::int64_t(-1) << 0.5;
    const std::vector<std::uint8_t> expected = {
        0xAB,                                           // u8
        0xFE, 0xFF,                                     // i16 -2
        0x44, 0x33, 0x22, 0x11,                         // u32
        0x01, 0x00,                                     // bools
        0x00, 0x00, 0x80, 0x3F,                         // float 1.0
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // i64 -1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, // double 0.5
    };
    EXPECT_EQ(BytesOf(stream), expected);

    stream.SeekAbsolute(0);
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    // Both start with the opposite of what is stored, so a read that did nothing would fail the
    // checks.
    bool yes = false, no = true;
    float f = 0;
    std::int64_t i64 = 0;
    double d = 0;
    stream >> u8 >> i16 >> u32 >> yes >> no >> f >> i64 >> d;
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x11223344u);
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(i64, -1);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(CodeOf([&] { stream >> u8; }), kDataFormatInvalid); // short read
}

TEST(RArchiveTest, StringFormRoundTrips)
{
    RBufferStream stream;
    stream << RMBCString("Caf\xC3\xA9") << RMBCString();
    // The count is in bytes, not characters: the accented letter takes two, so four letters count
    // as 5. No terminator follows, and an empty string is just a zero count.
    const std::vector<std::uint8_t> expected = {5, 0, 0, 0, 'C', 'a', 'f', 0xC3, 0xA9, 0, 0, 0, 0};
    EXPECT_EQ(BytesOf(stream), expected);
    stream.SeekAbsolute(0);
    // The second string starts filled, to show that reading an empty one clears it.
    RMBCString first, second("x");
    stream >> first >> second;
    EXPECT_EQ(first, RMBCString("Caf\xC3\xA9"));
    EXPECT_TRUE(second.IsEmpty());
}

TEST(RArchiveTest, DamagedFormsGiveDataFormatInvalid)
{
    struct Case
    {
        const char* damage;
        std::vector<std::uint8_t> bytes;
        int form; // 0 string, 1 buffer, 2 font sizes
    };
    // The string count past the limit is 0x00100001, or 1048577. In the text that is not UTF-8,
    // 0xC3 opens a two-byte character that 'x' cannot finish. The font size cases hold three
    // numbers and then a count: 257 in the first, and 2 followed by a single size in the second.
    const Case cases[] = {
        {"huge string count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 0},
        {"string count past the limit", {0x01, 0x00, 0x10, 0x00}, 0},
        {"string count past the end", {3, 0, 0, 0, 'a', 'b'}, 0},
        {"string not utf8", {2, 0, 0, 0, 0xC3, 'x'}, 0},
        {"string count truncated", {3, 0}, 0},
        {"huge buffer count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, 1},
        {"font size count past the limit", {4, 0, 0, 0, 72, 0, 0, 0, 12, 0, 0, 0, 1, 1, 0, 0}, 2},
        {"font size count past the end", {4, 0, 0, 0, 72, 0, 0, 0, 12, 0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0}, 2},
    };
    for (const Case& c : cases)
    {
        RBufferStream stream = StreamOf(c.bytes);
        RMBCString text;
        RBuffer buffer;
        // Starts with known values, so a read that fails halfway and had already stored something
        // would be noticed.
        RFontSizeInfo sizes(1, 2, 3, {4});
        const YException code = CodeOf([&] {
            if (c.form == 0)
            {
                stream >> text;
            }
            else if (c.form == 1)
            {
                stream >> buffer;
            }
            else
            {
                sizes.Read(stream);
            }
        });
        EXPECT_EQ(code, kDataFormatInvalid) << c.damage;
        EXPECT_EQ(sizes, RFontSizeInfo(1, 2, 3, {4})) << c.damage; // a failed read changes nothing
    }
}

TEST(RArchiveTest, StringPastTheLimitIsNotWritten)
{
    RBufferStream stream;
    const RMBCString longest(std::string(kMaxArchivedStringBytes, 'x'));
    stream << longest;
    // A string of exactly the limit is accepted and one byte more is refused. The refusal leaves
    // the earlier string readable from the start.
    EXPECT_EQ(CodeOf([&] { stream << (longest + RMBCString("x")); }), kCannotOpenOrWrite);
    stream.SeekAbsolute(0);
    RMBCString back;
    stream >> back;
    EXPECT_EQ(back, longest);
}

TEST(RArchiveTest, BufferAndFontSizesRoundTripThroughAStorage)
{
    RBufferStream stream;
    RStorage storage(stream);
    const RBuffer buffer("\x01\x02\x03", 3);
    const RFontSizeInfo sizes(4, 144, 32, {4, 6, 8, 10, 12, 16, 18, 24, 28, 32, 36, 42, 72, 144});
    storage << buffer;
    sizes.Write(storage);
    // The buffer takes a four-byte count and 3 bytes. The font sizes take three numbers and a
    // count, 16 bytes, and then 14 sizes of 4 bytes, which makes 79 in all.
    EXPECT_EQ(storage.GetSize(), 4u + 3u + 16u + 14u * 4u);

    storage.SeekAbsolute(0);
    RBuffer bufferBack;
    RFontSizeInfo sizesBack;
    storage >> bufferBack;
    sizesBack.Read(storage);
    EXPECT_EQ(bufferBack, buffer);
    EXPECT_EQ(sizesBack, sizes);
    // Nothing left over shows that the two reads took exactly what the two writes produced.
    EXPECT_EQ(storage.GetBytesLeft(), 0u);
}

TEST(RArchiveTest, SeeksStayInsideTheStream)
{
    RBufferStream stream;
    stream << std::uint32_t(7);
    // The stream holds 4 bytes with the position at their end, so 5 lies past the end and going
    // back 5 would land before the start.
    EXPECT_EQ(CodeOf([&] { stream.SeekAbsolute(5); }), kDataFormatInvalid);
    EXPECT_EQ(CodeOf([&] { stream.SeekRelative(-5); }), kDataFormatInvalid);
    // Counts back from 4 and arrives at 2, which also shows that the refused seeks did not move
    // the position.
    stream.SeekRelative(-2);
    EXPECT_EQ(stream.GetPosition(), 2u);
    EXPECT_EQ(stream.GetBytesLeft(), 2u);
}
} // namespace
