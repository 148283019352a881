/*
 * Gets a crop shape by importing an embedded picture and keeping only its clipping path. The
 * overload without a module finds the one that holds the resource and calls the other.
 */
#include "editors/CropShapes.h"

#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/storage/RBuffer.h"
#include "platform/resources/ResourceName.h"
#include "platform/resources/Resources.h"

#include <cstring>

std::optional<RClippingPath> LoadCropShape(int id)
{
    if (id < kFirstCropShapeId || id > kLastCropShapeId)
        return std::nullopt;
    return LoadCropShape(AfxFindResourceHandle(MAKEINTRESOURCE(static_cast<WORD>(id)), "CROPPATH"), id);
}

std::optional<RClippingPath> LoadCropShape(HINSTANCE module, int id)
{
    // The range is checked before the cast to WORD, which would fold 79651 onto 14115.
    if (id < kFirstCropShapeId || id > kLastCropShapeId)
        return std::nullopt;
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
    HRSRC found = ::FindResource(module, name, "CROPPATH");
    if (found == nullptr)
        return std::nullopt;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr || size == 0)
        return std::nullopt;
    RBuffer buffer;
    buffer.Resize(size);
    // Resource memory belongs to the module and is read-only, so the importer gets a copy.
    std::memcpy(buffer.GetBuffer(), bytes, size);
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> image = library.ImportImage(buffer, RImageLibrary::kImportClipPath);
    if (image == nullptr || image->GetClippingPath() == nullptr || !image->GetClippingPath()->IsDefined())
        return std::nullopt;
    // Returned by value, since image and its path are destroyed on return.
    return *image->GetClippingPath();
}
