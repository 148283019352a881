// Painting a window: BeginPaint/EndPaint around WM_PAINT and GetDC/ReleaseDC
// at other times, each a context over the window's backing image.
#pragma once

#include "platform/window/WindowSurface.h"

// Takes the pending update and answers a context clipped to update ∩ client;
// WM_ERASEBKGND goes first (with that context) when the update asks for it,
// and fErase then says whether the window still has to erase. Null for a
// window without a backing image (message-only, another thread's).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Frees the context and shows the painted rectangle.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A context over the whole client area; what is drawn shows at ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
