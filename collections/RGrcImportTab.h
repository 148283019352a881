// The graphics browser's import page: the folder tree and file type choice,
// telling the browser which picture files the chosen folder holds, and
// remembering the folder in the profile when it closes.
#pragma once

#include "collections/CWebImportTabDlg.h"

class RGrcBrowser;

inline constexpr UINT kGrcImportPageTemplate = 13107;
inline constexpr UINT UM_IMPORT_FILES = WM_USER + 102;
inline constexpr UINT UM_IMPORT_SELCHANGE = WM_USER + 103;
// The first of the eight extension lists.
inline constexpr UINT kImportFileTypesString = 13250;
inline constexpr int kImportFileTypeCount = 8;

class RGrcImportTab : public CWebImportTabDlg
{
public:
    RGrcImportTab(UINT templateId, CWnd* parent);

    void GetFileTypes(int index, CString* out) override;
    void OnFilesChanged(int selectIndex, std::vector<std::string>* files) override;
    RGrcBrowser* GetBrowser() const;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnTabSelChanged(const MSG& message);
    LRESULT OnTabItemExpanding(const MSG& message);
    LRESULT OnTabFileTypeChanged(const MSG& message);
    LRESULT OnTabDestroy(const MSG& message);
    // lParam: the address of the path to show first, or 0.
    LRESULT OnDeferredInit(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pOwner = nullptr;
};
