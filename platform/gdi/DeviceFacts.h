// The facts a device context answers GetDeviceCaps from: resolution, size,
// depth, kind, and for printers the paper size and the printable area's offset.
#pragma once

#include "platform/gdi/GdiDefs.h"

struct RDeviceFacts
{
    int dpiX = 96;
    int dpiY = 96;
    int width = 1024; // HORZRES, device pixels
    int height = 768; // VERTRES
    int bitsPixel = 32;
    int planes = 1;
    int technology = DT_RASDISPLAY;
    int physicalWidth = 0; // PHYSICALWIDTH; 0 = the same as width
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int driverVersion = 0x4000;
};

// The screen's facts, injected by the window layer (offscreen: 96 dpi, 32 bits, one plane).
void SetScreenFacts(const RDeviceFacts& facts);
RDeviceFacts GetScreenFacts();
