/*
 * Fills an OPENFILENAME for the open or save dialog and takes the chosen path apart afterwards.
 * The structure points into the object's own strings, so those must not be resized or reassigned
 * after the constructor. The Get functions read the path buffer and the offsets stored beside it.
 */
#include "platform/commondlg/CFileDialog.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/window/CWnd.h"

#include <climits>
#include <cstring>

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_file(PATH_MAX, '\0')
{
    if (filter)
    {
        m_filter = filter;
        for (char& c : m_filter)
            if (c == '|')
                c = '\0';
        // Ends the list with an empty string: "Text|*.txt" gets this zero after its last pattern,
        // and c_str() supplies the second.
        m_filter.push_back('\0');
    }
    if (defaultExtension)
        m_defaultExtension = defaultExtension;
    // Copies at most size - 1 characters into the zero-filled buffer, so a long name is cut but
    // stays terminated.
    if (fileName)
        std::strncpy(m_file.data(), fileName, m_file.size() - 1);
    m_ofn.hwndOwner = parent ? parent->GetSafeHwnd() : HWND();
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    m_ofn.Flags = flags | OFN_EXPLORER;
}

int CFileDialog::DoModal()
{
    const BOOL chosen = m_open ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const
{
    const std::string path = GetPathName().Str();
    return CString(m_ofn.nFileOffset <= path.size() ? path.substr(m_ofn.nFileOffset) : std::string());
}

CString CFileDialog::GetFileExt() const
{
    const std::string path = GetPathName().Str();
    // An offset of 0 means no extension.
    return CString(m_ofn.nFileExtension && m_ofn.nFileExtension <= path.size() ? path.substr(m_ofn.nFileExtension)
                                                                               : std::string());
}

CString CFileDialog::GetFileTitle() const
{
    const std::string name = GetFileName().Str();
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar", while ".profile" stays whole.
    return CString(dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}
