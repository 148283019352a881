#include "controls/export/ExportGraphic.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/images/RImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/images/RVectorImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "framework_templates/UnitConversion.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <algorithm>
#include <array>
#include <string>

namespace
{
constexpr UINT kExportTitleStringId = 13213;
constexpr UINT kFirstFilterStringId = 13240;
constexpr UINT kVectorFilterStringId = 13245;
constexpr std::array<int, 5> kRasterFormats{1, 4, 5, 6, 7};

// The filter last used for a raster export, for the next dialog.
DWORD g_FilterIndex = 1;

// The extension of a filter entry's first pattern: "jpg" of "JPEG (*.jpg)|*.jpg;*.jpeg|".
std::string FirstExtension(const std::string& entry)
{
    const std::size_t patterns = entry.find('|');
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
    if (!extension.empty() && (dot == std::string::npos || (slash != std::string::npos && dot < slash)))
        path += "." + extension;
    return path;
}

// The picture drawn again into a vector image of its own size in screen
// pixels, suggested at that size in inches of the screen.
bool ExportVector(RImage& image, const std::string& path, RImageLibrary& library)
{
    const RSize<float> screen = GetScreenDPI();
    const RRealSize logical = image.GetSizeInLogicalUnits();
    const auto toPixels = [](float units, float dpi)
    { return std::max<LONG>(1, RoundToLong(double(RoundToLong(units)) * dpi / kLogicalUnitsPerInch)); };
    const LONG width = toPixels(logical.width, screen.width);
    const LONG height = toPixels(logical.height, screen.height);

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
    const float scaleX = float(surfaceDpi.width) / screen.width * float(width) / std::max(logical.width, onePixelWide);
    const float scaleY =
        float(surfaceDpi.height) / screen.height * float(height) / std::max(logical.height, onePixelHigh);
    const RIntRect destination(0, 0, RoundToLong(double(width) * onePixelWide * scaleX),
                               RoundToLong(double(height) * onePixelHigh * scaleY));
    image.Render(surface, destination);
    surface.ReleaseImage();
    return library.ExportImage(vector, RMBCString(path.c_str()), RImageLibrary::kImageFormatSvg);
}
} // namespace

void ExportGraphic(RImage& image)
{
    std::string filter;
    std::vector<int> formats;
    std::vector<std::string> extensions;
    RImageLibrary library;
    const auto offer = [&](UINT stringId, int format)
    {
        CString text;
        if (!text.LoadString(stringId))
            return;
        filter += text.GetString();
        formats.push_back(format);
        extensions.push_back(FirstExtension(text.GetString()));
    };
    for (std::size_t i = 0; i < kRasterFormats.size(); ++i)
        if (library.IsFormatSupported(kRasterFormats[i]))
            offer(kFirstFilterStringId + UINT(i), kRasterFormats[i]);
    offer(kVectorFilterStringId, RImageLibrary::kImageFormatSvg);
    if (formats.empty())
        return;
    filter += '|';

    CFileDialog dialog(FALSE, nullptr, nullptr,
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER,
                       filter.c_str(), nullptr);
    CString title;
    title.LoadString(kExportTitleStringId);
    std::string titleText = title.GetString();
    dialog.m_ofn.lpstrTitle = titleText.c_str();
    dialog.m_ofn.nFilterIndex = g_FilterIndex <= formats.size() ? g_FilterIndex : 1;
    if (dialog.DoModal() != IDOK)
        return;
    const DWORD index = dialog.m_ofn.nFilterIndex;
    if (index < 1 || index > formats.size())
        return;
    const int format = formats[index - 1];
    const std::string path = WithExtension(dialog.GetPathName().GetString(), extensions[index - 1]);
    bool written = false;
    if (format == RImageLibrary::kImageFormatSvg)
        written = ExportVector(image, path, library);
    else
    {
        g_FilterIndex = index;
        written = library.ExportImage(image, RMBCString(path.c_str()), format);
    }
    const YException code = library.GetLastException();
    if (code != kNoError)
        ReportException(code);
    else if (!written)
        ReportException(kCannotOpenOrWrite); // never a failure passed off as done
}
