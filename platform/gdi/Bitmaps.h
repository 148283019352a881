// Bitmaps: 32-bit colour and 1-bit mono (rows padded to 16 bits, most
// significant bit first, 1 white), made empty, from bits, from images, or
// decoded from PNG bytes as bitmap resources are.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <cstddef>

class QImage;

// planes must be 1 and bitsPerPixel 1 or 32; bits (optional) are rows of
// bmWidthBytes as GetObject reports them.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// At the depth of the bitmap selected into a memory context (a fresh one
// holds a 1 x 1 mono bitmap), else at the screen's depth. A zero size gives
// a 1 x 1 mono bitmap.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

// Direct access to a bitmap's pixels for the framework's bitmap images: the
// rows described by info stay valid until the bitmap is deleted.
BYTE* GetBitmapPixels(HBITMAP bitmap, BITMAP* info);

// Marks a bitmap's pixels as decoded from a lossy file (JPEG): printed pages
// may store them lossy again; all others are stored exactly.
BOOL SetBitmapLossyOrigin(HBITMAP bitmap, BOOL lossy);

// Conversions for the imaging layer: mono bitmaps become QImage::Format_Mono
// (index 0 black, 1 white); images of depth 1 become mono bitmaps, others 32-bit.
QImage BitmapToImage(HBITMAP bitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);

// A bitmap resource from PNG bytes: decoded to 32 bits (1-bit images to a
// mono bitmap), scaled to width x height when they are not 0. Flags:
// LR_LOADMAP3DCOLORS maps grey 128, 192 and 223 to the shadow, face and
// light system colours; LR_MONOCHROME makes a mono bitmap.
HBITMAP CreateBitmapFromPng(const BYTE* data, std::size_t size, UINT flags, int width = 0, int height = 0);

// As CreateBitmapFromPng, then every colour found in map becomes its
// replacement. Without a map: black, grey 128, grey 192 and white become the
// button text, shadow, face and highlight colours. flags (0 or CMB_MASKED)
// change nothing: the bitmap is drawn the same either way.
inline constexpr UINT CMB_MASKED = 0x02;
HBITMAP CreateMappedBitmapFromPng(const BYTE* data, std::size_t size, UINT flags, const COLORMAP* map,
                                  int mapCount);
