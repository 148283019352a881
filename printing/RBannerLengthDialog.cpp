/*
 * Edits a copy of the panel's banner configuration, which only OK changes. Each data exchange
 * reads the margins, then the tick box, then the length, because the smallest length allowed
 * depends on the margins. Clicking the box runs the same exchange and then enables or disables the
 * length controls to match. The margins as first shown are kept beside the edited ones, so OK can
 * tell which of them changed.
 */
#include "printing/RBannerLengthDialog.h"

#include "framework/application/LocalUnits.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/DataExchange.h"
#include "projects/RBannerPanel.h"

#include <string>

namespace
{
// The captions that take the skinned dialogs' font.
constexpr int kFontControls[] = {1000, 1003, 1002, 1005, 1006, 1007, 1008};
constexpr int kUnitLabels[] = {1002, 1005};
} // namespace

BEGIN_MESSAGE_MAP(RBannerLengthDialog, RBitmapBackDlg)
ON_CONTROL(BN_CLICKED, RBannerLengthDialog::kFixedLengthCheck, &RBannerLengthDialog::OnFixedLengthClicked)
END_MESSAGE_MAP()

RBannerLengthDialog::RBannerLengthDialog(RBannerPanel* panel)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, nullptr),
      m_Configuration(panel->GetBannerConfiguration()), m_pPanel(panel),
      m_nLength(m_Configuration.fixedLengthSheets), m_nHeadMargin(MarginToLocalUnits(m_Configuration.headMargin)),
      m_nTailMargin(MarginToLocalUnits(m_Configuration.tailMargin)), m_bFixedLength(m_Configuration.fixedLength),
      m_nShownHeadMargin(m_nHeadMargin), m_nShownTailMargin(m_nTailMargin)
{
}

RBannerLengthDialog::~RBannerLengthDialog()
{
    // The buttons' objects go before the base: their windows must go first.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL RBannerLengthDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    // The controls use the font without owning it, so it is a member and must outlive their
    // windows. If it can't be created they keep the font they have.
    if (CreateDialogFont(m_Font))
        for (int id : kFontControls)
            SendDlgItemMessage(id, WM_SETFONT, static_cast<WPARAM>(HFONT(m_Font).id), FALSE);
    const RMBCString unit = RResourceManager::GetResourceManager().GetResourceString(
        UsesInchUnits() ? kInchesText : kCentimetresText);
    for (int id : kUnitLabels)
        SetDlgItemText(id, unit.c_str());
    m_OkButton.LoadBitmaps(kOkBitmaps[0], kOkBitmaps[1], kOkBitmaps[2]);
    m_CancelButton.LoadBitmaps(kCancelBitmaps[0], kCancelBitmaps[1], kCancelBitmaps[2]);
    // This reads the controls back into the members, so they must already show the starting values
    // by now.
    UpdateLengthControls();
    return TRUE;
}

int RBannerLengthDialog::GetMinimumLength() const
{
    // Uses the margins as last exchanged, not the stored ones, so an edit counts before OK.
    return m_Configuration.GetMinimumLength(m_nHeadMargin, m_nTailMargin, m_pPanel->GetSheetLengthInches());
}

void RBannerLengthDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_OkButton);
    DDX_Control(exchange, IDCANCEL, m_CancelButton);
    DDX_Text(exchange, kHeadMarginEdit, m_nHeadMargin);
    DDV_MinMaxInt(exchange, m_nHeadMargin, 0, kLargestMargin);
    DDX_Text(exchange, kTailMarginEdit, m_nTailMargin);
    DDV_MinMaxInt(exchange, m_nTailMargin, 0, kLargestMargin);
    // Kept to notice a click: the member differs after the exchange only when the box was read in
    // a new state.
    const int wasFixed = m_bFixedLength;
    DDX_Check(exchange, kFixedLengthCheck, m_bFixedLength);
    const int minimum = GetMinimumLength();
    if (m_bFixedLength != wasFixed)
    {
        // A changed box restarts the length at the minimum. The edit is set as well, because the
        // read below would otherwise bring back its old text: with a minimum of 4, "4" is written
        // and then read back as 4.
        m_nLength = minimum;
        SetDlgItemText(kLengthEdit, std::to_string(m_nLength).c_str());
    }
    if (m_bFixedLength != 0)
    {
        DDX_Text(exchange, kLengthEdit, m_nLength);
        // A box that stays ticked keeps its length, so if larger margins raise the minimum from 4
        // to 5, a length of 4 is now out of range.
        DDV_MinMaxInt(exchange, m_nLength, minimum, m_Configuration.GetMaximumLength(0, 0, 0));
    }
}

void RBannerLengthDialog::UpdateLengthControls()
{
    UpdateData(TRUE);
    for (int id : {kLengthLabel, kLengthEdit, kSheetsLabel})
        if (const HWND control = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(control, m_bFixedLength != 0 ? TRUE : FALSE);
}

LRESULT RBannerLengthDialog::OnFixedLengthClicked(const MSG&)
{
    UpdateLengthControls();
    return 0;
}

void RBannerLengthDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Stored even when the box is clear; the flag below tells whether it applies.
    m_Configuration.fixedLengthSheets = m_nLength;
    // Compares numbers, not keystrokes: 3 changed to 5 and back to 3 counts as unchanged, so
    // converting does not alter the stored margin.
    if (m_nHeadMargin != m_nShownHeadMargin)
        m_Configuration.headMargin = LocalUnitsToMargin(m_nHeadMargin);
    if (m_nTailMargin != m_nShownTailMargin)
        m_Configuration.tailMargin = LocalUnitsToMargin(m_nTailMargin);
    m_Configuration.fixedLength = static_cast<std::uint8_t>(m_bFixedLength != 0 ? 1 : 0);
    EndDialog(IDOK);
}

void RBannerLengthDialog::OnCancel()
{
    EndDialog(0);
}
