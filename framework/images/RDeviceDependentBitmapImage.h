// A bitmap in the device's own form (a platform bitmap of 32 bits, or mono
// for depth 1): quick to draw and to draw on, with no raw rows of its own.
#pragma once

#include "framework/images/RImage.h"
#include "platform/gdi/GdiDefs.h"

#include <cstdint>

class RDeviceDependentBitmapImage : public RImage
{
public:
    RDeviceDependentBitmapImage() = default;
    ~RDeviceDependentBitmapImage() override;
    RDeviceDependentBitmapImage(const RDeviceDependentBitmapImage&) = delete;
    RDeviceDependentBitmapImage& operator=(const RDeviceDependentBitmapImage&) = delete;

    // A white bitmap; depth 1 makes it mono, any other depth 32-bit. A size
    // past the bitmap image limit throws kImageTooLarge.
    void Initialize(std::uint32_t width, std::uint32_t height, std::uint32_t bitDepth);

    HBITMAP GetBitmap() const { return m_hBitmap; }
    std::uint32_t GetWidthInPixels() const { return m_Width; }
    std::uint32_t GetHeightInPixels() const { return m_Height; }

    RRealSize GetSizeInLogicalUnits() const override;
    void Render(RDrawingSurface& surface, const RIntRect& destination) override;
    void Render(RDrawingSurface& surface, const RIntRect& source, const RIntRect& destination);

private:
    HBITMAP m_hBitmap;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
};

// A device-dependent bitmap kept as a snapshot of something drawn, so that
// drawing it again is one copy.
class RScratchBitmapImage : public RDeviceDependentBitmapImage
{
};
