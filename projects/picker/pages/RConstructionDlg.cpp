/*
 * Runs the page that asks whether to start blank or from a ready-made project. Clicks, arrow keys
 * and button focus all lead to SelectOption, which sets the look of the OK button, checks one of
 * the two buttons and changes the preview. OK and Back only send a page code to the owner; the
 * choice of the next page lies in the picker's rules. Controls must be subclassed in OnInitDialog
 * before their fonts, bitmaps and texts are set.
 */
#include "projects/picker/pages/RConstructionDlg.h"

#include "framework/application/RCursor.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"

BOOL RConstructionDlg::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    m_BlankLabel.SubclassDlgItem(1030, this);
    m_ReadyMadeLabel.SubclassDlgItem(1029, this);
    m_BlankButton.SubclassDlgItem(1015, this);
    m_ReadyMadeButton.SubclassDlgItem(1045, this);
    m_Preview.SubclassDlgItem(1134, this);
    m_BlankLabel.SetFont(&GetPageFont());
    m_ReadyMadeLabel.SetFont(&GetPageFont());
    m_BlankButton.LoadBitmaps(25181, 25180, 0);
    m_ReadyMadeButton.LoadBitmaps(25179, 25178, 0);
    m_Preview.SetTransparent(TRUE);
    const RResourceManager& resources = RResourceManager::GetResourceManager();
    m_BlankLabel.SetText(resources.GetResourceString(27754).c_str());
    m_ReadyMadeLabel.SetText(resources.GetResourceString(27756).c_str());
    // No option is chosen yet, so the first SelectOption counts as a change and loads the preview.
    m_nSelection = -1;
    return TRUE;
}

void RConstructionDlg::SelectOption(int n)
{
    const bool changed = m_nSelection != n;
    RBitmapButton& target = n == picker::kStartFromReadyMade ? m_ReadyMadeButton : m_BlankButton;
    RBitmapButton& other = n == picker::kStartFromReadyMade ? m_BlankButton : m_ReadyMadeButton;
    // A blank online greeting shows the finish look; every other combination shows the next look.
    if (n == picker::kStartBlank && m_nKind == picker::kOnlineGreeting)
        SetOkLook(ELook::kFinish, true);
    else
        SetOkLook(ELook::kNext, true);
    SetBackLook();
    // Stored before the buttons are checked, because checking moves the focus and OnButtonFocus
    // compares against this value; with the old one it would select again.
    m_nSelection = n;
    CheckOneOfPair(target, other, changed);
    if (changed)
        UpdatePreview();
}

void RConstructionDlg::UpdatePreview()
{
    m_nPreviewBitmap = picker::ConstructionPreview(m_nKind, m_nSelection);
    m_Preview.SetBitmap(m_nPreviewBitmap);
    m_Preview.Invalidate();
}

void RConstructionDlg::PaintPage(CDC&)
{
    if (m_nPreviewBitmap)
        m_Preview.Invalidate(FALSE);
}

void RConstructionDlg::OnPageOK()
{
    // A code of 0 means there is nowhere to go, and the page stays.
    if (const std::uint32_t code = picker::ConstructionNextPage(m_nSelection, m_nKind))
        SendPageCode(code);
}

void RConstructionDlg::OnPageBack()
{
    SendPageCode(picker::kProjectTypePage);
}

BOOL RConstructionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // STN_CLICKED has the same value as BN_CLICKED, 0, so the test fits either kind of control. A
    // double click selects and then acts as OK.
    if ((id == 1030 || id == 1029 || id == 1015 || id == 1045) && (code == STN_CLICKED || code == STN_DBLCLK))
    {
        SelectOption(id == 1030 || id == 1015 ? picker::kStartBlank : picker::kStartFromReadyMade);
        if (code == STN_DBLCLK)
            OnPageOK();
        return TRUE;
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

int RConstructionDlg::ControlForRingEntry(int entry) const
{
    // The pair has one entry in the ring, 1045, which leads to the chosen button: 1015 when blank
    // is selected, otherwise 1045.
    if (entry != 1045)
        return entry;
    return m_nSelection == picker::kStartBlank ? 1015 : 1045;
}

bool RConstructionDlg::OnArrowKey(int focusedId, UINT)
{
    if (focusedId != 1015 && focusedId != 1045)
        return false;
    // With two options the arrow's direction does not matter: each press flips the choice, and
    // with none chosen it picks blank.
    SelectOption(m_nSelection != picker::kStartBlank ? picker::kStartBlank : picker::kStartFromReadyMade);
    return true;
}

void RConstructionDlg::OnButtonFocus(int id)
{
    // Selecting focuses the button again; only a change selects.
    if (id == 1015 && m_nSelection != picker::kStartBlank)
        SelectOption(picker::kStartBlank);
    else if (id == 1045 && m_nSelection != picker::kStartFromReadyMade)
        SelectOption(picker::kStartFromReadyMade);
}
