// Block transfers with any ternary raster operation, done exactly in software
// on pixel buffers. Between mono and colour: a colour source pixel equal to the
// source context's background colour becomes 1, others 0; a mono source's 0
// takes the destination's text colour and 1 its background colour.
#pragma once

#include "platform/gdi/GdiDefs.h"

// Fails when the operation needs a source and src cannot be read, or needs the
// destination and dest cannot be read (printer, PDF and SVG pages).
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Grows by the nearest source pixel; shrinks by the destination's stretch mode
// (COLORONCOLOR keeps the nearest pixel, BLACKONWHITE the AND of the pixels it
// stands for, WHITEONBLACK their OR, HALFTONE their mean). A printer or PDF
// page takes the picture at its own pixels and scales it itself. Opposite
// signs of the widths (or heights) mirror.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
// An operation of pattern and destination only.
BOOL PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop);

// Draws the source rectangle of image into the destination rectangle through
// mask (same size as image): a mono mask draws where its bit is 1; a colour
// mask blends by its grey level (255 opaque). Works on every target, printer
// pages included. A mono image draws in the destination's text and
// background colours.
BOOL DrawMaskedBitmap(HDC dest, int x, int y, int width, int height, HBITMAP image, int srcX, int srcY,
                      int srcWidth, int srcHeight, HBITMAP mask);
