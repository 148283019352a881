/*
 * Sets up the shared field dialog for the custom list, with six rows.
 */
#include "printing/RSelectCustListFieldDialog.h"

#include "printing/RCustomMergeEntry.h"

RSelectCustListFieldDialog::RSelectCustListFieldDialog(const RMergeData* data, CWnd* parent)
    : RSelectListFieldDialog(kTemplateId, "Choose a Field", data, RCustomMergeEntry::kFieldCount, parent)
{
}
