// The address list's field dialog: its twelve titles, the last (the entry's
// name) empty.
#pragma once

#include "printing/RSelectListFieldDialog.h"

class RSelectAddrListFieldDialog : public RSelectListFieldDialog
{
public:
    static constexpr UINT kTemplateId = 1521;

    explicit RSelectAddrListFieldDialog(const RMergeData* data, CWnd* parent = nullptr);
};
