/*
 * Shows the shell's folders as a tree that is read level by level, and lists the open folder's
 * files that match the chosen file type. A selection or expansion goes through OpenItem to
 * FillFolder, which adds subfolders and rebuilds m_FileList; OnFilesChanged then receives that
 * list. Two stores describe the tree and must change together: m_FolderRecords ties items to
 * paths, and an item's lParam owns its TreeItemData. InitTree fills the tree and so has to follow
 * OnInitDialog, which empties it. While m_fBusy is set, notices caused by the code's own tree
 * changes are ignored.
 */
#include "collections/CWebImportTabDlg.h"

#include "framework/application/RCursor.h"
#include "platform/system/Drives.h"
#include "platform/system/VolumeMonitor.h"
#include "platform/window/Messages.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

BEGIN_MESSAGE_MAP(CWebImportTabDlg, CDialog)
ON_NOTIFY(TVN_SELCHANGED, kImportTreeId, &CWebImportTabDlg::OnSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDING, kImportTreeId, &CWebImportTabDlg::OnItemExpanding)
ON_CONTROL(CBN_SELCHANGE, kImportFileTypeComboId, &CWebImportTabDlg::OnFileTypeChanged)
ON_MESSAGE(WM_DESTROY, &CWebImportTabDlg::OnDestroy)
ON_MESSAGE(WM_DEVICECHANGE, &CWebImportTabDlg::OnDeviceChange)
END_MESSAGE_MAP()

namespace
{
constexpr int kTreeTextLimit = 260;
// A shell item without a file system path is named by this and its name.
constexpr const char* kVirtualPathPrefix = "//";
// The computer has no path: its record is the prefix and this name.
constexpr const char* kComputerDisplayName = "Computer";

HTREEITEM ToItem(LRESULT value)
{
    // Tree handles are 32-bit ids here, so the upper half of a message result is dropped.
    return HTREEITEM(static_cast<std::uint32_t>(value));
}

// Compares from the last dot on, dot included and without regard to case: "/a/b.JPG" matches
// ".jpg", so the entries of extensions need their dot. A dot before the last slash belongs to a
// folder name, so "/a.b/c" has no extension.
bool HasExtension(const std::string& path, const std::vector<std::string>& extensions)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string extension = path.substr(dot);
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const std::string& each)
                       { return strcasecmp(each.c_str(), extension.c_str()) == 0; });
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // The second search cannot fail, as a character that is neither space nor tab was found above.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
} // namespace

CWebImportTabDlg::CWebImportTabDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
}

void CWebImportTabDlg::DoDataExchange(CDataExchange*)
{
}

HWND CWebImportTabDlg::Tree() const
{
    return ::GetDlgItem(m_hWnd, kImportTreeId);
}

HWND CWebImportTabDlg::FileTypeCombo() const
{
    return ::GetDlgItem(m_hWnd, kImportFileTypeComboId);
}

void CWebImportTabDlg::SetExtensions(const CString& list)
{
    m_Extensions.clear();
    const std::string& text = list.Str();
    // For ".jpg, .png" the first part ends at the comma at 4 and the second starts at 5 and loses
    // its space. With no further comma the end of the text serves, so start becomes 11, past the
    // length of 10, and the loop stops. Empty parts are dropped.
    for (std::size_t start = 0; start <= text.size();)
    {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        if (std::string part = Trim(text.substr(start, comma - start)); !part.empty())
            m_Extensions.push_back(part);
        start = comma + 1;
    }
}

BOOL CWebImportTabDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetFileTypes(m_FileTypeIndex, &m_FileTypeList);
    SetExtensions(m_FileTypeList);
    const HWND combo = FileTypeCombo();
    // The template brings no list: each file type shows its extensions.
    if (::SendMessage(combo, CB_GETCOUNT, 0, 0) <= 0)
    {
        // GetFileTypes has to leave the list empty for the index after the last type, or this loop
        // would not end. The position in the combo is later used as the file type index.
        for (int index = 0;; ++index)
        {
            CString list;
            GetFileTypes(index, &list);
            if (list.IsEmpty())
                break;
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.GetString()));
        }
    }
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_FileTypeIndex), 0);
    ::SendMessage(Tree(), TVM_DELETEITEM, 0, static_cast<LPARAM>(TVI_ROOT.id));
    // The records hold handles of the items just deleted. Their absence also tells InitTree to
    // read the desktop.
    m_FolderRecords.clear();
    SHFILEINFOA info;
    // The call returns the system image list, to which the icon indexes set by SetTreeItemIcons
    // refer.
    if (const std::uintptr_t icons =
            SHGetFileInfoA("/", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
        ::SendMessage(Tree(), TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(icons));
    // Undone in OnDestroy.
    AddVolumeListener(m_hWnd);
    return TRUE;
}

// Gives null for a null item, for a failed query and for an item whose data FreeItemData has
// cleared, so callers test the result.
CWebImportTabDlg::TreeItemData* CWebImportTabDlg::GetItemData(HTREEITEM item) const
{
    TVITEM data;
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!item || !::SendMessage(Tree(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&data)))
        return nullptr;
    return reinterpret_cast<TreeItemData*>(data.lParam);
}

// The result points into the vector, so it is good only until a record is added or removed.
const CWebImportTabDlg::FolderInfo* CWebImportTabDlg::FindFolderRecord(HTREEITEM item) const
{
    for (const FolderInfo& record : m_FolderRecords)
        if (record.item.hItem == item)
            return &record;
    return nullptr;
}

// Compares the exact text, case included. The index stays right while records are only appended;
// erasing one shifts those behind it.
int CWebImportTabDlg::FindRecordByPath(const std::string& path) const
{
    for (std::size_t i = 0; i < m_FolderRecords.size(); ++i)
        if (m_FolderRecords[i].path.Str() == path)
            return static_cast<int>(i);
    return -1;
}

// Reads the folder once for two results: matching files replace m_FileList, and, unless filesOnly
// is set, subfolders without a record become items under parent. folderPidl is the folder's
// absolute list, null for the desktop, and is put before each new item's own. A repeated call adds
// only what the tree lacks. The caller keeps its reference to folder.
void CWebImportTabDlg::FillFolder(IShellFolder* folder, LPCITEMIDLIST folderPidl, HTREEITEM parent,
                                  bool filesOnly)
{
    IMalloc* allocator = nullptr;
    if (folder == nullptr || FAILED(SHGetMalloc(&allocator)))
        return;
    RWaitCursor wait;
    m_FileList.clear();
    CFileExplorer explorer;
    explorer.SetFolder(folder, 0);
    const bool atRoot = parent == TVI_ROOT;
    try
    {
        // At the root the folder itself (the desktop) comes first.
        bool itself = atRoot;
        // The desktop item is inserted even if its contents cannot be enumerated; Next then
        // returns false at once.
        if (explorer.BeginEnum() || itself)
        {
            // While itself is set, Next is not called, so there is no current item and the names
            // below are those of the folder.
            while (itself || explorer.Next())
            {
                const ULONG wanted = SFGAO_FOLDER | (filesOnly ? 0 : SFGAO_HASSUBFOLDER);
                // Without a current item GetAttributes would answer 0, and the desktop would be
                // taken for a file.
                const ULONG attributes = itself ? SFGAO_FOLDER : explorer.GetAttributes(wanted);
                CString display;
                CString parsing;
                explorer.GetDisplayName(&display);
                explorer.GetParsingName(&parsing);
                // FindComputerRecord and NavigateToInitialPath look records up by this same form.
                if (parsing.IsEmpty())
                    parsing = CString(kVirtualPathPrefix) + display;
                else if (parsing.GetLength() < display.GetLength())
                {
                    // A medium's long label gives way to its short mount point.
                    const UINT type = GetDriveType(parsing.Str().c_str());
                    if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM)
                        display = parsing;
                }
                if (!(attributes & SFGAO_FOLDER))
                {
                    // The parsing name is tested because a display name may come without its
                    // extension.
                    if (HasExtension(parsing.Str(), m_Extensions))
                        m_FileList.push_back(parsing.Str());
                    continue;
                }
                const bool wasItself = itself;
                // Cleared before the next continue: a skipped desktop would otherwise be handled
                // again without end.
                itself = false;
                // The search covers the whole tree, so a path already shown in one place gets no
                // second item in another.
                if (filesOnly || FindRecordByPath(parsing.Str()) >= 0)
                    continue;

                auto* data = static_cast<TreeItemData*>(allocator->Alloc(sizeof(TreeItemData)));
                // Stops the reading but keeps the files and items gathered so far.
                if (data == nullptr)
                    break;
                LPITEMIDLIST own = nullptr;
                if (wasItself)
                    SHGetSpecialFolderLocation(HWND(), CSIDL_DESKTOP, &own);
                else
                    own = CopyItemID(allocator, explorer.GetCurrentItem());
                if (own == nullptr)
                {
                    // No tree item owns the data yet, so it has to be freed here.
                    allocator->Free(data);
                    break;
                }
                // Each item holds a reference of its own, released in FreeItemData: binding and
                // sorting need the parent folder long after this call.
                folder->AddRef();
                data->parentFolder = folder;
                data->relativePidl = own;
                // Null when both lists are empty; SetTreeItemIcons then does nothing.
                data->absolutePidl = ConcatPidls(folderPidl, own);

                TVINSERTSTRUCT insert;
                insert.hParent = parent;
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
                // Cut to 259 characters, which leaves one for the terminator.
                std::string text = display.Str().substr(0, kTreeTextLimit - 1);
                insert.item.pszText = text.data();
                // A count of 1 draws the expand button before any child exists; the children are
                // read when the item is opened.
                insert.item.cChildren = wasItself || (attributes & SFGAO_HASSUBFOLDER) ? 1 : 0;
                insert.item.lParam = reinterpret_cast<LPARAM>(data);
                SetTreeItemIcons(data->absolutePidl, &insert.item);
                const HTREEITEM inserted =
                    ToItem(::SendMessage(Tree(), TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
                FolderInfo record;
                record.item = insert.item;
                record.item.hItem = inserted;
                // The text is a local that ends with this pass, so the record must not keep a
                // pointer to it.
                record.item.pszText = nullptr;
                record.path = parsing;
                m_FolderRecords.push_back(record);
                // The first pass at the root inserted the desktop; what follows goes below it
                // instead of beside it.
                if (atRoot && wasItself)
                    parent = inserted;
            }
        }
    }
    catch (...)
    {
        // The items inserted so far stay.
    }
    explorer.EndEnum();
    allocator->Release();
}

// Reads the desktop only while there are no records, then goes to the initial path. Returns the
// position of the initial file in m_FileList, or 0 if it is not there or the tree stayed empty, so
// 0 does not prove that the file was found.
int CWebImportTabDlg::InitTree()
{
    ::SendMessage(Tree(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(255, 255, 255)));
    if (m_FolderRecords.empty())
    {
        IShellFolder* desktop = nullptr;
        if (SUCCEEDED(SHGetDesktopFolder(&desktop)))
        {
            FillFolder(desktop, nullptr, TVI_ROOT, false);
            desktop->Release();
        }
        // With no records there is nothing to expand. Otherwise record 0 is the desktop, as
        // FillFolder handles it first.
        if (m_FolderRecords.empty())
            return 0;
        ::SendMessage(Tree(), TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(m_FolderRecords[0].item.hItem.id));
    }
    if (!m_InitialPath.empty())
        NavigateToInitialPath();
    const auto found = std::find(m_FileList.begin(), m_FileList.end(), m_InitialPath);
    return found != m_FileList.end() ? static_cast<int>(found - m_FileList.begin()) : 0;
}

// Makes an item current and reads its folder, with subfolders until the item has once been
// expanded and files alone after that. If the folder cannot be bound and is not the desktop, the
// current item and the file list stay as they were.
void CWebImportTabDlg::OpenItem(HTREEITEM item)
{
    RWaitCursor wait;
    TreeItemData* data = GetItemData(item);
    if (data == nullptr)
        return;
    CFileExplorer explorer;
    explorer.SetFolder(data->parentFolder, 0);
    IShellFolder* sub = explorer.BindToFolder(data->relativePidl);
    // The desktop is not a child of itself, so binding to it can fail. Comparing its list with the
    // item's tells that case apart, a code of 0 meaning equal, and the files are then read from
    // parentFolder, which is the desktop.
    if (sub == nullptr)
    {
        LPITEMIDLIST desktop = nullptr;
        SHGetSpecialFolderLocation(HWND(), CSIDL_DESKTOP, &desktop);
        const bool isDesktop =
            desktop != nullptr &&
            HRESULT_CODE(data->parentFolder->CompareIDs(0, data->relativePidl, desktop)) == 0;
        explorer.FreePidl(desktop);
        if (isDesktop)
        {
            FillFolder(data->parentFolder, data->absolutePidl, item, true);
            m_CurrentItem = item;
            m_pCurrentData = data;
        }
        return;
    }
    TVITEM state;
    state.mask = TVIF_STATE;
    state.hItem = item;
    ::SendMessage(Tree(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&state));
    // An item selected but never expanded may have its subfolders read again; the path check in
    // FillFolder prevents duplicates.
    FillFolder(sub, data->absolutePidl, item, (state.state & TVIS_EXPANDEDONCE) != 0);
    sub->Release();
    // No child was added, so the expand button is taken away.
    if (!::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(item.id)))
    {
        TVITEM children;
        children.mask = TVIF_CHILDREN;
        children.hItem = item;
        children.cChildren = 0;
        ::SendMessage(Tree(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&children));
    }
    m_CurrentItem = item;
    m_pCurrentData = data;
    SortChildren(item);
}

void CWebImportTabDlg::OpenTreeItem(NMTREEVIEW* notice)
{
    if (notice != nullptr)
        OpenItem(notice->itemNew.hItem);
}

void CWebImportTabDlg::OpenRecord(int index)
{
    // Copied before OpenItem, which can append records and so move the vector's elements. The item
    // is opened before it is expanded, so that its children exist by then. The caller sets
    // m_fBusy, or expanding and selecting would open the folder again.
    const HTREEITEM item = m_FolderRecords[static_cast<std::size_t>(index)].item.hItem;
    OpenItem(item);
    ::SendMessage(Tree(), TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(item.id));
    ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(item.id));
}

void CWebImportTabDlg::NavigateToInitialPath()
{
    m_fBusy = true;
    // The folder part: a path not ending in a separator names a file.
    std::string folder = m_InitialPath.substr(0, m_InitialPath.rfind('/') + 1);
    // "/pics/a.jpg" has become "/pics/" and now "/pics", the form in which paths are recorded; a
    // lone "/" stays. A path without a separator leaves an empty folder, and neither branch below
    // runs.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Tested before the single slash, which such a path begins with as well.
    if (folder.starts_with(kVirtualPathPrefix))
    {
        // A shell place without a path: the desktop is not read again.
        if (const int index = FindRecordByPath(folder); index >= 0)
        {
            const HTREEITEM item = m_FolderRecords[static_cast<std::size_t>(index)].item.hItem;
            if (index != 0)
                OpenItem(item);
            else
            {
                m_CurrentItem = item;
                m_pCurrentData = GetItemData(item);
            }
            ::SendMessage(Tree(), TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(item.id));
            ::SendMessage(Tree(), TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(item.id));
        }
        m_fBusy = false;
        return;
    }
    if (folder.starts_with('/'))
    {
        // Below the home folder through its own place, else from the computer.
        const std::string home = GetShellHomeFolder();
        // The added slash keeps "/home/u2" from counting as below "/home/u". Starting at the home
        // folder matters because a path has one item in the tree: if that item stands outside the
        // volume's branch, a walk down from the volume would not meet it.
        const bool underHome =
            FindRecordByPath(home) >= 0 && (folder == home || folder.starts_with(home + "/"));
        std::string path = underHome ? home : OpenVolumeOf(folder);
        int index = path.empty() ? -1 : FindRecordByPath(path);
        if (index >= 0)
        {
            OpenRecord(index);
            // What is left to walk: "/media/disk/a/b" with the path "/media/disk" leaves "/a/b",
            // so "/media/disk/a" is looked up first and then "/media/disk/a/b".
            const std::string rest = folder.substr(std::min(folder.size(), path.size()));
            for (std::size_t start = 0; start < rest.size();)
            {
                std::size_t slash = rest.find('/', start);
                if (slash == std::string::npos)
                    slash = rest.size();
                const std::string name = rest.substr(start, slash - start);
                start = slash + 1;
                if (name.empty())
                    continue;
                // The root already ends in a slash; adding another would give "//name", which
                // matches no ordinary record.
                path = path == "/" ? path + name : path + "/" + name;
                index = FindRecordByPath(path);
                if (index < 0)
                    break; // gone: the deepest folder found stays open
                // Opening this level adds the records among which the next name is looked up.
                OpenRecord(index);
            }
        }
    }
    m_fBusy = false;
}

std::string CWebImportTabDlg::OpenVolumeOf(const std::string& folder)
{
    const int computer = FindComputerRecord();
    if (computer < 0)
        return {};
    // Records from this index on are those that opening the computer adds. If it adds none, the
    // result is empty and the caller opens nothing.
    const std::size_t before = m_FolderRecords.size();
    OpenRecord(computer);
    // The volume whose mount point is the longest prefix of the folder.
    std::string best;
    for (std::size_t i = before; i < m_FolderRecords.size(); ++i)
    {
        const std::string& point = m_FolderRecords[i].path.Str();
        // For "/media/disk/a" both "/" and "/media/disk" hold, and the second wins with 11
        // characters against 1.
        const bool holds = folder == point || point == "/" || folder.starts_with(point + "/");
        if (holds && point.size() > best.size())
            best = point;
    }
    return best;
}

int CWebImportTabDlg::FindComputerRecord() const
{
    return FindRecordByPath(kVirtualPathPrefix + std::string(kComputerDisplayName));
}

bool CWebImportTabDlg::WasExpanded(HTREEITEM item) const
{
    TVITEM state;
    state.mask = TVIF_STATE;
    state.hItem = item;
    return ::SendMessage(Tree(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&state)) &&
           (state.state & TVIS_EXPANDEDONCE) != 0;
}

void CWebImportTabDlg::RemoveFolderRecord(HTREEITEM item)
{
    // Must run while the handle still identifies the item. Clearing m_CurrentItem is also how
    // RefreshDrive learns that the open folder has gone.
    std::erase_if(m_FolderRecords, [&](const FolderInfo& record) { return record.item.hItem == item; });
    if (m_CurrentItem == item)
        m_CurrentItem = HTREEITEM();
}

void CWebImportTabDlg::DeleteSubtree(HTREEITEM item, IMalloc* allocator)
{
    HTREEITEM child = ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(item.id)));
    while (child)
    {
        // Fetched first, because the child no longer exists after the recursive call.
        const HTREEITEM next =
            ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(child.id)));
        DeleteSubtree(child, allocator);
        child = next;
    }
    RemoveFolderRecord(item);
    // The data is reachable only through the item, so it is freed before the item is deleted.
    FreeItemData(item, allocator);
    ::SendMessage(Tree(), TVM_DELETEITEM, 0, static_cast<LPARAM>(item.id));
}

// Brings the computer's children in line with a volume that came or went. A removal deletes the
// item with that exact path and all below it; an arrival reads the computer again, and FillFolder
// skips the volumes already known.
void CWebImportTabDlg::RefreshDrive(const std::string& mountPoint, bool arrived)
{
    const int computer = FindComputerRecord();
    if (computer < 0)
        return;
    const HTREEITEM computerItem = m_FolderRecords[static_cast<std::size_t>(computer)].item.hItem;
    // Until the computer is opened its volumes are read when it is.
    if (!WasExpanded(computerItem))
        return;
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)))
        return;
    // Deleting the selected item can move the selection, and that notice must not open another
    // folder halfway through.
    m_fBusy = true;
    if (!arrived)
    {
        for (HTREEITEM volume = ToItem(
                 ::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(computerItem.id)));
             volume; volume = ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_NEXT,
                                                   static_cast<LPARAM>(volume.id))))
        {
            const FolderInfo* record = FindFolderRecord(volume);
            if (record == nullptr || record->path.Str() != mountPoint)
                continue;
            // Remembered so that a current item that was already null is not mistaken for one lost
            // with this volume.
            const bool hadCurrent = static_cast<bool>(m_CurrentItem);
            DeleteSubtree(volume, allocator);
            // The folder shown was on the volume: there is nothing to show.
            if (hadCurrent && !m_CurrentItem)
            {
                m_pCurrentData = nullptr;
                m_FileList.clear();
                OnFilesChanged(0, &m_FileList);
            }
            // The loop must end here, since its step would ask the deleted item for its next
            // sibling.
            break;
        }
    }
    else if (TreeItemData* data = GetItemData(computerItem))
    {
        CFileExplorer explorer;
        explorer.SetFolder(data->parentFolder, 0);
        if (IShellFolder* folder = explorer.BindToFolder(data->relativePidl))
        {
            // Reading the computer again adds the volumes it lacks; the
            // files of the folder shown stay listed.
            const std::vector<std::string> files = m_FileList;
            FillFolder(folder, data->absolutePidl, computerItem, false);
            folder->Release();
            m_FileList = files;
            SortChildren(computerItem);
        }
    }
    allocator->Release();
    m_fBusy = false;
}

void CWebImportTabDlg::SortChildren(HTREEITEM item)
{
    TVSORTCB sort;
    sort.hParent = item;
    sort.lpfnCompare = &CWebImportTabDlg::CompareTreeItems;
    sort.lParam = 0;
    ::SendMessage(Tree(), TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

// Receives the lParam values of two siblings, which share a parent folder, so either one's folder
// can compare both relative lists. Missing data or a failed comparison counts as equal.
int CWebImportTabDlg::CompareTreeItems(LPARAM first, LPARAM second, LPARAM)
{
    const auto* a = reinterpret_cast<const TreeItemData*>(first);
    const auto* b = reinterpret_cast<const TreeItemData*>(second);
    if (a == nullptr || b == nullptr || a->parentFolder == nullptr)
        return 0;
    try
    {
        const HRESULT result = a->parentFolder->CompareIDs(0, a->relativePidl, b->relativePidl);
        // The order is a signed 16-bit number in the low half of the result: 0xFFFF has to become
        // -1, and without the cast it would be 65535 and reverse the order.
        return FAILED(result) ? 0 : static_cast<short>(HRESULT_CODE(result));
    }
    catch (...)
    {
        return 0;
    }
}

void CWebImportTabDlg::FreeItemData(HTREEITEM item, IMalloc* allocator)
{
    TreeItemData* data = GetItemData(item);
    if (data == nullptr || allocator == nullptr)
        return;
    // OnFileTypeChanged reads through this pointer, so it must not outlive the data.
    if (data == m_pCurrentData)
        m_pCurrentData = nullptr;
    if (data->parentFolder != nullptr)
        data->parentFolder->Release();
    allocator->Free(data->relativePidl);
    allocator->Free(data->absolutePidl);
    allocator->Free(data);
    // The item may stay in the tree for a while; with its lParam at 0, GetItemData returns null
    // instead of freed memory.
    TVITEM clear;
    clear.mask = TVIF_PARAM;
    clear.hItem = item;
    clear.lParam = 0;
    ::SendMessage(Tree(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&clear));
}

// Frees the data but leaves the items, so the next sibling can still be asked for after the
// recursive call. OnDestroy then deletes the items all at once.
void CWebImportTabDlg::FreeSubtree(HTREEITEM item, IMalloc* allocator)
{
    for (HTREEITEM child =
             ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(item.id)));
         child;
         child = ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(child.id))))
        FreeSubtree(child, allocator);
    FreeItemData(item, allocator);
}

LRESULT CWebImportTabDlg::OnSelChanged(const MSG& message)
{
    // Navigation and drive changes select and delete items themselves and look after the file list
    // on their own.
    if (m_fBusy)
        return 0;
    OpenTreeItem(reinterpret_cast<NMTREEVIEW*>(message.lParam));
    OnFilesChanged(0, &m_FileList);
    return 0;
}

LRESULT CWebImportTabDlg::OnItemExpanding(const MSG& message)
{
    // Runs before the tree expands the item, so its subfolders are there in time. The result of 0
    // lets the expansion go on.
    if (!m_fBusy)
        OpenTreeItem(reinterpret_cast<NMTREEVIEW*>(message.lParam));
    return 0;
}

LRESULT CWebImportTabDlg::OnFileTypeChanged(const MSG&)
{
    const LRESULT selection = ::SendMessage(FileTypeCombo(), CB_GETCURSEL, 0, 0);
    if (selection == CB_ERR)
        return 0;
    m_FileTypeIndex = static_cast<int>(selection);
    CString list;
    GetFileTypes(m_FileTypeIndex, &list);
    // An index without extensions leaves the previous filter in force.
    if (!list.IsEmpty())
    {
        m_FileTypeList = list;
        SetExtensions(list);
    }
    if (m_CurrentItem && m_pCurrentData != nullptr)
    {
        CFileExplorer explorer;
        explorer.SetFolder(m_pCurrentData->parentFolder, 0);
        if (IShellFolder* sub = explorer.BindToFolder(m_pCurrentData->relativePidl))
        {
            // Only the files depend on the file type, so the tree is left alone.
            FillFolder(sub, m_pCurrentData->absolutePidl, m_CurrentItem, true);
            sub->Release();
        }
        OnFilesChanged(0, &m_FileList);
    }
    return 0;
}

BOOL CWebImportTabDlg::PreTranslateMessage(MSG* message)
{
    // As a page inside another dialog, this window hands Escape and Enter to its parent as clicks
    // on Cancel and OK. They are posted, not sent, so the parent acts only after this call has
    // returned; TRUE keeps the key from being handled further.
    if (message->message == WM_KEYDOWN && (message->wParam == VK_ESCAPE || message->wParam == VK_RETURN))
    {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND,
                                MAKEWPARAM(message->wParam == VK_ESCAPE ? IDCANCEL : IDOK, BN_CLICKED));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

LRESULT CWebImportTabDlg::OnDeviceChange(const MSG& message)
{
    const auto* notice = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(message.lParam);
    // Other device events are ignored, as are volume notices without the media flag or a mount
    // point, since RefreshDrive finds the volume by that path.
    const bool volumeEvent = message.wParam == DBT_DEVICEARRIVAL || message.wParam == DBT_DEVICEREMOVECOMPLETE;
    if (volumeEvent && notice != nullptr && notice->dbcv_devicetype == DBT_DEVTYP_VOLUME &&
        (notice->dbcv_flags & DBTF_MEDIA) && notice->dbcv_mountPoint != nullptr)
        RefreshDrive(notice->dbcv_mountPoint, message.wParam == DBT_DEVICEARRIVAL);
    return TRUE;
}

LRESULT CWebImportTabDlg::OnDestroy(const MSG&)
{
    RemoveVolumeListener(m_hWnd);
    // Deleting the items below can raise selection notices, which must not open folders during the
    // clean-up.
    m_fBusy = true;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)))
    {
        // The data goes first, while the items that lead to it still exist; the tree is emptied
        // after that.
        for (HTREEITEM item = ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
             item = ToItem(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item.id))))
            FreeSubtree(item, allocator);
        allocator->Release();
    }
    ::SendMessage(Tree(), TVM_DELETEITEM, 0, static_cast<LPARAM>(TVI_ROOT.id));
    // The handles, paths and current item all refer to the deleted tree, so they are reset
    // together.
    m_FolderRecords.clear();
    m_FileList.clear();
    m_CurrentItem = HTREEITEM();
    m_pCurrentData = nullptr;
    m_fBusy = false;
    return Default();
}
