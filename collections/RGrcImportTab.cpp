#include "collections/RGrcImportTab.h"

#include "collections/RGrcBrowser.h"
#include "framework/application/RCursor.h"
#include "platform/shell/CWinApp.h"

BEGIN_MESSAGE_MAP(RGrcImportTab, CWebImportTabDlg)
ON_NOTIFY(TVN_SELCHANGED, kImportTreeId, &RGrcImportTab::OnTabSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDING, kImportTreeId, &RGrcImportTab::OnTabItemExpanding)
ON_CONTROL(CBN_SELCHANGE, kImportFileTypeComboId, &RGrcImportTab::OnTabFileTypeChanged)
ON_MESSAGE(WM_DESTROY, &RGrcImportTab::OnTabDestroy)
ON_MESSAGE(UM_DEFERRED_INIT, &RGrcImportTab::OnDeferredInit)
END_MESSAGE_MAP()

RGrcImportTab::RGrcImportTab(UINT templateId, CWnd* parent) : CWebImportTabDlg(templateId, parent)
{
}

void RGrcImportTab::GetFileTypes(int index, CString* out)
{
    if (out != nullptr && index >= 0 && index < kImportFileTypeCount)
        out->LoadString(kImportFileTypesString + static_cast<UINT>(index));
}

void RGrcImportTab::OnFilesChanged(int selectIndex, std::vector<std::string>* files)
{
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(UM_IMPORT_FILES, static_cast<WPARAM>(selectIndex),
                              reinterpret_cast<LPARAM>(files));
}

RGrcBrowser* RGrcImportTab::GetBrowser() const
{
    return dynamic_cast<RGrcBrowser*>(m_pOwner);
}

BOOL RGrcImportTab::OnInitDialog()
{
    {
        RWaitCursor wait;
        CWebImportTabDlg::OnInitDialog();
    }
    m_pOwner = GetParent();
    return TRUE;
}

LRESULT RGrcImportTab::OnTabSelChanged(const MSG& message)
{
    if (IsBusy())
        return 0;
    OnSelChanged(message);
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(UM_IMPORT_SELCHANGE);
    return 0;
}

LRESULT RGrcImportTab::OnTabItemExpanding(const MSG& message)
{
    // A selected or once expanded folder has been read already.
    const auto* notice = reinterpret_cast<const NMTREEVIEW*>(message.lParam);
    if (notice != nullptr && notice->itemNew.state == 0)
        return OnItemExpanding(message);
    return 0;
}

LRESULT RGrcImportTab::OnTabFileTypeChanged(const MSG& message)
{
    if (IsBusy())
        return 0;
    OnFileTypeChanged(message);
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(UM_IMPORT_SELCHANGE);
    return 0;
}

LRESULT RGrcImportTab::OnTabDestroy(const MSG& message)
{
    const HTREEITEM selected(
        static_cast<std::uint32_t>(::SendMessage(Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    if (const FolderInfo* record = selected ? FindFolderRecord(selected) : nullptr)
    {
        std::string path = record->path.Str();
        if (!path.ends_with('/'))
            path += '/';
        if (CWinApp* app = AfxGetApp())
            app->WriteProfileString("Preferences", "ImagePath", path.c_str());
    }
    return OnDestroy(message);
}

LRESULT RGrcImportTab::OnDeferredInit(const MSG& message)
{
    if (const auto* path = reinterpret_cast<const std::string*>(message.lParam))
        SetInitialPath(*path);
    const int index = InitTree();
    OnFilesChanged(index, MutableFileList());
    if (RGrcBrowser* browser = GetBrowser())
        browser->EnableControls();
    return 0;
}
