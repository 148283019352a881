/*
 * Finds PNG data in a module's resources and passes it to the decoders; the loaders differ in
 * their checks and in the options they hand on. A missing resource gives a null handle.
 */
#include "platform/bitmaps/BitmapResources.h"

#include "platform/bitmaps/Cursors.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/resources/Resources.h"

#include <optional>
#include <span>

namespace
{
// The span views the resource's own bytes, so callers decode from it and free nothing.
std::optional<std::span<const BYTE>> BitmapBytes(HINSTANCE instance, LPCSTR name)
{
    const HRSRC resource = FindResource(instance, name, RT_BITMAP);
    const HGLOBAL data = resource ? LoadResource(instance, resource) : HGLOBAL();
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return std::nullopt;
    return std::span<const BYTE>(static_cast<const BYTE*>(bytes), SizeofResource(instance, resource));
}
} // namespace

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    const auto bytes = name ? BitmapBytes(instance, name) : std::nullopt;
    return bytes ? CreateBitmapFromPng(bytes->data(), bytes->size(), 0) : HBITMAP();
}

RImageHandle LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (!name || cx < 0 || cy < 0)
        return {};
    switch (type)
    {
    case IMAGE_BITMAP:
    {
        const auto bytes = BitmapBytes(instance, name);
        if (!bytes)
            return {};
        // Only these two flags affect decoding; others are dropped here.
        const UINT decodeFlags = flags & (LR_LOADMAP3DCOLORS | LR_MONOCHROME);
        return RImageHandle{CreateBitmapFromPng(bytes->data(), bytes->size(), decodeFlags, cx, cy).id};
    }
    case IMAGE_CURSOR:
        // The cursor is a new one on each call, unlike the shared handles of LoadCursor.
        return RImageHandle{LoadCursorImage(instance, name, cx, cy).id};
    default:
        return {};
    }
}

HBITMAP CreateMappedBitmap(HINSTANCE instance, std::intptr_t bitmapId, UINT flags, const COLORMAP* map,
                           int mapCount)
{
    // Without the range check the cast to WORD would wrap, and id 65537 would load bitmap 1.
    if (bitmapId <= 0 || bitmapId > 0xFFFF)
        return HBITMAP();
    const auto bytes = BitmapBytes(instance, MAKEINTRESOURCE(static_cast<WORD>(bitmapId)));
    return bytes ? CreateMappedBitmapFromPng(bytes->data(), bytes->size(), flags, map, mapCount) : HBITMAP();
}
