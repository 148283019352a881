/*
 * Reads a folder of label files back into records and checks which files are accepted. The fixture
 * gives each test an empty temporary folder, and its helper writes a real label file from a
 * built-in record under a new title, cut short on request. The tests add damaged and misleading
 * entries beside the valid ones before reading the folder.
 */
#include "projects/picker/RCustomLabelFiles.h"

#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "framework/storage/RFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class CustomLabelFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_Folder = fs::temp_directory_path() / ("labels-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same id may have left; a missing folder is no
        // error here.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // A label file of the record of a label type, renamed.
    std::string WriteLabel(const std::string& name, const char* title, std::size_t keep = 0)
    {
        RProjInfo record = *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabelType);
        // The title is how the tests tell the records apart after reading, since all of them come
        // from the same label type.
        record.m_SecondName = title;
        const RProjectParams params(kLabelType, 0, 0, record);
        const std::string path = (m_Folder / name).string();
        {
            RFileStream stream(RMBCString(path.c_str()), 1);
            params.Write(stream);
            stream.Close();
        }
        // Zero keeps the whole file; 40 leaves only its first 40 bytes. The stream is closed by
        // now, so no late write can change the length again.
        if (keep != 0)
            fs::resize_file(path, keep);
        return path;
    }

    static constexpr EProjType kLabelType = 57;
    fs::path m_Folder;
};

TEST_F(CustomLabelFilesTest, ValidFilesAreListedDamagedOnesSkipped)
{
    WriteLabel("good.lbl", "Good");
    // The ending has to be recognised in capitals too.
    WriteLabel("UPPER.LBL", "Upper");
    WriteLabel("truncated.lbl", "Truncated", 40);
    WriteLabel("other.txt", "Other");
    std::ofstream(m_Folder / "body.lbl") << "not a label at all";
    // A folder whose name ends like a label file must not be taken for one.
    fs::create_directory(m_Folder / "x.lbl");

    // An invalid record: the stored type is past the valid range.
    {
        RProjInfo record = *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabelType);
        // Written in full like a good file, so only the check of the type can reject it.
        record.m_ProjectType = 300;
        const RProjectParams params(300, 0, 0, record);
        RFileStream stream(RMBCString((m_Folder / "invalid.lbl").string().c_str()), 1);
        params.Write(stream);
        stream.Close();
    }

    const std::vector<RProjInfo> records = ReadCustomLabelFiles(m_Folder.string());
    // Of the seven entries only two are valid. UPPER.LBL is expected first although good.lbl was
    // written first: capitals sort before small letters when names are compared byte by byte.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_SecondName, RMBCString("Upper"));
    EXPECT_EQ(records[1].m_SecondName, RMBCString("Good"));
}

TEST_F(CustomLabelFilesTest, AMissingFolderListsNothing)
{
    EXPECT_TRUE(ReadCustomLabelFiles((m_Folder / "absent").string()).empty());
}
} // namespace
