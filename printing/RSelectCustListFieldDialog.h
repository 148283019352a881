// The custom list's field dialog: its six field captions.
#pragma once

#include "printing/RSelectListFieldDialog.h"

class RSelectCustListFieldDialog : public RSelectListFieldDialog
{
public:
    static constexpr UINT kTemplateId = 1522;

    explicit RSelectCustListFieldDialog(const RMergeData* data, CWnd* parent = nullptr);
};
