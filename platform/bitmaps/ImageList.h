// Image lists: a strip of equally sized cells in one 32-bit bitmap, with a
// mono mask (1 where a cell is transparent) when made with ILC_MASK. Cells
// draw plainly, through the mask, as the mask itself, blended with a colour,
// or in the embossed disabled look.
#pragma once

#include "platform/gdi/GdiDefs.h"

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLORDDB = 0x00FE;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;

// A list's background colour is always none, so ILD_NORMAL draws a masked
// list through its mask as ILD_TRANSPARENT does.
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
// Every other pixel of the cell's opaque part ((x + y) odd in the target's
// coordinates) in the foreground colour, COLOR_HIGHLIGHT by default.
inline constexpr UINT ILD_BLEND50 = 0x0004;
inline constexpr UINT ILD_BLEND = ILD_BLEND50;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
// The mask: 0 in the target's text colour, 1 in its background colour.
inline constexpr UINT ILD_MASK = 0x0010;

inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Every colour depth is kept at 32 bits. Null for a size that is not positive.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds one cell per cx columns of the bitmap (its top cy rows); the mask,
// when the list has one, comes from mask (a null mask: all opaque). Answers
// the index of the first new cell, -1 when none fits or on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, the mask made from the pixels of colour maskColour.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// index -1 removes every cell.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// dx, dy: the part of the cell drawn from its top-left (0: all of it).
// background: CLR_NONE or CLR_DEFAULT draw through the mask, a colour fills
// the transparent part with it; ILD_TRANSPARENT always draws through the
// mask. foreground: the blend colour, CLR_DEFAULT for COLOR_HIGHLIGHT,
// CLR_NONE for no blend.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
// The embossed disabled look: every pixel of the cell that is neither
// transparent nor white in COLOR_BTNSHADOW at (x, y), over the same shape in
// COLOR_BTNHIGHLIGHT at (x + 1, y + 1).
BOOL ImageList_DrawDisabled(HIMAGELIST list, int index, HDC dc, int x, int y);
