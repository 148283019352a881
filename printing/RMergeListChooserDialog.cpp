/*
 * Lets the user pick which merge entries print, with the list box mirroring the entries of m_Data
 * row by row. FillList copies names and selection flags into the rows, and OnOK copies the rows'
 * selection back by the same positions. Opening a file changes m_Data at once, whereas picks made
 * in the list reach the entries on OK.
 */
#include "printing/RMergeListChooserDialog.h"

#include "framework/config/ProgramConfigurations.h"
#include "framework/core/RAlert.h"
#include "framework/merge/RMergeData.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/MergeDialogLayout.h"

namespace
{
DialogTemplate ChooserTemplate()
{
    DialogTemplate dialog = MergeDialogFrame("Merge List", 220, 180);
    // The list box has no LBS_SORT, so rows keep the order they were added in. FillList and OnOK
    // depend on that, since they match row n to entry n.
    dialog.items = {
        MakeChildItem("Static", kNoControlId, 7, 7, 206, 10, SS_LEFT, "&Entries to print:"),
        MakeChildItem("ListBox", RMergeListChooserDialog::kEntryList, 7, 19, 150, 134,
                      LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
                          WS_TABSTOP),
        MakeChildItem("Button", RMergeListChooserDialog::kOpenButton, 163, 19, 50, 14,
                      BS_PUSHBUTTON | WS_TABSTOP, "&Open..."),
        MakeChildItem("Button", RMergeListChooserDialog::kSelectAllButton, 163, 39, 50, 14,
                      BS_PUSHBUTTON | WS_TABSTOP, "&All"),
        MakeChildItem("Button", RMergeListChooserDialog::kSelectNoneButton, 163, 57, 50, 14,
                      BS_PUSHBUTTON | WS_TABSTOP, "&None"),
        MakeChildItem("Button", IDOK, 108, 159, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        MakeChildItem("Button", IDCANCEL, 163, 159, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}
} // namespace

BEGIN_MESSAGE_MAP(RMergeListChooserDialog, CDialog)
ON_CONTROL(BN_CLICKED, RMergeListChooserDialog::kOpenButton, &RMergeListChooserDialog::OnOpen)
ON_CONTROL(BN_CLICKED, RMergeListChooserDialog::kSelectAllButton, &RMergeListChooserDialog::OnSelectAll)
ON_CONTROL(BN_CLICKED, RMergeListChooserDialog::kSelectNoneButton, &RMergeListChooserDialog::OnSelectNone)
END_MESSAGE_MAP()

RMergeListChooserDialog::RMergeListChooserDialog(RMergeData& data, RMBCString pathValueName, CWnd* parent)
    : CDialog(kTemplateId, parent), m_Data(data), m_PathValueName(std::move(pathValueName))
{
    // The template is built in memory, so the dialog must be run modally from this indirect setup.
    InitModalIndirect(ChooserTemplate(), ResourceName::FromId(kTemplateId));
}

BOOL RMergeListChooserDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

// Rebuilds the rows from m_Data, dropping any picks in the list that were not yet written back by
// OnOK.
void RMergeListChooserDialog::FillList()
{
    SendDlgItemMessage(kEntryList, LB_RESETCONTENT);
    int row = 0;
    for (auto it = m_Data.GetMergeListStart(); it != m_Data.GetMergeListEnd(); ++it, ++row)
    {
        SendDlgItemMessage(kEntryList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((*it)->GetName().c_str()));
        // The row must exist before it can be selected, and row counts along with the iterator to
        // name the one just added.
        SendDlgItemMessage(kEntryList, LB_SETSEL, (*it)->IsSelected() ? TRUE : FALSE, row);
    }
    // LB_SETSEL can scroll a selected row into view, so the list is put back to its top.
    SendDlgItemMessage(kEntryList, LB_SETTOPINDEX, 0);
}

void RMergeListChooserDialog::SelectAll(bool fSelected)
{
    // -1 stands for every row.
    SendDlgItemMessage(kEntryList, LB_SETSEL, fSelected ? TRUE : FALSE, -1);
}

bool RMergeListChooserDialog::OpenListFile(const RMBCString& path)
{
    // The old entries go before the read, so the new file replaces them instead of adding to them.
    m_Data.ClearAllEntries();
    const bool fRead = m_Data.OpenFile(path, 0);
    // Runs even when the read failed, so the rows still match what m_Data now holds.
    FillList();
    if (!fRead)
        return false;
    if (m_Data.GetMergeListCount() == 0)
    {
        RAlert::AlertUser(kNoEntriesAlertId);
        return false;
    }
    // A list just opened prints whole until the user picks otherwise.
    SelectAll(true);
    // Reached after a read that gave entries, so a file that failed or was empty does not replace
    // the remembered path.
    RListConfiguration().SetStringValue(m_PathValueName, path);
    return true;
}

LRESULT RMergeListChooserDialog::OnOpen(const MSG&)
{
    RMBCString filter;
    RMBCString caption;
    m_Data.GetFileFilter(filter, false);
    m_Data.GetFileText(caption, false);
    RMBCString last;
    RListConfiguration().GetStringValue(m_PathValueName, last);
    // The remembered path preselects the last file; with none stored the file dialog gets a null
    // name and starts blank.
    CFileDialog dialog(TRUE, nullptr, last.IsEmpty() ? nullptr : last.c_str(),
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), this);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
        return 0;
    SetWindowText(caption.c_str());
    OpenListFile(RMBCString(dialog.GetPathName().GetString()));
    return 0;
}

LRESULT RMergeListChooserDialog::OnSelectAll(const MSG&)
{
    SelectAll(true);
    return 0;
}

LRESULT RMergeListChooserDialog::OnSelectNone(const MSG&)
{
    SelectAll(false);
    return 0;
}

void RMergeListChooserDialog::OnOK()
{
    int row = 0;
    // LB_GETSEL answers a positive value for a selected row, 0 for an unselected one and LB_ERR,
    // which is negative, on failure, so a failure counts as not selected.
    for (auto it = m_Data.GetMergeListStart(); it != m_Data.GetMergeListEnd(); ++it, ++row)
        (*it)->SetSelected(SendDlgItemMessage(kEntryList, LB_GETSEL, row) > 0);
    CDialog::OnOK();
}
