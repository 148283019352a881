// Interface 55: fits a text component's content to its frame again, as after
// a change of paper.
#pragma once

#include "framework/components/interfaces/RInterface.h"

class RContentFitInterface : public RInterface
{
public:
    // Operation 1.
    virtual void FitContentToFrame() = 0;
};
