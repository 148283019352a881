// The small dialogs in which a calendar's user picks another month and year
// (monthly calendars) or another year (yearly calendars). Both run from the
// picker's library and read the month calendar's choice into the record on OK.
#pragma once

#include "controls/page/RMonthYearCtrl.h"
#include "controls/picture/CPictureCtrl.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

struct RCalendarDateChoice;

// What the two dialogs share: the record, the skinned OK and Cancel
// buttons, the month calendar's range and the reading of its choice.
class RCalendarDateDlg : public RBitmapBackDlg
{
public:
    static constexpr int kCalendarControl = 1218;

    RCalendarDateDlg(UINT templateId, CWnd* parent) : RBitmapBackDlg(templateId, kDefaultDialogBackground, parent) {}

    // IDOK when the user confirmed; the record's year text and month index
    // then hold the choice, its other fields as they were.
    int DoModal(RCalendarDateChoice* record);

protected:
    using CDialog::DoModal;
    // The base's initialisation and the button faces, with the program's
    // library as the resource module; the range and the record's month.
    void InitCalendarDialog();
    void OnOK() override;
    // The calendar's selected day; false when it answers none.
    bool GetSelection(SYSTEMTIME& selection) const;
    RMonthYearCtrl& Calendar() { return m_Calendar; }

    RCalendarDateChoice* m_pRecord = nullptr;

private:
    RMonthYearCtrl m_Calendar;
    RBitmapButton m_OK;
    RBitmapButton m_Cancel;
};

class RCalMonthMDlg : public RCalendarDateDlg
{
public:
    static constexpr UINT kTemplateId = 1001;
    static constexpr int kPictureControl = 1253;
    static constexpr UINT kFirstMonthPicture = 25900;

    explicit RCalMonthMDlg(CWnd* parent) : RCalendarDateDlg(kTemplateId, parent) {}

    BOOL OnInitDialog() override;
    UINT GetPictureId() const { return m_uPictureId; }
    // The picture of a month from 1 to 12; January's for any other value.
    static UINT PictureOf(int month);

protected:
    LRESULT OnSelectionChange(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void ShowPicture(UINT id);

    CPictureCtrl m_Picture;
    UINT m_uPictureId = kFirstMonthPicture;
};

class RCalYearMDlg : public RCalendarDateDlg
{
public:
    static constexpr UINT kTemplateId = 1000;
    static constexpr int kYearLabel = 1248;
    static constexpr int kYearLabelPoints = 320; // tenths of a point

    explicit RCalYearMDlg(CWnd* parent) : RCalendarDateDlg(kTemplateId, parent) {}

    BOOL OnInitDialog() override;

protected:
    LRESULT OnSelectionChange(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    RBitmapStatic m_YearLabel;
    CFont m_LabelFont;
};
