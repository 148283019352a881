/*
 * Takes a picture from the save dialog to a file. ExportGraphic has OfferedExportFilters build the
 * list of formats, lets the dialog pick one, and hands path, format and size to WriteGraphic,
 * whose error code it reports. The format and extension lists run parallel to the filter text, and
 * the dialog's filter index counts from 1, so entry n is found at n - 1. A raster format goes
 * straight to the image library, while SVG first passes through ExportVector.
 */
#include "controls/export/ExportGraphic.h"

#include "controls/export/RExportGraphicDlg.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/images/RImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/images/RVectorImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "framework_templates/UnitConversion.h"
#include "platform/dialogs/CString.h"
#include "platform/dialogs/MessageBox.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr UINT kExportTitleStringId = 13213;
// The strings follow the order of kRasterFormats and must be kept in step with it: format 1 has
// string 13240, format 4 has 13241, and format 7 has 13244.
constexpr UINT kFirstFilterStringId = 13240;
constexpr UINT kVectorFilterStringId = 13245;
constexpr std::array<int, 5> kRasterFormats{1, 4, 5, 6, 7};

// The filter last used for a raster export, for the next dialog.
DWORD g_FilterIndex = 1;

// The extension of a filter entry's first pattern: "jpg" of "JPEG (*.jpg)|*.jpg;*.jpeg|".
std::string FirstExtension(const std::string& entry)
{
    const std::size_t patterns = entry.find('|');
    // The search starts at the bar, so a "*." in the description is passed over. In the example
    // above the bar is at 12, the pattern at 13 and the semicolon at 18, which gives 18 - 13 - 2 =
    // 3 characters.
    const std::size_t dot = entry.find("*.", patterns == std::string::npos ? 0 : patterns);
    if (dot == std::string::npos)
        return {};
    return entry.substr(dot + 2, entry.find_first_of(";|", dot) - dot - 2);
}

// A name typed without an extension gets the chosen format's.
std::string WithExtension(std::string path, const std::string& extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "/a.b/pic" still becomes "/a.b/pic.jpg".
    // A name that has an extension keeps it, even one of another format.
    if (!extension.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
        path += "." + extension;
    return path;
}

// The picture drawn again into a vector image of width by height screen
// pixels, suggested at that size in inches of the screen.
bool ExportVector(RImage& image, LONG width, LONG height, const std::string& path, RImageLibrary& library)
{
    const RSize<float> screen = GetScreenDPI();
    const RRealSize logical = image.GetSizeInLogicalUnits();
    width = std::max<LONG>(width, 1);
    height = std::max<LONG>(height, 1);
    RVectorImage vector;
    vector.SetSuggestedWidthInInches(float(width) / float(LONG(screen.width)));
    vector.SetSuggestedHeightInInches(float(height) / float(LONG(screen.height)));
    ROffscreenDrawingSurface surface(false, nullptr);
    surface.SetImage(&vector);
    // Pixels of the surface per logical unit of the picture; a picture of no
    // size counts as one pixel.
    const RIntSize surfaceDpi = surface.GetDPI();
    const float onePixelWide = kLogicalUnitsPerInch / screen.width;
    const float onePixelHigh = kLogicalUnitsPerInch / screen.height;
    // The picture's logical size cancels out again in destination: with a 96 dpi screen and a 192
    // dpi surface, a width of 200 gives 192 / 96 * 200 = 400 surface pixels. The lower bound keeps
    // an empty picture from causing a division by zero.
    const float scaleX = float(surfaceDpi.width) / screen.width * float(width) / std::max(logical.width, onePixelWide);
    const float scaleY =
        float(surfaceDpi.height) / screen.height * float(height) / std::max(logical.height, onePixelHigh);
    const RIntRect destination(0, 0, RoundToLong(double(logical.width > 0 ? logical.width : onePixelWide) * scaleX),
                               RoundToLong(double(logical.height > 0 ? logical.height : onePixelHigh) * scaleY));
    image.Render(surface, destination);
    surface.ReleaseImage();
    return library.ExportImage(vector, RMBCString(path.c_str()), RImageLibrary::kImageFormatSvg);
}
} // namespace

RExportFilters OfferedExportFilters(const std::function<bool(int format)>& fSupported)
{
    RExportFilters offered;
    const auto offer = [&](UINT stringId, int format)
    {
        // An entry whose text cannot be loaded is left out of all three lists, which keeps their
        // indexes in step.
        CString text;
        if (!text.LoadString(stringId))
            return;
        offered.filter += text.GetString();
        offered.formats.push_back(format);
        offered.extensions.push_back(FirstExtension(text.GetString()));
    };
    for (std::size_t i = 0; i < kRasterFormats.size(); ++i)
        if (fSupported(kRasterFormats[i]))
            offer(kFirstFilterStringId + UINT(i), kRasterFormats[i]);
    // SVG is offered without asking fSupported and must stay last, because the dialog takes the
    // last filter for the vector one.
    offer(kVectorFilterStringId, RImageLibrary::kImageFormatSvg);
    offered.filter += '|';
    return offered;
}

void ExportGraphic(RImage& image)
{
    RImageLibrary library;
    const RExportFilters offered =
        OfferedExportFilters([&library](int format) { return library.IsFormatSupported(format); });
    const std::vector<int>& formats = offered.formats;
    if (formats.empty())
        return;

    RExportGraphicDlg dialog(image, offered.filter);
    CString title;
    title.LoadString(kExportTitleStringId);
    dialog.SetTitle(title.GetString());
    dialog.SetFilterIndex(g_FilterIndex <= formats.size() ? g_FilterIndex : 1);
    if (dialog.DoModal() != IDOK)
        return;
    const DWORD index = dialog.GetFilterIndex();
    if (index < 1 || index > formats.size())
        return;
    const int format = formats[index - 1];
    const std::string path = WithExtension(dialog.GetPathName(), offered.extensions[index - 1]);
    // SVG is not remembered, so the next dialog opens on the last raster choice.
    if (format != RImageLibrary::kImageFormatSvg)
        g_FilterIndex = index;
    const YException code = WriteGraphic(image, path, format, dialog.GetWidth(), dialog.GetHeight());
    if (code != kNoError)
        ReportException(code);
}

YException WriteGraphic(RImage& image, const std::string& path, int format, LONG width, LONG height)
{
    RImageLibrary library;
    const bool written = format == RImageLibrary::kImageFormatSvg
                             ? ExportVector(image, width, height, path, library)
                             : library.ExportImage(image, RMBCString(path.c_str()), format);
    const YException code = library.GetLastException();
    // The library's own code comes first, even if the export answered true; a plain false without
    // a code becomes kCannotOpenOrWrite.
    if (code != kNoError)
        return code;
    return written ? kNoError : kCannotOpenOrWrite; // never a failure passed off as done
}
