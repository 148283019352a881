// Fonts: LOGFONT-shaped fonts, the installed families, and the table that
// maps named faces which are not installed to installed free fonts. A font
// keeps the face it was given (GetObject answers it); drawing uses the stand-in.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <string>
#include <string_view>
#include <vector>

HFONT CreateFontIndirect(const LOGFONT* logFont);
// A font of logFont's shape in the face named whole: family names longer
// than the LOGFONT's face field are common, and a cut name finds another face.
HFONT CreateFontForFace(const LOGFONT& logFont, std::string_view face);
// pointSize in tenths of a point, at the LOGPIXELSY of dc (the screen's when null).
HFONT CreatePointFont(int pointSize, const char* face, HDC dc);
// Average character width (low word) and height (high word) of the system font.
LONG GetDialogBaseUnits();

// The installed families, sorted, for the program's "|"-separated font list.
std::vector<std::string> GetInstalledFontFamilies();
// Asks the installed families only, in any letter case.
bool IsFontInstalled(std::string_view face);
// The installed family that draws face: the face itself when installed, else
// Liberation Serif, Sans or Mono by the face's kind, DejaVu Sans for
// decorative and unknown names (DejaVu's serif, sans and mono when Liberation
// is missing).
std::string GetSubstituteFace(std::string_view face);
// Reads the installed families again (after fonts were added or removed).
void RefreshInstalledFonts();
