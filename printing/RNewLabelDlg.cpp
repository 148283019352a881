/*
 * Moves the label sheet's measures between the controls and the members, and checks them in two
 * stages. DoDataExchange first holds each number to its own range, then RefuseUnusableSheet tests
 * the values together when they are being saved. A refusal alerts the user and fails the exchange,
 * which keeps the dialog open.
 */
#include "printing/RNewLabelDlg.h"

#include "framework/core/RAlert.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "printing/CustomLabelDefinition.h"


namespace
{
constexpr float kLongestMeasure = 21.0f;
// Keeps a label from having no width or height, while margins and pitches may be 0.
constexpr float kShortestLabel = 0.001f;
constexpr UINT kMostCells = 99;

// The range check must directly follow the transfer of its own field, since a failed check returns
// the focus to the control last exchanged.
void ExchangeMeasure(CDataExchange* exchange, int id, float& value, float minimum)
{
    DDX_Text(exchange, id, value);
    DDV_MinMaxFloat(exchange, value, minimum, kLongestMeasure);
}

void ExchangeCount(CDataExchange* exchange, int id, UINT& value)
{
    DDX_Text(exchange, id, value);
    DDV_MinMaxUInt(exchange, value, 1, kMostCells);
}
} // namespace

RNewLabelDlg::RNewLabelDlg(CWnd* parent) : CDialog(kTemplateId, parent)
{
}

BOOL RNewLabelDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // Must follow the base call, whose exchange loads m_CheckState, still 0, into the box and
    // would clear the check.
    CheckDlgButton(kCheckBox, BST_CHECKED);
    return result;
}

void RNewLabelDlg::DoDataExchange(CDataExchange* exchange)
{
    ExchangeMeasure(exchange, kVerticalMarginEdit, m_VerticalMargin, 0.0f);
    ExchangeMeasure(exchange, kHorizontalMarginEdit, m_HorizontalMargin, 0.0f);
    ExchangeMeasure(exchange, kHorizontalPitchEdit, m_HorizontalPitch, 0.0f);
    ExchangeMeasure(exchange, kVerticalPitchEdit, m_VerticalPitch, 0.0f);
    ExchangeMeasure(exchange, kLabelWidthEdit, m_LabelWidth, kShortestLabel);
    ExchangeMeasure(exchange, kLabelHeightEdit, m_LabelHeight, kShortestLabel);
    ExchangeCount(exchange, kColumnsEdit, m_Columns);
    ExchangeCount(exchange, kRowsEdit, m_Rows);
    DDX_Text(exchange, kNameEdit, m_Name);
    DDV_MaxChars(exchange, m_Name, kMaxNameLength);
    DDX_Check(exchange, kCheckBox, m_CheckState);
    if (exchange->m_bSaveAndValidate)
        RefuseUnusableSheet(exchange);
}

void RNewLabelDlg::RefuseUnusableSheet(CDataExchange* exchange) const
{
    // The sheet's own test decides; the table only finds the field to go back to.
    if (MakeCustomLabelParams(*this).IsValid())
        return;
    const struct
    {
        int control;
        float value;
        float bound;
    } limits[] = {
        {kLabelWidthEdit, m_LabelWidth, 20.0f},       {kLabelHeightEdit, m_LabelHeight, 20.0f},
        {kHorizontalPitchEdit, m_HorizontalPitch, 20.0f}, {kVerticalPitchEdit, m_VerticalPitch, 11.0f},
        {kHorizontalMarginEdit, m_HorizontalMargin, 16.0f}, {kVerticalMarginEdit, m_VerticalMargin, 10.0f},
    };
    // The name field gets the focus when the sheet is refused though every measure lies below its
    // bound.
    int offending = kNameEdit;
    for (const auto& limit : limits)
    {
        // A value equal to its bound counts as at fault, and the first such row wins. A width of
        // 20.5 passes the 21 inch range check, but if the sheet is refused, 20.5 < 20 is false and
        // the focus goes to the width.
        if (!(limit.value < limit.bound))
        {
            offending = limit.control;
            break;
        }
    }
    RAlert::AlertUser(kUnusableSheetAlert);
    exchange->PrepareEditCtrl(offending);
    exchange->Fail();
}
