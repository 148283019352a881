// Device contexts: one handle type over memory bitmaps, QImages (a window's
// backing image) and QPainters (printer, PDF and SVG pages), with the state
// calls (objects, colours, modes, origins, clipping) and device capabilities.
#pragma once

#include "platform/gdi/DeviceFacts.h"
#include "platform/gdi/DrawReport.h"
#include "platform/gdi/GdiDefs.h"

class QImage;
class QPaintDevice;
class QPainter;
class QRegion;

// A memory context with the facts of dc (the screen's when dc is null); it
// starts with a 1 x 1 mono bitmap selected.
HDC CreateCompatibleDC(HDC dc);
// A raster context over a 32-bit QImage the caller keeps alive until DeleteDC.
// clip (device coordinates), when given, bounds every drawing and GetClipBox:
// a window context passes its update area ∩ client area. The facts default
// to the screen's. Null for an image that is not 32-bit.
HDC CreateImageDC(QImage* image, const QRegion* clip = nullptr, const RDeviceFacts* facts = nullptr);
// A context drawing through a painter the caller owns and keeps active (a
// printer's pages). The target cannot be read back: operations that need the
// destination's pixels fail. facts.width and height 0 take the device's size.
HDC CreatePainterDC(QPainter* painter, const RDeviceFacts& facts);
// As CreatePainterDC with a painter of its own on device, ended by DeleteDC
// (an SVG generator writes its file then).
HDC CreatePaintDeviceDC(QPaintDevice* device, const RDeviceFacts& facts);
BOOL DeleteDC(HDC dc);
// Every drawing call on dc is told to listener from now on; an empty one
// stops the reports. FALSE for a context that does not exist.
BOOL SetDrawListener(HDC dc, RDrawListener listener);
// TRUE when the pixels under dc can be read back (a window's, a bitmap's);
// FALSE for a painter's target (printer and PDF pages, recordings) and for a
// context that does not exist.
BOOL CanReadDC(HDC dc);

// Answers the object of the same kind that was selected, or null on failure
// (a bitmap into a context that is not a memory context, or a bitmap selected
// elsewhere). A region becomes the clip region; the answer is its kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Level of the saved state (1 for the first), 0 on failure.
int SaveDC(HDC dc);
// level > 0: that saved level; level < 0: that many levels back.
BOOL RestoreDC(HDC dc, int level);

COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int SetPolyFillMode(HDC dc, int mode);

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
// Brush patterns align to this device point (0, 0 by default).
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);

// Clipping: regions are in device coordinates, rectangles in logical ones.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* box);

int GetDeviceCaps(HDC dc, int index);
