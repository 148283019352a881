/*
 * Keeps a picture's pixels in memory at 1, 8 or 24 bits and converts them to and from platform
 * bitmaps. An attached drawing surface may be ahead of the pixels, so reads first pull from it,
 * and writes also tell it that the image changed. The stamp names the pixel content: copies carry
 * it along, while reshaping and asking for writable data renew it. New dimensions go through
 * Reshape, which checks the limits and resets the other properties. Render converts only the part
 * of the picture that the clip can show.
 */
#include "framework/images/RBitmapImage.h"

#include "framework/ScreenResolution.h"
#include "framework/core/ErrorCodes.h"
#include "framework/images/RSharedPictureRun.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
// The weights add up to 100, so white stays exactly 255.
std::uint8_t GreyLevel(const RSolidColor& color)
{
    return static_cast<std::uint8_t>((color.GetRed() * 30 + color.GetGreen() * 59 + color.GetBlue() * 11) /
                                     100);
}

// One atomic counter serves all pictures, so two threads do not draw the same stamp. The first one
// handed out is 1.
std::uint64_t NewPixelStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Index 1 is white at one bit, and index n is grey n at eight bits; SetPixelColor stores a grey
// level directly as the index. A 24-bit picture gets an empty palette.
std::vector<RSolidColor> DefaultPalette(std::uint32_t bitDepth)
{
    std::vector<RSolidColor> palette;
    if (bitDepth == 1)
        palette = {RSolidColor(kColorBlack), RSolidColor(kColorWhite)};
    else if (bitDepth == 8)
        for (int level = 0; level < 256; ++level)
            palette.emplace_back(std::uint8_t(level), std::uint8_t(level), std::uint8_t(level));
    return palette;
}
} // namespace

RBitmapImage::RBitmapImage(const RBitmapImage& other) : RImage(other)
{
    CopyFrom(other);
}

RBitmapImage& RBitmapImage::operator=(const RBitmapImage& other)
{
    if (this != &other)
    {
        // The surface's drawing is brought in before the pixels are replaced, and the surface is
        // told afterwards. It stays attached to this image, as CopyFrom does not touch the link.
        PullFromSurface();
        CopyFrom(other);
        if (m_pSurface)
            m_pSurface->ImageChanged();
    }
    return *this;
}

RBitmapImage& RBitmapImage::operator=(RBitmapImage&& other)
{
    if (this == &other)
        return *this;
    // A source with a surface is copied instead of emptied, so the picture its surface works on
    // stays whole.
    if (other.m_pSurface)
        return *this = static_cast<const RBitmapImage&>(other);
    PullFromSurface();
    TakeFrom(other);
    if (m_pSurface)
        m_pSurface->ImageChanged();
    return *this;
}

RBitmapImage::~RBitmapImage()
{
    // The surface must let go of the image before the pixels disappear.
    if (m_pSurface)
        m_pSurface->ReleaseImage();
}

void RBitmapImage::CopyFrom(const RBitmapImage& other)
{
    // Without this the copy could miss what was drawn on the other image's surface.
    other.PullFromSurface();
    m_Width = other.m_Width;
    m_Height = other.m_Height;
    m_BitDepth = other.m_BitDepth;
    m_XDpi = other.m_XDpi;
    m_YDpi = other.m_YDpi;
    m_Pixels = other.m_Pixels;
    m_Palette = other.m_Palette;
    m_ClipPath = other.m_ClipPath;
    m_PathFromImport = other.m_PathFromImport;
    m_fRestricted = other.m_fRestricted;
    m_fFromLossyFile = other.m_fFromLossyFile;
    // The pixels are the same, so the stamp is too.
    m_PixelStamp = other.m_PixelStamp;
}

// Leaves the source as an empty picture of no size. Its palette is copied, not moved, so it still
// fits the depth the source keeps.
void RBitmapImage::TakeFrom(RBitmapImage& other)
{
    m_Width = std::exchange(other.m_Width, 0);
    m_Height = std::exchange(other.m_Height, 0);
    m_BitDepth = other.m_BitDepth;
    m_XDpi = other.m_XDpi;
    m_YDpi = other.m_YDpi;
    m_Pixels = std::move(other.m_Pixels);
    // A moved-from container has no promised content, so it is emptied explicitly to match the
    // zero size.
    other.m_Pixels.clear();
    m_Palette = other.m_Palette;
    m_ClipPath = std::move(other.m_ClipPath);
    other.m_ClipPath.reset();
    m_PathFromImport = std::exchange(other.m_PathFromImport, 0);
    m_fRestricted = std::exchange(other.m_fRestricted, false);
    m_fFromLossyFile = std::exchange(other.m_fFromLossyFile, false);
    m_PixelStamp = other.m_PixelStamp;
    // The old stamp now belongs to the pixels held here, so the source needs another.
    other.Restamp();
}

void RBitmapImage::Restamp()
{
    m_PixelStamp = NewPixelStamp();
}

void RBitmapImage::SetFromLossyFile(bool lossy)
{
    // The platform bitmap carries the origin: a change is a new picture.
    if (lossy != m_fFromLossyFile)
        Restamp();
    m_fFromLossyFile = lossy;
}

void RBitmapImage::Initialize(std::uint32_t width, std::uint32_t height, std::uint32_t bitDepth,
                              std::uint32_t paletteKind, std::uint32_t xDpi, std::uint32_t yDpi)
{
    Reshape(width, height, bitDepth, paletteKind, xDpi, yDpi);
    std::fill(m_Pixels.begin(), m_Pixels.end(), std::uint8_t(0xFF)); // white at every depth
}

// The buffer is not filled with white as in Initialize, so the caller has to write every row. The
// pointer holds until the picture is next reshaped or assigned.
std::uint8_t* RBitmapImage::InitializeForDecode(std::uint32_t width, std::uint32_t height)
{
    Reshape(width, height, 24, 0, 0, 0);
    return m_Pixels.data();
}

void RBitmapImage::Reshape(std::uint32_t width, std::uint32_t height, std::uint32_t bitDepth,
                           std::uint32_t paletteKind, std::uint32_t xDpi, std::uint32_t yDpi)
{
    // Both checks come before any member changes, so a throw leaves the picture as it was.
    if ((bitDepth != 1 && bitDepth != 8 && bitDepth != 24) || paletteKind != 0)
        ThrowException(kUnsupportedVariant);
    // Rows are padded to four bytes: five pixels at 24 bits are 120 bits, which take 16 bytes.
    const std::uint64_t rowBytes = ((std::uint64_t(width) * bitDepth + 31) / 32) * 4;
    if (rowBytes * height > kMaxBitmapImageBytes)
        ThrowException(kImageTooLarge);
    // The surface is released while the old pixels still exist, since the buffer is replaced
    // below.
    if (m_pSurface)
        m_pSurface->ReleaseImage();
    const SIZE screen = GetScreenResolution();
    m_Width = width;
    m_Height = height;
    m_BitDepth = bitDepth;
    // A resolution of zero stands for the screen's own.
    m_XDpi = xDpi ? xDpi : std::uint32_t(screen.cx);
    m_YDpi = yDpi ? yDpi : std::uint32_t(screen.cy);
    // A fresh buffer: growing the old one would copy rows that are overwritten anyway.
    m_Pixels = decltype(m_Pixels)();
    m_Pixels.resize(std::size_t(rowBytes * height));
    m_Palette = DefaultPalette(bitDepth);
    m_ClipPath.reset();
    m_PathFromImport = 0;
    m_fRestricted = false;
    m_fFromLossyFile = false;
    Restamp();
}

bool RBitmapImage::Initialize(HBITMAP bitmap)
{
    BITMAP info;
    if (!GetBitmapPixels(bitmap, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    // One-bit bitmaps stay at one bit and all others become 24-bit. The size has to be set first,
    // because ReadPlatformBitmap only fills a picture of matching size.
    Initialize(std::uint32_t(info.bmWidth), std::uint32_t(info.bmHeight), info.bmBitsPixel == 1 ? 1 : 24);
    ReadPlatformBitmap(bitmap);
    return true;
}

bool RBitmapImage::Initialize(YResourceId bitmapId)
{
    const HBITMAP bitmap = RResourceManager::GetResourceManager().GetResourceBitmap(bitmapId);
    if (!bitmap)
        return false;
    const bool done = Initialize(bitmap);
    // The pixels have been copied by now, so the bitmap goes whether or not the read worked.
    DeleteObject(bitmap);
    return done;
}

// Asking for writable data counts as a change, even if nothing is written: the surface is told and
// the stamp renewed. Code that only reads should use the const overload, which does neither.
std::uint8_t* RBitmapImage::GetImageData()
{
    PullFromSurface();
    if (m_pSurface)
        m_pSurface->ImageChanged();
    Restamp();
    return m_Pixels.data();
}

const std::uint8_t* RBitmapImage::GetImageData() const
{
    PullFromSurface();
    return m_Pixels.data();
}

void RBitmapImage::PullFromSurface() const
{
    if (m_pSurface)
        m_pSurface->BringImageUpToDate();
}

RSolidColor RBitmapImage::GetPixelColor(std::uint32_t x, std::uint32_t y) const
{
    // A position outside the picture gives a default colour instead of an error.
    if (x >= m_Width || y >= m_Height)
        return RSolidColor();
    const std::uint8_t* row = GetImageData() + std::size_t(y) * GetBytesPerRow();
    switch (m_BitDepth)
    {
    case 1:
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
        return m_Palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 8:
        return m_Palette[row[x]];
    default:
        return RSolidColor(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
}

void RBitmapImage::SetPixelColor(std::uint32_t x, std::uint32_t y, const RSolidColor& color)
{
    if (x >= m_Width || y >= m_Height)
        return;
    // Each call renews the stamp and notifies the surface, so for many pixels it is cheaper to
    // take the row data once.
    std::uint8_t* row = GetImageData() + std::size_t(y) * GetBytesPerRow();
    switch (m_BitDepth)
    {
    case 1:
    {
        const std::uint8_t bit = std::uint8_t(0x80u >> (x % 8));
        // Grey 128 and up sets the bit, anything darker clears it; the other seven pixels of the
        // byte stay.
        row[x / 8] = GreyLevel(color) >= 128 ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
        break;
    }
    case 8:
        row[x] = GreyLevel(color);
        break;
    default:
        row[x * 3] = color.GetBlue();
        row[x * 3 + 1] = color.GetGreen();
        row[x * 3 + 2] = color.GetRed();
        break;
    }
}

RRealSize RBitmapImage::GetSizeInLogicalUnits() const
{
    // Pixels over dots per inch give inches: 300 pixels at 150 dpi are two inches, or twice
    // kLogicalUnitsPerInch.
    return RRealSize(float(m_Width) * float(kLogicalUnitsPerInch) / float(m_XDpi),
                     float(m_Height) * float(kLogicalUnitsPerInch) / float(m_YDpi));
}

void RBitmapImage::SetRPath(const RClippingPath* path)
{
    // An undefined path counts as none and clears the one held.
    if (path && path->IsDefined())
        m_ClipPath = *path;
    else
        m_ClipPath.reset();
}

HBITMAP RBitmapImage::CreatePlatformBitmap() const
{
    return CreatePlatformBitmap(RIntRect(0, 0, LONG(m_Width), LONG(m_Height)));
}

// The caller deletes the result, which is null for an empty picture or when the new bitmap's
// pixels cannot be reached. It can be larger than the part asked for, so a caller that needs the
// offset has to check its size, as Render does.
HBITMAP RBitmapImage::CreatePlatformBitmap(const RIntRect& part) const
{
    if (IsEmpty())
        return HBITMAP();
    const std::uint8_t* data = GetImageData();
    const std::uint32_t rowBytes = GetBytesPerRow();
    if (m_BitDepth == 1)
    {
        // Mono images go whole; platform mono rows are padded to 16 bits.
        const std::uint32_t monoRow = ((m_Width + 15) / 16) * 2;
        // The copy stays inside the source row, since rows padded to 32 bits are at least as long:
        // ten pixels take 2 bytes here and 4 there.
        std::vector<std::uint8_t> bits(std::size_t(monoRow) * m_Height);
        for (std::uint32_t y = 0; y < m_Height; ++y)
            std::memcpy(bits.data() + std::size_t(y) * monoRow, data + std::size_t(y) * rowBytes, monoRow);
        return CreateBitmap(int(m_Width), int(m_Height), 1, 1, bits.data());
    }
    RIntRect inside;
    inside.Intersect(part, RIntRect(0, 0, LONG(m_Width), LONG(m_Height)));
    // A part that misses the picture gives the whole picture, not null.
    if (inside.IsEmpty())
        inside = RIntRect(0, 0, LONG(m_Width), LONG(m_Height));
    const std::uint32_t width = std::uint32_t(inside.Width());
    const std::uint32_t height = std::uint32_t(inside.Height());
    const std::uint32_t bytesPerPixel = m_BitDepth / 8;
    // Straight into the platform bitmap's rows: no full-size staging copy.
    const HBITMAP bitmap = CreateBitmap(int(width), int(height), 1, 32, nullptr);
    BITMAP info;
    BYTE* bits = GetBitmapPixels(bitmap, &info);
    if (!bits)
    {
        DeleteObject(bitmap);
        return HBITMAP();
    }
    for (std::uint32_t y = 0; y < height; ++y)
    {
        // The byte offset of the left edge works for 8 and 24 bits alike, as both use whole bytes
        // for a pixel.
        const std::uint8_t* row = data + std::size_t(y + std::uint32_t(inside.top)) * rowBytes +
                                  std::size_t(inside.left) * bytesPerPixel;
        auto* out = reinterpret_cast<std::uint32_t*>(bits + std::size_t(y) * std::size_t(info.bmWidthBytes));
        if (m_BitDepth == 8)
            for (std::uint32_t x = 0; x < width; ++x)
            {
                // The stored byte is an index and needs the palette. The top byte of each output
                // word is set to 0xFF, fully opaque.
                const RSolidColor& color = m_Palette[row[x]];
                out[x] = 0xFF000000u | (std::uint32_t(color.GetRed()) << 16) |
                         (std::uint32_t(color.GetGreen()) << 8) | color.GetBlue();
            }
        else
            for (std::uint32_t x = 0; x < width; ++x)
                out[x] = 0xFF000000u | (std::uint32_t(row[x * 3 + 2]) << 16) |
                         (std::uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
    }
    // The mark travels with the bitmap, which is why SetFromLossyFile renews the stamp when it
    // changes.
    SetBitmapLossyOrigin(bitmap, m_fFromLossyFile);
    return bitmap;
}

RBitmapImage RBitmapImage::TurnedPart(const RIntRect& part, int quarterTurns) const
{
    RIntRect inside;
    inside.Intersect(part, RIntRect(0, 0, LONG(m_Width), LONG(m_Height)));
    // Held at zero so that a negative extent cannot turn into a huge unsigned size.
    const std::uint32_t width = std::uint32_t(std::max<LONG>(inside.Width(), 0));
    const std::uint32_t height = std::uint32_t(std::max<LONG>(inside.Height(), 0));
    // Counts outside 1 to 3 mean no turn, which makes this a plain crop.
    const int turns = quarterTurns >= 1 && quarterTurns <= 3 ? quarterTurns : 0;
    const bool across = turns % 2 == 1;
    RBitmapImage turned;
    if (width == 0 || height == 0)
        return turned;
    // Odd turns swap width with height, and the two resolutions with them.
    turned.Reshape(across ? height : width, across ? width : height, m_BitDepth, 0, across ? m_YDpi : m_XDpi,
                   across ? m_XDpi : m_YDpi);
    // Must follow Reshape, which installs the default palette and clears the lossy mark. The
    // clipping path is not carried over.
    turned.m_Palette = m_Palette;
    turned.m_fFromLossyFile = m_fFromLossyFile;
    // The source pixel that lands at (x, y) of the turned copy.
    const auto from = [&](std::uint32_t x, std::uint32_t y)
    {
        switch (turns)
        {
        case 1:
            // One turn is clockwise: for a part 3 wide and 2 high, (0, 0) of the copy comes from
            // (0, 1), the bottom left.
            return std::pair(y, height - 1 - x);
        case 2:
            return std::pair(width - 1 - x, height - 1 - y);
        case 3:
            return std::pair(width - 1 - y, x);
        default:
            return std::pair(x, y);
        }
    };
    const std::uint8_t* rows = GetImageData();
    const std::uint32_t rowBytes = GetBytesPerRow();
    const std::uint32_t bytesPerPixel = m_BitDepth / 8;
    for (std::uint32_t y = 0; y < turned.m_Height; ++y)
        for (std::uint32_t x = 0; x < turned.m_Width; ++x)
        {
            const auto [sx, sy] = from(x, y);
            const std::uint32_t px = sx + std::uint32_t(inside.left);
            const std::uint32_t py = sy + std::uint32_t(inside.top);
            // Eight mono pixels share a byte, so they go one at a time through the colour calls.
            // The other depths copy whole bytes, palette indices included.
            if (m_BitDepth == 1)
            {
                turned.SetPixelColor(x, y, GetPixelColor(px, py));
                continue;
            }
            std::memcpy(turned.m_Pixels.data() + std::size_t(y) * turned.GetBytesPerRow() + x * bytesPerPixel,
                        rows + std::size_t(py) * rowBytes + px * bytesPerPixel, bytesPerPixel);
        }
    return turned;
}

void RBitmapImage::ReadPlatformBitmap(HBITMAP bitmap)
{
    BITMAP info;
    const BYTE* bits = GetBitmapPixels(bitmap, &info);
    // The buffer was sized for this picture, so a bitmap of other dimensions is left unread and
    // the pixels stay as they are.
    if (!bits || std::uint32_t(info.bmWidth) != m_Width || std::uint32_t(info.bmHeight) != m_Height)
        return;
    Restamp();
    const std::uint32_t rowBytes = GetBytesPerRow();
    for (std::uint32_t y = 0; y < m_Height; ++y)
    {
        const BYTE* in = bits + std::size_t(y) * std::size_t(info.bmWidthBytes);
        std::uint8_t* out = m_Pixels.data() + std::size_t(y) * rowBytes;
        for (std::uint32_t x = 0; x < m_Width; ++x)
        {
            RSolidColor color;
            if (info.bmBitsPixel == 1)
                color =
                    ((in[x / 8] >> (7 - x % 8)) & 1) ? RSolidColor(kColorWhite) : RSolidColor(kColorBlack);
            else
                color = RSolidColor(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]);
            switch (m_BitDepth)
            {
            case 1:
            {
                const std::uint8_t bit = std::uint8_t(0x80u >> (x % 8));
                out[x / 8] = GreyLevel(color) >= 128 ? (out[x / 8] | bit) : (out[x / 8] & ~bit);
                break;
            }
            case 8:
                out[x] = GreyLevel(color);
                break;
            default:
                out[x * 3] = color.GetBlue();
                out[x * 3 + 1] = color.GetGreen();
                out[x * 3 + 2] = color.GetRed();
                break;
            }
        }
    }
}

void RBitmapImage::Render(RDrawingSurface& surface, const RIntRect& destination)
{
    Render(surface, RIntRect(0, 0, LONG(m_Width), LONG(m_Height)), destination);
}

void RBitmapImage::Render(RDrawingSurface& surface, const RIntRect& source, const RIntRect& destination)
{
    // Only the pixels that can reach the surface's clip become a platform
    // bitmap, so a poster's tile converts its own part of a photo; the blit
    // keeps the whole mapping, its source moved to the part's corner.
    const RIntRect part = PartInClip(surface.GetClipRect(), source, destination);
    // Nothing of the picture can reach the clip, so no bitmap is made.
    if (part.IsEmpty())
        return;
    // When the whole picture is needed, a shared bitmap is tried first. It is not deleted here,
    // unlike the one converted below.
    if (part == RIntRect(0, 0, LONG(m_Width), LONG(m_Height)))
        if (const HBITMAP shared = RSharedPictureRun::FindOrMake(*this))
        {
            surface.DrawBitmap(shared, source, destination);
            return;
        }
    const HBITMAP bitmap = CreatePlatformBitmap(part);
    if (!bitmap)
        return;
    BITMAP info;
    // The bitmap's real size decides, because a mono picture comes back whole even when a part was
    // asked for; shifting the source then would draw the wrong pixels.
    const bool whole = GetObject(bitmap, sizeof(info), &info) && std::uint32_t(info.bmWidth) == m_Width &&
                       std::uint32_t(info.bmHeight) == m_Height;
    RIntRect moved = source;
    // The source is now counted from the part's corner: a source left of 120 with a part starting
    // at 100 becomes 20.
    if (!whole)
        moved.Offset(RIntSize(-part.left, -part.top));
    surface.DrawBitmap(bitmap, moved, destination);
    DeleteObject(bitmap);
}

RIntRect RBitmapImage::PartInClip(const RIntRect& clip, const RIntRect& source, const RIntRect& destination) const
{
    const RIntRect whole(0, 0, LONG(m_Width), LONG(m_Height));
    // Empty or reversed rectangles give no usable scale and would divide by zero, so the whole
    // picture is kept.
    if (destination.Width() <= 0 || destination.Height() <= 0 || source.Width() <= 0 || source.Height() <= 0)
        return whole;
    // A surface that knows no clip answers an empty one: everything may show.
    RIntRect visible = destination;
    if (!clip.IsEmpty())
        visible.Intersect(clip, destination);
    // The empty answer tells Render to draw nothing.
    if (visible.IsEmpty())
        return RIntRect();
    // One pixel more on each side covers the blit's rounding.
    const double scaleX = double(source.Width()) / destination.Width();
    const double scaleY = double(source.Height()) / destination.Height();
    // Maps the visible area back to source pixels, rounding outwards: source 0 to 1000 on
    // destination 0 to 100 with 20 to 30 visible gives 200 to 300, widened to 199 to 301.
    RIntRect part(LONG(source.left + std::floor((visible.left - destination.left) * scaleX)) - 1,
                  LONG(source.top + std::floor((visible.top - destination.top) * scaleY)) - 1,
                  LONG(source.left + std::ceil((visible.right - destination.left) * scaleX)) + 1,
                  LONG(source.top + std::ceil((visible.bottom - destination.top) * scaleY)) + 1);
    RIntRect inside;
    // The extra pixel may lie beyond the picture, so the part is cut back to it.
    inside.Intersect(part, whole);
    return inside;
}

bool RBitmapImage::RenderWithMask(RDrawingSurface& surface, const RBitmapImage& mask, const RIntRect& source,
                                  const RIntRect& destination)
{
    // The mask must match pixel for pixel and be 1 or 8 bits deep; otherwise nothing is drawn and
    // the answer is false.
    if ((mask.GetBitDepth() != 1 && mask.GetBitDepth() != 8) || mask.GetWidthInPixels() != m_Width ||
        mask.GetHeightInPixels() != m_Height)
        return false;
    const HBITMAP bitmap = CreatePlatformBitmap();
    const HBITMAP maskBitmap = mask.CreatePlatformBitmap();
    if (bitmap && maskBitmap)
        surface.DrawMaskedBitmap(bitmap, maskBitmap, source, destination);
    // Both are deleted here even if only one could be made.
    DeleteObject(bitmap);
    DeleteObject(maskBitmap);
    // The handles are only tested for null, which still tells after the deletion whether both were
    // made and drawn.
    return bitmap && maskBitmap;
}
