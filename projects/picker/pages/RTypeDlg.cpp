/*
 * Lets the user choose yearly or monthly, tall or wide, and the first month and year of a
 * calendar. Clicks, arrow keys and focus changes all end in SelectOption1 or SelectOption2, which
 * store the choice, check one button of the pair and redraw the preview when the choice is new.
 * The month and year stay in the calendar control until OnPageOK copies them into m_Date.
 * OnInitDialog attaches the controls before it makes the first selections, because selecting
 * already sends messages to them.
 */
#include "projects/picker/pages/RTypeDlg.h"

#include "framework/application/RCursor.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"

RTypeDlg::RTypeDlg() : RPickerPage(kTemplateId, 215)
{
    m_fDoubleClickIsOK = true;
    m_Date.InitFromLocalTime();
    m_Date.m_TimeFlagClear = 1;
    m_Date.m_TimeFlag = 0;
    m_Date.m_Hour = 8;
}

BOOL RTypeDlg::OnInitDialog()
{
    const RWaitCursor wait;
    RPickerPage::OnInitDialog();
    AttachOkAndBack();
    m_Title.SubclassDlgItem(1091, this);
    m_Yearly.SubclassDlgItem(1078, this);
    m_Monthly.SubclassDlgItem(1079, this);
    m_Wide.SubclassDlgItem(1080, this);
    m_Tall.SubclassDlgItem(1081, this);
    m_Preview.SubclassDlgItem(1136, this);
    m_Calendar.SubclassDlgItem(kCalendarId, this);
    m_Yearly.LoadBitmaps(25681, 25680, 0);
    m_Monthly.LoadBitmaps(25673, 25672, 0);
    m_Wide.LoadBitmaps(25673, 25672, 0);
    m_Tall.LoadBitmaps(25671, 25670, 0);
    static constexpr UINT kLabelTexts[4] = {27852, 27853, 27817, 27816};
    const RResourceManager& resources = RResourceManager::GetResourceManager();
    // Label i has id 1073 + i, so i = 2 is 1075 with string 27817. OnCommand relies on this order:
    // yearly, monthly, wide, tall.
    for (std::size_t i = 0; i < m_Labels.size(); ++i)
    {
        m_Labels[i].SubclassDlgItem(1073 + static_cast<UINT>(i), this);
        m_Labels[i].SetFont(&GetPageFont());
        m_Labels[i].SetText(resources.GetResourceString(kLabelTexts[i]).c_str());
    }
    m_Title.SetFont(&GetPageFont());
    SetBackLook();
    m_Preview.SetTransparent(TRUE);
    // On a new page m_nOption2 is 0, so this call counts as a change and sets a preview. The next
    // call replaces it if option 1 changes too, so the page starts as tall and monthly with a
    // matching picture.
    SelectOption2(1);
    SelectOption1(2);
    m_Calendar.SetFullRange();
    // The stored month counts from 0 and the calendar's from 1: March is index 2 and is shown as
    // 3.
    m_Calendar.ShowMonth(m_Date.GetYear(), m_Date.m_MonthIndex + 1);
    return TRUE;
}

namespace
{
const char kMonthAndYearTitle[] = "Choose the month and year";
} // namespace

// Reads m_nStartOption for the look of the OK button, so SetStartOption has to come first.
void RTypeDlg::SetKind(int kind)
{
    m_nPreviousKind = m_nKind;
    m_nKind = kind;
    // String 27864 asks for the paper, as the post card's pages do.
    m_Title.SetText(kMonthAndYearTitle);
    SetOkLook(m_nStartOption == picker::kStartFromReadyMade ? ELook::kNext : ELook::kFinish, false);
}

// The pair is checked again even without a change, which puts the buttons right after a click on
// the one already chosen. Only the preview waits for a real change.
void RTypeDlg::Select(RBitmapButton& target, RBitmapButton& other, bool changed)
{
    CheckOneOfPair(target, other, changed);
    if (changed)
        UpdatePreview();
}

void RTypeDlg::SelectOption1(int option)
{
    // Compared before the new value is stored; afterwards the two would be equal and the preview
    // would stay old.
    const bool changed = m_nSelection != option;
    m_nSelection = option;
    const bool yearly = option == 1;
    // The calendar's arrows move by this many months: a whole year for a yearly calendar, where
    // the month menu is turned off as well.
    m_Calendar.SendMessage(MCM_SETMONTHDELTA, yearly ? 12 : 1, 0);
    m_Calendar.AllowMonthMenu(!yearly);
    Select(yearly ? m_Yearly : m_Monthly, yearly ? m_Monthly : m_Yearly, changed);
}

void RTypeDlg::SelectOption2(int option)
{
    const bool changed = m_nOption2 != option;
    m_nOption2 = option;
    const bool wide = option == 2;
    Select(wide ? m_Wide : m_Tall, wide ? m_Tall : m_Wide, changed);
}

// Needs both options, so each setter stores its own before it gets here. The bitmap's id is kept
// for GetPreviewBitmap.
void RTypeDlg::UpdatePreview()
{
    m_nPreviewBitmap = picker::TypePreview(m_nSelection, m_nOption2);
    m_Preview.SetBitmap(m_nPreviewBitmap);
    m_Preview.Invalidate();
}

void RTypeDlg::OnPageOK()
{
    SYSTEMTIME chosen = {};
    // The message returns zero on failure, and m_Date then keeps the month and year it had. The
    // chosen day is not used.
    if (m_Calendar.SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen)))
        m_Date.SetMonthYear(chosen.wMonth, chosen.wYear);
    SendPageCode(picker::TypeNextPage(m_nStartOption));
}

void RTypeDlg::OnPageBack()
{
    SendPageCode(picker::kConstructionPage, 1);
}

BOOL RTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // STN_CLICKED is 0, the same value as BN_CLICKED, so this test lets through clicks on the
    // bitmap buttons as well as on their labels.
    if (code == STN_CLICKED || code == STN_DBLCLK)
    {
        bool handled = true;
        switch (id)
        {
        case 1073:
        case 1078:
            SelectOption1(1);
            break;
        case 1074:
        case 1079:
            SelectOption1(2);
            break;
        case 1075:
        case 1080:
            SelectOption2(2);
            break;
        case 1076:
        case 1081:
            SelectOption2(1);
            break;
        default:
            handled = false;
        }
        if (handled)
        {
            // The option is already selected here, so a double click goes on with the item under
            // the mouse.
            if (code == STN_DBLCLK)
                OnPageOK();
            return TRUE;
        }
    }
    return RPickerPage::OnCommand(wParam, lParam);
}

// Each pair is a single stop in the focus ring, named by 1078 or 1081. The other button of the
// pair is mapped to that entry; other ids stand for themselves.
int RTypeDlg::RingEntryOf(int id) const
{
    if (id == 1079)
        return 1078;
    if (id == 1080)
        return 1081;
    return id;
}

// The reverse of RingEntryOf: the focus goes to the pair's chosen button. With monthly chosen,
// entry 1078 gives 1079.
int RTypeDlg::ControlForRingEntry(int entry) const
{
    if (entry == 1078)
        return m_nSelection == 1 ? 1078 : 1079;
    if (entry == 1081)
        return m_nOption2 == 1 ? 1081 : 1080;
    return entry;
}

// With two buttons in a pair every arrow means the other one, so the key is not looked at. From
// 1078 the choice becomes 2, monthly.
bool RTypeDlg::OnArrowKey(int focusedId, UINT)
{
    if (focusedId == 1078 || focusedId == 1079)
    {
        SelectOption1(focusedId == 1078 ? 2 : 1);
        return true;
    }
    if (focusedId == 1080 || focusedId == 1081)
    {
        SelectOption2(focusedId == 1081 ? 2 : 1);
        return true;
    }
    return false;
}

// Focus selects the button it reaches. The tests skip a button that is already chosen, as when the
// ring leads to it through ControlForRingEntry.
void RTypeDlg::OnButtonFocus(int id)
{
    if (id == 1078 && m_nSelection != 1)
        SelectOption1(1);
    else if (id == 1079 && m_nSelection != 2)
        SelectOption1(2);
    else if (id == 1080 && m_nOption2 != 2)
        SelectOption2(2);
    else if (id == 1081 && m_nOption2 != 1)
        SelectOption2(1);
}
