/*
 * Covers the recent-file list from adding paths to showing them in a menu. Paths are held newest
 * first, four at most, and can be written to an application's profile and read back by another
 * application object, with unacceptable values dropped on reading. For display, long paths are
 * shortened from the front and the menu's placeholder item is replaced by numbered entries. The
 * profile tests share a scratch store, so what one application object writes is what the next one
 * reads.
 */
#include "framework/application/RRecentFileList.h"

#include "platform/shell/CWinApp.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Turns the list into plain strings in its own order, so a comparison checks order as well as
// content.
std::vector<std::string> Files(const RRecentFileList& list)
{
    std::vector<std::string> files;
    for (const RMBCString& file : list.GetFiles())
        files.push_back(file.ToStdString());
    return files;
}

TEST(RecentFileList, KeepsTheFourNewestFirstWithoutDuplicates)
{
    // Each case starts from an empty list. Adding /a, /b, /c, /d and then /a again gives /a, /d,
    // /c, /b: a repeated path is moved, so the limit of four pushes nothing out.
    const struct
    {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> expected;
    } cases[] = {
        {"newest first", {"/a", "/b"}, {"/b", "/a"}},
        {"the oldest of five goes", {"/a", "/b", "/c", "/d", "/e"}, {"/e", "/d", "/c", "/b"}},
        {"opened again moves to the front", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
        {"a full list keeps the one moved", {"/a", "/b", "/c", "/d", "/a"}, {"/a", "/d", "/c", "/b"}},
        {"case makes another file", {"/x/Card.ikd", "/x/card.ikd"}, {"/x/card.ikd", "/x/Card.ikd"}},
        {"an empty path is not kept", {"/a", ""}, {"/a"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RRecentFileList list;
        for (const std::string& path : test.added)
            list.Add(RMBCString(path));
        EXPECT_EQ(Files(list), test.expected);
    }
}

class RecentFileProfile : public testing::Test
{
protected:
    // A second application object over the same store, read from its files.
    std::vector<std::string> ReadBack()
    {
        SetStoreRoot(m_Store.Root());
        CWinApp reader("Designer");
        // The key has to match the writer's, because it decides where in the store the values are
        // looked up.
        reader.SetRegistryKey("Kettleridge Software\\The Inkhaven Family");
        RRecentFileList list;
        list.Read(reader);
        return Files(list);
    }

    CScratchFolder m_Store;
};

TEST_F(RecentFileProfile, TheListIsWrittenAndReadBackInOrder)
{
    {
        // The block ends the writer's life before ReadBack makes the second application object.
        CWinApp writer("Designer");
        writer.SetRegistryKey("Kettleridge Software\\The Inkhaven Family");
        RRecentFileList list;
        for (const char* path : {"/p/one.ikd", "/p/two.ikd", "/p/three.ikd"})
            list.Add(RMBCString(path));
        list.Write(writer);
        // A shorter list later leaves no stale values behind.
        list.Remove(RMBCString("/p/one.ikd"));
        // Two paths remain, so File1 and File2 are rewritten and File3 has to disappear; the
        // lookup below then returns its default, "none".
        list.Write(writer);
        EXPECT_EQ(
            std::string(writer.GetProfileString(RRecentFileList::kSection, "File2", "none").GetString()),
            "/p/two.ikd");
        EXPECT_EQ(
            std::string(writer.GetProfileString(RRecentFileList::kSection, "File3", "none").GetString()),
            "none");
    }
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"/p/three.ikd", "/p/two.ikd"}));
}

TEST_F(RecentFileProfile, StoredValuesThatAreNoPathsAreSkipped)
{
    {
        CWinApp writer("Designer");
        writer.SetRegistryKey("Kettleridge Software\\The Inkhaven Family");
        // The first value is relative, the third repeats the second and the fourth holds a control
        // character, which leaves one path to keep.
        const char* values[] = {"card.ikd", "/p/good.ikd", "/p/good.ikd", "/p/bad\x01name.ikd"};
        for (int index = 0; index < 4; ++index)
            ASSERT_TRUE(writer.WriteProfileString(
                RRecentFileList::kSection, ("File" + std::to_string(index + 1)).c_str(), values[index]));
        // Only File1..File4 are the list's.
        writer.WriteProfileString(RRecentFileList::kSection, "File5", "/p/fifth.ikd");
    }
    EXPECT_EQ(ReadBack(), std::vector<std::string>{"/p/good.ikd"});

    // An acceptable path is absolute, names a file instead of ending in a slash, and has no
    // control characters. A leading tilde is not expanded, so it counts as relative.
    const struct
    {
        const char* value;
        bool accepted;
    } cases[] = {
        {"/home/ann/card.ikd", true},
        {"/home/ann/Fête & fun.ikd", true},
        {"", false},
        {"card.ikd", false},
        {"~/card.ikd", false},
        {"/home/ann/", false},
        {"/home/ann\ncard.ikd", false},
        {"/home/\x7f.ikd", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RRecentFileList::IsAcceptablePath(test.value), test.accepted) << test.value;
    // The characters are all plain, so this 5001-character path is refused for its length alone.
    EXPECT_FALSE(RRecentFileList::IsAcceptablePath("/" + std::string(5000, 'a')));
}

TEST(RecentFileList, LongPathsAreShortenedFromTheFront)
{
    const struct
    {
        const char* path;
        // The limit counts characters and the file name is kept whole even beyond it: the
        // 30-character name below is shown in full for a limit of 20.
        std::size_t maxLength;
        const char* shown;
    } cases[] = {
        {"/home/ann/card.ikd", 30, "/home/ann/card.ikd"},
        {"/home/ann/Documents/Cards/Birthday.ikd", 33, "/.../Documents/Cards/Birthday.ikd"},
        {"/home/ann/Documents/Cards/Birthday.ikd", 30, "/.../Cards/Birthday.ikd"},
        {"/home/ann/Documents/Cards/Birthday.ikd", 18, "/.../Birthday.ikd"},
        {"/home/ann/Documents/Cards/Birthday.ikd", 12, "Birthday.ikd"},
        {"/home/ann/a-very-long-name-of-a-card.ikd", 20, "a-very-long-name-of-a-card.ikd"},
        // Characters are counted, not bytes.
        {"/home/ann/Fête/Fête.ikd", 23, "/home/ann/Fête/Fête.ikd"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RRecentFileList::GetDisplayName(test.path, test.maxLength), test.shown) << test.path;
}

// A comparable snapshot of one menu item, so a whole menu can be checked with a single equality.
struct RItem
{
    UINT id;
    std::string text;
    bool enabled;
    bool operator==(const RItem&) const = default;
};

std::vector<RItem> Items(HMENU popup)
{
    std::vector<RItem> items;
    const std::optional<std::vector<RMenuItemInfo>> shown = GetMenuItems(popup);
    // Calling value() throws if the handle gave no items, which fails the test instead of passing
    // off a bad handle as an empty menu.
    for (const RMenuItemInfo& item : shown.value())
        items.push_back({item.id, item.IsSeparator() ? "-" : item.text, item.IsEnabled()});
    return items;
}

TEST(RecentFileList, TheMenuShowsNumberedItemsInPlaceOfThePlaceholder)
{
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 8001, "&Open...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    // The greyed item marks the place of the list: UpdateMenu finds it by its command id, and it
    // stays while the list is empty.
    AppendMenu(file, MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 8008, "E&xit");
    AppendMenu(bar, MF_STRING, file, "&File");

    RRecentFileList list;
    list.UpdateMenu(bar);
    const std::vector<RItem> empty = Items(file);
    EXPECT_EQ(empty[2], (RItem{ID_FILE_MRU_FILE1, "Recent File", false}));
    EXPECT_EQ(empty.size(), 5u);

    list.Add(RMBCString("/home/ann/Documents/Cards/Birthday.ikd"));
    list.Add(RMBCString("/tmp/Salt & Pepper.ikd"));
    list.UpdateMenu(bar);
    // Two entries take the place of one placeholder, so 5 items become 6. The ampersand in the
    // file name is doubled because a single one would mark a shortcut key, as it does before the
    // numbers.
    EXPECT_EQ(Items(file), (std::vector<RItem>{{8001, "&Open...", true},
                                               {0, "-", true},
                                               {ID_FILE_MRU_FILE1, "&1 /tmp/Salt && Pepper.ikd", true},
                                               {ID_FILE_MRU_FILE2, "&2 /.../Cards/Birthday.ikd", true},
                                               {0, "-", true},
                                               {8008, "E&xit", true}}));

    list.Remove(RMBCString("/tmp/Salt & Pepper.ikd"));
    list.Remove(RMBCString("/home/ann/Documents/Cards/Birthday.ikd"));
    // Emptying the list has to bring the placeholder back, greyed and with its first text, to
    // match the snapshot taken at the start.
    list.UpdateMenu(bar);
    EXPECT_EQ(Items(file), empty);

    // A menu without the command is left as it is.
    const HMENU other = CreatePopupMenu();
    AppendMenu(other, MF_STRING, 8001, "&Open...");
    list.Add(RMBCString("/tmp/a.ikd"));
    list.UpdateMenu(other);
    EXPECT_EQ(Items(other), (std::vector<RItem>{{8001, "&Open...", true}}));
    // This menu was not attached to the bar, so destroying the bar would not free it.
    DestroyMenu(other);
    DestroyMenu(bar);
}
} // namespace
