/*
 * Runs the dialog that gives a ready-made its name and category. The constructor builds the dialog
 * in memory and looks the document's file name up in the name maps. A hit is kept as a record that
 * the first data exchange uses up to fill the controls; later exchanges start from the collected
 * info. The combo box must be filled before that exchange, which searches its list for the
 * record's category.
 */
#include "app/CSaveAsReadyMadeDialog.h"

#include "app/RCorvaneDocument.h"
#include "framework/application/RStandaloneApplication.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/MergeDialogLayout.h"
#include "projects/RProject.h"

namespace
{

DialogTemplate SaveAsReadyMadeTemplate()
{
    DialogTemplate dialog = MergeDialogFrame("Save as Ready-Made", 220, 86);
    // Each label stands directly before its control, because a static's mnemonic moves the focus
    // to the next control. A combo box's height includes its dropped-down list, hence 120 in a
    // dialog 86 high.
    dialog.items = {
        MergeDialogItem("Static", kNoControlId, 7, 9, 50, 10, SS_LEFT, "&Name:"),
        MergeDialogItem("Edit", CSaveAsReadyMadeDialog::kNameEdit, 60, 7, 153, 12,
                        ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        MergeDialogItem("Static", kNoControlId, 7, 27, 50, 10, SS_LEFT, "&Category:"),
        MergeDialogItem("ComboBox", CSaveAsReadyMadeDialog::kCategoryCombo, 60, 25, 153, 120,
                        CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        MergeDialogItem("Button", IDOK, 108, 64, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, "OK"),
        MergeDialogItem("Button", IDCANCEL, 163, 64, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}

} // namespace

CSaveAsReadyMadeDialog::CSaveAsReadyMadeDialog(RCorvaneDocument* document) : CDialog(kTemplateId)
{
    InitModalIndirect(SaveAsReadyMadeTemplate(), ResourceName::FromId(kTemplateId));
    if (document != nullptr && document->GetProject() != nullptr)
    {
        m_Info.m_ProjectType = static_cast<std::uint32_t>(document->GetProject()->GetProjectType());
        m_Info.m_Orientation = static_cast<std::uint32_t>(document->GetProject()->GetOrientation());
    }
    LookUpFileMap(document != nullptr ? RMBCString(document->GetDocumentFilename().GetString()) : RMBCString());
}

const std::vector<RFileMapRecord>& CSaveAsReadyMadeDialog::GetFileMapRecords()
{
    static const std::vector<RFileMapRecord> records = ReadFileMaps(RStandaloneApplication::GetApplicationPath());
    return records;
}

void CSaveAsReadyMadeDialog::LookUpFileMap(const RMBCString& fileName)
{
    // Cleared first, so a file the maps do not list gets neither category nor pre-fill.
    m_Info.m_CategoryId = RReadyMadeInfo::kNoCategory;
    m_Record.reset();
    if (const RFileMapRecord* record = FindFileMapRecord(GetFileMapRecords(), GetBaseName(fileName)))
    {
        m_Record = *record;
        // Provisional: the first data exchange replaces the key with the record's own name.
        m_Info.m_Name = record->key;
        // A category the table does not know leaves none chosen.
        if (const RReadyMadeCategory* category = FindReadyMadeCategoryByName(record->category))
            m_Info.m_CategoryId = category->id;
    }
}

BOOL CSaveAsReadyMadeDialog::OnInitDialog()
{
    // The list is the table's, in its order.
    for (const RReadyMadeCategory& category : kReadyMadeCategories)
        SendDlgItemMessage(kCategoryCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name));
    const BOOL result = CDialog::OnInitDialog();
    // Must follow the base call, whose data exchange works out the index.
    SendDlgItemMessage(kCategoryCombo, CB_SETCURSEL, static_cast<WPARAM>(m_nSelectIndex), 0);
    return result;
}

// Serves both directions: the DDX calls either show the locals or overwrite them from the
// controls, and the result goes back into m_Info.
void CSaveAsReadyMadeDialog::DoDataExchange(CDataExchange* exchange)
{
    m_nSelectIndex = 0;
    CString name(m_Info.m_Name.c_str());
    CString category;
    if (m_Record)
    {
        name = CString(m_Record->name.c_str());
        category = CString(m_Record->category.c_str());
        m_Record.reset();
        const LRESULT found = SendDlgItemMessage(kCategoryCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(category.GetString()));
        // CB_ERR is negative, so a category the list lacks selects the first entry.
        m_nSelectIndex = found >= 0 ? static_cast<int>(found) : 0;
    }
    DDX_CBString(exchange, kCategoryCombo, category);
    DDX_Text(exchange, kNameEdit, name);
    m_Info.m_Name = RMBCString(name.GetString());
    // An empty category keeps the id already held.
    if (!category.IsEmpty())
        if (const RReadyMadeCategory* row = FindReadyMadeCategoryByName(RMBCString(category.GetString())))
            m_Info.m_CategoryId = row->id;
}
