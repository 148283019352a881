// A device-independent bitmap of 1, 8 or 24 bits per pixel with its raw
// rows, palette, clipping path and marks. Rows run top to bottom, each padded
// to 4 bytes; 24-bit pixels are blue, green, red; 1-bit pixels are most
// significant bit first. The palette of 8 bits is a grey ramp, of 1 bit
// black then white. While an off-screen surface draws on the image, the
// pixels live in the surface's bitmap; every access to the raw rows brings
// them back first.
#pragma once

#include "framework/core/StringSource.h"
#include "framework/graphics/RClippingPath.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RImage.h"
#include "framework/images/RPixelAllocator.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

class ROffscreenDrawingSurface;

// Largest raw size a bitmap image takes (the decoders' limit).
inline constexpr std::uint64_t kMaxBitmapImageBytes = 256ull * 1024 * 1024;

class RBitmapImage : public RImage
{
public:
    RBitmapImage() = default;
    RBitmapImage(const RBitmapImage& other);
    RBitmapImage& operator=(const RBitmapImage& other);
    // Takes the other's rows without copying them; the other is left empty.
    // An image that a surface draws on is copied instead.
    RBitmapImage& operator=(RBitmapImage&& other);
    ~RBitmapImage() override;

    // A white image. Depth 1, 8 or 24, else kUnsupportedVariant; a raw size
    // past kMaxBitmapImageBytes throws kImageTooLarge. paletteKind 0 is the
    // only palette; 0 dots per inch take the screen's resolution.
    void Initialize(std::uint32_t width, std::uint32_t height, std::uint32_t bitDepth,
                    std::uint32_t paletteKind = 0, std::uint32_t xDpi = 0, std::uint32_t yDpi = 0);
    // As Initialize at 24 bits, but the rows are left as they are for a
    // decoder that writes every byte of them next; answers the first row.
    std::uint8_t* InitializeForDecode(std::uint32_t width, std::uint32_t height);
    // A copy of a platform bitmap: mono bitmaps at 1 bit, colour at 24.
    // False, leaving the image as it was, for a bitmap that cannot be read.
    bool Initialize(HBITMAP bitmap);
    // A bitmap resource through the resource manager; false when missing.
    bool Initialize(YResourceId bitmapId);

    bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }
    std::uint32_t GetWidthInPixels() const { return m_Width; }
    std::uint32_t GetHeightInPixels() const { return m_Height; }
    std::uint32_t GetBitDepth() const { return m_BitDepth; }
    std::uint32_t GetBytesPerRow() const { return RowBytes(m_Width, m_BitDepth); }
    std::uint32_t GetImageDataSize() const { return static_cast<std::uint32_t>(m_Pixels.size()); }
    // The rows to change: the image takes a new pixel stamp, so the pointer
    // is for writing before the image is next drawn or copied.
    std::uint8_t* GetImageData();
    const std::uint8_t* GetImageData() const;
    // Two images with one stamp hold the same pixels, palette and origin: a
    // copy keeps its original's stamp until either changes, and every change
    // of the rows gives a stamp never given before. 0 while a surface draws
    // on the image, whose pixels then change unseen.
    std::uint64_t GetPixelStamp() const { return m_pSurface ? 0 : m_PixelStamp; }
    RIntSize GetDpi() const { return RIntSize(LONG(m_XDpi), LONG(m_YDpi)); }

    // A pixel's colour; through the palette for 1 and 8 bits, where setting
    // takes the nearest entry (the grey level, or black or white).
    RSolidColor GetPixelColor(std::uint32_t x, std::uint32_t y) const;
    void SetPixelColor(std::uint32_t x, std::uint32_t y, const RSolidColor& color);
    const std::vector<RSolidColor>& GetPalette() const { return m_Palette; }

    // Pixels in 1/1440 inch at the image's resolution.
    RRealSize GetSizeInLogicalUnits() const override;

    // The clipping path in pixel coordinates, or none.
    const RClippingPath* GetClippingPath() const { return m_ClipPath ? &*m_ClipPath : nullptr; }
    // A copy of the path; null or an undefined path removes it.
    void SetRPath(const RClippingPath* path);
    // Nonzero when the clipping path came with the imported file.
    std::uint8_t PathFromImport() const { return m_PathFromImport; }
    void SetPathFromImport(bool fromImport) { m_PathFromImport = fromImport ? 1 : 0; }

    // The restriction marker: set on a placeholder that stands for a picture
    // that could not be read, so that it is not edited as a picture.
    bool IsRestricted() const { return m_fRestricted; }
    void SetRestricted(bool restricted) { m_fRestricted = restricted; }

    // Decoded from a lossy file (JPEG): printing may store the pixels lossy
    // again; others print exactly.
    bool IsFromLossyFile() const { return m_fFromLossyFile; }
    void SetFromLossyFile(bool lossy);

    void Render(RDrawingSurface& surface, const RIntRect& destination) override;
    void Render(RDrawingSurface& surface, const RIntRect& source, const RIntRect& destination);
    // Draws where the 1-bit mask (of this image's size) is white; through an
    // 8-bit mask it blends by the mask's grey level (255 opaque), printer
    // pages included. A mask of another size or depth draws nothing and
    // answers false.
    bool RenderWithMask(RDrawingSurface& surface, const RBitmapImage& mask, const RIntRect& source,
                        const RIntRect& destination);

    // A copy of part (in this image's pixels, inside it) turned clockwise by
    // quarterTurns quarter turns (1 to 3; any other count copies it as it is).
    RBitmapImage TurnedPart(const RIntRect& part, int quarterTurns) const;

    // The pixels as a new platform bitmap (mono for 1 bit, else 32-bit); the
    // caller deletes it.
    HBITMAP CreatePlatformBitmap() const;
    // The pixels of part (in this image's pixels) alone; mono images, and a
    // part that holds none of the image, give the whole.
    HBITMAP CreatePlatformBitmap(const RIntRect& part) const;
    // Takes the pixels of a platform bitmap of the same size, converting to
    // this image's depth.
    void ReadPlatformBitmap(HBITMAP bitmap);

    static std::uint32_t RowBytes(std::uint32_t width, std::uint32_t bitDepth)
    {
        return ((width * bitDepth + 31) / 32) * 4;
    }

private:
    friend class ROffscreenDrawingSurface;
    void PullFromSurface() const;
    // The pixels of source that a blit to destination can show inside clip,
    // empty when none can.
    RIntRect PartInClip(const RIntRect& clip, const RIntRect& source, const RIntRect& destination) const;
    // Size, depth and resolution set, the rows allocated but not written.
    void Reshape(std::uint32_t width, std::uint32_t height, std::uint32_t bitDepth, std::uint32_t paletteKind,
                 std::uint32_t xDpi, std::uint32_t yDpi);
    void CopyFrom(const RBitmapImage& other);
    void TakeFrom(RBitmapImage& other);
    void Restamp();

    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    std::uint32_t m_BitDepth = 24;
    std::uint32_t m_XDpi = 96;
    std::uint32_t m_YDpi = 96;
    mutable std::vector<std::uint8_t, RPixelAllocator<std::uint8_t>> m_Pixels;
    std::vector<RSolidColor> m_Palette;
    std::optional<RClippingPath> m_ClipPath;
    std::uint8_t m_PathFromImport = 0;
    bool m_fRestricted = false;
    bool m_fFromLossyFile = false;
    std::uint64_t m_PixelStamp = 0;
    ROffscreenDrawingSurface* m_pSurface = nullptr;
};
