// Saving a picture to a file: the user names the file and picks one of the
// raster formats the image library writes, or SVG, for which the picture is
// drawn again into a vector image. Failures are reported to the user here;
// nothing is thrown.
#pragma once

#include "framework/core/ErrorCodes.h"
#include "platform/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class RImage;

// The formats the dialog offers: the raster ones the library writes, then SVG.
struct RExportFilters
{
    std::string filter;               // "description|patterns|" each, then "|"
    std::vector<int> formats;         // the image library's format of each entry
    std::vector<std::string> extensions; // each entry's first pattern's extension
};
RExportFilters OfferedExportFilters(const std::function<bool(int format)>& fSupported);

// The file itself: a raster format writes the picture's own pixels, SVG draws
// it again at width by height screen pixels. Answers kNoError or the failure.
YException WriteGraphic(RImage& image, const std::string& path, int format, LONG width, LONG height);

void ExportGraphic(RImage& image);
