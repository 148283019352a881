// A save that fails, however it fails, leaves the project file that was there
// byte for byte, no temporary file beside it, and tells the user once.
#include "app/RIkd5FileFormat.h"
#include "framework/fileformats/RFileFormat.h"
#include "tests/app/document/DocumentFileFixture.h"
#include "tests/support/FailingDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace
{
// Saves a good project to disk, makes a second save over it fail in different ways, and compares
// the file with the bytes it had before. SaveTheGoodProject has to run first, since it sets up the
// saved file, its bytes and the changed document that the checks use. The failures come from a
// file size limit, a full disk, a read-only folder and an exception thrown during the write. Where
// the cause can be removed again, the same save is repeated and must then succeed and open.
constexpr EProjType kCardType = 6;

RProjInfo CardRecord()
{
    RProjInfo record = MakeRecord(8.5f, 11);
    // Category, type, panel count and size are chosen to differ from the plain 4 x 5 project, so
    // the two files cannot be mistaken for each other.
    record.m_Category = 4;
    record.m_ProjectType = kCardType;
    record.m_PanelCount = 2;
    return record;
}

// Writes the whole project, then fails before the save could finish.
class RThrowingFileFormat : public RIkd5FileFormat
{
public:
    using RIkd5FileFormat::RIkd5FileFormat;
    void WriteData(const RStandaloneDocument& document, RChunkStorage& storage, EWriteReason reason) override
    {
        // The base class writes everything first, so the exception arrives when the storage
        // already holds a full project. That is the latest point at which the format itself can
        // fail.
        RIkd5FileFormat::WriteData(document, storage, reason);
        ThrowException(kMemory);
    }
};

// A project document whose every save goes through the throwing format.
class RThrowingSaveDocument : public RCorvaneDocument
{
public:
    void GetSaveFileFormats(RFileFormatCollection& formats) override
    {
        // This is the only format offered, so a save has no other one to fall back on.
        formats.Add(std::make_unique<RThrowingFileFormat>(this));
    }
};

class FailedSaveTest : public DocumentFileTest
{
protected:
    FailedSaveTest() { std::filesystem::create_directories(Folder()); }
    // Gives the folder back its write permission, which the read-only test takes away. This body
    // runs before the base fixture is torn down, and files cannot be removed from a folder that is
    // not writable.
    ~FailedSaveTest() override
    {
        ::chmod(Folder().c_str(), 0755);
    }

    std::string Folder() const { return m_Scratch.Path() + "saves"; }
    std::string Project() const { return Folder() + "/card.gds"; }
    static YBytes Bytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return YBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // The project that was saved before, and the changed one the test saves over it.
    void SaveTheGoodProject()
    {
        m_Good = NewDocument(MakeRecord(4, 5));
        ASSERT_TRUE(m_Good->DoSave(RMBCString(Project().c_str())));
        m_GoodBytes = Bytes(Project());
        // Bytes answers an empty vector for a file it cannot open, so without this check a missing
        // file could later compare equal to a missing file.
        ASSERT_FALSE(m_GoodBytes.empty());
        m_Changed = NewDocument(CardRecord(), 1);
        // Set by hand so that the later check means something: a failed save must not clear the
        // flag.
        m_Changed->SetModifiedFlag(TRUE);
        m_Alerts.clear();
    }

    // The size of the changed project's file, where writes may be made to fail.
    std::uint64_t ChangedSize() const { return Save(*m_Changed).size(); }

    // The failed save told the user once and left everything as it was.
    void ExpectTheGoodProjectKept(bool fSaved, const std::string& row)
    {
        EXPECT_FALSE(fSaved) << row;
        EXPECT_EQ(m_Alerts.size(), 1u) << row;
        EXPECT_TRUE(m_Changed->IsModified()) << row;
        EXPECT_EQ(Bytes(Project()), m_GoodBytes) << row;
        // Cleared so that the next round of a loop counts only its own alert.
        m_Alerts.clear();
    }

    // Once the cause is gone, the same save succeeds and opens again.
    void ExpectASaveThatRoundTrips(const std::string& row)
    {
        ASSERT_TRUE(m_Changed->DoSave(RMBCString(Project().c_str()))) << row;
        EXPECT_TRUE(m_Alerts.empty()) << row;
        // The file on disk must equal the save made in memory, which is also what lets ChangedSize
        // stand for the size of the file.
        EXPECT_EQ(Bytes(Project()), Save(*m_Changed)) << row;
        RCorvaneDocument reopened;
        reopened.SetPrinterA(&Printer());
        EXPECT_EQ(Open(reopened, Bytes(Project())), 0u) << row;
        ASSERT_NE(reopened.GetProject(), nullptr) << row;
        RProjectParams params;
        reopened.GetProject()->GetProjectParams(params);
        EXPECT_EQ(params.GetProjectType(), kCardType) << row;
    }

    std::unique_ptr<RCorvaneDocument> m_Good;
    std::unique_ptr<RCorvaneDocument> m_Changed;
    YBytes m_GoodBytes;
};

TEST_F(FailedSaveTest, AFileSizeLimitAtAnyOffsetKeepsTheOldFile)
{
    SaveTheGoodProject();
    const std::uint64_t size = ChangedSize();
    // With more than 32 bytes the middle is at 16 or later, so the offsets below run in order from
    // the first byte to the last. The limit of size - 1 leaves just one byte that cannot be
    // written.
    ASSERT_GT(size, 32u);
    for (const std::uint64_t offset : {std::uint64_t(0), std::uint64_t(1), std::uint64_t(16), size / 2, size - 1})
    {
        bool fSaved = true;
        {
            // The limit lasts only for this block, so the checks that follow run without it.
            const CFileSizeLimit limited(offset);
            fSaved = m_Changed->DoSave(RMBCString(Project().c_str()));
        }
        const std::string row = "limit at byte " + std::to_string(offset);
        ExpectTheGoodProjectKept(fSaved, row);
        // A temporary file left behind would show up as a second entry.
        EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"card.gds"}) << row;
    }
    ExpectASaveThatRoundTrips("after the limits");
}

TEST_F(FailedSaveTest, AFullDiskKeepsTheOldFile)
{
    // The disk is mounted before the good project is saved, because mounting over a folder hides
    // the files already in it.
    const CSmallDisk disk(Folder(), 256 * 1024);
    if (!disk.IsMounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    SaveTheGoodProject();
    // Filled only now, since the good project still needed room.
    disk.Fill("filler");
    ExpectTheGoodProjectKept(m_Changed->DoSave(RMBCString(Project().c_str())), "disk full");
    EXPECT_EQ(FolderEntries(Folder()), (std::vector<std::string>{"card.gds", "filler"}));
    std::filesystem::remove(Folder() + "/filler");
    ExpectASaveThatRoundTrips("disk emptied");
}

TEST_F(FailedSaveTest, AReadOnlyFolderKeepsTheOldFile)
{
    CSmallDisk disk(Folder(), 256 * 1024);
    SaveTheGoodProject();
    // Taking away the write permission is tried first. Where that does not stop the process from
    // writing, the small disk is made read-only instead, and the test is skipped only if neither
    // works.
    if (!MakeFolderReadOnly(Folder()) && !(disk.IsMounted() && disk.MakeReadOnly()))
        GTEST_SKIP() << "this process writes into read-only folders and cannot mount one";
    ExpectTheGoodProjectKept(m_Changed->DoSave(RMBCString(Project().c_str())), "read-only folder");
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"card.gds"});
}

TEST_F(FailedSaveTest, AnExceptionDuringTheWriteKeepsTheOldFile)
{
    SaveTheGoodProject();
    // The format is chosen by the document, so this case needs a document class of its own and
    // does not use m_Changed.
    RThrowingSaveDocument throwing;
    throwing.SetPrinterA(&Printer());
    throwing.CreateProject(RProjectParams(kCardType, 1, 0, CardRecord()), true, false);
    const bool fSaved = throwing.DoSave(RMBCString(Project().c_str()));
    EXPECT_FALSE(fSaved);
    EXPECT_EQ(m_Alerts.size(), 1u);
    EXPECT_EQ(Bytes(Project()), m_GoodBytes);
    EXPECT_EQ(FolderEntries(Folder()), std::vector<std::string>{"card.gds"});
}

TEST_F(FailedSaveTest, ASaveKeepsTheModeOfTheFileItReplaces)
{
    SaveTheGoodProject();
    ::chmod(Project().c_str(), 0640);
    ASSERT_TRUE(m_Changed->DoSave(RMBCString(Project().c_str())));
    struct stat status;
    ASSERT_EQ(::stat(Project().c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}
} // namespace
