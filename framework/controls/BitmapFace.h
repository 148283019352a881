// Drawing shared by the bitmap dialogs' controls: the parent's background
// under a control (so the control looks transparent over a dialog bitmap)
// and a button face bitmap, drawn whole, keyed or greyed.
#pragma once

#include "platform/gdi/GdiDefs.h"

// Copies what the parent painted under the child into dc; the parent is
// brought up to date first. FALSE when there is no parent to copy from.
BOOL DrawParentBackground(HWND child, HDC dc);

enum class EFaceLook
{
    kOpaque,      // every pixel of the bitmap
    kTransparent, // pixels of the top-left pixel's colour are left out
};

// A skinned dialog's answer to a WM_CTLCOLOR* message whose context is dc:
// edit boxes, list boxes and scroll bars keep the class library's colours
// (false: answer by default); every other control, and the dialog itself, is
// drawn transparent (brush: the hollow brush), so the background shows.
bool AnswerSkinnedCtlColor(UINT message, HDC dc, LRESULT& brush);

// Draws bitmap centred in area; with disabled, every other pixel is the
// button face colour (the platform's greyed look). FALSE without a bitmap.
BOOL DrawFaceBitmap(HDC dc, const RECT& area, HBITMAP bitmap, EFaceLook look, bool disabled);

// A face bitmap of the resource files by id; none for ids 0 and -1, which
// name no face.
HBITMAP LoadFaceBitmap(UINT id);

// The size of a bitmap, (0, 0) for none.
SIZE BitmapSize(HBITMAP bitmap);
