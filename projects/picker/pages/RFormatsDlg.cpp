/*
 * Sets up one page for different project kinds and keeps track of the chosen format. SetupForKind
 * shows two format buttons, a sheet list for stickers, or buttons with a paper list for post
 * cards; it needs the controls that OnInitDialog attaches. Clicks, arrow keys and focus changes
 * all end in SelectFormat, which keeps m_nSelection, the button checks and the preview in
 * agreement. Looks, papers and neighbouring pages come from the functions in picker, which are
 * given the kind, the choice and the application's flag word.
 */
#include "projects/picker/pages/RFormatsDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/resources/Resources.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"

using picker::kFormatButtonIds;

namespace
{
std::uint32_t FlagWord()
{
    return RApplication::m_gsApplicationGlobals.m_uFlags;
}

// The picker's texts come from its own library, the class library's resource
// module while the picker is open: the main library holds other texts under
// some of the same ids (27895 names the read-me file there).
RMBCString String(UINT id)
{
    // The buffer holds 511 characters and the closing null, and a longer text is cut. LoadString
    // returns 0 for a missing id, and then the resource manager is asked.
    char text[512] = {};
    if (LoadString(AfxGetResourceHandle(), id, text, sizeof text) > 0)
        return RMBCString(std::string(text));
    return RResourceManager::GetResourceManager().GetResourceString(id);
}
} // namespace

RFormatsDlg::RFormatsDlg() : RPickerPage(kTemplateId, 215), m_SheetList(false)
{
    m_fDoubleClickIsOK = true;
}

BOOL RFormatsDlg::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    m_PaperCombo.SubclassDlgItem(kPaperCombo, this);
    m_Title.SubclassDlgItem(1091, this);
    m_SheetList.SubclassDlgItem(kSheetList, this);
    // Labels and buttons run in parallel: format n, from 1 to 6, has index n - 1 in both arrays.
    for (std::size_t i = 0; i < 6; ++i)
    {
        m_Labels[i].SubclassDlgItem(picker::kFormatLabelIds[i], this);
        m_Labels[i].SetFont(&GetPageFont());
        m_Buttons[i].SubclassDlgItem(kFormatButtonIds[i], this);
    }
    m_Preview.SubclassDlgItem(1135, this);
    m_Preview.SetTransparent(TRUE);
    m_Title.SetFont(&GetPageFont());
    return TRUE;
}

void RFormatsDlg::SetupForKind()
{
    // A blank page has no ready-made start, so the option is forced here, and OK gets its finish
    // look below.
    if (m_nKind == picker::kBlankPage)
        m_nStartOption = picker::kStartBlank;
    if (m_nKind == picker::kPostCard)
    {
        m_SheetList.ShowWindow(SW_HIDE);
        m_PaperCombo.ShowWindow(SW_SHOW);
    }
    else if (m_nKind == picker::kSticker)
    {
        // The list is filled only when the page comes from another kind, so returning to stickers
        // keeps the chosen sheet. ForgetSetupKind forces a new fill.
        if (m_nSetupKind != picker::kSticker)
        {
            m_SheetList.SendMessage(LB_RESETCONTENT);
            for (std::uint32_t id : picker::StickerSheetEntries(FlagWord()))
                m_SheetList.AddEntry(id);
            m_SheetList.SendMessage(LB_SETCURSEL, 0);
        }
        RECT area;
        // The corner is converted from screen to page coordinates, while width and height are the
        // same in both. An area 200 wide and 150 high at 10, 20 puts the list at 10, 50 with a
        // size of 184 by 142.
        GetDlgItem(kLayoutArea)->GetWindowRect(&area);
        POINT topLeft{area.left, area.top};
        ScreenToClient(&topLeft);
        m_SheetList.MoveWindow(topLeft.x, topLeft.y + 30, area.right - area.left - 16,
                               area.bottom - area.top - 8);
        m_SheetList.ShowWindow(SW_SHOW);
        m_PaperCombo.ShowWindow(SW_HIDE);
    }
    else
    {
        m_SheetList.ShowWindow(SW_HIDE);
        m_PaperCombo.ShowWindow(SW_HIDE);
    }
    FillPaperCombo();
    UpdateLabels();
    SetOkLook(m_nStartOption != picker::kStartBlank ? ELook::kNext : ELook::kFinish, true);
    SetBackLook();
    m_PaperCombo.EnableWindow(TRUE);
    if (m_nKind == picker::kSticker)
    {
        ShowButtons(0);
        // Stickers have no format number. The chosen sheet takes its place, and the button checks
        // below are skipped.
        m_nSelection = -1;
        m_SheetList.EnableWindow(TRUE);
        m_SheetList.SetFocus();
    }
    else
    {
        LayoutButtons(2);
        const picker::RFormatLook look = picker::FormatLook(m_nKind, FlagWord());
        m_Buttons[0].LoadBitmaps(look.button1[0], look.button1[1], 0);
        m_Buttons[1].LoadBitmaps(look.button2[0], look.button2[1], 0);
        ShowButtons(2);
    }
    if (m_nSelection >= 1)
    {
        for (RBitmapButton& button : m_Buttons)
            button.SetCheck(0);
        // Format 2 checks index 1 and format 6 index 5. Format 1, or a number above 6, checks
        // index 0.
        m_Buttons[static_cast<std::size_t>(m_nSelection >= 2 && m_nSelection <= 6 ? m_nSelection - 1 : 0)]
            .SetCheck(1);
    }
    m_nSetupKind = m_nKind;
    UpdatePreview();
}

void RFormatsDlg::FillPaperCombo()
{
    m_PaperCombo.SendMessage(CB_RESETCONTENT);
    if (m_nKind == picker::kPostCard)
    {
        // The temporary text lives until SendMessage has returned, which is long enough because
        // the combo box copies the string.
        for (std::uint32_t id : picker::PaperComboItems(FlagWord()))
            m_PaperCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(String(id).c_str()));
        m_Title.SetText(String(27864).c_str());
    }
    else
        m_Title.SetText(" ");
    // Each fill goes back to the first paper, so a post card's paper choice is lost when a format
    // is clicked.
    m_PaperCombo.SendMessage(CB_SETCURSEL, 0);
}

void RFormatsDlg::UpdateLabels()
{
    if (m_nKind == picker::kSticker)
        return;
    const picker::RFormatLook look = picker::FormatLook(m_nKind, FlagWord());
    m_Labels[0].SetText(String(look.label1).c_str());
    m_Labels[1].SetText(String(look.label2).c_str());
}

void RFormatsDlg::LayoutButtons(int n)
{
    CWnd* areaControl = GetDlgItem(kLayoutArea);
    if (!areaControl)
        return;
    RECT area;
    areaControl->GetWindowRect(&area);
    POINT topLeft{area.left, area.top};
    POINT bottomRight{area.right, area.bottom};
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    RECT label{};
    // The first label's size serves for all labels. A client rectangle starts at 0, 0, so right
    // and bottom are width and height.
    m_Labels[0].GetClientRect(&label);
    const auto places = picker::LayoutFormatButtons(n, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                                                    {label.right, label.bottom});
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        m_Buttons[i].MoveWindow(places[i].button);
        m_Labels[i].MoveWindow(places[i].label.x, places[i].label.y, label.right, label.bottom);
    }
}

void RFormatsDlg::ShowButtons(int n)
{
    for (int i = 0; i < 6; ++i)
    {
        m_Buttons[static_cast<std::size_t>(i)].ShowWindow(i < n ? SW_SHOW : SW_HIDE);
        m_Labels[static_cast<std::size_t>(i)].ShowWindow(i < n ? SW_SHOW : SW_HIDE);
    }
}

void RFormatsDlg::SelectFormat(int n)
{
    if (m_nKind == picker::kSticker)
        return;
    // Compared before m_nSelection is overwritten, since the answer is needed further down.
    const bool changed = m_nSelection != n;
    RBitmapButton& target = m_Buttons[static_cast<std::size_t>(n >= 2 && n <= 6 ? n - 1 : 0)];
    m_nSelection = n;
    // Before the controls exist the number is only remembered, and SetupForKind later checks the
    // matching button.
    if (!target.GetSafeHwnd())
        return;
    // At most one other button is checked, so the loop stops at the first one it finds.
    if (target.GetCheck() == 0)
        for (RBitmapButton& button : m_Buttons)
            if (button.GetCheck())
            {
                button.SetCheck(0);
                if (changed)
                    button.Invalidate();
                break;
            }
    target.SetCheck(1);
    target.Invalidate();
    // m_nSelection is already n here, so OnButtonFocus finds nothing to change if the new focus is
    // reported to it, and the two methods do not call each other endlessly.
    target.SetFocus();
    if (changed)
        UpdatePreview();
}

std::int32_t RFormatsDlg::GetPaperSize() const
{
    // Without a combo box the first paper counts as chosen.
    const int item =
        m_PaperCombo.GetSafeHwnd() ? static_cast<int>(m_PaperCombo.SendMessage(CB_GETCURSEL)) : 0;
    return picker::FormatsPaperSize(m_nKind, item, FlagWord());
}

int RFormatsDlg::GetStickerSheet() const
{
    if (!m_SheetList.GetSafeHwnd())
        return 0;
    const int sheet = static_cast<int>(m_SheetList.SendMessage(LB_GETCURSEL));
    // LB_GETCURSEL gives -1 when nothing is selected, which is taken as the first sheet.
    return sheet < 0 ? 0 : sheet;
}

void RFormatsDlg::UpdatePreview()
{
    m_nPreviewBitmap = picker::FormatsPreview(m_nKind, m_nSelection, GetStickerSheet());
    m_Preview.SetBitmap(m_nPreviewBitmap);
    m_Preview.Invalidate();
}

void RFormatsDlg::OnPageOK()
{
    SendPageCode(picker::FormatsNextPage(m_nKind, m_nStartOption));
}

void RFormatsDlg::OnPageBack()
{
    const std::uint32_t code = picker::FormatsBackPage(m_nKind);
    SendPageCode(code, code == picker::kConstructionPage ? 1 : 0);
}

// A button and its label give the same number, from 1 to 6. 0 means the control belongs to no
// format.
int RFormatsDlg::FormatOfControl(int id) const
{
    for (int i = 0; i < 6; ++i)
        if (kFormatButtonIds[i] == id || picker::kFormatLabelIds[i] == id)
            return i + 1;
    return 0;
}

BOOL RFormatsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kSheetList && (code == LBN_SELCHANGE || code == LBN_DBLCLK))
    {
        FillPaperCombo();
        UpdatePreview();
        if (code == LBN_DBLCLK)
            OnPageOK();
        return TRUE;
    }
    // BN_CLICKED and STN_CLICKED are both 0, so a single click on a label selects its format too.
    // A double click on a label selects first and then acts as OK.
    if (const int format = FormatOfControl(id); format != 0 && (code == BN_CLICKED || code == STN_DBLCLK))
    {
        SelectFormat(format);
        if (m_nKind == picker::kPostCard && format <= 2)
            FillPaperCombo();
        if (code == STN_DBLCLK)
            OnPageOK();
        return TRUE;
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

std::vector<int> RFormatsDlg::FocusRing() const
{
    // The sheet list replaces the format buttons in the ring, while the paper list is added after
    // them. Entry 1001 stands for both buttons.
    if (m_SheetList.GetSafeHwnd() && m_SheetList.IsWindowVisible())
        return {IDOK, IDCANCEL, kSheetList};
    if (m_PaperCombo.GetSafeHwnd() && m_PaperCombo.IsWindowVisible())
        return {IDOK, IDCANCEL, 1001, kPaperCombo};
    return {IDOK, IDCANCEL, 1001};
}

int RFormatsDlg::ControlForRingEntry(int entry) const
{
    if (entry == 1001)
        return m_nSelection == 1 ? 1001 : 1044;
    return entry;
}

bool RFormatsDlg::OnArrowKey(int focusedId, UINT key)
{
    if (focusedId == kSheetList || focusedId == kPaperCombo)
        return PassArrowKey(focusedId, key);
    if (focusedId == 1001 || focusedId == 1044)
    {
        // Whatever the arrow, the choice flips between the two formats: 1 goes to 2, and any other
        // value goes to 1.
        SelectFormat(m_nSelection != 1 ? 1 : 2);
        return true;
    }
    return false;
}

void RFormatsDlg::OnButtonFocus(int id)
{
    // A button that takes the focus becomes the selected format, unless it already is.
    for (int i = 0; i < 6; ++i)
        if (kFormatButtonIds[i] == id && m_nSelection != i + 1)
            SelectFormat(i + 1);
}
