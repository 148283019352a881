/*
 * Creates bitmaps from raw bits, PNG data or Qt images, and copies their pixels in and out. A
 * bitmap is either monochrome, with packed one-bit rows in a byte vector, or colour, as a 32-bit
 * QImage whose top byte is kept at 0xFF. New bitmaps are built without the lock and then entered
 * in the shared GDI table by AddBitmap. Functions that take a handle look it up in that table and
 * work on the pixels under the table's mutex.
 */
#include "platform/gdi/Bitmaps.h"

#include "platform/gdi/GdiTable.h"
#include "platform/gdi/SysColors.h"

#include <QImage>

#include <cstring>
#include <limits>

using namespace gdi_detail;

namespace
{
// A size that cannot overflow 32-bit strides or exhaust memory by accident.
constexpr long long kMaxBitmapPixels = 1LL << 26; // 256 MiB of 32-bit pixels

bool SizeOk(int width, int height)
{
    // Widened before multiplying, as 65536 by 65536 would overflow an int. 8192 by 8192 is exactly
    // the limit and still passes.
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

int MonoStride(int width)
{
    // Rows are padded to 16 bits: a width of 16 takes 2 bytes, a width of 17 takes (32 / 16) * 2 =
    // 4.
    return ((width + 15) / 16) * 2;
}

std::optional<RBitmapObject> MakeBitmap(int width, int height, bool mono)
{
    if (!SizeOk(width, height))
        return std::nullopt;
    RBitmapObject bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.mono = mono;
    if (mono)
    {
        bitmap.monoStride = MonoStride(width);
        bitmap.bits.assign(std::size_t(bitmap.monoStride) * height, 0);
    }
    else
    {
        bitmap.colour = QImage(width, height, QImage::Format_RGB32);
        if (bitmap.colour.isNull())
            return std::nullopt;
        bitmap.colour.fill(0xFF000000u);
    }
    return bitmap;
}

HBITMAP AddBitmap(RBitmapObject bitmap)
{
    RLock lock(Mutex());
    return HBITMAP(Table().Add(RGdiObject{OBJ_BITMAP, false, 0, std::move(bitmap)}));
}

LONG RowBytes(const RBitmapObject& bitmap)
{
    // A 32-bit QImage row needs no padding, so width * 4 is also the distance between its rows.
    return bitmap.mono ? bitmap.monoStride : bitmap.width * 4;
}

std::uint8_t* RowPointer(RBitmapObject& bitmap, int y)
{
    return bitmap.mono ? bitmap.bits.data() + std::size_t(y) * bitmap.monoStride : bitmap.colour.scanLine(y);
}

std::optional<RBitmapObject> FromImage(const QImage& source, bool forceMono)
{
    if (source.isNull())
        return std::nullopt;
    const bool mono = forceMono || source.depth() == 1;
    auto bitmap = MakeBitmap(source.width(), source.height(), mono);
    if (!bitmap)
        return std::nullopt;
    if (!mono)
    {
        bitmap->colour = source.convertToFormat(QImage::Format_RGB32);
        if (bitmap->colour.isNull())
            return std::nullopt;
        return bitmap;
    }
    // Going through 32-bit colour gives every source format the same light-or-dark test, which
    // decides each bit.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    const RSurface surface = BitmapSurface(*bitmap);
    for (int y = 0; y < rgb.height(); ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            surface.SetMonoBit(x, y, IsLightColour(ToColour(row[x])));
    }
    return bitmap;
}

QImage DecodePng(const BYTE* data, std::size_t size)
{
    // The Qt loader takes the length as an int, so larger data is refused before the cast could
    // change it.
    if (!data || size == 0 || size > std::size_t(std::numeric_limits<int>::max()))
        return {};
    QImage image;
    image.loadFromData(data, int(size), "PNG");
    if (image.isNull() || !SizeOk(image.width(), image.height()))
        return {};
    return image;
}

// Needs a 32-bit image, as it reads each pixel as one word. The first matching entry wins and the
// search stops there, so with entries A to B and B to C, a pixel of colour A becomes B and not C.
void MapColours(QImage& image, const COLORMAP* map, int count)
{
    for (int y = 0; y < image.height(); ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const COLORREF colour = ToColour(row[x]);
            for (int i = 0; i < count; ++i)
                if ((map[i].from & 0xFFFFFF) == colour)
                {
                    row[x] = ToWord(map[i].to);
                    break;
                }
        }
    }
}

HBITMAP LoadPng(const BYTE* data, std::size_t size, UINT flags, int width, int height, const COLORMAP* map,
                int mapCount)
{
    QImage image = DecodePng(data, size);
    if (image.isNull())
        return HBITMAP();
    // Monochrome results skip colour mapping further down, whether the PNG has one-bit pixels or
    // the flag asks for it.
    const bool mono = image.depth() == 1 || (flags & LR_MONOCHROME);
    if (!mono)
        image = image.convertToFormat(QImage::Format_RGB32);
    if ((width > 0 && width != image.width()) || (height > 0 && height != image.height()))
    {
        // A size of zero or less keeps the image's own: 32 by 0 on a 16 by 16 image gives 32 by
        // 16. The result is checked before scaling allocates it.
        if (!SizeOk(width > 0 ? width : image.width(), height > 0 ? height : image.height()))
            return HBITMAP();
        // Fast scaling repeats or drops pixels without blending, so the exact colours that
        // MapColours looks for are still there afterwards.
        image = image.scaled(width > 0 ? width : image.width(), height > 0 ? height : image.height(),
                             Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (!mono && map && mapCount > 0)
        MapColours(image, map, mapCount);
    auto bitmap = FromImage(image, mono);
    return bitmap ? AddBitmap(std::move(*bitmap)) : HBITMAP();
}
} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return HBITMAP();
    auto bitmap = MakeBitmap(width, height, bitsPerPixel == 1);
    if (!bitmap)
        return HBITMAP();
    if (bits)
    {
        // The caller's rows must have the same layout as the bitmap's, and the buffer must hold
        // all of them: a monochrome 17 by 10 bitmap reads 4 * 10 = 40 bytes.
        const LONG rowBytes = RowBytes(*bitmap);
        for (int y = 0; y < height; ++y)
            std::memcpy(RowPointer(*bitmap, y),
                        static_cast<const std::uint8_t*>(bits) + std::size_t(y) * rowBytes,
                        std::size_t(rowBytes));
        if (!bitmap->mono)
            for (int y = 0; y < height; ++y)
            {
                auto* row = reinterpret_cast<std::uint32_t*>(bitmap->colour.scanLine(y));
                // Format_RGB32 expects 0xFF in the top byte, while the caller's pixels may hold
                // anything there.
                for (int x = 0; x < width; ++x)
                    row[x] |= 0xFF000000u;
            }
    }
    return AddBitmap(std::move(*bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height)
{
    bool mono = false;
    {
        RLock lock(Mutex());
        RDeviceContext* dc = handle ? Table().FindContext(handle.id) : nullptr;
        if (handle && !dc)
            return HBITMAP();
        // Only a memory context with a monochrome bitmap selected leads to a monochrome result;
        // other contexts, and a null handle, give 32 bits per pixel.
        if (dc && dc->kind == EDcKind::Memory)
            if (auto* selected = FindData<RBitmapObject>(dc->state.bitmap, OBJ_BITMAP))
                mono = selected->mono;
    }
    // An empty size gives a 1 by 1 monochrome bitmap instead of a failure.
    if (width == 0 || height == 0)
        return CreateBitmap(1, 1, 1, 1, nullptr);
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

LONG GetBitmapBits(HBITMAP handle, LONG size, void* bits)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap || size < 0 || !bits)
        return 0;
    const LONG rowBytes = RowBytes(*bitmap);
    LONG copied = 0;
    for (int y = 0; y < bitmap->height && copied < size; ++y)
    {
        // The last row may be partial: with 4-byte rows and a size of 6, row 0 is copied whole and
        // row 1 gives 2 bytes, so the answer is 6.
        const LONG count = std::min(rowBytes, size - copied);
        std::memcpy(static_cast<std::uint8_t*>(bits) + copied, RowPointer(*bitmap, y), std::size_t(count));
        copied += count;
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap || !bits)
        return 0;
    const LONG rowBytes = RowBytes(*bitmap);
    // Capped so that a size above the LONG range does not turn negative and copy nothing.
    const LONG limit = LONG(std::min<DWORD>(size, DWORD(std::numeric_limits<LONG>::max())));
    LONG copied = 0;
    for (int y = 0; y < bitmap->height && copied < limit; ++y)
    {
        const LONG count = std::min(rowBytes, limit - copied);
        std::uint8_t* row = RowPointer(*bitmap, y);
        std::memcpy(row, static_cast<const std::uint8_t*>(bits) + copied, std::size_t(count));
        // Only whole pixels are touched: 10 bytes cover two of them. In a third, partly written
        // pixel, the top byte comes last in memory and was not overwritten.
        if (!bitmap->mono)
            for (LONG x = 0; x < count / 4; ++x)
                reinterpret_cast<std::uint32_t*>(row)[x] |= 0xFF000000u;
        copied += count;
    }
    return copied;
}

BYTE* GetBitmapPixels(HBITMAP handle, BITMAP* info)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap)
        return nullptr;
    // The pointer leads to the bitmap's own storage and is used after the lock is released, so the
    // caller must keep the bitmap alive. For colour, bits() first detaches the image from any copy
    // sharing its data.
    BYTE* pixels = bitmap->mono ? bitmap->bits.data() : bitmap->colour.bits();
    if (info)
    {
        info->bmType = 0;
        info->bmWidth = bitmap->width;
        info->bmHeight = bitmap->height;
        info->bmWidthBytes = RowBytes(*bitmap);
        info->bmPlanes = 1;
        info->bmBitsPixel = bitmap->mono ? 1 : 32;
        info->bmBits = pixels;
    }
    return pixels;
}

BOOL SetBitmapLossyOrigin(HBITMAP handle, BOOL lossy)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap)
        return FALSE;
    bitmap->lossyOrigin = lossy != FALSE;
    return TRUE;
}

QImage BitmapToImage(HBITMAP handle)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap)
        return {};
    // A deep copy, so later drawing into the bitmap does not show in the returned image.
    if (!bitmap->mono)
        return bitmap->colour.copy();
    QImage image(bitmap->width, bitmap->height, QImage::Format_Mono);
    image.setColorTable({0xFF000000u, 0xFFFFFFFFu});
    // Copied row by row because the strides differ: at width 9 both need 2 bytes of pixels, but
    // rows here are 2 bytes apart and those of a QImage 4.
    const std::size_t rowBytes = std::size_t((bitmap->width + 7) / 8);
    for (int y = 0; y < bitmap->height; ++y)
        std::memcpy(image.scanLine(y), RowPointer(*bitmap, y), rowBytes);
    return image;
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    auto bitmap = FromImage(image, false);
    return bitmap ? AddBitmap(std::move(*bitmap)) : HBITMAP();
}

HBITMAP CreateBitmapFromPng(const BYTE* data, std::size_t size, UINT flags, int width, int height)
{
    if (!(flags & LR_LOADMAP3DCOLORS))
        return LoadPng(data, size, flags, width, height, nullptr, 0);
    // The system colours are read now and written into the pixels; a later change of theirs does
    // not reach the bitmap.
    const COLORMAP map[] = {
        {RGB(128, 128, 128), GetSysColor(COLOR_BTNSHADOW)},
        {RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)},
        {RGB(223, 223, 223), GetSysColor(COLOR_3DLIGHT)},
    };
    return LoadPng(data, size, flags, width, height, map, 3);
}

HBITMAP CreateMappedBitmapFromPng(const BYTE* data, std::size_t size, UINT, const COLORMAP* map, int mapCount)
{
    // The caller's map replaces the standard one entirely; the two are not merged.
    if (map && mapCount > 0)
        return LoadPng(data, size, 0, 0, 0, map, mapCount);
    const COLORMAP standard[] = {
        {RGB(0, 0, 0), GetSysColor(COLOR_BTNTEXT)},
        {RGB(128, 128, 128), GetSysColor(COLOR_BTNSHADOW)},
        {RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)},
        {RGB(255, 255, 255), GetSysColor(COLOR_BTNHIGHLIGHT)},
    };
    return LoadPng(data, size, 0, 0, 0, standard, 4);
}
