// What a panel needs of the editing view to set its scroll bars: the view's
// viewable size and resolution, and where the panel's components reach.
#pragma once

#include "framework/views/RScrollBar.h"
#include "framework_templates/RRect.h"

class RScrollingView
{
public:
    virtual ~RScrollingView() = default;
    // 1/1440 inch.
    virtual RIntSize GetViewableSize() const = 0;
    // The view's pixels per inch as it shows the panel now: the screen's
    // resolution times the zoom, since the bars count the pixels shown.
    virtual RRealSize GetDPI() const = 0;
    // The bounding rectangle of the components on the panel, in panel units.
    virtual RIntRect GetBoundingRectOfEmbeddedComponents() const = 0;
};
