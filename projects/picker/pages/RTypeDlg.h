// The picker's calendar page: yearly or monthly, tall or wide, and the
// first month and year in a month calendar.
#pragma once

#include "controls/page/RMonthYearCtrl.h"
#include "controls/picture/CPictureCtrl.h"
#include "framework/controls/RBitmapStatic.h"
#include "projects/RCalendarDateChoice.h"
#include "projects/picker/pages/RPickerPage.h"

#include <array>

// Option 1 is kept in m_nSelection, which is not declared here but inherited, and option 2 in
// m_nOption2. The controls are members attached to the dialog's items in OnInitDialog, so the
// selecting methods are for use after that.
class RTypeDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 1706;
    static constexpr int kCalendarId = 1218;

    RTypeDlg();

    // The picker copies the construction page's option first.
    void SetStartOption(int option) { m_nStartOption = option; }
    // Call after SetStartOption, which decides between the Next and Finish looks.
    void SetKind(int kind);
    // Option 1: 1 yearly, 2 monthly; option 2: 1 tall, 2 wide.
    void SelectOption1(int option);
    void SelectOption2(int option);
    int GetOption1() const { return m_nSelection; }
    int GetOption2() const { return m_nOption2; }
    // Holds today's month and year until OnPageOK stores the chosen ones.
    const RCalendarDateChoice& GetDate() const { return m_Date; }
    RCalendarDateChoice& GetDate() { return m_Date; }
    // 0 until the first selection has set a preview.
    UINT GetPreviewBitmap() const { return m_nPreviewBitmap; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // One entry for each pair of buttons: 1078 stands for yearly and monthly, 1081 for tall and
    // wide. RingEntryOf and ControlForRingEntry translate, so a change here must be made there
    // too.
    std::vector<int> FocusRing() const override { return {IDOK, IDCANCEL, 1078, 1081, kCalendarId}; }
    int RingEntryOf(int id) const override;
    int ControlForRingEntry(int entry) const override;
    bool OnArrowKey(int focusedId, UINT key) override;
    void OnButtonFocus(int id) override;

private:
    void Select(RBitmapButton& target, RBitmapButton& other, bool changed);
    void UpdatePreview();

    RCalendarDateChoice m_Date;
    RBitmapStatic m_Title;
    // Ids 1073 to 1076, in the order of the buttons below.
    std::array<RBitmapStatic, 4> m_Labels;
    RBitmapButton m_Yearly;  // 1078
    RBitmapButton m_Monthly; // 1079
    RBitmapButton m_Wide;    // 1080
    RBitmapButton m_Tall;    // 1081
    CPictureCtrl m_Preview;  // 1136
    RMonthYearCtrl m_Calendar;
    // 0 is neither tall nor wide, so the first SelectOption2 with 1 or 2 counts as a change.
    int m_nOption2 = 0;
    int m_nKind = -1;
    int m_nStartOption = 0;
    int m_nPreviousKind = -1;
    UINT m_nPreviewBitmap = 0;
};
