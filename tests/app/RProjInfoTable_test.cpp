/*
 * Checks how RProjInfoTable reads records from a data file and answers lookups by project type.
 * The loading tests prepare a fake host first, with the file at its path and the name strings in
 * its map, because Load takes both from it. A lookup without a match returns the address of
 * kDefaultProjInfo, so comparing pointers tells a fallback from a stored record. A failed load
 * shows as a record count of zero and an alert in m_Alerts.
 */
#include "app/RProjInfoTable.h"
#include "tests/app/ProjInfoTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace
{
class ProjInfoTableLoad : public testing::Test
{
protected:
    // Declared before m_Host, whose initializer reads the path; members are initialized in
    // declaration order.
    TemporaryFolder m_Folder;
    FakeProjInfoHost m_Host{m_Folder.Path()};
    RProjInfoTable m_Table;
};

void Truncate(const std::filesystem::path& path, std::uintmax_t size)
{
    std::filesystem::resize_file(path, size);
}
} // namespace

TEST_F(ProjInfoTableLoad, EmptyTableAnswersSignForEveryType)
{
    // A count of zero makes a valid file, and with no record there is no name to look up.
    WriteDataFile(m_Host.DataFilePath(), 0, {});
    m_Table.Load(&m_Host);
    EXPECT_TRUE(m_Table.IsLoaded());
    EXPECT_EQ(m_Table.GetRecordCount(), 0);
    EXPECT_TRUE(m_Host.m_Alerts.empty());
    for (EProjType type : {0, 43, 162, 163, 254})
        EXPECT_EQ(m_Table.GetProjInfo(type), &kDefaultProjInfo) << type;
}

TEST_F(ProjInfoTableLoad, FirstOfTwoRecordsOfATypeIsFound)
{
    RProjInfo first = MakeRecord(43, 6);
    RProjInfo second = MakeRecord(43, 6);
    // Only the column count tells the two records of type 43 apart: 1 means the first was found, 2
    // the later duplicate.
    second.m_Layout.m_Columns = 2;
    WriteDataFile(m_Host.DataFilePath(), 3, {first, MakeRecord(7, 4), second});
    m_Host.NameRecords(3);
    m_Table.Load(&m_Host);
    ASSERT_EQ(m_Table.GetRecordCount(), 3);
    EXPECT_EQ(m_Table.GetProjInfo(43)->m_Layout.m_Columns, 1);
    EXPECT_EQ(m_Table.GetProjInfo(7)->m_Category, 4);
}

TEST_F(ProjInfoTableLoad, MissingTypeGetsTheDefaultRecord)
{
    WriteDataFile(m_Host.DataFilePath(), 1, {MakeRecord(5, 3)});
    m_Host.NameRecords(1);
    m_Table.Load(&m_Host);
    EXPECT_EQ(m_Table.GetProjInfo(6), &kDefaultProjInfo);
    // The fallback keeps its own type 0, so a caller cannot assume that the returned record
    // carries the type it asked for.
    EXPECT_EQ(m_Table.GetProjInfo(6)->m_ProjectType, 0);
}

TEST_F(ProjInfoTableLoad, NamesComeFromTheStringsOfTheFilePosition)
{
    // Type 9 sits at position 0 and type 2 at position 1, so names picked by type or by sorted
    // order would not match.
    WriteDataFile(m_Host.DataFilePath(), 2, {MakeRecord(9, 4), MakeRecord(2, 2)});
    m_Host.NameRecords(2);
    m_Table.Load(&m_Host);
    EXPECT_EQ(m_Table.GetProjInfo(9)->m_FirstName, RMBCString("File type 0"));
    EXPECT_EQ(m_Table.GetProjInfo(9)->m_SecondName, RMBCString("Kind 0"));
    EXPECT_EQ(m_Table.GetProjInfo(2)->m_SecondName, RMBCString("Kind 1"));
}

// Every damage empties the table and alerts once; the load is not retried.
TEST_F(ProjInfoTableLoad, DamagedFilesFailCleanly)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeProjInfoHost&)> damage;
    };
    const Case cases[] = {
        {"missing file", [](FakeProjInfoHost&) {}},
        {"no data file name", [](FakeProjInfoHost& host) { host.m_Strings.erase(RProjInfoTable::kDataFileNameString); }},
        {"short count",
         [](FakeProjInfoHost& host) {
             std::ofstream(host.DataFilePath(), std::ios::binary) << "ab";
         }},
        {"count past the records",
         [](FakeProjInfoHost& host) { WriteDataFile(host.DataFilePath(), 3, {MakeRecord(0), MakeRecord(1, 1)}); }},
        {"huge count",
         [](FakeProjInfoHost& host) { WriteDataFile(host.DataFilePath(), 0xFFFFFFFF, {MakeRecord(0)}); }},
        {"record cut short",
         [](FakeProjInfoHost& host) {
             // The first record stays whole, yet the expected count is 0: records read before the
             // damage are not kept.
             WriteDataFile(host.DataFilePath(), 2, {MakeRecord(0), MakeRecord(1, 1)});
             Truncate(host.DataFilePath(), std::filesystem::file_size(host.DataFilePath()) - 5);
         }},
        {"invalid record",
         [](FakeProjInfoHost& host) {
             RProjInfo bad = MakeRecord(1, 1);
             bad.m_Flags = 0x400;
             WriteDataFile(host.DataFilePath(), 2, {MakeRecord(0), bad});
         }},
        {"category 13",
         [](FakeProjInfoHost& host) { WriteDataFile(host.DataFilePath(), 2, {MakeRecord(0), MakeRecord(1, 13)}); }},
        {"missing name string",
         [](FakeProjInfoHost& host) {
             WriteDataFile(host.DataFilePath(), 2, {MakeRecord(0), MakeRecord(1, 1)});
             host.m_Strings.erase(RProjInfoTable::kSecondNameStrings + 1);
         }},
    };
    for (const Case& c : cases)
    {
        TemporaryFolder folder;
        FakeProjInfoHost host(folder.Path());
        // Three sets of names cover the records each case writes, so a load fails for the damage
        // meant and not for want of a string.
        host.NameRecords(3);
        c.damage(host);
        RProjInfoTable table;
        table.Load(&host);
        EXPECT_EQ(table.GetRecordCount(), 0) << c.name;
        EXPECT_EQ(host.m_Alerts, std::vector<std::uint32_t>{RProjInfoTable::kLoadFailedAlert}) << c.name;
        EXPECT_EQ(table.GetProjInfo(0), &kDefaultProjInfo) << c.name;

        // The file is now good and holds one record, so a count of 1 would reveal a second read.
        WriteDataFile(host.DataFilePath(), 1, {MakeRecord(0)});
        table.Load(&host);
        EXPECT_EQ(table.GetRecordCount(), 0) << c.name << ": loaded twice";
        EXPECT_EQ(host.m_Alerts.size(), 1u) << c.name;
    }
}

TEST(ProjInfoTableBasics, CountsTheBuiltInTypes)
{
    EXPECT_EQ(RProjInfoTable::GetProjectTypeCount(), 163);
    const RProjInfoTable table;
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetProjInfo(0), &kDefaultProjInfo);
}
