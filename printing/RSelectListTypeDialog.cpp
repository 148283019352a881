/*
 * Shows two radio buttons in a dialog built from an in-memory template and keeps the answer in
 * m_nListType. DoDataExchange works in both directions, checking the button for the current type
 * on the way in and storing the new type on the way out.
 */
#include "printing/RSelectListTypeDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/MergeDialogLayout.h"

namespace
{
DialogTemplate ListTypeTemplate()
{
    DialogTemplate dialog = MergeDialogFrame("Choose a List", 180, 86);
    // WS_GROUP on the address button and next on OK marks where the radio group starts and ends,
    // so the two radio buttons must stay adjacent and in this order.
    dialog.items = {
        MakeChildItem("Static", kNoControlId, 7, 7, 166, 10, SS_LEFT, "Which kind of list do you want?"),
        MakeChildItem("Button", RSelectListTypeDialog::kAddressButton, 14, 22, 150, 12,
                        BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "&Address list"),
        MakeChildItem("Button", RSelectListTypeDialog::kCustomButton, 14, 38, 150, 12, BS_AUTORADIOBUTTON,
                        "&Custom list"),
        MakeChildItem("Button", IDOK, 68, 64, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        MakeChildItem("Button", IDCANCEL, 123, 64, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}
} // namespace

RSelectListTypeDialog::RSelectListTypeDialog(CWnd* parent) : CDialog(kTemplateId, parent)
{
    InitModalIndirect(ListTypeTemplate(), ResourceName::FromId(kTemplateId));
}

void RSelectListTypeDialog::DoDataExchange(CDataExchange* exchange)
{
    // The radio index counts from 0, the list type from 1.
    int button = m_nListType - 1;
    DDX_Radio(exchange, kAddressButton, button);
    if (exchange->m_bSaveAndValidate)
    {
        // The custom button has index 1 and gives 2. With no button checked the index is -1, which
        // gives 0.
        m_nListType = button + 1;
    }
}
