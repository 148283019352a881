// Packs the image editor's crop shapes: each readable outline (a comment
// line, then the clipping path's text form) becomes a small PNG carrying the
// path, and a resource source lists them as "CROPPATH" data by their ids,
// with a 32 × 32 picture of each shape for the shape menu as a bitmap of the
// same id.
// Usage: croppath <output folder> <outline>... ; outlines are named
// <id>-<name>.txt.

#include "framework/images/ClipPathText.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/text/RMBCString.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
std::string OutlineText(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::string text;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            text += line;
    return text;
}
// The shape filled black on white, as large as fits with a margin, centred.
RBitmapImage MenuPicture(const RClippingPath& path)
{
    constexpr std::uint32_t kCell = 32;
    constexpr float kInside = 26.0f;
    RBitmapImage picture;
    picture.Initialize(kCell, kCell, 24);
    const RIntRect bounds = path.GetBoundingRect();
    const float width = float(std::max<LONG>(bounds.right - bounds.left, 1));
    const float height = float(std::max<LONG>(bounds.bottom - bounds.top, 1));
    const float scale = kInside / std::max(width, height);
    const float left = (float(kCell) - width * scale) / 2;
    const float top = (float(kCell) - height * scale) / 2;
    for (std::uint32_t y = 0; y < kCell; ++y)
        for (std::uint32_t x = 0; x < kCell; ++x)
        {
            const RRealPoint at(float(bounds.left) + (float(x) + 0.5f - left) / scale,
                                float(bounds.top) + (float(y) + 0.5f - top) / scale);
            picture.SetPixelColor(x, y, RSolidColor(path.PointInPath(at) ? kColorBlack : kColorWhite));
        }
    return picture;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: croppath <output folder> <outline>...\n");
        return 2;
    }
    const fs::path output(argv[1]);
    fs::create_directories(output);
    std::ostringstream rc;
    rc << "# Made by the build from resources/croppaths: the crop shapes.\n";
    RImageLibrary library;
    for (int i = 2; i < argc; ++i)
    {
        const fs::path source(argv[i]);
        const std::string stem = source.stem().string();
        const std::string id = stem.substr(0, stem.find('-'));
        const std::optional<RClippingPath> path = ClipPathFromText(OutlineText(source));
        if (id.empty() || !path || !path->IsDefined())
        {
            std::fprintf(stderr, "%s: not an outline\n", argv[i]);
            return 1;
        }
        // The pixels are thrown away by the reader; one white pixel per path
        // unit keeps the picture and its path the same size.
        RBitmapImage image;
        image.Initialize(std::uint32_t(std::max<LONG>(path->GetPathSize().width, 1)),
                         std::uint32_t(std::max<LONG>(path->GetPathSize().height, 1)), 24);
        for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
            for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
                image.SetPixelColor(x, y, RSolidColor(kColorWhite));
        image.SetRPath(&*path);
        const std::string png = id + ".png";
        if (!library.ExportImage(image, RMBCString((output / png).string().c_str()),
                                 RImageLibrary::kImageFormatPng))
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[i], png.c_str());
            return 1;
        }
        rc << "DATA CROPPATH " << id << " \"" << png << "\"\n";
        const std::string menuPng = id + "-menu.png";
        if (!library.ExportImage(MenuPicture(*path), RMBCString((output / menuPng).string().c_str()),
                                 RImageLibrary::kImageFormatPng))
        {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[i], menuPng.c_str());
            return 1;
        }
        rc << "BITMAP " << id << " \"" << menuPng << "\"\n";
    }
    std::ofstream out(output / "CropPaths.rc");
    out << rc.str();
    return out ? 0 : 1;
}
