// The merge lists' field chooser of the running program: the address or
// custom field dialog, by the list's kind. Install it once the program's
// windows can run dialogs.
#pragma once

#include "printing/RMergeFieldChooser.h"

class RMergeFieldDialogs : public RMergeFieldChooser
{
public:
    // False, with the row untouched, on Cancel or for a list of another kind.
    bool ChooseRow(const RMergeData& data, unsigned char& row) override;
};
