// The screen's resolution in pixels per inch. Until the platform reports its
// screen this answers the customary 96 by 96; tests set other values.
#pragma once

#include "platform/WinTypes.h"

inline SIZE& ScreenResolutionValue()
{
    static SIZE resolution{96, 96};
    return resolution;
}

inline SIZE GetScreenResolution()
{
    return ScreenResolutionValue();
}

inline void SetScreenResolution(SIZE pixelsPerInch)
{
    ScreenResolutionValue() = pixelsPerInch;
}
