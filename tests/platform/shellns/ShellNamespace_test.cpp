/*
 * Walks the shell namespace over a scratch home folder, using the COM-style interfaces a folder
 * tree would use. The path runs from the desktop to an enumerator of item lists, then by binding
 * an item to the next folder, with names, attributes and icons asked for along the way. Two kinds
 * of ownership run through it: item lists and returned strings go back to the shell's allocator,
 * while folders and enumerators are released. The helpers cover both for the common cases, and a
 * test frees the items it asked to keep.
 */
#include "platform/shellns/ShellNamespace.h"

#include "platform/bitmaps/ImageList.h"
#include "platform/shellns/ShellIcons.h"
#include "platform/system/Drives.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// A home folder holding two folders (one hidden, one with a folder of its
// own), two files and a hidden file.
class ShellNamespaceTest : public testing::Test
{
protected:
    ShellNamespaceTest()
    {
        // The name is appended directly, so Path() has to end with a separator.
        m_Home = m_Scratch.Path() + "home";
        // Makes the parents too, so this one call gives Pictures and the subfolder that sets it
        // apart from the empty .cache.
        std::filesystem::create_directories(m_Home + "/Pictures/Summer");
        std::filesystem::create_directories(m_Home + "/.cache");
        std::ofstream(m_Home + "/b.png") << "x";
        std::ofstream(m_Home + "/a.txt") << "x";
        std::ofstream(m_Home + "/.hidden") << "x";
        SetShellHomeFolder(m_Home);
        SHGetMalloc(&m_pMalloc);
        SHGetDesktopFolder(&m_pDesktop);
    }
    ~ShellNamespaceTest() override
    {
        m_pDesktop->Release();
        m_pMalloc->Release();
        // An empty string undoes the override, since the home setting is shared by the process and
        // would otherwise reach later tests.
        SetShellHomeFolder(std::string());
    }

    // A null item asks for the folder's own name. A failed call gives a marker text, so the
    // mismatch shows up in the comparison.
    std::string Name(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags)
    {
        STRRET name;
        if (folder->GetDisplayNameOf(item, flags, &name) != S_OK)
            return "<failed>";
        EXPECT_EQ(name.uType, STRRET_WSTR);
        char text[512] = {};
        // The length -1 means up to and including the terminator, so the result is above 0 even
        // for an empty name.
        EXPECT_GT(WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, text, sizeof text, nullptr, nullptr), 0);
        // The name was allocated for the caller, so it goes back to the allocator once it has been
        // copied.
        m_pMalloc->Free(name.pOleStr);
        return text;
    }

    // The folder's items as their display names, in enumeration order.
    std::vector<std::string> Items(IShellFolder* folder, DWORD flags,
                                   std::vector<LPITEMIDLIST>* keep = nullptr)
    {
        std::vector<std::string> names;
        IEnumIDList* items = nullptr;
        if (FAILED(folder->EnumObjects(HWND(), flags, &items)))
            return {"<failed>"};
        LPITEMIDLIST item = nullptr;
        ULONG fetched = 0;
        // Next returns S_OK just while it delivers the full number asked for, here one, so the end
        // of the list stops the loop.
        while (items->Next(1, &item, &fetched) == S_OK)
        {
            names.push_back(Name(folder, item, SHGDN_NORMAL));
            // With keep given, the items pass to the caller, who has to free them; otherwise each
            // is freed as soon as its name is known.
            if (keep != nullptr)
                keep->push_back(item);
            else
                m_pMalloc->Free(item);
        }
        EXPECT_EQ(fetched, 0u) << "the last step fetches nothing";
        items->Release();
        return names;
    }

    // The caller releases the folder returned; null means the item cannot be bound, as with a
    // plain file.
    IShellFolder* Bind(IShellFolder* folder, LPCITEMIDLIST item)
    {
        void* bound = nullptr;
        return SUCCEEDED(folder->BindToObject(item, nullptr, IID_IShellFolder, &bound))
                   ? static_cast<IShellFolder*>(bound)
                   : nullptr;
    }

    // The home folder, bound from the desktop's first item.
    IShellFolder* Home()
    {
        // Relies on the home folder being enumerated before the computer.
        std::vector<LPITEMIDLIST> places;
        Items(m_pDesktop, SHCONTF_FOLDERS, &places);
        IShellFolder* home = places.empty() ? nullptr : Bind(m_pDesktop, places[0]);
        // The bound folder does not need the item it came from, so all places can be freed before
        // it is returned.
        for (LPITEMIDLIST place : places)
            m_pMalloc->Free(place);
        return home;
    }

    CScratchFolder m_Scratch;
    std::string m_Home;
    IMalloc* m_pMalloc = nullptr;
    IShellFolder* m_pDesktop = nullptr;
};
} // namespace

TEST_F(ShellNamespaceTest, DesktopHoldsTheHomeFolderAndTheComputer)
{
    EXPECT_EQ(Name(m_pDesktop, nullptr, SHGDN_NORMAL), "Desktop");
    EXPECT_EQ(Name(m_pDesktop, nullptr, SHGDN_FORPARSING), "") << "the desktop has no path";
    std::vector<LPITEMIDLIST> places;
    EXPECT_EQ(Items(m_pDesktop, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &places),
              (std::vector<std::string>{"home", "Computer"}));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(Name(m_pDesktop, places[0], SHGDN_FORPARSING), m_Home);
    EXPECT_EQ(Name(m_pDesktop, places[1], SHGDN_FORPARSING), "") << "the computer has no path";

    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer), S_OK);
    // A code of 0 means equal: the list obtained by special folder number names the same place as
    // the enumerated one.
    EXPECT_EQ(HRESULT_CODE(m_pDesktop->CompareIDs(0, computer, places[1])), 0);
    // The order sits in the low 16 bits of the result, so it has to be cast to short to get its
    // sign back: -1 is stored as 65535.
    EXPECT_LT(static_cast<short>(HRESULT_CODE(m_pDesktop->CompareIDs(0, places[0], places[1]))), 0);
    LPITEMIDLIST network = nullptr;
    EXPECT_TRUE(FAILED(SHGetSpecialFolderLocation(HWND(), CSIDL_NETWORK, &network)));
    for (LPITEMIDLIST item : {places[0], places[1], computer})
        m_pMalloc->Free(item);
}

TEST_F(ShellNamespaceTest, AHomeAtTheRootIsNotShownBesideTheComputer)
{
    // Takes effect although the desktop folder was obtained earlier, so the home setting is read
    // when the items are listed.
    SetShellHomeFolder("/");
    EXPECT_EQ(Items(m_pDesktop, SHCONTF_FOLDERS), (std::vector<std::string>{"Computer"}));
}

TEST_F(ShellNamespaceTest, FolderListsItsSubfoldersAndFilesInNameOrder)
{
    IShellFolder* home = Home();
    ASSERT_NE(home, nullptr);
    // Hidden items need their own flag on top of the kind. The order goes by character code and
    // does not put folders first: '.' comes before 'P', and 'P' before 'a'.
    const struct
    {
        DWORD flags;
        std::vector<std::string> names;
    } cases[] = {
        {SHCONTF_FOLDERS, {"Pictures"}},
        {SHCONTF_NONFOLDERS, {"a.txt", "b.png"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, {"Pictures", "a.txt", "b.png"}},
        {SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
         {".cache", ".hidden", "Pictures", "a.txt", "b.png"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Items(home, test.flags), test.names) << "flags " << test.flags;
    home->Release();
}

TEST_F(ShellNamespaceTest, ItemsAnswerTheirAttributesAndPathsAndFoldersBind)
{
    IShellFolder* home = Home();
    ASSERT_NE(home, nullptr);
    std::vector<LPITEMIDLIST> items;
    ASSERT_EQ(Items(home, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &items).size(), 5u);
    // On input the attributes say which ones are asked about, and on output which of them the item
    // has, so they are set anew for each case.
    const ULONG mask = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
    // The indexes refer to the full list with hidden items: .cache, .hidden, Pictures, a.txt,
    // b.png.
    const struct
    {
        std::size_t index;
        ULONG attributes;
        bool binds;
    } cases[] = {
        {0, SFGAO_FOLDER, true},                      // .cache: empty
        {1, 0, false},                                // .hidden
        {2, SFGAO_FOLDER | SFGAO_HASSUBFOLDER, true}, // Pictures
        {4, 0, false},                                // b.png
    };
    for (const auto& test : cases)
    {
        // Adds the index to any failure message, since the checks below look alike for every case.
        SCOPED_TRACE(test.index);
        LPCITEMIDLIST one[] = {items[test.index]};
        ULONG attributes = mask;
        ASSERT_EQ(home->GetAttributesOf(1, one, &attributes), S_OK);
        EXPECT_EQ(attributes, test.attributes);
        IShellFolder* bound = Bind(home, items[test.index]);
        EXPECT_EQ(bound != nullptr, test.binds);
        if (bound != nullptr)
            bound->Release();
    }
    EXPECT_EQ(Name(home, items[2], SHGDN_FORPARSING), m_Home + "/Pictures");
    IShellFolder* pictures = Bind(home, items[2]);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(Items(pictures, SHCONTF_FOLDERS), (std::vector<std::string>{"Summer"}));
    pictures->Release();
    for (LPITEMIDLIST item : items)
        m_pMalloc->Free(item);
    home->Release();
}

TEST_F(ShellNamespaceTest, AFolderThatVanishedCannotBeEnumerated)
{
    IShellFolder* home = Home();
    ASSERT_NE(home, nullptr);
    // The folder is removed after it was bound, so the failure has to show up when enumerating,
    // and the output pointer has to stay null.
    std::filesystem::remove_all(m_Home);
    IEnumIDList* items = nullptr;
    EXPECT_TRUE(FAILED(home->EnumObjects(HWND(), SHCONTF_FOLDERS, &items)));
    EXPECT_EQ(items, nullptr);
    home->Release();
}

TEST_F(ShellNamespaceTest, NamesThatAreNotUtf8ComeBackByteForByte)
{
    // The byte E9 followed by a full stop is not valid UTF-8, so the name survives the trip
    // through wide characters only if such bytes are carried over unchanged. The full stop also
    // ends the hex escape.
    const std::string name = "caf\xE9.png"; // a Latin-1 byte
    std::ofstream(m_Home + "/" + name) << "x";
    IShellFolder* home = Home();
    ASSERT_NE(home, nullptr);
    std::vector<LPITEMIDLIST> items;
    const std::vector<std::string> names = Items(home, SHCONTF_NONFOLDERS, &items);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.png", name}));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Name(home, items[2], SHGDN_FORPARSING), m_Home + "/" + name);
    for (LPITEMIDLIST item : items)
        m_pMalloc->Free(item);
    home->Release();
}

TEST(ShellTextTest, WideToMultiByteRefusesABufferTooSmall)
{
    // In UTF-8 each accented letter takes two bytes and the t one, so with the terminator the text
    // needs 2 + 1 + 2 + 1 = 6 bytes.
    const wchar_t text[] = L"\u00e9t\u00e9";
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 6);
    // One byte short: the call returns 0 instead of a shortened text.
    char small[5] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, small, sizeof small, nullptr, nullptr), 0);
    char enough[6] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, enough, sizeof enough, nullptr, nullptr), 6);
    EXPECT_STREQ(enough, "\xC3\xA9t\xC3\xA9");
}

TEST_F(ShellNamespaceTest, ComputerListsTheVolumesWithIconsOfTheirKind)
{
    // Describes two volumes in the layout of a Linux mount table: the root on a disk and the home
    // folder as an iso9660 disc.
    std::ofstream(m_Scratch.Path() + "mounts") << "/dev/sda2 / ext4 rw 0 0\n"
                                                  "/dev/sr0 " +
                                                      m_Home + " iso9660 ro 0 0\n";
    // Has to stay alive for the whole test, as the volume list and the icons both depend on this
    // table.
    RScopedMountTable table(m_Scratch.Path() + "mounts");
    LPITEMIDLIST computer = nullptr;
    ASSERT_EQ(SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer), S_OK);
    IShellFolder* volumes = Bind(m_pDesktop, computer);
    ASSERT_NE(volumes, nullptr);
    std::vector<LPITEMIDLIST> items;
    // A volume goes by the last part of its mount point, and the root, which has none, by "/".
    EXPECT_EQ(Items(volumes, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items),
              (std::vector<std::string>{"/", "home"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Name(volumes, items[1], SHGDN_FORPARSING), m_Home);
    IShellFolder* disc = Bind(volumes, items[1]);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(Items(disc, SHCONTF_FOLDERS), (std::vector<std::string>{"Pictures"}));
    disc->Release();

    // Builds an absolute item list, which the icon query needs, from the computer's item and a
    // volume's item.
    const auto iconOf = [&](LPCITEMIDLIST relative, UINT extra)
    {
        LPITEMIDLIST absolute = nullptr;
        // cb is the size of an item in bytes including the size field itself, so it is also the
        // offset at which the next item belongs.
        const std::size_t first = reinterpret_cast<const SHITEMID*>(computer)->cb;
        const std::size_t second = reinterpret_cast<const SHITEMID*>(relative)->cb;
        // The two extra zero bytes are the empty item that ends the list.
        std::vector<BYTE> joined(first + second + 2, 0);
        std::memcpy(joined.data(), computer, first);
        std::memcpy(joined.data() + first, relative, second);
        absolute = reinterpret_cast<LPITEMIDLIST>(joined.data());
        SHFILEINFOA info;
        // With SHGFI_PIDL set the first argument is an item list in spite of its type. The return
        // value is the system image list, and the icon is an index into it.
        const std::uintptr_t list =
            SHGetFileInfoA(reinterpret_cast<const char*>(absolute), 0, &info, sizeof info,
                           SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | extra);
        EXPECT_EQ(list, static_cast<std::uintptr_t>(ShellSmallIconList().id));
        return static_cast<EShellIcon>(info.iIcon);
    };
    EXPECT_EQ(iconOf(items[0], 0), EShellIcon::kFixedDrive);
    // The iso9660 file system makes it a CD drive, and asking for the open icon does not change
    // that for a drive.
    EXPECT_EQ(iconOf(items[1], SHGFI_OPENICON), EShellIcon::kCdDrive);
    SHFILEINFOA info;
    SHGetFileInfoA(reinterpret_cast<const char*>(computer), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    EXPECT_EQ(static_cast<EShellIcon>(info.iIcon), EShellIcon::kComputer);
    // Without SHGFI_PIDL the argument is a path again. A folder, unlike a drive, does have a
    // separate open icon.
    SHGetFileInfoA((m_Home + "/Pictures").c_str(), 0, &info, sizeof info,
                   SHGFI_SYSICONINDEX | SHGFI_OPENICON);
    EXPECT_EQ(static_cast<EShellIcon>(info.iIcon), EShellIcon::kOpenFolder);
    SHGetFileInfoA((m_Home + "/b.png").c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX);
    EXPECT_EQ(static_cast<EShellIcon>(info.iIcon), EShellIcon::kFile);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(ShellSmallIconList(), &cx, &cy));
    EXPECT_EQ(cx, 16);
    // The icon numbers serve as image indexes, so the list has to hold exactly one image per kind.
    EXPECT_EQ(ImageList_GetImageCount(ShellSmallIconList()), static_cast<int>(EShellIcon::kCount));

    for (LPITEMIDLIST item : items)
        m_pMalloc->Free(item);
    m_pMalloc->Free(computer);
    volumes->Release();
}

TEST_F(ShellNamespaceTest, SpecialFilesAreNotListed)
{
    // A named pipe with an image's extension: the listing has to go by the file's type and not by
    // its name.
    ASSERT_EQ(::mkfifo((m_Home + "/x.jpg").c_str(), 0600), 0);
    IShellFolder* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Items(home, SHCONTF_NONFOLDERS), (std::vector<std::string>{"a.txt", "b.png"}));
    home->Release();
}
