// Asks for the geometry of a user-defined label sheet: margins, pitch and
// label size in inches, the columns and rows, and the sheet's name. OK is
// refused, with the focus on the field at fault, while the values do not
// make a sheet the program can use.
#pragma once

#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/CString.h"

class RNewLabelDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1703;
    enum EControl : int
    {
        kHorizontalMarginEdit = 1000,
        kVerticalMarginEdit = 1001,
        kHorizontalPitchEdit = 1002,
        kVerticalPitchEdit = 1003,
        kLabelWidthEdit = 1004,
        kLabelHeightEdit = 1005,
        kNameEdit = 1006,
        kCheckBox = 1008,
        kColumnsEdit = 1018,
        kRowsEdit = 1019,
    };
    static constexpr int kMaxNameLength = 44;
    // Shown when the values make no usable sheet.
    static constexpr std::uint32_t kUnusableSheetAlert = 6639;

    explicit RNewLabelDlg(CWnd* parent = nullptr);

    // Read after DoModal answers IDOK; each is held to its control's range.
    float m_VerticalMargin = 0;
    float m_HorizontalMargin = 0;
    float m_HorizontalPitch = 0;
    float m_VerticalPitch = 0;
    float m_LabelWidth = 0;
    float m_LabelHeight = 0;
    UINT m_Columns = 0;
    UINT m_Rows = 0;
    int m_CheckState = 0;
    CString m_Name;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void RefuseUnusableSheet(CDataExchange* exchange) const;
};
