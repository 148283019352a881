/*
 * Checks how a merge list splits text into fields, opens and saves files, and owns its entries,
 * using the minimal RTestMergeData, whose m_Hook tells which reading hook OpenFile chose. Field
 * reading is tested from memory, the rest through files in a temporary folder. ReadAllFields and
 * Names turn results into plain vectors so that whole lists can be compared. Entries are handed
 * over as raw pointers and can count their own deletion, which shows when the list frees them.
 */
#include "framework/merge/RMergeData.h"

#include "framework/storage/RBufferStream.h"
#include "tests/framework/merge/TestMergeData.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
using YFields = std::vector<std::pair<std::string, int>>;

// Pairs each field with the delimiter that ended it: 0 for a tab, 1 for a line end, 2 for the end
// of the data. The last field is stored before the loop stops, so "a\r" gives ("a", 1) and then
// ("", 2).
YFields ReadAllFields(RTestMergeData& list, const std::string& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RStorage storage(stream);
    YFields fields;
    // The bound makes a reader that never reports the end fail the comparison instead of looping
    // forever.
    for (int guard = 0; guard < 100; ++guard)
    {
        RMBCString text;
        const int delimiter = list.ReadTabDelimitedString(storage, text);
        fields.emplace_back(text.ToStdString(), delimiter);
        if (delimiter == 2)
        {
            break;
        }
    }
    return fields;
}

std::vector<std::string> Names(const RMergeData& list)
{
    std::vector<std::string> names;
    for (auto it = list.GetMergeListStart(); it != list.GetMergeListEnd(); ++it)
    {
        names.push_back((*it)->GetName().ToStdString());
    }
    return names;
}

TEST(RMergeDataTest, ReadTabDelimitedString)
{
    // The longest field handed back: of 70,000 bytes before a tab, the rest is dropped and reading
    // goes on after the tab.
    const std::string x65535(65535, 'x');
    struct Case
    {
        const char* name;
        std::string bytes;
        YFields expected;
    };
    // In the cut case, 65,534 bytes plus a two-byte character would make 65,536, so the whole
    // character goes. In the mixed case the lone FC turns the earlier C3 BC into two cp1252
    // characters, which come back as the four UTF-8 bytes C3 83 C2 BC.
    const Case cases[] = {
        {"tab", "a\tb", {{"a", 0}, {"b", 2}}},
        {"empty fields between tabs", "a\t\tb\n", {{"a", 0}, {"", 0}, {"b", 1}, {"", 2}}},
        {"LF", "a\nb", {{"a", 1}, {"b", 2}}},
        {"CR LF", "a\r\nb", {{"a", 1}, {"b", 2}}},
        {"lone CR", "a\rb", {{"a", 1}, {"b", 2}}},
        {"CR at the end", "a\r", {{"a", 1}, {"", 2}}},
        {"blank lines of each kind", "\r\r\n\n", {{"", 1}, {"", 1}, {"", 1}, {"", 2}}},
        {"end of data", "", {{"", 2}}},
        {"70,000-byte field", std::string(70000, 'x') + "\ty", {{x65535, 0}, {"y", 2}}},
        {"CR LF across a buffer fill", x65535 + "\r\nb", {{x65535, 1}, {"b", 2}}},
        {"cut inside a character keeps whole ones",
         std::string(65534, 'x') + "\xC3\xA9\t",
         {{x65535.substr(1), 0}, {"", 2}}},
        {"UTF-8", "M\xC3\xBCller\tZo\xC3\xAB", {{"M\xC3\xBCller", 0}, {"Zo\xC3\xAB", 2}}},
        {"UTF-8 across a buffer fill",
         std::string(65534, 'x') + "\t\xC3\xA9",
         {{x65535.substr(1), 0}, {"\xC3\xA9", 2}}},
        {"cp1252", "M\xFCller\tZo\xEB", {{"M\xC3\xBCller", 0}, {"Zo\xC3\xAB", 2}}},
        // One byte that is not UTF-8 makes the whole text the code page's.
        {"mixed", "M\xC3\xBCller\tM\xFCller", {{"M\xC3\x83\xC2\xBCller", 0}, {"M\xC3\xBCller", 2}}},
        {"the bad byte far ahead",
         "Zo\xC3\xAB\t" + std::string(70000, 'y') + "\tM\xFC",
         {{"Zo\xC3\x83\xC2\xAB", 0}, {std::string(65535, 'y'), 0}, {"M\xC3\xBC", 2}}},
        {"first non-ASCII byte in a later fill",
         std::string(66000, 'a') + "\nM\xFCller",
         {{std::string(65535, 'a'), 1}, {"M\xC3\xBCller", 2}}},
    };
    // One list for every case: each text starts afresh once the last ended.
    RTestMergeData list;
    for (const Case& c : cases)
    {
        EXPECT_EQ(ReadAllFields(list, c.bytes), c.expected) << c.name;
    }
}

// Opening a FIFO without a writer blocks a plain read, and /dev/zero never ends, so treating
// either as an ordinary file would hang the test. The empty m_Hook shows that no reading hook ran.
TEST(RMergeDataTest, OpenFileRefusesAnythingButARegularFileAtOnce)
{
    TempFolder folder;
    const std::string fifo = folder.File("list.lst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder.lst"));
    const std::string names[] = {fifo, folder.File("folder.lst"), folder.File("missing.lst"), "/dev/zero"};
    for (const std::string& name : names)
    {
        RTestMergeData list;
        EXPECT_FALSE(list.OpenFile(RMBCString(name), 0)) << name;
        EXPECT_EQ(list.m_Hook, "") << name;
        EXPECT_EQ(list.GetFileName(), RMBCString()) << name;
    }
}

TEST(RMergeDataTest, OpenFileReadsByTheExtensionOfTheOwnFilter)
{
    // Only the last extension counts, in either case: "a.b.lst" is read but "list.lst.txt" is
    // imported. "listlst" has no dot, so it is imported too.
    const std::pair<const char*, const char*> cases[] = {
        {"list.lst", "read"},       {"LIST.LST", "read"},  {"a.b.lst", "read"}, {"list.txt", "import"},
        {"list.lst.txt", "import"}, {"listlst", "import"}, {"list", "import"},
    };
    for (const auto& [name, hook] : cases)
    {
        TempFolder folder;
        const std::string path = folder.File(name);
        WriteFileBytes(path, {'A', 'n', 'n', '\n', 'B', 'o', 'b'});
        RTestMergeData list;
        EXPECT_TRUE(list.OpenFile(RMBCString(path), 0)) << name;
        EXPECT_EQ(list.m_Hook, hook) << name;
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Ann", "Bob"})) << name;
        EXPECT_EQ(list.GetFileName(), RMBCString(path)) << name;
    }
}

TEST(RMergeDataTest, AListStopsReadingPastItsLimitAndStaysAsItWas)
{
    TempFolder folder;
    // Each line becomes one entry and the final line end adds none, because ReadLines skips an
    // empty first field; count lines therefore give exactly count entries.
    auto writeLines = [&](const std::string& name, int count)
    {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < count; ++i)
        {
            bytes.insert(bytes.end(), {'a', '\n'});
        }
        WriteFileBytes(folder.File(name), bytes);
        return RMBCString(folder.File(name));
    };
    const RMBCString full = writeLines("full.lst", RMergeData::kMaxEntries);
    const RMBCString over = writeLines("over.lst", RMergeData::kMaxEntries + 1);

    RTestMergeData list;
    EXPECT_TRUE(list.OpenFile(full, 0));
    EXPECT_EQ(list.GetMergeListCount(), RMergeData::kMaxEntries);
    // Opening adds to what the list already holds, so it is emptied to let the next file alone
    // pass the limit.
    list.ClearAllEntries();

    EXPECT_FALSE(list.OpenFile(over, 0));
    EXPECT_EQ(list.GetMergeListCount(), 0);

    // Entries the list held before stay; those read are let go again.
    int deleted = 0;
    list.InsertMergeEntry(new RTestMergeEntry("kept", &deleted));
    // One held entry plus kMaxEntries read ones is one too many, although the same file fitted the
    // empty list above.
    EXPECT_FALSE(list.OpenFile(full, 0));
    EXPECT_EQ(Names(list), std::vector<std::string>{"kept"});
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(list.GetFileName(), full);
}

TEST(RMergeDataTest, SaveFileReplacesTheFileThroughATemporaryOne)
{
    TempFolder folder;
    const std::string path = folder.File("list.lst");
    // These 12 bytes are longer than the 8 that replace them, so any tail left from the old
    // content would show in the comparison.
    WriteFileBytes(path, {'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', '\n'});
    RTestMergeData list;
    list.InsertMergeEntry(new RTestMergeEntry("Ann"));
    list.InsertMergeEntry(new RTestMergeEntry("Bob"));
    ASSERT_TRUE(list.SaveFile(RMBCString(path)));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'A', 'n', 'n', '\n', 'B', 'o', 'b', '\n'}));
    EXPECT_EQ(list.GetFileName(), RMBCString(path));
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    {
        ++files;
    }
    // Only the saved list remains in the folder; the temporary file must be gone by the time
    // SaveFile returns.
    EXPECT_EQ(files, 1);

    std::filesystem::create_directory(folder.File("folder.lst"));
    const std::string refused[] = {folder.File("missing/list.lst"), folder.File("folder.lst")};
    for (const std::string& name : refused)
    {
        EXPECT_FALSE(list.SaveFile(RMBCString(name))) << name;
        EXPECT_EQ(list.GetFileName(), RMBCString(path)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

TEST(RMergeDataTest, DeselectKeepsEntriesAndClearDeletesThem)
{
    // Declared outside the block because entries still add to it when the list is destroyed at the
    // block's end.
    int deleted = 0;
    {
        RTestMergeData list;
        for (const char* name : {"a", "b", "c"})
        {
            list.InsertMergeEntry(new RTestMergeEntry(name, &deleted));
        }
        auto it = list.GetMergeListStart();
        (*it)->SetSelected(true);
        (*++it)->SetSelected(true);
        EXPECT_EQ(list.CountSelected(), 2);

        list.DeselectAllEntries();
        EXPECT_EQ(list.CountSelected(), 0);
        EXPECT_EQ(list.GetMergeListCount(), 3);
        EXPECT_EQ(deleted, 0);

        list.ClearAllEntries();
        EXPECT_EQ(list.GetMergeListCount(), 0);
        EXPECT_EQ(deleted, 3);

        list.InsertMergeEntry(new RTestMergeEntry("d", &deleted));
    }
    EXPECT_EQ(deleted, 4); // the list deletes what it still holds
}
} // namespace
