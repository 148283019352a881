// effect-presets <table> <output folder>
// Each line of the table, "id shadow opacity #rrggbb softness distance
// angle" or "id glow opacity #rrggbb softness", becomes <id>.bin: nine
// little-endian 16-bit words (seven for a glow) - kind, on, opacity,
// red, green, blue, softness, distance, angle. EffectPresets.rc lists them
// as SHADOW and GLOW data, with <id>.png, the preset's picture: a disc
// with that shadow or glow, drawn by the framework's effect pixel work.
// Every preset is on. Bitmap 448, the editors' preview picture, is drawn
// beside them, and the edge effects editor's vignette (4650-4657) and
// outline (4600-4607) pictures: that picture with each effect, through the
// framework's effect renderer.
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/effects/RSoftEffectPixels.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/text/RMBCString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The disc spans 34 of the 64 pixels, so 15 pixels stay free on each side for the shadow or glow
// around it. A larger radius leaves less room before an effect is cut off at the picture's edge.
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
            // Distances are measured from pixel centres, hence the added half.
            const float d = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
            // Coverage is full up to 16.5 pixels from the centre and zero from 17.5. At exactly 17
            // it is 0.5, stored as 128; the final 0.5 rounds where the cast alone would cut off.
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
    // The rows refer to the image's own pixels, so compositing through them changes the image that
    // is exported below.
    RPixelRows rows{image.GetImageData(), kPictureSize, kPictureSize, int(image.GetBytesPerRow())};
    const RAlphaPlane disc = DiscAlpha();
    // The disc's diameter, 34 pixels, stands in for the picture's smaller side; distance, blur and
    // spread are all fractions of it.
    const float side = 2 * kDiscRadius;
    const RSolidColor colour{std::uint8_t(words[3]), std::uint8_t(words[4]), std::uint8_t(words[5])};
    const float softness = float(words[6]) * 0.01f;
    RAlphaPlane effect = disc;
    // Only a shadow record has words 7 and 8; a glow record ends at index 6, so distance and angle
    // may be read in this branch alone.
    if (words[0] == 0)
    {
        // Distance is a percentage of the side and the angle is in degrees. A distance of 10 at 45
        // degrees gives 3.4 pixels, which becomes a shift of 2 in x and 2 in y after rounding.
        const float distance = float(words[7]) * 0.01f * side;
        const float angle = float(words[8]) * 3.14159265f / 180.0f;
        effect = ShiftAlpha(disc, int(std::lround(distance * std::cos(angle))),
                            int(std::lround(distance * std::sin(angle))));
        // Full softness blurs by a tenth of the side: softness 50 gives 0.5 * 0.1 * 34 = 1.7,
        // rounded to 2.
        BlurAlpha(effect, int(std::lround(softness * 0.1f * side)));
    }
    else
    {
        // A glow has no offset, so the disc is first widened to show past its own edge. The spread
        // is 1.7 rounded to 2 here, and the lower bound of 1 keeps some spread if the disc is made
        // much smaller.
        DilateAlpha(effect, std::max(1, int(std::lround(0.05f * side))));
        BlurAlpha(effect, int(std::lround(softness * 0.1f * side)));
    }
    // Opacity is applied once the shape is final. The effect then goes down before the disc; in
    // the other order its colour would tint the disc.
    ScaleAlpha(effect, float(words[2]) * 0.01f);
    CompositeColor(rows, effect, 0, 0, colour);
    CompositeColor(rows, disc, 0, 0, kDiscColor);
    RImageLibrary library;
    return library.ExportImage(image, RMBCString(path.string().c_str()), RImageLibrary::kImageFormatPng);
}

// The editors' preview picture: a sun over a hill under a blue sky.
constexpr int kPreviewSize = 96;

RBitmapImage PreviewPicture()
{
    RBitmapImage image;
    image.Initialize(kPreviewSize, kPreviewSize, 24);
    const RSolidColor sky(0x8c, 0xc4, 0xf0);
    const RSolidColor sun(0xf6, 0xc4, 0x2c);
    const RSolidColor hill(0x4c, 0x9a, 0x3e);
    for (int y = 0; y < kPreviewSize; ++y)
        for (int x = 0; x < kPreviewSize; ++x)
        {
            // The cosine runs through three quarters of a turn over the width: the hill's edge is
            // at row 76 on the left, 66 at x = 32, and rises to its crest, row 56, at x = 64. The
            // sun reaches down only to row 44, so the two do not touch.
            const float hillTop = 66.0f + 10.0f * std::cos(float(x) / kPreviewSize * 3.14159265f * 1.5f);
            RSolidColor colour = sky;
            if (std::hypot(float(x) - 64.0f, float(y) - 30.0f) <= 14.0f)
                colour = sun;
            // Tested after the sun, so the hill would cover it where they met.
            if (float(y) >= hillTop)
                colour = hill;
            image.SetPixelColor(std::uint32_t(x), std::uint32_t(y), colour);
        }
    return image;
}

bool ExportPng(const RBitmapImage& image, const fs::path& path)
{
    RImageLibrary library;
    return library.ExportImage(image, RMBCString(path.string().c_str()), RImageLibrary::kImageFormatPng);
}

// The preview picture as a component, so that the framework's effect
// renderer draws the edge effects' pictures as it draws them on the page.
class RPreviewPictureComponent : public RComponentImplementation
{
public:
    explicit RPreviewPictureComponent(std::shared_ptr<RBitmapImage> picture) : m_pPicture(std::move(picture)) {}
    // The component exists only to be rendered, so it has nothing to load or store.
    void Read(RArchive&) override {}
    void Write(RArchive&) const override {}
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                const RRealSize& size) const override
    {
        // The picture is drawn into the upright box around the transformed corners. That is exact
        // for the scaling and shifting used here; a rotated frame would get a stretched, unrotated
        // picture. Starting the box from the first corner, not from zero, keeps the origin out of
        // it.
        const std::vector<RIntPoint> corners = TransformedCorners(RRealRect(size), transform);
        RIntRect bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        for (const RIntPoint& corner : corners)
        {
            bounds.left = std::min(bounds.left, corner.x);
            bounds.top = std::min(bounds.top, corner.y);
            bounds.right = std::max(bounds.right, corner.x);
            bounds.bottom = std::max(bounds.bottom, corner.y);
        }
        m_pPicture->Render(surface,
                           RIntRect(0, 0, LONG(m_pPicture->GetWidthInPixels()), LONG(m_pPicture->GetHeightInPixels())),
                           bounds);
    }
    std::unique_ptr<RInterface> GetInterface(YInterfaceId, RComponentDocument&) override { return nullptr; }
    // The copy shares the bitmap through the shared pointer, so cloning does not duplicate the
    // pixels.
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<RPreviewPictureComponent>(*this);
    }

private:
    std::shared_ptr<RBitmapImage> m_pPicture;
};

// The vignette levels of the edge effects editor's presets.
constexpr float kVignetteLevels[8] = {0.13f, 0.25f, 0.38f, 0.5f, 0.63f, 0.75f, 0.88f, 1.0f};
const RSolidColor kOutlinePictureColor(0x1c, 0x3c, 0x78);

// The preview picture with one edge effect, on white, the size of a preset picture.
bool WriteEdgePicture(const fs::path& path, const std::shared_ptr<RBitmapImage>& picture,
                      const RSoftVignetteSettings& vignette, const REdgeOutlineSettings& outline)
{
    // The component's frame is 1440 units square and is scaled to the 52 pixels left between two
    // margins of 6.
    constexpr float kSide = 1440.0f;
    constexpr float kMargin = 6.0f;
    RComponentDocument component(RComponentAttributes(), RMBCString("Image"),
                                 std::make_unique<RPreviewPictureComponent>(picture));
    component.SetFrame(RRealVectorRect(RRealRect(0, 0, kSide, kSide)));
    component.SetVignetteSettings(vignette);
    component.SetEdgeOutlineSettings(outline);
    RBitmapImage canvas;
    canvas.Initialize(kPictureSize, kPictureSize, 24);
    for (std::uint32_t y = 0; y < kPictureSize; ++y)
        for (std::uint32_t x = 0; x < kPictureSize; ++x)
            canvas.SetPixelColor(x, y, RSolidColor(kColorWhite));
    R2dTransform toCanvas;
    // Scaling must come before the shift: the frame then covers pixels 6 to 58. The other way
    // round, the margin would be scaled too and shrink to about 0.2 of a pixel.
    toCanvas.PostScale((kPictureSize - 2 * kMargin) / kSide, (kPictureSize - 2 * kMargin) / kSide);
    toCanvas.PostTranslate(kMargin, kMargin);
    RenderComponentWithSoftEffects(component, canvas, toCanvas, 96);
    return ExportPng(canvas, path);
}

// Vignettes 4650-4657 and outlines 4600-4607, listed into rc.
bool WriteEdgePictures(const fs::path& output, std::ostringstream& rc)
{
    // Drawn once and shared by all sixteen pictures.
    auto picture = std::make_shared<RBitmapImage>(PreviewPicture());
    // The bound must match the length of kVignetteLevels. Index 3, for example, makes vignette
    // 4653 at level 0.5 and outline 4603 in style 3.
    for (int index = 0; index < 8; ++index)
    {
        RSoftVignetteSettings vignette;
        vignette.on = true;
        vignette.level = kVignetteLevels[index];
        REdgeOutlineSettings outline;
        outline.on = true;
        outline.style = float(index);
        outline.color = kOutlinePictureColor;
        const std::string vignetteId = std::to_string(4650 + index);
        const std::string outlineId = std::to_string(4600 + index);
        // Each picture gets default settings for the effect it does not show. The first failure
        // ends the work, and the caller then drops the lines already put into rc.
        if (!WriteEdgePicture(output / (vignetteId + ".png"), picture, vignette, REdgeOutlineSettings()) ||
            !WriteEdgePicture(output / (outlineId + ".png"), picture, RSoftVignetteSettings(), outline))
            return false;
        rc << "BITMAP " << vignetteId << " \"" << vignetteId << ".png\"\n";
        rc << "BITMAP " << outlineId << " \"" << outlineId << ".png\"\n";
    }
    return true;
}

// Writes each word low byte first whatever the machine's own byte order: 300 becomes 2C 01.
// Negative values wrap to 16 bits, so -45 becomes D3 FF. The file's length follows from the number
// of words: 18 bytes for a shadow, 14 for a glow.
bool WriteRecord(const fs::path& path, const std::vector<int>& words)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int word : words)
    {
        const auto value = static_cast<std::uint16_t>(word);
        out.put(static_cast<char>(value & 0xFF));
        out.put(static_cast<char>(value >> 8));
    }
    // Flushing first brings out errors that buffered output would hide until the file closes.
    return static_cast<bool>(out.flush());
}

// The record's words, or none when the line is not a preset.
std::vector<int> ParseLine(const std::string& line, std::string& kind, std::string& id)
{
    std::istringstream in(line);
    std::string colour;
    int opacity = 0;
    int softness = 0;
    // The kind and id may already be set when this fails, so callers must go by the empty result.
    if (!(in >> id >> kind >> opacity >> colour >> softness) || colour.size() != 7 || colour[0] != '#')
        return {};
    const unsigned long rgb = std::stoul(colour.substr(1), nullptr, 16);
    // Word 0 is provisionally 1 for anything but a shadow; the last branch below turns away kinds
    // that are neither. The colour is split into bytes, so #3366cc gives 51, 102, 204.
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
    // The resource list is gathered in memory and written last, so a run that fails on a preset or
    // picture does not touch EffectPresets.rc.
    std::ostringstream rc;
    std::string line;
    int number = 0;
    while (std::getline(table, line))
    {
        // Blank and comment lines count too, so the number in an error message is the line in the
        // table.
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
        // The picture and the record share one id under different resource types. File names carry
        // no folder, since the list is written beside them.
        rc << "BITMAP " << id << " \"" << id << ".png\"\n";
        rc << "DATA " << (kind == "shadow" ? "SHADOW " : "GLOW ") << id << " \"" << id << ".bin\"\n";
    }
    if (!ExportPng(PreviewPicture(), output / "448.png") || !WriteEdgePictures(output, rc))
    {
        std::fprintf(stderr, "%s: cannot write the preview and edge pictures\n", argv[2]);
        return 1;
    }
    rc << "BITMAP 448 \"448.png\"\n";
    std::ofstream out(output / "EffectPresets.rc", std::ios::trunc);
    out << rc.str();
    return out.flush() ? 0 : 1;
}
