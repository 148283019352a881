/*
 * Runs the save dialog and keeps the picture's pixel size in step with the two edit fields. The
 * constructor derives the starting size and the index of the vector filter; DoModal then calls
 * Run, and until that returns, messages come in through Dispatch. A typed number goes through
 * ReadSize into the members, and Show writes the other side back when proportions are kept. Path
 * and filter index are taken over only on OK, whereas size changes stay in the object even after a
 * cancel.
 */
#include "controls/export/RExportGraphicDlg.h"

#include "framework/images/RImage.h"
#include "framework_templates/Rounding.h"
#include "framework_templates/UnitConversion.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr DWORD kDialogFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLETEMPLATE;
constexpr std::size_t kPathBufferSize = 4096;

LONG ToScreenPixels(float logicalUnits, float dpi)
{
    return RoundToLong(double(RoundToLong(logicalUnits)) * dpi / kLogicalUnitsPerInch);
}
} // namespace

RExportGraphicDlg::RExportGraphicDlg(const RImage& image, std::string filter) : m_Filter(std::move(filter))
{
    const RRealSize logical = image.GetSizeInLogicalUnits();
    const RSize<float> screen = GetScreenDPI();
    m_Width = ToScreenPixels(logical.width, screen.width);
    m_Height = ToScreenPixels(logical.height, screen.height);
    m_Proportion = m_Height != 0 ? float(m_Width) / float(m_Height) : 1.0f;
    // Each entry has two bars and the list one more: six entries make 13 bars, and 13 / 2 = 6 is
    // the last entry, counted from 1.
    m_VectorIndex = DWORD(std::count(m_Filter.begin(), m_Filter.end(), '|') / 2);
}

int RExportGraphicDlg::DoModal(CWnd* parent)
{
    std::string filter = m_Filter;
    // The system wants null characters between the parts and an empty string at the end of the
    // list. The bars are replaced in a copy, so m_Filter stays usable for another run.
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter += '\0';
    std::string file(kPathBufferSize, '\0');

    OPENFILENAME description;
    description.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : HWND();
    description.hInstance = AfxGetResourceHandle();
    description.lpstrFilter = filter.c_str();
    description.nFilterIndex = m_FilterIndex;
    description.lpstrFile = file.data();
    description.nMaxFile = DWORD(file.size());
    description.lpstrTitle = m_Title.empty() ? nullptr : m_Title.c_str();
    description.Flags = kDialogFlags;
    description.lpTemplateName = MAKEINTRESOURCE(static_cast<WORD>(kTemplateId));
    if (!Run(description, true))
        return IDCANCEL;
    m_Path = file.c_str();
    m_FilterIndex = description.nFilterIndex;
    return IDOK;
}

UINT_PTR RExportGraphicDlg::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        OnInitDialog();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
    {
        const auto* notify = reinterpret_cast<const OFNOTIFY*>(lParam);
        if (notify->hdr.code != CDN_TYPECHANGE)
            return 0;
        LockSize(notify->lpOFN->nFilterIndex != m_VectorIndex);
        return 1;
    }
    default:
        return 0;
    }
}

void RExportGraphicDlg::OnInitDialog()
{
    Show(kWidthEdit, m_Width);
    Show(kHeightEdit, m_Height);
    ::CheckDlgButton(m_hHook, kKeepProportionsCheck, m_fKeepProportions ? BST_CHECKED : BST_UNCHECKED);
    // No type change is announced for the filter the dialog opens with, so the fields are set for
    // it here.
    LockSize(m_FilterIndex != m_VectorIndex);
}

void RExportGraphicDlg::OnCommand(int id, WORD code)
{
    if (id == kHelpButton && code == BN_CLICKED)
    {
        if (CWinApp* application = AfxGetApp())
            application->WinHelp(kHelpContext, HELP_CONTEXT);
        return;
    }
    // The change notice caused by Show arrives here too; without this check, filling in the height
    // would in turn recompute the width.
    if (m_fShowing)
        return;
    if (id == kKeepProportionsCheck && code == BN_CLICKED)
    {
        m_fKeepProportions = !m_fKeepProportions;
        if (m_fKeepProportions)
        {
            m_Height = LONG(float(m_Width) / m_Proportion + 0.5f);
            Show(kHeightEdit, m_Height);
        }
    }
    else if (id == kWidthEdit && code == EN_CHANGE)
    {
        ReadSize();
        if (m_fKeepProportions)
        {
            // m_Proportion is the original width over height: for 400 by 300, a typed width of 200
            // gives 200 / 1.333 + 0.5 = 150.5, cut to 150.
            m_Height = LONG(float(m_Width) / m_Proportion + 0.5f);
            Show(kHeightEdit, m_Height);
        }
    }
    else if (id == kHeightEdit && code == EN_CHANGE)
    {
        ReadSize();
        if (m_fKeepProportions)
        {
            m_Width = LONG(float(m_Height) * m_Proportion);
            Show(kWidthEdit, m_Width);
        }
    }
}

void RExportGraphicDlg::LockSize(bool fLocked)
{
    m_fSizeLocked = fLocked;
    for (const int id : {kWidthEdit, kHeightEdit, kKeepProportionsCheck})
        if (HWND control = ::GetDlgItem(m_hHook, id))
            ::EnableWindow(control, fLocked ? FALSE : TRUE);
}

void RExportGraphicDlg::ReadSize()
{
    BOOL translated = FALSE;
    const auto width = LONG(::GetDlgItemInt(m_hHook, kWidthEdit, &translated, TRUE));
    // A field that is empty or not a number leaves the last good value in place.
    if (translated)
        m_Width = width;
    const auto height = LONG(::GetDlgItemInt(m_hHook, kHeightEdit, &translated, TRUE));
    if (translated)
        m_Height = height;
}

void RExportGraphicDlg::Show(int id, LONG value)
{
    // The edit field sends its change notice before SetDlgItemInt returns, so the flag needs to
    // cover just that call.
    m_fShowing = true;
    ::SetDlgItemInt(m_hHook, id, UINT(value), TRUE);
    m_fShowing = false;
}
