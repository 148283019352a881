// A PDF page as grey pixels, rendered by poppler's pdftoppm, so tests can
// check what a printed page shows.
#pragma once

#include "tests/support/RunTool.h"

#include <fstream>
#include <optional>
#include <string>
#include <vector>

struct RGreyPage
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    bool Dark(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] < 128; }
};

// A binary grey picture (P5, width, height, 255, bytes).
inline std::optional<RGreyPage> ReadPgm(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    RGreyPage page;
    if (!(in >> magic >> page.width >> page.height >> maximum) || magic != "P5" || maximum != 255)
        return std::nullopt;
    in.get();
    page.pixels.resize(static_cast<std::size_t>(page.width * page.height));
    in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
    if (!in)
        return std::nullopt;
    return page;
}

// The first page of a PDF at the resolution, through a scratch file beside
// outputRoot; nullopt when pdftoppm is missing or fails.
inline std::optional<RGreyPage> RenderFirstPage(const std::string& pdf, int dpi, const std::string& outputRoot)
{
    if (!RunTool({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-singlefile", pdf, outputRoot}))
        return std::nullopt;
    return ReadPgm(outputRoot + ".pgm");
}
