/*
 * Sets up the shared field dialog for the address list by passing its template number, caption and
 * field count.
 */
#include "printing/RSelectAddrListFieldDialog.h"

#include "printing/RAddressMergeEntry.h"

RSelectAddrListFieldDialog::RSelectAddrListFieldDialog(const RMergeData* data, CWnd* parent)
    : RSelectListFieldDialog(kTemplateId, "Choose an Address Field", data, RAddressMergeEntry::kFieldCount,
                             parent)
{
}
