// RImageLibrary's artistic effects and sharpening, on 24-bit pictures.
#include "framework/images/GreyLevel.h"
#include "framework/images/RImageLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// The picture size the effects' pixel sizes are meant for.
constexpr double kReferenceSide = 500.0;

// A view that owns nothing: it holds only while the image keeps its buffer. Pixels are three bytes
// in the order blue, green, red, and rows lie stride bytes apart, which can be more than width
// times three.
struct RPixels
{
    std::uint8_t* data;
    int width;
    int height;
    std::size_t stride;

    std::uint8_t* Row(int y) const { return data + std::size_t(y) * stride; }
};

// Goes through the non-const GetImageData, which brings in the surface's drawing and gives the
// picture a new stamp, so take the view before changing pixels.
RPixels PixelsOf(RBitmapImage& image)
{
    return {image.GetImageData(), int(image.GetWidthInPixels()), int(image.GetHeightInPixels()),
            image.GetBytesPerRow()};
}

// Scales a size by the longer side, rounds it and keeps it at 1 or more: size 3 on a 2000 by 1500
// picture becomes 12, and size 1 on a 100-pixel picture stays 1. BoxBlur and Mosaic rely on that
// lower bound.
int ScaledSize(const RPixels& pixels, int size)
{
    const double scale = std::max(pixels.width, pixels.height) / kReferenceSide;
    return std::max(1, int(size * scale + 0.5));
}

std::uint8_t ClampByte(int v)
{
    return std::uint8_t(std::clamp(v, 0, 255));
}

// Applies the change to each colour byte on its own and leaves the padding at the row ends alone.
template <class TChange> void ForEachChannel(const RPixels& pixels, TChange change)
{
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.Row(y);
        for (int i = 0; i < pixels.width * 3; ++i)
            row[i] = change(row[i]);
    }
}

// The levels are packed without row padding, at y * width + x. Emboss and DarkEdges read
// neighbours from this copy while they overwrite the picture.
std::vector<std::uint8_t> GreyLevels(const RPixels& pixels)
{
    std::vector<std::uint8_t> grey(std::size_t(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x)
            grey[std::size_t(y) * pixels.width + x] = GreyOf(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return grey;
}

void SetGrey(const RPixels& pixels, int x, int y, std::uint8_t level)
{
    std::uint8_t* pixel = pixels.Row(y) + x * 3;
    pixel[0] = pixel[1] = pixel[2] = level;
}

// A box blur as two running sums, so its cost does not grow with the radius.
// Edges repeat the outermost pixels.
void BoxBlur(const RPixels& pixels, int radius)
{
    // Needs at least one pixel each way, because the clamps below have no valid range otherwise;
    // the callers return early for empty pictures.
    const int width = pixels.width;
    const int height = pixels.height;
    const int window = 2 * radius + 1;
    // The row is overwritten as the window moves, so the pixels leaving the window must come from
    // this copy.
    std::vector<std::uint8_t> line(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.Row(y);
        std::copy(row, row + line.size(), line.begin());
        for (int c = 0; c < 3; ++c) {
            auto at = [&](int x) { return int(line[std::size_t(std::clamp(x, 0, width - 1)) * 3 + c]); };
            // The first sum covers the window around pixel 0, with the positions left of the edge
            // counted as pixel 0.
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += at(x);
            for (int x = 0; x < width; ++x) {
                row[x * 3 + c] = std::uint8_t(sum / window);
                // Moves the window on by one: with radius 1 at x = 3, pixel 5 enters and pixel 2
                // leaves.
                sum += at(x + radius + 1) - at(x - radius);
            }
        }
    }

    // The second pass runs down the columns of the first pass's result, again from a copy because
    // the rows are overwritten.
    const std::size_t rowBytes = std::size_t(width) * 3;
    std::vector<std::uint8_t> across(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::copy(pixels.Row(y), pixels.Row(y) + rowBytes, across.begin() + std::ptrdiff_t(rowBytes * y));
    auto sourceRow = [&](int y) { return across.data() + rowBytes * std::size_t(std::clamp(y, 0, height - 1)); };
    // One sum for each byte column lets the pass go row by row through memory instead of down each
    // column.
    std::vector<int> sums(rowBytes, 0);
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* row = sourceRow(y);
        for (std::size_t i = 0; i < rowBytes; ++i)
            sums[i] += row[i];
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = pixels.Row(y);
        const std::uint8_t* entering = sourceRow(y + radius + 1);
        const std::uint8_t* leaving = sourceRow(y - radius);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            out[i] = std::uint8_t(sums[i] / window);
            sums[i] += entering[i] - leaving[i];
        }
    }
}

void Emboss(const RPixels& pixels)
{
    // Flat areas come out as 128. Each pixel adds its lower right neighbour and takes off its
    // upper left one: 200 against 50 gives 278, held at 255.
    const std::vector<std::uint8_t> grey = GreyLevels(pixels);
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, pixels.width - 1);
        y = std::clamp(y, 0, pixels.height - 1);
        return int(grey[std::size_t(y) * pixels.width + x]);
    };
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            SetGrey(pixels, x, y, ClampByte(128 + at(x + 1, y + 1) - at(x - 1, y - 1)));
}

void DarkEdges(const RPixels& pixels, int lineWidth)
{
    constexpr int kEdgeStep = 48;
    const std::vector<std::uint8_t> grey = GreyLevels(pixels);
    auto at = [&](int x, int y) {
        // Only the far edges need a limit, as the offsets are never negative. Past the edge the
        // pixel is compared with itself, so the border makes no line.
        x = std::min(x, pixels.width - 1);
        y = std::min(y, pixels.height - 1);
        return int(grey[std::size_t(y) * pixels.width + x]);
    };
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const int here = at(x, y);
            // Adds the steps to the right and downwards: 100 beside 130 and above 125 gives 30 +
            // 25 = 55, which is over 48 and turns black.
            const int step = std::abs(at(x + lineWidth, y) - here) + std::abs(at(x, y + lineWidth) - here);
            SetGrey(pixels, x, y, step > kEdgeStep ? 0 : 255);
        }
}

void Posterize(const RPixels& pixels, int levels)
{
    // Fewer than two levels count as two, which keeps the divisor below at 1 or more.
    const int steps = std::max(levels, 2) - 1;
    ForEachChannel(pixels, [steps](std::uint8_t v) {
        // Rounds to the nearest level and spreads the levels over 0 to 255: with four levels, 100
        // falls on level 1 and becomes 85.
        const int level = (v * steps + 127) / 255;
        return std::uint8_t((level * 255 + steps / 2) / steps);
    });
}

void Sepia(const RPixels& pixels, int divisor)
{
    // The divisor is the share of the way to sepia: 1 goes all the way, 4 a quarter of it.
    const int share = std::max(divisor, 1);
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x) {
            std::uint8_t* pixel = row + x * 3;
            const int b = pixel[0], g = pixel[1], r = pixel[2];
            // Listed as blue, green, red to match the pixel bytes. The weights can add up to more
            // than 1000, so white gives a red of 344, which the loop below caps at 255.
            const int sepia[3] = {(272 * r + 534 * g + 131 * b) / 1000, (349 * r + 686 * g + 168 * b) / 1000,
                                  (393 * r + 769 * g + 189 * b) / 1000};
            for (int c = 0; c < 3; ++c)
                pixel[c] = ClampByte(pixel[c] + (std::min(sepia[c], 255) - pixel[c]) / share);
        }
    }
}

void Mosaic(const RPixels& pixels, int block)
{
    // The block must be at least 1 or the loops would not advance; ScaledSize sees to that.
    for (int top = 0; top < pixels.height; top += block)
        for (int left = 0; left < pixels.width; left += block) {
            // Blocks at the right and bottom are cut to the picture and averaged over their own
            // pixels: a width of 10 in blocks of 4 ends with one 2 wide.
            const int bottom = std::min(top + block, pixels.height);
            const int right = std::min(left + block, pixels.width);
            int sums[3] = {0, 0, 0};
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    for (int c = 0; c < 3; ++c)
                        sums[c] += pixels.Row(y)[x * 3 + c];
            const int count = (bottom - top) * (right - left);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    for (int c = 0; c < 3; ++c)
                        pixels.Row(y)[x * 3 + c] = std::uint8_t(sums[c] / count);
        }
}

void UnsharpMask(const RPixels& pixels, int strength)
{
    const std::size_t rowBytes = std::size_t(pixels.width) * 3;
    std::vector<std::uint8_t> blurredData(rowBytes * pixels.height);
    for (int y = 0; y < pixels.height; ++y)
        std::copy(pixels.Row(y), pixels.Row(y) + rowBytes, blurredData.begin() + std::ptrdiff_t(rowBytes * y));
    // The copy is packed, so its stride is the bare row length. BoxBlur works in place on it and
    // leaves the original for the comparison.
    const RPixels blurred{blurredData.data(), pixels.width, pixels.height, rowBytes};
    BoxBlur(blurred, ScaledSize(pixels, 1));
    for (int y = 0; y < pixels.height; ++y) {
        std::uint8_t* row = pixels.Row(y);
        const std::uint8_t* soft = blurred.Row(y);
        // A strength of 4 adds the full difference from the blur: 120 over a blurred 100 becomes
        // 140, or 130 at strength 2.
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i] = ClampByte(row[i] + strength * (row[i] - soft[i]) / 4);
    }
}

} // namespace

bool RImageLibrary::ArtisticEffects(RBitmapImage& image, int effect, int parameter)
{
    Reset();
    // Refused before the pixels are asked for, so a picture of another depth keeps its data and
    // its stamp.
    if (image.GetBitDepth() != 24 || effect < 0 || effect > 7)
        return Fail(kUnsupportedVariant);
    const RPixels pixels = PixelsOf(image);
    if (pixels.width == 0 || pixels.height == 0)
        return true;
    // Case 7 divides by this. A value of 2 goes halfway to white, 100 becoming 177; 1 or less
    // gives plain white.
    const int share = std::max(parameter, 1);
    switch (effect) {
    case 0: Emboss(pixels); break;
    case 1: DarkEdges(pixels, ScaledSize(pixels, parameter)); break;
    case 2: Posterize(pixels, parameter); break;
    case 3: Sepia(pixels, parameter); break;
    // Inverts only the values above the parameter: at 128, 200 becomes 55 and 100 stays.
    case 4: ForEachChannel(pixels, [parameter](std::uint8_t v) { return v > parameter ? std::uint8_t(255 - v) : v; }); break;
    case 5: Mosaic(pixels, ScaledSize(pixels, parameter)); break;
    case 6: BoxBlur(pixels, ScaledSize(pixels, parameter)); break;
    case 7: ForEachChannel(pixels, [share](std::uint8_t v) { return std::uint8_t(v + (255 - v) / share); }); break;
    }
    return true;
}

bool RImageLibrary::Sharpen(RBitmapImage& image, int strength)
{
    Reset();
    if (image.GetBitDepth() != 24)
        return Fail(kUnsupportedVariant);
    const RPixels pixels = PixelsOf(image);
    if (strength == 0 || pixels.width == 0 || pixels.height == 0)
        return true;
    // The sign picks the effect. A negative strength is a blur radius: -2 on a picture 1000 pixels
    // wide and no taller blurs with radius 4.
    if (strength > 0)
        UnsharpMask(pixels, strength);
    else
        BoxBlur(pixels, ScaledSize(pixels, -strength));
    return true;
}
