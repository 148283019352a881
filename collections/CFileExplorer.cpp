/*
 * Walks a shell folder one item at a time: BeginEnum opens the enumerator, Next frees the previous
 * item and stores the following one, and the attribute and name calls answer for that stored item.
 * The free functions work on identifier lists as raw bytes: a run of items, each starting with its
 * own 16-bit size, ended by a size of 0. Lists come from the shell's allocator and must go back to
 * it, so the explorer holds that allocator until its destructor ends.
 */
#include "collections/CFileExplorer.h"

#include <cstring>

namespace
{
// Parsing names are full paths: room for the longest the file system takes.
constexpr int kNameBufferSize = 4096;

USHORT ItemCount(const void* at)
{
    // Copied bytewise because items follow one another without alignment, so the size can sit at
    // an odd address.
    USHORT count = 0;
    std::memcpy(&count, at, sizeof count);
    return count;
}
} // namespace

CFileExplorer::CFileExplorer()
{
    try
    {
        if (FAILED(SHGetDesktopFolder(&m_pFolder)))
            m_pFolder = nullptr;
        if (FAILED(SHGetMalloc(&m_pMalloc)))
            m_pMalloc = nullptr;
    }
    catch (...)
    {
    }
}

CFileExplorer::~CFileExplorer()
{
    // Needs m_pMalloc, so the allocator is released last.
    FreePidl(m_pCurrent);
    if (m_fOwnsFolder && m_pFolder != nullptr)
        m_pFolder->Release();
    EndEnum();
    if (m_pMalloc != nullptr)
        m_pMalloc->Release();
}

void CFileExplorer::SetFolder(IShellFolder* folder, std::uint8_t owns)
{
    // Setting the same folder again must not release the reference that is being kept. No
    // reference is added here: with owns at 0 the caller has to keep the folder alive while the
    // explorer uses it.
    if (m_fOwnsFolder && m_pFolder != nullptr && m_pFolder != folder)
        m_pFolder->Release();
    m_pFolder = folder;
    m_fOwnsFolder = owns;
}

bool CFileExplorer::BeginEnum()
{
    if (m_pFolder == nullptr)
        return false;
    try
    {
        EndEnum();
        // EnumObjects can succeed with S_FALSE and no enumerator, hence the extra test of the
        // pointer.
        return SUCCEEDED(m_pFolder->EnumObjects(
                   HWND(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &m_pEnum)) &&
               m_pEnum != nullptr;
    }
    catch (...)
    {
        return false;
    }
}

bool CFileExplorer::Next()
{
    // Freed before any test, so after the last item there is no current one and the names are the
    // folder's own again.
    FreePidl(m_pCurrent);
    if (m_pEnum == nullptr)
        return false;
    try
    {
        ULONG fetched = 0;
        LPITEMIDLIST item = nullptr;
        // The end of the list is reported as S_FALSE, which SUCCEEDED would accept, so the result
        // is compared with S_OK.
        if (m_pEnum->Next(1, &item, &fetched) != S_OK || fetched != 1)
            return false;
        m_pCurrent = item;
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void CFileExplorer::EndEnum()
{
    if (m_pEnum != nullptr)
        m_pEnum->Release();
    m_pEnum = nullptr;
}

ULONG CFileExplorer::GetAttributes(ULONG mask)
{
    if (m_pCurrent == nullptr || m_pFolder == nullptr)
        return 0;
    try
    {
        LPCITEMIDLIST items[] = {m_pCurrent};
        // In and out: it carries the wanted bits in and the found ones back. The shell may set
        // bits that were not asked for, which the final mask drops.
        ULONG attributes = mask;
        return SUCCEEDED(m_pFolder->GetAttributesOf(1, items, &attributes)) ? attributes & mask : 0;
    }
    catch (...)
    {
        return 0;
    }
}

void CFileExplorer::GetName(DWORD flags, CString* out)
{
    if (out == nullptr)
        return;
    out->Empty();
    if (m_pFolder == nullptr)
        return;
    try
    {
        std::string name(kNameBufferSize, '\0');
        if (GetShellName(m_pFolder, m_pCurrent, flags, name.data(), kNameBufferSize))
            *out = CString(name.c_str());
    }
    catch (...)
    {
        out->Empty();
    }
}

void CFileExplorer::GetDisplayName(CString* out)
{
    GetName(SHGDN_NORMAL, out);
}

void CFileExplorer::GetParsingName(CString* out)
{
    GetName(SHGDN_FORPARSING, out);
}

IShellFolder* CFileExplorer::BindToFolder(LPCITEMIDLIST item)
{
    if (m_pFolder == nullptr)
        return nullptr;
    try
    {
        void* folder = nullptr;
        if (FAILED(m_pFolder->BindToObject(item, nullptr, IID_IShellFolder, &folder)))
            return nullptr;
        return static_cast<IShellFolder*>(folder);
    }
    catch (...)
    {
        return nullptr;
    }
}

void CFileExplorer::FreePidl(LPITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return;
    // Forgetting the current item here keeps Next and the destructor from freeing it a second
    // time.
    if (pidl == m_pCurrent)
        m_pCurrent = nullptr;
    if (m_pMalloc != nullptr)
        m_pMalloc->Free(pidl);
}

void CFileExplorer::ReleaseFolder(IShellFolder* folder)
{
    if (folder == nullptr)
        return;
    // The destructor would otherwise release this folder once more.
    if (folder == m_pFolder)
        m_pFolder = nullptr;
    folder->Release();
}

bool GetShellName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* out, int size)
{
    if (folder == nullptr || out == nullptr || size <= 0)
        return false;
    STRRET name;
    if (folder->GetDisplayNameOf(item, flags, &name) != S_OK)
        return false;
    switch (name.uType)
    {
    case STRRET_WSTR:
    {
        // The length of -1 converts the terminator too; a name that does not fit gives 0 and so
        // false.
        const int written = WideCharToMultiByte(CP_ACP, 0, name.pOleStr, -1, out, size, nullptr, nullptr);
        IMalloc* allocator = nullptr;
        // The wide string belongs to the caller and is freed even when the conversion failed.
        if (SUCCEEDED(SHGetMalloc(&allocator)))
        {
            allocator->Free(name.pOleStr);
            allocator->Release();
        }
        return written > 0;
    }
    case STRRET_OFFSET:
    {
        // The offset counts from the start of the item and has to lie inside it. In an item of 20
        // bytes with offset 4, at most 16 bytes are searched for the end of the text.
        if (item == nullptr || name.uOffset >= ItemCount(item))
            return false;
        const char* text = reinterpret_cast<const char*>(item) + name.uOffset;
        const std::size_t length = strnlen(text, ItemCount(item) - name.uOffset);
        // A length equal to size fails as well, since the terminator needs a byte.
        if (length >= static_cast<std::size_t>(size))
            return false;
        std::memcpy(out, text, length);
        out[length] = 0;
        return true;
    }
    case STRRET_CSTR:
    {
        const std::size_t length = strnlen(name.cStr, sizeof name.cStr);
        if (length >= static_cast<std::size_t>(size))
            return false;
        std::memcpy(out, name.cStr, length);
        out[length] = 0;
        return true;
    }
    default:
        return false;
    }
}

// The list travels in the path argument of SHGetFileInfoA, so flags must contain SHGFI_PIDL.
int GetShellIconIndex(LPCITEMIDLIST item, UINT flags)
{
    if (item == nullptr)
        return 0;
    SHFILEINFOA info;
    SHGetFileInfoA(reinterpret_cast<const char*>(item), 0, &info, sizeof info, flags);
    return info.iIcon;
}

void SetTreeItemIcons(LPCITEMIDLIST absolute, TVITEM* item)
{
    if (absolute == nullptr || item == nullptr)
        return;
    // The shell resolves the list from the desktop, so a list relative to another folder would
    // give the wrong icon.
    item->iImage = GetShellIconIndex(absolute, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
    item->iSelectedImage =
        GetShellIconIndex(absolute, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
}

LPCITEMIDLIST GetNextItemID(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return nullptr;
    // At the terminator the size is 0 and the same address comes back, so a loop has to test the
    // size before it steps.
    return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pidl) + ItemCount(pidl));
}

// Adds up the item sizes and the 2-byte terminator: items of 20 and 14 bytes give 36, an empty
// list gives 2, null gives 0.
UINT GetPidlSize(LPCITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return 0;
    UINT size = 0;
    for (; ItemCount(pidl) != 0; pidl = GetNextItemID(pidl))
        size += ItemCount(pidl);
    return size + 2;
}

LPITEMIDLIST AllocPidl(UINT size)
{
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return nullptr;
    void* block = allocator->Alloc(size);
    allocator->Release();
    // The zero fill makes any block of at least 2 bytes a valid empty list, and ConcatPidls relies
    // on it for its terminator.
    if (block != nullptr)
        std::memset(block, 0, size);
    return static_cast<LPITEMIDLIST>(block);
}

LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    // The first list loses its terminator and the second keeps its own: sizes 36 and 22 give 34 +
    // 22 = 56 bytes.
    const UINT firstSize = first != nullptr ? GetPidlSize(first) - 2 : 0;
    const UINT secondSize = GetPidlSize(second);
    if (firstSize == 0 && secondSize <= 2)
        return nullptr;
    // Without a second list, 2 bytes are reserved for the terminator, already zero from AllocPidl.
    const UINT total = firstSize + (secondSize != 0 ? secondSize : 2);
    LPITEMIDLIST joined = AllocPidl(total);
    if (joined == nullptr)
        return nullptr;
    auto* at = reinterpret_cast<BYTE*>(joined);
    if (firstSize != 0)
        std::memcpy(at, first, firstSize);
    if (secondSize != 0)
        std::memcpy(at + firstSize, second, secondSize);
    return joined;
}

LPITEMIDLIST CopyItemID(IMalloc* allocator, LPCITEMIDLIST item)
{
    if (allocator == nullptr || item == nullptr)
        return nullptr;
    const UINT size = ItemCount(item) + 2u;
    void* block = allocator->Alloc(size);
    if (block == nullptr)
        return nullptr;
    // The first item alone, ended: the bytes after it may start another.
    std::memcpy(block, item, size - 2u);
    std::memset(static_cast<BYTE*>(block) + size - 2u, 0, 2);
    return static_cast<LPITEMIDLIST>(block);
}
