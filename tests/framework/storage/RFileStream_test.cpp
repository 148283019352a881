/*
 * Checks how RFileStream opens, buffers and replaces files, and whether RTempFileBuffer keeps or
 * deletes its own. Each test works on real files and compares the bytes on disk with what went
 * through the stream. Bytes written are visible to reads on the same stream at once, but a file
 * opened with mode 1 keeps its old contents on disk until Close. Anything other than a regular
 * file is refused.
 */
#include "framework/storage/RFileStream.h"

#include "framework/storage/RTempFileBuffer.h"
#include "tests/framework/storage/TempFolder.h"
#include "tests/support/FailingDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace
{
TEST(RFileStreamTest, AccessModes)
{
    // One row is a mode tried on an existing 3-byte file or on a missing one. The write code and
    // the size count only if the open succeeds, since the loop skips them otherwise.
    struct Case
    {
        std::uint32_t mode;
        bool fExisting;
        YException openCode;
        YException writeCode;
        std::size_t sizeAfterOpen;
    };
    const Case cases[] = {
        {0, true, kNoError, kCannotOpenOrWrite, 3}, // read only
        {0, false, kNotFound, kNoError, 0},
        {1, true, kNoError, kNoError, 0},           // truncates
        {1, false, kNoError, kNoError, 0},          // creates
        {2, true, kNoError, kNoError, 3},           // keeps the bytes
        {2, false, kNotFound, kNoError, 0},
        {3, true, kNoError, kNoError, 0},
        {4, true, kNoError, kNoError, 0},
        {5, true, kCannotOpenOrWrite, kNoError, 0},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        const std::string path = folder.File("file");
        if (c.fExisting)
        {
            WriteFileBytes(path, {1, 2, 3});
        }
        RFileStream stream;
        EXPECT_EQ(CodeOf([&] { stream.Open(RMBCString(path), c.mode); }), c.openCode) << "mode " << c.mode;
        if (c.openCode != kNoError)
        {
            continue;
        }
        EXPECT_EQ(stream.GetSize(), c.sizeAfterOpen) << "mode " << c.mode;
        EXPECT_EQ(CodeOf([&] { stream << std::uint8_t(9); }), c.writeCode) << "mode " << c.mode;
        stream.Close();
        // The single byte is written at position 0. In mode 2 it replaces one of 3 bytes, so the
        // size stays max(3, 1) = 3; a truncated or new file grows from 0 to 1.
        EXPECT_EQ(ReadFileBytes(path).size(), std::max<std::size_t>(c.sizeAfterOpen, c.writeCode == kNoError ? 1 : 0))
            << "mode " << c.mode;
    }
}

TEST(RFileStreamTest, SmallAndLargeTransfersAcrossTheBufferAgree)
{
    TempFolder folder;
    const std::string path = folder.File("pattern");
    std::vector<std::uint8_t> pattern(300000);
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        // The term i / 251 keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte
        // 256 is 1. Data misplaced by a multiple of 256 would otherwise go unnoticed.
        pattern[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    {
        RFileStream stream(RMBCString(path), 1);
        // Small pieces, then one large one, then an overwrite in the middle.
        for (std::size_t i = 0; i < 100000; i += 10)
        {
            stream.Write(10, pattern.data() + i);
        }
        stream.Write(200000, pattern.data() + 100000);
        // The 12 marks cover 65530 to 65541 and so cross offset 65536. The read from 65520 takes
        // in bytes on both sides of them.
        stream.SeekAbsolute(65530);
        const std::uint8_t marks[12] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        stream.Write(12, marks);
        std::fill(pattern.begin() + 65530, pattern.begin() + 65542, 0xEE);
        // Reading back before closing sees the buffered bytes.
        stream.SeekAbsolute(65520);
        std::uint8_t back[40];
        stream.Read(40, back);
        EXPECT_TRUE(std::equal(back, back + 40, pattern.begin() + 65520));
        stream.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), pattern);

    RFileStream stream(RMBCString(path), 0);
    std::vector<std::uint8_t> back(pattern.size());
    // The loop makes 42 reads of 24 bytes and ends at 1008, where the single large read takes
    // over.
    for (std::size_t i = 0; i < 1000; i += 24)
    {
        stream.Read(24, back.data() + i);
    }
    stream.SeekAbsolute(1008);
    stream.Read(static_cast<std::uint32_t>(pattern.size() - 1008), back.data() + 1008);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 1000, pattern.begin()));
    EXPECT_TRUE(std::equal(back.begin() + 1008, back.end(), pattern.begin() + 1008));
    std::uint8_t extra;
    // The stream stands at its end, so even one more byte is an error and not a short read.
    EXPECT_EQ(CodeOf([&] { stream.Read(1, &extra); }), kDataFormatInvalid);
}

TEST(RFileStreamTest, TempFileBufferKeepsOrDeletesItsFile)
{
    for (const bool fDelete : {false, true})
    {
        std::string path;
        {
            RTempFileBuffer buffer(fDelete);
            // The path is copied because the buffer is gone when the file is looked for.
            path = buffer.GetPath().ToStdString();
            buffer << std::uint32_t(0xCAFE);
        }
        EXPECT_EQ(std::filesystem::exists(path), !fDelete);
        if (!fDelete)
        {
            EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{0xFE, 0xCA, 0, 0}));
            // The kept file does not belong to a TempFolder here, so the test has to remove it.
            std::filesystem::remove(path);
        }
    }
}

TEST(RFileStreamTest, ANewVersionReplacesTheOldFileOnlyWhenClosed)
{
    for (const bool fClosed : {false, true})
    {
        TempFolder folder;
        const std::string path = folder.File("file");
        WriteFileBytes(path, {1, 2, 3});
        {
            RFileStream stream(RMBCString(path), 1);
            stream << std::uint8_t(9);
            stream.Flush();
            // Flush alone must not bring the new byte into the file at this path; the old three
            // bytes stay until Close.
            EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
            if (fClosed)
            {
                stream.Close();
            }
        }
        EXPECT_EQ(ReadFileBytes(path), (fClosed ? std::vector<std::uint8_t>{9} : std::vector<std::uint8_t>{1, 2, 3}));
        // No second file may remain in either round, whether the new version was closed or
        // dropped.
        EXPECT_EQ(FolderEntries(folder.File("")), std::vector<std::string>{"file"});
    }
}

TEST(RFileStreamTest, OnlyARegularFileIsOpenedAndAFifoNeverWaitedOn)
{
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    // Opening a FIFO normally blocks until its other end is opened. Nothing opens that end here,
    // so a stream that waited would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder"));
    for (const std::string& path : {fifo, folder.File("folder")})
    {
        for (const std::uint32_t mode : {0u, 1u, 2u})
        {
            RFileStream stream;
            EXPECT_EQ(CodeOf([&] { stream.Open(RMBCString(path), mode); }), kCannotOpenOrWrite)
                << path << " mode " << mode;
        }
    }
    // Both entries are still there under their names, so mode 1 has neither replaced them nor left
    // a new file behind.
    EXPECT_EQ(FolderEntries(folder.File("")), (std::vector<std::string>{"fifo", "folder"}));
}
} // namespace
