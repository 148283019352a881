// What a panel needs of the editing view to set its scroll bars: the bars,
// and the view's viewable size and resolution.
#pragma once

#include "framework_templates/RRect.h"

class RScrollBar
{
public:
    virtual ~RScrollBar() = default;
    // Pixels of the view.
    virtual void SetRange(int minimum, int maximum, int pageSize, bool redraw) = 0;
};

class RScrollingView
{
public:
    virtual ~RScrollingView() = default;
    // 1/1440 inch.
    virtual RIntSize GetViewableSize() const = 0;
    virtual RRealSize GetDPI() const = 0;
    // The bounding rectangle of the components on the panel, in panel units.
    virtual RIntRect GetBoundingRectOfEmbeddedComponents() const = 0;
};
