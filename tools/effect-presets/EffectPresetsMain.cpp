// effect-presets <table> <output folder>
// Each line of the table, "id shadow opacity #rrggbb softness distance
// angle" or "id glow opacity #rrggbb softness", becomes <id>.bin: nine
// little-endian 16-bit words (seven for a glow) - kind, on, opacity,
// red, green, blue, softness, distance, angle. EffectPresets.rc lists them
// as SHADOW and GLOW data, with <id>.png, the preset's picture: a disc
// with that shadow or glow, drawn by the framework's effect pixel work.
// Every preset is on. Bitmap 448, the editors' preview picture, is drawn
// beside them.
#include "framework/effects/RSoftEffectPixels.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/text/RMBCString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kPictureSize = 64;
constexpr float kDiscRadius = 17.0f;
const RSolidColor kDiscColor(0x3b, 0x6f, 0xa8);

// The disc's coverage, anti-aliased by a one-pixel ramp.
RAlphaPlane DiscAlpha()
{
    RAlphaPlane plane(kPictureSize, kPictureSize);
    const float centre = kPictureSize / 2.0f;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x)
        {
            const float d = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            plane.At(x, y) = std::uint8_t(std::clamp(kDiscRadius + 0.5f - d, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return plane;
}

// The effect's extent follows the renderer's: offsets and blurs as fractions
// of the picture's smaller side.
bool WritePicture(const fs::path& path, const std::vector<int>& words)
{
    RBitmapImage image;
    image.Initialize(kPictureSize, kPictureSize, 24);
    for (std::uint32_t y = 0; y < kPictureSize; ++y)
        for (std::uint32_t x = 0; x < kPictureSize; ++x)
            image.SetPixelColor(x, y, RSolidColor(kColorWhite));
    RPixelRows rows{image.GetImageData(), kPictureSize, kPictureSize, int(image.GetBytesPerRow())};
    const RAlphaPlane disc = DiscAlpha();
    const float side = 2 * kDiscRadius;
    const RSolidColor colour{std::uint8_t(words[3]), std::uint8_t(words[4]), std::uint8_t(words[5])};
    const float softness = float(words[6]) * 0.01f;
    RAlphaPlane effect = disc;
    if (words[0] == 0)
    {
        const float distance = float(words[7]) * 0.01f * side;
        const float angle = float(words[8]) * 3.14159265f / 180.0f;
        effect = ShiftAlpha(disc, int(std::lround(distance * std::cos(angle))),
                            int(std::lround(distance * std::sin(angle))));
        BlurAlpha(effect, int(std::lround(softness * 0.1f * side)));
    }
    else
    {
        DilateAlpha(effect, std::max(1, int(std::lround(0.05f * side))));
        BlurAlpha(effect, int(std::lround(softness * 0.1f * side)));
    }
    ScaleAlpha(effect, float(words[2]) * 0.01f);
    CompositeColor(rows, effect, 0, 0, colour);
    CompositeColor(rows, disc, 0, 0, kDiscColor);
    RImageLibrary library;
    return library.ExportImage(image, RMBCString(path.string().c_str()), RImageLibrary::kImageFormatPng);
}

// The editors' preview picture: a sun over a hill under a blue sky.
constexpr int kPreviewSize = 96;

bool WritePreviewPicture(const fs::path& path)
{
    RBitmapImage image;
    image.Initialize(kPreviewSize, kPreviewSize, 24);
    const RSolidColor sky(0x8c, 0xc4, 0xf0);
    const RSolidColor sun(0xf6, 0xc4, 0x2c);
    const RSolidColor hill(0x4c, 0x9a, 0x3e);
    for (int y = 0; y < kPreviewSize; ++y)
        for (int x = 0; x < kPreviewSize; ++x)
        {
            const float hillTop = 66.0f + 10.0f * std::cos(float(x) / kPreviewSize * 3.14159265f * 1.5f);
            RSolidColor colour = sky;
            if (std::hypot(float(x) - 64.0f, float(y) - 30.0f) <= 14.0f)
                colour = sun;
            if (float(y) >= hillTop)
                colour = hill;
            image.SetPixelColor(std::uint32_t(x), std::uint32_t(y), colour);
        }
    RImageLibrary library;
    return library.ExportImage(image, RMBCString(path.string().c_str()), RImageLibrary::kImageFormatPng);
}

bool WriteRecord(const fs::path& path, const std::vector<int>& words)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int word : words)
    {
        const auto value = static_cast<std::uint16_t>(word);
        out.put(static_cast<char>(value & 0xFF));
        out.put(static_cast<char>(value >> 8));
    }
    return static_cast<bool>(out.flush());
}

// The record's words, or none when the line is not a preset.
std::vector<int> ParseLine(const std::string& line, std::string& kind, std::string& id)
{
    std::istringstream in(line);
    std::string colour;
    int opacity = 0;
    int softness = 0;
    if (!(in >> id >> kind >> opacity >> colour >> softness) || colour.size() != 7 || colour[0] != '#')
        return {};
    const unsigned long rgb = std::stoul(colour.substr(1), nullptr, 16);
    std::vector<int> words = {kind == "shadow" ? 0 : 1,       1, opacity, int((rgb >> 16) & 0xFF),
                              int((rgb >> 8) & 0xFF),          int(rgb & 0xFF), softness};
    if (kind == "shadow")
    {
        int distance = 0;
        int angle = 0;
        if (!(in >> distance >> angle))
            return {};
        words.push_back(distance);
        words.push_back(angle);
    }
    else if (kind != "glow")
        return {};
    return words;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: effect-presets <table> <output folder>\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table)
    {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const fs::path output = argv[2];
    fs::create_directories(output);
    std::ostringstream rc;
    std::string line;
    int number = 0;
    while (std::getline(table, line))
    {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::string kind;
        std::string id;
        const std::vector<int> words = ParseLine(line, kind, id);
        if (words.empty())
        {
            std::fprintf(stderr, "%s:%d: not a preset\n", argv[1], number);
            return 1;
        }
        if (!WriteRecord(output / (id + ".bin"), words))
        {
            std::fprintf(stderr, "%s: cannot write %s.bin\n", argv[2], id.c_str());
            return 1;
        }
        if (!WritePicture(output / (id + ".png"), words))
        {
            std::fprintf(stderr, "%s: cannot write %s.png\n", argv[2], id.c_str());
            return 1;
        }
        rc << "BITMAP " << id << " \"" << id << ".png\"\n";
        rc << "DATA " << (kind == "shadow" ? "SHADOW " : "GLOW ") << id << " \"" << id << ".bin\"\n";
    }
    if (!WritePreviewPicture(output / "448.png"))
    {
        std::fprintf(stderr, "%s: cannot write 448.png\n", argv[2]);
        return 1;
    }
    rc << "BITMAP 448 \"448.png\"\n";
    std::ofstream out(output / "EffectPresets.rc", std::ios::trunc);
    out << rc.str();
    return out.flush() ? 0 : 1;
}
