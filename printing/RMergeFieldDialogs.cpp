/*
 * Picks the field dialog by the list's kind, 1 for the address list and 2 for the custom one, and
 * runs it modally.
 */
#include "printing/RMergeFieldDialogs.h"

#include "framework/merge/RMergeData.h"
#include "platform/dialogs/MessageBox.h"
#include "printing/RSelectAddrListFieldDialog.h"
#include "printing/RSelectCustListFieldDialog.h"

namespace
{
// Both kinds share this helper, so the row is written in one place, after IDOK.
bool Run(RSelectListFieldDialog& dialog, unsigned char& row)
{
    if (dialog.DoModal() != IDOK)
    {
        return false;
    }
    row = dialog.GetChosenRow();
    return true;
}
} // namespace

bool RMergeFieldDialogs::ChooseRow(const RMergeData& data, unsigned char& row)
{
    switch (data.GetListKind())
    {
    case 1:
    {
        RSelectAddrListFieldDialog dialog(&data);
        return Run(dialog, row);
    }
    case 2:
    {
        RSelectCustListFieldDialog dialog(&data);
        return Run(dialog, row);
    }
    default:
        return false;
    }
}
