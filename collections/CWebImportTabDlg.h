// A tab page that shows the shell namespace as a folder tree with a file
// type choice, and reports the matching picture files of the folder the user
// opens. The concrete tab says which file types there are and where the
// file list goes.
#pragma once

#include "collections/CFileExplorer.h"
#include "platform/dialogs/CDialog.h"

#include <string>
#include <vector>

inline constexpr int kImportTreeId = 1151;
inline constexpr int kImportFileTypeComboId = 1152;

class CWebImportTabDlg : public CDialog
{
public:
    // Held as a tree item's parameter, from the shell allocator.
    struct TreeItemData
    {
        IShellFolder* parentFolder; // a reference is held
        LPITEMIDLIST relativePidl;  // single level
        LPITEMIDLIST absolutePidl;
    };
    struct FolderInfo
    {
        TVITEM item;
        CString path; // the folder's parsing name
    };

    CWebImportTabDlg(UINT templateId, CWnd* parent);

    // The comma-separated extension list of file type index; out unchanged
    // for an index without one.
    virtual void GetFileTypes(int index, CString* out) = 0;
    // The file list changed; selectIndex is the entry to select.
    virtual void OnFilesChanged(int selectIndex, std::vector<std::string>* files) = 0;

    // Reads one folder: its matching files into the file list and, unless
    // filesOnly, its sub-folders into the tree under parent.
    void FillFolder(IShellFolder* folder, LPCITEMIDLIST folderPidl, HTREEITEM parent, bool filesOnly);
    // Builds the tree and opens the initial path; the index of that path in
    // the file list, or 0.
    int InitTree();
    void OpenTreeItem(NMTREEVIEW* notice);
    void NavigateToInitialPath();
    void SortChildren(HTREEITEM item);
    static int CompareTreeItems(LPARAM first, LPARAM second, LPARAM sortParam);
    void FreeItemData(HTREEITEM item, IMalloc* allocator);
    void FreeSubtree(HTREEITEM item, IMalloc* allocator);
    // A volume was mounted (arrived) or unmounted at mountPoint: once the
    // computer has been opened, its item comes or goes with its subtree.
    void RefreshDrive(const std::string& mountPoint, bool arrived);
    // Drops the folder record of item; a current item is current no more.
    void RemoveFolderRecord(HTREEITEM item);

    void SetInitialPath(const std::string& path) { m_InitialPath = path; }
    const std::vector<std::string>& GetFileList() const { return m_FileList; }
    const std::vector<std::string>& GetExtensions() const { return m_Extensions; }
    const std::vector<FolderInfo>& GetFolderRecords() const { return m_FolderRecords; }
    HTREEITEM GetCurrentItem() const { return m_CurrentItem; }
    // The folder record of a tree item, or null.
    const FolderInfo* FindFolderRecord(HTREEITEM item) const;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter and Escape go to the owner: OK and Cancel do nothing here.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* message) override;

    LRESULT OnSelChanged(const MSG& message);
    LRESULT OnItemExpanding(const MSG& message);
    LRESULT OnFileTypeChanged(const MSG& message);
    LRESULT OnDestroy(const MSG& message);
    LRESULT OnDeviceChange(const MSG& message);

    HWND Tree() const;
    HWND FileTypeCombo() const;
    bool IsBusy() const { return m_fBusy; }
    std::vector<std::string>* MutableFileList() { return &m_FileList; }

    DECLARE_MESSAGE_MAP()

private:
    TreeItemData* GetItemData(HTREEITEM item) const;
    // Binds the item's folder, reads it, makes it current, expands and
    // sorts it.
    void OpenItem(HTREEITEM item);
    void SetExtensions(const CString& list);
    // The record with exactly this path, or -1.
    int FindRecordByPath(const std::string& path) const;
    // Opens, selects and makes current the record's item.
    void OpenRecord(int index);
    // Opens the computer and answers the mount point of the volume that
    // holds folder, or empty.
    std::string OpenVolumeOf(const std::string& folder);
    // The computer's record, or -1.
    int FindComputerRecord() const;
    bool WasExpanded(HTREEITEM item) const;
    // Removes the records and frees the data of item and all below it, then
    // deletes the item.
    void DeleteSubtree(HTREEITEM item, IMalloc* allocator);

    int m_FileTypeIndex = 0;
    CString m_FileTypeList;
    std::vector<std::string> m_FileList;
    bool m_fBusy = false;
    std::vector<FolderInfo> m_FolderRecords;
    std::string m_InitialPath;
    std::vector<std::string> m_Extensions;
    HTREEITEM m_CurrentItem;
    TreeItemData* m_pCurrentData = nullptr;
};
