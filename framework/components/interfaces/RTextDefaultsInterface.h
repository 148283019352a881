// Interface 54: the layout defaults of a text component. Callers use the
// operations by their order: 1 face, 2 size (1/1440 inch, 240 is 12 pt),
// 3 inner margins, 4 vertical alignment, 5 word wrap.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"

class RTextDefaultsInterface : public RInterface
{
public:
    virtual void SetFontName(const RMBCString& face) = 0;
    virtual void SetFontSize(int size) = 0;
    // Horizontal and vertical margins inside the frame, in 1/1440 inch.
    virtual void SetInnerMargins(int horizontal, int vertical) = 0;
    // 0 top, 1 centre, 2 bottom.
    virtual void SetVerticalAlignment(int alignment) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
};
