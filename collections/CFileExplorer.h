// Walks the items of one shell folder (the desktop after construction) and
// answers their attributes and names; with the free functions that size,
// join, copy and allocate item identifier lists with the shell allocator.
// Every shell call is guarded: failures give false, 0, null or "".
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CString.h"
#include "platform/shellns/ShellNamespace.h"

class CFileExplorer
{
public:
    CFileExplorer();
    virtual ~CFileExplorer();
    CFileExplorer(const CFileExplorer&) = delete;
    CFileExplorer& operator=(const CFileExplorer&) = delete;

    // Releases the previous folder when owned, then takes this one.
    void SetFolder(IShellFolder* folder, std::uint8_t owns);
    IShellFolder* GetFolder() const { return m_pFolder; }
    // Folders, files and hidden items.
    bool BeginEnum();
    // The next item becomes the current one; false after the last.
    bool Next();
    void EndEnum();
    LPCITEMIDLIST GetCurrentItem() const { return m_pCurrent; }

    ULONG GetAttributes(ULONG mask);
    // Without a current item, the folder's own names.
    void GetDisplayName(CString* out);
    void GetParsingName(CString* out);
    // The sub-folder of item, owned by the caller; null on failure.
    IShellFolder* BindToFolder(LPCITEMIDLIST item);
    void FreePidl(LPITEMIDLIST pidl);
    void ReleaseFolder(IShellFolder* folder);

private:
    void GetName(DWORD flags, CString* out);

    IEnumIDList* m_pEnum = nullptr;
    IMalloc* m_pMalloc = nullptr;
    LPITEMIDLIST m_pCurrent = nullptr;
    IShellFolder* m_pFolder = nullptr;
    std::uint8_t m_fOwnsFolder = 1;
};

// The name of the item (null: the folder itself) copied into out as 8-bit
// text; false when the lookup fails or the name does not fit in size bytes.
bool GetShellName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* out, int size);
int GetShellIconIndex(LPCITEMIDLIST item, UINT flags);
void SetTreeItemIcons(LPCITEMIDLIST absolute, TVITEM* item);
LPCITEMIDLIST GetNextItemID(LPCITEMIDLIST pidl);
UINT GetPidlSize(LPCITEMIDLIST pidl);
LPITEMIDLIST AllocPidl(UINT size);
// first's items, then all of second; null when both are null or empty.
LPITEMIDLIST ConcatPidls(LPCITEMIDLIST first, LPCITEMIDLIST second);
// The first item alone, with a terminator.
LPITEMIDLIST CopyItemID(IMalloc* allocator, LPCITEMIDLIST item);
