/*
 * Runs two modal dialogs that open a month calendar at a record's date and write the chosen month
 * and year back. Each dialog's OnInitDialog calls the shared setup first and then prepares its own
 * control, a picture or a large year label, which selection notifications keep in step with the
 * calendar. The record is written in OnOK, so browsing alone does not alter it.
 */
#include "projects/RCalendarDateDialogs.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceHandleScope.h"
#include "projects/RCalendarDateChoice.h"

#include <cstdio>

namespace
{
const char kResourceLibrary[] = "Resource.dll";
constexpr UINT kOkFaces[3] = {22206, 22204, 22205};
constexpr UINT kCancelFaces[3] = {22212, 22210, 22211};
constexpr UINT kLabelFaceString = 10271;
} // namespace

int RCalendarDateDlg::DoModal(RCalendarDateChoice* record)
{
    // Stored before the modal loop starts, because initialisation and OnOK read it while the base
    // call is still running. The caller must keep the record alive until then.
    m_pRecord = record;
    return CDialog::DoModal();
}

void RCalendarDateDlg::InitCalendarDialog()
{
    {
        // The background and the button faces are the program library's.
        const RResourceHandleScope resources(GetModuleHandle(kResourceLibrary));
        RBitmapBackDlg::OnInitDialog();
        m_OK.SubclassDlgItem(IDOK, this);
        m_Cancel.SubclassDlgItem(IDCANCEL, this);
        m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2]);
        m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2]);
    }
    m_Calendar.SubclassDlgItem(kCalendarControl, this);
    m_Calendar.SetFullRange();
    // The record's month index starts at 0, so index 0 is passed as 1 for January.
    if (m_pRecord != nullptr)
        m_Calendar.ShowMonth(m_pRecord->GetYear(), m_pRecord->m_MonthIndex + 1);
}

bool RCalendarDateDlg::GetSelection(SYSTEMTIME& selection) const
{
    selection = SYSTEMTIME{};
    // The control answers zero when it cannot give a single selected day; the caller must then
    // ignore the structure, which was cleared above.
    return m_Calendar.SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selection)) != 0;
}

void RCalendarDateDlg::OnOK()
{
    SYSTEMTIME chosen{};
    // Without a record or a selection nothing is stored, yet the base OnOK still runs.
    if (m_pRecord != nullptr && GetSelection(chosen))
        m_pRecord->SetMonthYear(chosen.wMonth, chosen.wYear);
    RBitmapBackDlg::OnOK();
}

BEGIN_MESSAGE_MAP(RCalMonthMDlg, RCalendarDateDlg)
ON_NOTIFY(MCN_SELCHANGE, RCalendarDateDlg::kCalendarControl, &RCalMonthMDlg::OnSelectionChange)
END_MESSAGE_MAP()

UINT RCalMonthMDlg::PictureOf(int month)
{
    // Pictures are numbered consecutively from January: month 3 gives 25900 + 2 = 25902, while 0
    // or 13 falls back to 25900.
    return month >= 2 && month <= 12 ? kFirstMonthPicture + UINT(month - 1) : kFirstMonthPicture;
}

BOOL RCalMonthMDlg::OnInitDialog()
{
    InitCalendarDialog();
    m_Picture.SubclassDlgItem(kPictureControl, this);
    m_Picture.SetTransparent(TRUE);
    ShowPicture(PictureOf(m_pRecord != nullptr ? m_pRecord->m_MonthIndex + 1 : 1));
    return TRUE;
}

void RCalMonthMDlg::ShowPicture(UINT id)
{
    m_Picture.SetBitmap(id);
    m_uPictureId = id;
    m_Picture.Invalidate(TRUE);
}

LRESULT RCalMonthMDlg::OnSelectionChange(const MSG& message)
{
    const auto* change = reinterpret_cast<const NMSELCHANGE*>(message.lParam);
    if (change != nullptr)
        ShowPicture(PictureOf(change->stSelStart.wMonth));
    return 0;
}

BEGIN_MESSAGE_MAP(RCalYearMDlg, RCalendarDateDlg)
ON_NOTIFY(MCN_SELCHANGE, RCalendarDateDlg::kCalendarControl, &RCalYearMDlg::OnSelectionChange)
END_MESSAGE_MAP()

BOOL RCalYearMDlg::OnInitDialog()
{
    InitCalendarDialog();
    m_YearLabel.SubclassDlgItem(kYearLabel, this);
    const RMBCString face = RResourceManager::GetResourceManager().GetResourceString(kLabelFaceString);
    // The label uses the font without copying it, so the font is a member that lasts as long as
    // the dialog object. If creation fails, the label keeps the font it had.
    if (m_LabelFont.CreatePointFont(kYearLabelPoints, face.c_str()))
        m_YearLabel.SetFont(&m_LabelFont);
    // A year a click, chosen by year only.
    Calendar().SendMessage(MCM_SETMONTHDELTA, 12, 0);
    Calendar().AllowMonthMenu(false);
    if (m_pRecord != nullptr)
        m_YearLabel.SetText(m_pRecord->m_YearText);
    return TRUE;
}

LRESULT RCalYearMDlg::OnSelectionChange(const MSG& message)
{
    const auto* change = reinterpret_cast<const NMSELCHANGE*>(message.lParam);
    if (change == nullptr)
        return 0;
    // Eight bytes are enough: wYear is 16 bits wide, at most five digits and the terminator.
    char year[8] = {};
    std::snprintf(year, sizeof year, "%d", int(change->stSelStart.wYear));
    // Hidden while the text changes, so it repaints whole over the background.
    m_YearLabel.ShowWindow(SW_HIDE);
    m_YearLabel.SetText(year);
    m_YearLabel.ShowWindow(SW_SHOW);
    return 0;
}
