/*
 * Keeps one platform bitmap with its size and hands it to a drawing surface. Initialize creates
 * and whitens a new bitmap before it lets go of the old one, so a throw leaves the image as it
 * was. Both Render calls end in the surface's DrawBitmap, the shorter one with the whole bitmap as
 * source.
 */
#include "framework/images/RDeviceDependentBitmapImage.h"

#include "framework/ScreenResolution.h"
#include "framework/core/ErrorCodes.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/gdi/Gdi.h"

RDeviceDependentBitmapImage::~RDeviceDependentBitmapImage()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

void RDeviceDependentBitmapImage::Initialize(std::uint32_t width, std::uint32_t height,
                                             std::uint32_t bitDepth)
{
    const bool mono = bitDepth == 1;
    // The product is taken in 64 bits; in 32 bits a mono bitmap of 65536 by 65536 would come to 0
    // and pass the limit.
    if (std::uint64_t(width) * height * (mono ? 1 : 32) / 8 > kMaxBitmapImageBytes)
        ThrowException(kImageTooLarge);
    const HBITMAP bitmap = CreateBitmap(int(width), int(height), 1, mono ? 1 : 32, nullptr);
    if (!bitmap)
        ThrowException(kMemory);
    const HDC dc = CreateCompatibleDC(HDC());
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, int(width), int(height), WHITENESS);
    // The bitmap has to leave the context before the context is deleted and before another one can
    // select it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
    m_Width = width;
    m_Height = height;
}

RRealSize RDeviceDependentBitmapImage::GetSizeInLogicalUnits() const
{
    const SIZE screen = GetScreenResolution();
    return RRealSize(float(m_Width) * float(kLogicalUnitsPerInch) / float(screen.cx),
                     float(m_Height) * float(kLogicalUnitsPerInch) / float(screen.cy));
}

void RDeviceDependentBitmapImage::Render(RDrawingSurface& surface, const RIntRect& destination)
{
    Render(surface, RIntRect(0, 0, LONG(m_Width), LONG(m_Height)), destination);
}

void RDeviceDependentBitmapImage::Render(RDrawingSurface& surface, const RIntRect& source,
                                         const RIntRect& destination)
{
    if (m_hBitmap)
        surface.DrawBitmap(m_hBitmap, source, destination);
}
