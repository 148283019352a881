// The drawing surface of a window: for now on a context the caller gets
// from the window (its paint or client context) and keeps.
#pragma once

#include "framework/surfaces/RDcDrawingSurface.h"

class RViewDrawingSurface : public RDcDrawingSurface
{
public:
    explicit RViewDrawingSurface(HDC windowDC) : RDcDrawingSurface(windowDC, false) {}
};
