/*
 * Builds a modal dialog from a template made in memory, fills its list box with the titles of a
 * merge list and turns the chosen row into a field number. The constructor keeps only a pointer to
 * the data, and the titles are fetched when the dialog opens. DoDataExchange then carries the
 * choice between the list box and m_nChosenRow.
 */
#include "printing/RSelectListFieldDialog.h"

#include "framework/merge/RMergeData.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/MergeDialogLayout.h"

namespace
{
DialogTemplate FieldTemplate(const char* caption)
{
    DialogTemplate dialog = MergeDialogFrame(caption, 160, 160);
    // The list box has no LBS_SORT, so rows stay in the order they are added and a row's place
    // gives its field number. LBS_NOTIFY is what makes it report double clicks.
    dialog.items = {
        MakeChildItem("Static", kNoControlId, 7, 7, 146, 10, SS_LEFT, "&Fields:"),
        MakeChildItem("ListBox", RSelectListFieldDialog::kFieldList, 7, 19, 146, 114,
                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        MakeChildItem("Button", IDOK, 48, 139, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        MakeChildItem("Button", IDCANCEL, 103, 139, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}
} // namespace

BEGIN_MESSAGE_MAP(RSelectListFieldDialog, CDialog)
ON_CONTROL(LBN_DBLCLK, RSelectListFieldDialog::kFieldList, &RSelectListFieldDialog::OnFieldDoubleClick)
END_MESSAGE_MAP()

RSelectListFieldDialog::RSelectListFieldDialog(UINT templateId, const char* caption, const RMergeData* data,
                                               unsigned char titleCount, CWnd* parent)
    : CDialog(templateId, parent), m_pData(data), m_nTitleCount(titleCount)
{
    InitModalIndirect(FieldTemplate(caption), ResourceName::FromId(static_cast<WORD>(templateId)));
}

BOOL RSelectListFieldDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (unsigned char number = 1; number <= m_nTitleCount; ++number)
    {
        SendDlgItemMessage(kFieldList, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(m_pData->GetFieldTitle(number).c_str()));
    }
    // Must follow the filling loop, as an empty list box has no row 0 to select.
    SendDlgItemMessage(kFieldList, LB_SETCURSEL, 0);
    return TRUE;
}

void RSelectListFieldDialog::DoDataExchange(CDataExchange* exchange)
{
    // Rows count from 0 and field numbers from 1, so no selection (-1) gives 0.
    int index = m_nChosenRow - 1;
    DDX_LBIndex(exchange, kFieldList, index);
    if (exchange->m_bSaveAndValidate)
    {
        // Row 0 gives field 1 and row 4 gives field 5.
        m_nChosenRow = static_cast<unsigned char>(index + 1);
    }
}

LRESULT RSelectListFieldDialog::OnFieldDoubleClick(const MSG&)
{
    OnOK();
    return 0;
}
