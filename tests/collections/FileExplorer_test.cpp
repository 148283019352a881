/*
 * Checks the handling of shell item lists and the folder walk built on them. Hand-made byte lists
 * test the size, step, join and copy functions, whose results come from the shell allocator and
 * must go back to it. CFileExplorer is then walked over the desktop and tried again with its
 * folder released. Last, a stub folder returns names in the different STRRET forms, to show that
 * GetShellName copies them whole or fails.
 */
#include "collections/CFileExplorer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace
{
// A PIDL of items of the given byte counts (each count includes its own two
// bytes), ended by a zero count.
std::vector<BYTE> MakePidl(const std::vector<USHORT>& counts)
{
    std::vector<BYTE> bytes;
    // Every item is filled with its own ordinal, so a comparison can tell items apart: counts {6,
    // 8} give four bytes of 1 and then six bytes of 2.
    BYTE fill = 1;
    for (USHORT count : counts)
    {
        bytes.push_back(static_cast<BYTE>(count & 0xFF));
        bytes.push_back(static_cast<BYTE>(count >> 8));
        // Starts at 2 because the count bytes just written are part of the count.
        for (USHORT i = 2; i < count; ++i)
            bytes.push_back(fill);
        ++fill;
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

LPCITEMIDLIST AsPidl(const std::vector<BYTE>& bytes)
{
    return reinterpret_cast<LPCITEMIDLIST>(bytes.data());
}

// Returns a list to the shell allocator it came from, then drops the reference SHGetMalloc handed
// out.
void Free(LPITEMIDLIST pidl)
{
    IMalloc* allocator = nullptr;
    SHGetMalloc(&allocator);
    allocator->Free(pidl);
    allocator->Release();
}
} // namespace

TEST(PidlTest, SizesCountEveryItemAndTheTerminator)
{
    const std::vector<BYTE> two = MakePidl({14, 20});
    const std::vector<BYTE> empty = MakePidl({});
    // 14 + 20 + 2 for the terminator makes 36. An empty list is still a terminator of two bytes,
    // while a null list has size 0.
    EXPECT_EQ(GetPidlSize(AsPidl(two)), 36u);
    EXPECT_EQ(GetPidlSize(AsPidl(empty)), 2u);
    EXPECT_EQ(GetPidlSize(nullptr), 0u);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(GetNextItemID(AsPidl(two))), two.data() + 14);
    EXPECT_EQ(GetNextItemID(nullptr), nullptr);
}

TEST(PidlTest, ConcatJoinsTheItemsAndKeepsOneTerminator)
{
    const std::vector<BYTE> first = MakePidl({6});
    const std::vector<BYTE> second = MakePidl({8, 4});
    const std::vector<BYTE> empty = MakePidl({});

    LPITEMIDLIST joined = ConcatPidls(AsPidl(first), AsPidl(second));
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(GetPidlSize(joined), 6u + 8u + 4u + 2u);
    EXPECT_EQ(std::memcmp(joined, first.data(), 6), 0);
    // second.size() takes in the terminator, so these 14 bytes prove the end of the joined list as
    // well as its items.
    EXPECT_EQ(std::memcmp(reinterpret_cast<BYTE*>(joined) + 6, second.data(), second.size()), 0);
    Free(joined);

    // The temporary list lives until the end of this full expression, long enough for ConcatPidls
    // to copy it.
    LPITEMIDLIST copy = ConcatPidls(nullptr, AsPidl(MakePidl({8})));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetPidlSize(copy), 10u);
    Free(copy);

    // With no items on either side the answer is null, not a list holding a bare terminator.
    EXPECT_EQ(ConcatPidls(nullptr, AsPidl(empty)), nullptr);
    EXPECT_EQ(ConcatPidls(AsPidl(empty), nullptr), nullptr);
}

TEST(PidlTest, CopyItemTakesTheFirstItemAloneWithATerminator)
{
    IMalloc* allocator = nullptr;
    SHGetMalloc(&allocator);
    const std::vector<BYTE> two = MakePidl({6, 8});
    LPITEMIDLIST copy = CopyItemID(allocator, AsPidl(two));
    ASSERT_NE(copy, nullptr);
    // Six bytes of item plus two of terminator.
    EXPECT_EQ(GetPidlSize(copy), 8u) << "the second item does not come along";
    EXPECT_EQ(std::memcmp(copy, two.data(), 6), 0);
    allocator->Free(copy);
    EXPECT_EQ(CopyItemID(nullptr, AsPidl(two)), nullptr);
    EXPECT_EQ(CopyItemID(allocator, nullptr), nullptr);
    allocator->Release();
}

TEST(FileExplorerTest, WalksTheDesktopAndEndsWithoutACurrentItem)
{
    CFileExplorer explorer;
    CString name;
    explorer.GetDisplayName(&name);
    EXPECT_EQ(name, "Desktop") << "without a current item the folder names itself";
    explorer.GetParsingName(&name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(explorer.GetAttributes(SFGAO_FOLDER), 0u);

    ASSERT_TRUE(explorer.BeginEnum());
    std::vector<std::string> paths;
    // Next makes the following item current. The call that finds none returns false and leaves no
    // current item, and calling it again stays false.
    while (explorer.Next())
    {
        EXPECT_EQ(explorer.GetAttributes(SFGAO_FOLDER), SFGAO_FOLDER);
        explorer.GetParsingName(&name);
        paths.push_back(name.Str());
    }
    EXPECT_EQ(explorer.GetCurrentItem(), nullptr);
    EXPECT_FALSE(explorer.Next());
    explorer.EndEnum();
    // Guards the call to back() below, which needs at least one entry.
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "") << "the computer, last, has no path";
}

TEST(FileExplorerTest, WithoutAFolderEveryAnswerIsEmpty)
{
    CFileExplorer explorer;
    // Takes away the folder the constructor set up, leaving the explorer with none.
    explorer.ReleaseFolder(explorer.GetFolder());
    EXPECT_EQ(explorer.GetFolder(), nullptr);
    EXPECT_FALSE(explorer.BeginEnum());
    EXPECT_FALSE(explorer.Next());
    // Starts with text so the check can tell a cleared name from an untouched one.
    CString name("left over");
    explorer.GetDisplayName(&name);
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_EQ(explorer.BindToFolder(nullptr), nullptr);
}

namespace
{
// Answers every name in the form it was told to use.
class RNamingFolder : public IShellFolder
{
public:
    explicit RNamingFolder(UINT kind) : m_Kind(kind) {}
    HRESULT EnumObjects(HWND, DWORD, IEnumIDList**) override { return E_FAIL; }
    HRESULT BindToObject(LPCITEMIDLIST, void*, REFIID, void**) override { return E_FAIL; }
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_FAIL; }
    HRESULT GetAttributesOf(UINT, LPCITEMIDLIST*, ULONG*) override { return E_FAIL; }
    HRESULT GetDisplayNameOf(LPCITEMIDLIST, DWORD, STRRET* name) override
    {
        // Returning S_OK with a type outside the three handled ones leaves the name unfilled,
        // which lets the test check that the caller looks at the type and not just at the result.
        name->uType = m_Kind;
        if (m_Kind == STRRET_CSTR)
            std::strcpy(name->cStr, "in place");
        else if (m_Kind == STRRET_OFFSET)
            name->uOffset = 2; // the item's data: "held"
        else if (m_Kind == STRRET_WSTR)
        {
            IMalloc* allocator = nullptr;
            SHGetMalloc(&allocator);
            // Four letters and a terminator. The memory comes from the shell allocator because
            // ownership passes to the caller, and this class never frees it.
            name->pOleStr = static_cast<wchar_t*>(allocator->Alloc(5 * sizeof(wchar_t)));
            std::wcscpy(name->pOleStr, L"wide");
            allocator->Release();
        }
        return S_OK;
    }

private:
    UINT m_Kind;
};
} // namespace

TEST(ShellNameTest, EachKindOfNameIsCopiedAndNeverPastTheBuffer)
{
    // One item of 8 bytes, made of the count, "held" and two zeros, followed by the list's
    // terminator. Offset 2 skips the count, and the name ends inside the item.
    std::vector<BYTE> item = {8, 0, 'h', 'e', 'l', 'd', 0, 0, 0, 0};
    const struct
    {
        UINT kind;
        const char* name;
    } cases[] = {{STRRET_CSTR, "in place"}, {STRRET_OFFSET, "held"}, {STRRET_WSTR, "wide"}, {7, nullptr}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.kind);
        RNamingFolder folder(test.kind);
        char out[16] = {};
        // Kind 7 is expected to fail even though the folder reports success.
        EXPECT_EQ(GetShellName(&folder, AsPidl(item), 0, out, sizeof out), test.name != nullptr);
        if (test.name != nullptr)
        {
            EXPECT_STREQ(out, test.name);
            // "held" and "wide" miss fitting by just the terminator, the closest case. The array
            // holds no terminator itself, so it must not be read as a string.
            char small[4] = {'x', 'x', 'x', 'x'};
            EXPECT_FALSE(GetShellName(&folder, AsPidl(item), 0, small, sizeof small)) << "no cut names";
        }
    }
}
