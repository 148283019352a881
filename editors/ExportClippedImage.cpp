#include "editors/ExportClippedImage.h"

#include "editors/ImageEditGeometry.h"
#include "framework/core/ErrorCodes.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/Gdi.h"

#include <vector>

namespace
{
// The source pixel under each destination pixel's centre when count pixels
// show span source pixels from start (nearest-pixel stretching), and the run
// of destination pixels whose source lies inside 0..limit; a crop reaching
// past the picture leaves the rest white.
struct RSamples
{
    std::vector<LONG> map;
    std::size_t first = 0;
    std::size_t last = 0;
};

RSamples SampleMap(LONG count, LONG start, LONG span, LONG limit)
{
    RSamples samples;
    samples.map.resize(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i)
        samples.map[std::size_t(i)] = start + LONG(((2LL * i + 1) * span) / (2LL * count));
    samples.last = samples.map.size();
    while (samples.first < samples.last && samples.map[samples.first] < 0)
        ++samples.first;
    while (samples.last > samples.first && samples.map[samples.last - 1] >= limit)
        --samples.last;
    return samples;
}

// Where the path lets the picture through: a mono platform bitmap of the
// full size, bits set inside, rows of info.bmWidthBytes. Small enough to
// stay in the cache beside the rows it steers; only the inside is drawn.
class RClipMask
{
public:
    RClipMask(LONG width, LONG height, const RClippingPath& path, const R2dTransform& transform)
    {
        const std::vector<std::uint8_t> clear(std::size_t(((width + 15) / 16) * 2) * std::size_t(height), 0);
        m_hBitmap = CreateBitmap(int(width), int(height), 1, 1, clear.data());
        if (!m_hBitmap)
            ThrowException(kMemory);
        const HDC dc = CreateCompatibleDC(HDC());
        const HGDIOBJ previous = SelectObject(dc, m_hBitmap);
        {
            RDcDrawingSurface surface(dc);
            surface.IntersectClipPath(path, transform);
            surface.SetFillColor(RColor(kColorWhite));
            surface.FillRectangle(RIntRect(0, 0, width, height));
        }
        SelectObject(dc, previous);
        DeleteDC(dc);
        m_pBits = GetBitmapPixels(m_hBitmap, &m_Info);
    }
    ~RClipMask() { DeleteObject(m_hBitmap); }
    RClipMask(const RClipMask&) = delete;
    RClipMask& operator=(const RClipMask&) = delete;

    const std::uint8_t* Row(std::size_t y) const { return m_pBits + y * std::size_t(m_Info.bmWidthBytes); }

private:
    HBITMAP m_hBitmap;
    BITMAP m_Info{};
    const std::uint8_t* m_pBits = nullptr;
};

// Copies the sampled source pixels where the mask is set; the rest stays as
// the destination was (white). Both images have the given depth.
template <std::uint32_t Depth>
void CopyThroughMask(const RBitmapImage& picture, const RClipMask& mask, const RSamples& xs,
                     const RSamples& ys, RBitmapImage& result)
{
    const std::uint8_t* from = picture.GetImageData();
    std::uint8_t* to = result.GetImageData();
    const std::size_t fromRow = picture.GetBytesPerRow();
    const std::size_t toRow = result.GetBytesPerRow();
    for (std::size_t y = ys.first; y < ys.last; ++y)
    {
        const std::uint8_t* in = from + std::size_t(ys.map[y]) * fromRow;
        const std::uint8_t* inside = mask.Row(y);
        std::uint8_t* out = to + y * toRow;
        for (std::size_t x = xs.first; x < xs.last; ++x)
        {
            if (!((inside[x / 8] >> (7 - x % 8)) & 1))
                continue;
            const std::size_t sx = std::size_t(xs.map[x]);
            if constexpr (Depth == 24)
            {
                out[x * 3] = in[sx * 3];
                out[x * 3 + 1] = in[sx * 3 + 1];
                out[x * 3 + 2] = in[sx * 3 + 2];
            }
            else if constexpr (Depth == 8)
                out[x] = in[sx];
            else
            {
                const std::uint8_t bit = std::uint8_t(0x80u >> (x % 8));
                out[x / 8] = ((in[sx / 8] >> (7 - sx % 8)) & 1) ? (out[x / 8] | bit) : (out[x / 8] & ~bit);
            }
        }
    }
}
} // namespace

std::unique_ptr<RBitmapImage> RenderClippedForExport(const RBitmapImage& picture, const RCropSettings& crop,
                                                     const RClippingPath& path)
{
    const LONG width = LONG(picture.GetWidthInPixels());
    const LONG height = LONG(picture.GetHeightInPixels());
    const RIntRect cropRect = GetCropPixelRect(width, height, crop);
    if (cropRect.IsEmpty())
        return nullptr;

    // The path moves with the crop area it was drawn on.
    R2dTransform toCropped;
    toCropped.PostTranslate(-float(cropRect.left), -float(cropRect.top));
    toCropped.PostScale(float(width) / float(cropRect.Width()), float(height) / float(cropRect.Height()));
    const RClipMask mask(width, height, path, toCropped);

    // The crop area stretched to the full size, straight from the picture's
    // rows: no full-size intermediate picture or platform bitmap.
    const RSamples xs = SampleMap(width, cropRect.left, cropRect.Width(), width);
    const RSamples ys = SampleMap(height, cropRect.top, cropRect.Height(), height);
    auto result = std::make_unique<RBitmapImage>();
    result->Initialize(std::uint32_t(width), std::uint32_t(height), picture.GetBitDepth()); // white
    switch (picture.GetBitDepth())
    {
    case 24:
        CopyThroughMask<24>(picture, mask, xs, ys, *result);
        break;
    case 8:
        CopyThroughMask<8>(picture, mask, xs, ys, *result);
        break;
    default:
        CopyThroughMask<1>(picture, mask, xs, ys, *result);
        break;
    }
    return result;
}
