// What painting needs from a window: its backing image (every window paints
// into its own, so raster operations work on windows as on bitmaps) and the
// pending update. The device-context layer builds BeginPaint, EndPaint and
// GetDC on these: BeginPaint takes the update (which validates the window),
// sends WM_ERASEBKGND when fErase asks for it, and draws into the image;
// EndPaint presents the painted rectangle on screen.
#pragma once

#include "platform/WinTypes.h"

class QImage;

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[32] = {};
};

// Null for a message-only window, a window of another thread or a dead one.
// The image has the size of the client area and lives until the window
// resizes or dies; use it on the Qt thread only.
QImage* GetWindowBackingImage(HWND window);

// Reads the pending update into rcPaint and fErase without taking it;
// answers whether one is pending.
BOOL GetWindowUpdate(HWND window, PAINTSTRUCT* paint);
// Takes the pending update: fills rcPaint (empty when none) and fErase and
// validates the window. Answers FALSE for a dead window.
BOOL TakeWindowUpdate(HWND window, PAINTSTRUCT* paint);
// Shows the backing image's rectangle (client coordinates; null for all)
// on screen.
void PresentWindowSurface(HWND window, const RECT* rect);
