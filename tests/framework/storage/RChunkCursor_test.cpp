/*
 * Checks that several cursors can read one chunk storage without disturbing it or each other.
 * WriteFixture builds a small nested tree on disk, and one test builds its tree in memory instead.
 * A cursor starts at the root, walks down with Find and keeps its own chunk and position, while
 * the storage's selection and its data parent's position are compared before and after. Reads that
 * overrun a chunk must raise kDataFormatInvalid and leave the cursor where it was.
 */
#include "framework/storage/RChunkCursor.h"

#include "framework/storage/RBufferStream.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr YChunkTag kCONT = MakeChunkTag("CONT");
constexpr YChunkTag kNAMS = MakeChunkTag("NAMS");
constexpr YChunkTag kINDX = MakeChunkTag("INDX");

// CONT { NAMS "abcdef" }, INDX "0123456789", written to a file.
std::string WriteFixture(const TempFolder& folder)
{
    const std::string path = folder.File("cursor.chk");
    RChunkStorage storage(RMBCString(path), 1);
    storage.AddChunk(kCONT);
    storage.AddChunk(kNAMS);
    storage.Write(6, "abcdef");
    // The first step leads from NAMS back to CONT, the second to the root. With a single step INDX
    // would become a child of CONT.
    storage.SelectParentChunk();
    storage.SelectParentChunk();
    storage.AddChunk(kINDX);
    storage.Write(10, "0123456789");
    storage.Close();
    return path;
}
} // namespace

TEST(RChunkCursorTest, CursorsKeepTheirOwnPlaceAndLeaveTheStorageAlone)
{
    TempFolder folder;
    RChunkStorage storage(RMBCString(WriteFixture(folder)), 0);
    storage.SelectRootChunk();
    ASSERT_FALSE(storage.Start(kINDX, 0).End());
    storage.SeekAbsolute(3);
    const std::uint32_t streamPosition = storage.GetDataParent()->GetPosition();

    RChunkCursor names(storage);
    RChunkCursor index(storage);
    ASSERT_TRUE(names.Find(kCONT));
    ASSERT_TRUE(names.Find(kNAMS));
    ASSERT_TRUE(index.Find(kINDX));
    char a[3] = {};
    char b[3] = {};
    names.Read(2, a);
    index.SeekAbsolute(5);
    index.Read(2, b);
    // Goes on at position 2 although the other cursor has read from the same stream in between, so
    // a now holds "cd".
    names.Read(2, a);
    EXPECT_EQ(std::string(a, 2), "cd");
    EXPECT_EQ(std::string(b, 2), "56");
    EXPECT_EQ(names.GetPosition(), 4u);
    EXPECT_EQ(names.GetCurrentChunkSize(), 6u);

    // The storage's own selection, position and the stream stay put.
    EXPECT_EQ(storage.GetDataParent()->GetPosition(), streamPosition);
    EXPECT_EQ(storage.GetPosition(), 3u);
    char c = 0;
    storage.Read(1, &c);
    EXPECT_EQ(c, '3');
}

TEST(RChunkCursorTest, MissesKeepTheSelectionAndOverrunsReadNothing)
{
    RBufferStream stream;
    {
        RChunkStorage writer(stream, 1);
        writer.AddChunk(kINDX);
        writer.Write(4, "wxyz");
        writer.Close();
    }
    stream.SeekAbsolute(0);
    RChunkStorage storage(stream, 0);
    RChunkCursor cursor(storage);
    ASSERT_TRUE(cursor.Find(kINDX));
    EXPECT_FALSE(cursor.Find(kNAMS));
    EXPECT_EQ(cursor.GetCurrentChunkSize(), 4u);

    struct Case
    {
        const char* name;
        std::uint32_t start;
        std::uint32_t count;
    };
    // The chunk holds 4 bytes: 2 + 3 and 4 + 1 both end at 5, and 1 + 0xFFFFFFFF wraps to 0 in 32
    // bits, which a plain check of the sum would let through.
    for (const Case& test : {Case{"past the end", 2, 3}, Case{"from the end", 4, 1}, Case{"huge count", 1, 0xFFFFFFFF}})
    {
        SCOPED_TRACE(test.name);
        cursor.SeekAbsolute(test.start);
        char buffer[8] = {};
        EXPECT_EQ(CodeOf([&] { cursor.Read(test.count, buffer); }), kDataFormatInvalid);
        EXPECT_EQ(cursor.GetPosition(), test.start);
    }
    EXPECT_EQ(CodeOf([&] { cursor.SeekAbsolute(5); }), kDataFormatInvalid);
    // Position 4 is the highest possible in this chunk, so a step of -5 leads below zero from
    // anywhere.
    EXPECT_EQ(CodeOf([&] { cursor.SeekRelative(-5); }), kDataFormatInvalid);
    cursor.SelectRootChunk();
    EXPECT_EQ(cursor.GetCurrentChunkSize(), 0u);
}

TEST(RChunkCursorTest, StreamReadsRestoreTheStreamPosition)
{
    TempFolder folder;
    RChunkStorage storage(RMBCString(WriteFixture(folder)), 0);
    RStorage* stream = storage.GetDataParent();
    stream->SeekAbsolute(7);
    RChunkCursor cursor(storage);
    char magic[4];
    cursor.ReadStreamAt(0, 4, magic);
    EXPECT_EQ(std::memcmp(magic, "RCHK", 4), 0);
    EXPECT_EQ(stream->GetPosition(), 7u);
    // Only one byte is left at that offset, so four cannot be read; the stream must return to 7
    // after the failure too.
    EXPECT_EQ(CodeOf([&] { cursor.ReadStreamAt(stream->GetSize() - 1, 4, magic); }), kDataFormatInvalid);
    EXPECT_EQ(stream->GetPosition(), 7u);
}
