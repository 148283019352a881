/*
 * Turns paper codes into combo items and the combo's text back into a code, both through
 * kPaperStrings. OnInitDialog fills the combo and selects the caller's paper, and DoDataExchange
 * reads the controls into the two public members.
 */
#include "projects/CSelectProjectOrientationDialog.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <array>
#include <cstring>

namespace
{
struct RPaperString
{
    UINT stringId;
    std::int32_t paper;
};

// In paper-code order: the combo item of index c is paper c.
constexpr std::array<RPaperString, 7> kPaperStrings{{
    {27829, 0},
    {27830, 1},
    {27832, 2},
    {27833, 3},
    {27831, 4},
    {27834, 5},
    {7996, 6},
}};

RMBCString String(UINT id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id);
}
} // namespace

std::int32_t CSelectProjectOrientationDialog::PaperCodeOfText(const char* text)
{
    // The strings are fetched again for each comparison, so the text is matched against the same
    // resources that filled the combo.
    for (const RPaperString& entry : kPaperStrings)
        if (std::strcmp(String(entry.stringId).c_str(), text) == 0)
            return entry.paper;
    return 0;
}

BOOL CSelectProjectOrientationDialog::OnInitDialog()
{
    // The first exchange reads the controls into the members.
    const std::int32_t paper = m_ePaperSize;
    for (const RPaperString& entry : kPaperStrings)
        SendDlgItemMessage(kPaperId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(String(entry.stringId).c_str()));
    const BOOL result = CDialog::OnInitDialog();
    CheckDlgButton(kTallId, BST_CHECKED);
    // Uses the saved copy because the exchange has overwritten m_ePaperSize by now. The code
    // serves as the index: paper 3 selects the fourth item.
    SendDlgItemMessage(kPaperId, CB_SETCURSEL, static_cast<WPARAM>(paper));
    return result;
}

void CSelectProjectOrientationDialog::DoDataExchange(CDataExchange* exchange)
{
    CString text;
    DDX_CBString(exchange, kPaperId, text);
    // Tall is 0, and anything else counts as wide, 1.
    m_eOrientation = IsDlgButtonChecked(kTallId) != 0 ? 0 : 1;
    m_ePaperSize = PaperCodeOfText(text.GetString());
}
