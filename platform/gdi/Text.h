// Text output and measurement in the selected font. Strings are UTF-8; counts
// are in bytes. Raster targets draw glyphs aliased in the text colour; an
// opaque background mode fills the text's cell in the background colour.
#pragma once

#include "platform/gdi/GdiDefs.h"

BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
// options: ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED
// clips to rect; advances (optional) place each character.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const INT* advances);
// Lines broken at newlines (and at spaces with DT_WORDBREAK), aligned in rect;
// "&x" underlines x unless DT_NOPREFIX. DT_CALCRECT only measures, widening
// and lengthening rect. Answers the height of the text; count -1 reads to the NUL.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// The installed face that draws the selected font; answers its length.
int GetTextFace(HDC dc, int size, char* face);
