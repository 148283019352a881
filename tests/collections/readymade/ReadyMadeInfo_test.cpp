// The ready-made record: its REDY chunk, its index line and file, the
// category table and the name map files.
#include "collections/ReadyMadeFileMap.h"
#include "collections/RReadyMadeInfo.h"
#include "framework/application/RVersionInfo.h"
#include "framework/core/ErrorCodes.h"
#include "framework/storage/RBufferStream.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace
{

// Reads the bytes unchanged, in binary mode, so line ends can be compared exactly. A file that
// cannot be opened gives an empty string, which shows up as a mismatch in the caller.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The sample record for the tests below. Category 20 is the row named Sale, which is why that word
// appears in the expected index lines.
RReadyMadeInfo SpringSale()
{
    RReadyMadeInfo info;
    info.m_Name = "Spring Sale";
    info.m_CategoryId = 20;
    info.m_ProjectType = 5;
    info.m_Orientation = 1;
    return info;
}

// Asks the running program for its version number, so the expected lines stay right when the
// version changes.
std::string Version()
{
    RVersionInfo version;
    version.GetVersionInfo();
    return std::to_string(version.GetVersionNumber());
}

TEST(ReadyMadeCategories, AreTheFortyTwoRowsByNameAndId)
{
    EXPECT_EQ(kReadyMadeCategories.front().name, std::string("None"));
    EXPECT_EQ(kReadyMadeCategories.back().name, std::string("Wishes"));
    ASSERT_NE(FindReadyMadeCategoryByName(RMBCString("Sale")), nullptr);
    EXPECT_EQ(FindReadyMadeCategoryByName(RMBCString("Sale"))->id, 20u);
    // Names are matched with their letter case. Unknown names and ids give null, so a caller has
    // to check before using the row.
    EXPECT_EQ(FindReadyMadeCategoryByName(RMBCString("sale")), nullptr);
    EXPECT_EQ(FindReadyMadeCategoryByName(RMBCString("Nothing")), nullptr);
    EXPECT_EQ(std::string(FindReadyMadeCategoryById(31)->name), "Character");
    EXPECT_EQ(FindReadyMadeCategoryById(42), nullptr);
}

TEST(ReadyMadeIndexLine, IsTabSeparatedWithTheVersion)
{
    // The category is written by name, not by id, between the record's name and its project type;
    // the version comes last, followed by a line feed.
    EXPECT_EQ(std::string(SpringSale().GetIndexLine().c_str()), "Spring Sale\tSale\t5\t1\t" + Version() + "\n");
    RReadyMadeInfo odd = SpringSale();
    // Tab, carriage return and line feed each become one space. Left in, they would add a column
    // or a line to the index.
    odd.m_Name = "a\tb\rc\nd";
    // No row has this id, so the line falls back to None instead of failing.
    odd.m_CategoryId = 99;
    EXPECT_EQ(std::string(odd.GetIndexLine().c_str()), "a b c d\tNone\t5\t1\t" + Version() + "\n");
}

TEST(ReadyMadeIndexLine, ReplacesTheIndexFile)
{
    CScratchFolder scratch;
    const std::string path = scratch.Path() + "a.csv";
    SpringSale().WriteIndexLine(RMBCString(path.c_str()));
    // The second write must leave one line, not two: the file is replaced, not appended to.
    SpringSale().WriteIndexLine(RMBCString(path.c_str()));
    EXPECT_EQ(ReadFile(path), "Spring Sale\tSale\t5\t1\t" + Version() + "\n");
}

TEST(ReadyMadeIndexPath, ReplacesTheExtensionAndNeverTheFileItself)
{
    EXPECT_EQ(std::string(GetReadyMadeIndexPath(RMBCString("/f/a.rdy")).c_str()), "/f/a.csv");
    EXPECT_EQ(std::string(GetReadyMadeIndexPath(RMBCString("/f/a")).c_str()), "/f/a.csv");
    // The dot belongs to the folder, so the extension is added to the name and the folder is left
    // alone.
    EXPECT_EQ(std::string(GetReadyMadeIndexPath(RMBCString("/f.d/a")).c_str()), "/f.d/a.csv");
    EXPECT_EQ(std::string(GetReadyMadeIndexPath(RMBCString("/f/\xC3\xA9t\xC3\xA9.r")).c_str()),
              "/f/\xC3\xA9t\xC3\xA9.csv");
    try
    {
        // A path that already ends in .csv would give itself as the index path, and writing the
        // index would then replace the ready-made file. It is refused with an exception instead.
        GetReadyMadeIndexPath(RMBCString("/f/x.csv"));
        ADD_FAILURE() << "x.csv would index itself";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kCannotOpenOrWrite);
    }
}

TEST(ReadyMadeChunk, RoundTripsAndRefusesMissingOrShortRecords)
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        SpringSale().Write(storage);
        // The storage is closed and destroyed before the buffer is read, so the bytes are complete
        // when the second stream takes them.
        storage.Close();
    }
    {
        RBufferStream in(stream.GetBuffer(), stream.GetSize());
        RChunkStorage storage(in, 0);
        RReadyMadeInfo read;
        read.Read(storage);
        EXPECT_EQ(std::string(read.m_Name.c_str()), "Spring Sale");
        EXPECT_EQ(read.m_CategoryId, 20u);
        EXPECT_EQ(read.m_ProjectType, 5u);
        EXPECT_EQ(read.m_Orientation, 1u);
        EXPECT_EQ(read.m_Reserved, 0u);
    }
    // Lets the callback write a storage, reads it back and returns the code that Read throws, or
    // zero if it does not throw. The target starts as a filled record, so the check in the handler
    // shows that a failed read did not change the name.
    const auto failure = [](const std::function<void(RChunkStorage&)>& write)
    {
        RBufferStream out;
        {
            RChunkStorage storage(out, 1);
            write(storage);
            storage.Close();
        }
        RBufferStream in(out.GetBuffer(), out.GetSize());
        RChunkStorage storage(in, 0);
        RReadyMadeInfo read = SpringSale();
        try
        {
            read.Read(storage);
        }
        catch (YException code)
        {
            EXPECT_EQ(std::string(read.m_Name.c_str()), "Spring Sale") << "left as it was";
            return code;
        }
        return YException(0);
    };
    EXPECT_EQ(failure([](RChunkStorage& storage)
                      {
                          // The storage is well formed but has no ready-made chunk, which is
                          // reported as missing data and not as a bad format.
                          storage.AddChunk(MakeChunkTag("IKD5"));
                          storage.SelectParentChunk();
                      }),
              kRequiredDataMissing);
    EXPECT_EQ(failure([](RChunkStorage& storage)
                      {
                          storage.AddChunk(RReadyMadeInfo::kReadyMadeTag);
                          // The chunk is there but ends after the name and category. If Read
                          // stored fields as it went, the name would now be Short, and the check
                          // in the handler would fail.
                          storage << RMBCString("Short") << std::uint32_t(20);
                          storage.SelectParentChunk();
                      }),
              kDataFormatInvalid);
}

// The vector holds just the characters of the text, with no closing zero, so the parser has to
// stop at the vector's size.
std::vector<RFileMapRecord> Parse(const std::string& text)
{
    return ParseFileMap(std::vector<char>(text.begin(), text.end()));
}

TEST(ReadyMadeFileMap, ReadsFieldsAsTheMapFilesHoldThem)
{
    // The key is the file name from the third field without folder and extension, with either kind
    // of slash as separator: the first line gives Sale01.
    const std::vector<RFileMapRecord> records =
        Parse("1\t  Spring Sale \t  C:\\Projects\\Sale01.GDS\t  Sale\tx\ty\r\n"
              "2\tOther\t/p/other.gds\tNope\tx\ty\r\n"
              "3\tSecond\t/p/Sale01.gds\tBirthday\tx\ty\r\n"
              "\r\n"
              "4\tAfter the blank line\t/p/late.gds\tSale\tx\ty\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::string(records[0].key.c_str()), "Sale01");
    EXPECT_EQ(std::string(records[0].name.c_str()), "Spring Sale ") << "only leading spaces go";
    EXPECT_EQ(std::string(records[0].category.c_str()), "Sale");
    // The first of two equal keys wins; letter case must match.
    EXPECT_EQ(std::string(FindFileMapRecord(records, RMBCString("Sale01"))->name.c_str()), "Spring Sale ");
    EXPECT_EQ(FindFileMapRecord(records, RMBCString("sale01")), nullptr);
    EXPECT_EQ(FindFileMapRecord(records, RMBCString("late")), nullptr);
}

TEST(ReadyMadeFileMap, CutsOverlongFieldsAndStopsAtTheEnd)
{
    const std::string longName(5000, 'n');
    const std::string longCategory(900, 'c');
    // The name and category are longer than their limits and are cut to them, and the record is
    // kept. The text also ends without a line break, which must not lose the last record.
    const std::vector<RFileMapRecord> records = Parse("1\t" + longName + "\t/p/a.gds\t" + longCategory + "\tx\ty");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::string(records[0].name.c_str()).size(), kMaxMapFieldBytes);
    EXPECT_EQ(std::string(records[0].category.c_str()).size(), kMaxMapCategoryBytes);
    EXPECT_TRUE(Parse("").empty());
    // A line that ends before the needed fields gives no record and no error.
    EXPECT_TRUE(Parse("only one field").empty());
}

TEST(ReadyMadeFileMap, ReadsNumberedFilesUpToTheFirstMissing)
{
    CScratchFolder scratch;
    EXPECT_TRUE(ReadFileMaps(RMBCString(scratch.Path().c_str())).empty()) << "no fmap0 is no error";
    std::ofstream(scratch.Path() + "fmap0.txt", std::ios::binary) << "1\tA\t/p/a.gds\tSale\tx\ty\r\n";
    std::ofstream(scratch.Path() + "fmap1.txt", std::ios::binary) << "1\tB\t/p/b.gds\tSale\tx\ty\r\n";
    // Number 2 is left out on purpose. Reading stops at that gap, so this file is not read
    // although it exists.
    std::ofstream(scratch.Path() + "fmap3.txt", std::ios::binary) << "1\tD\t/p/d.gds\tSale\tx\ty\r\n";
    const std::vector<RFileMapRecord> records = ReadFileMaps(RMBCString(scratch.Path().c_str()));
    ASSERT_EQ(records.size(), 2u);
    // The records follow the order of the files, so the second one comes from fmap1.
    EXPECT_EQ(std::string(records[1].key.c_str()), "b");
}

} // namespace
