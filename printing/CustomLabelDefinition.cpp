/*
 * Builds the parameters from the table's record for the custom label type, then sets the name,
 * sheet layout and item count from the dialog, whatever the table held for them.
 */
#include "printing/CustomLabelDefinition.h"

#include "app/RProjInfoTable.h"
#include "framework/core/ErrorCodes.h"
#include "printing/RNewLabelDlg.h"

RProjectParams MakeCustomLabelParams(const RNewLabelDlg& dialog)
{
    const RProjInfo* labels = RProjInfoTable::TheProjInfoTable().GetProjInfo(kCustomLabelProjectType);
    if (!labels)
        ThrowException(kDataFormatInvalid);
    RProjectParams params(kCustomLabelProjectType, 0, 0, *labels);
    // This is a reference into params, so the assignments below are already in place when params
    // is returned.
    RProjInfo& record = params.GetProjInfo();
    record.m_SecondName = RMBCString(dialog.m_Name.GetString());
    RSheetLayout& layout = record.m_Layout;
    layout.m_PanelSize = {dialog.m_LabelWidth, dialog.m_LabelHeight};
    layout.m_Columns = static_cast<std::int32_t>(dialog.m_Columns);
    layout.m_Rows = static_cast<std::int32_t>(dialog.m_Rows);
    layout.m_Pitch = {dialog.m_HorizontalPitch, dialog.m_VerticalPitch};
    layout.m_Margins = {dialog.m_HorizontalMargin, dialog.m_VerticalMargin};
    // Each label is a panel of its own, holding one item.
    record.m_MaxItemCount = 1;
    return params;
}
