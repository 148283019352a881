// The class library's file dialog: an open or save dialog over an
// open-file description it fills itself, with filters given as
// "desc|pattern|...|" and a name buffer long enough for any path.
#pragma once

#include "platform/commondlg/CommDlg.h"
#include "platform/dialogs/CString.h"

#include <string>

class CWnd;

class CFileDialog
{
public:
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr,
                         const char* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* filter = nullptr, CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL (also when the dialog failed; see
    // CommDlgExtendedError).
    int DoModal();

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAME m_ofn;

private:
    BOOL m_open;
    std::string m_filter;
    std::string m_defaultExtension;
    std::string m_file;
};
