// Interface 80: the picture of an image component. The image it hands out is
// the component's own and lives as long as the component, not the interface.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"

#include <memory>

class RArchive;
class RBitmapImage;
class RImage;

class RImageInterface : public RInterface
{
public:
    // The component's image, or null while it holds none.
    virtual RImage* GetImage() = 0;
    // False while only a preview or an unreached referenced file is held.
    virtual bool IsImageReady() const = 0;
    // Loads the full image when it is not ready; false when it cannot.
    virtual bool PrepareImage() = 0;
    // Loads byteCount bytes of encoded image from the stream's position; the
    // file name, when given, is kept as the image's reference. *pResult, when
    // given, receives the image format number read. An undecodable image
    // throws the image library's failure code (kUnknownFormat for data of no
    // known kind, kImageTooLarge, kDataFormatInvalid, ...) and leaves the
    // component as it was.
    virtual void LoadFromStorage(RArchive& storage, std::uint32_t byteCount, std::uint32_t* pResult,
                                 const RMBCString* pFileName) = 0;
    // A copy of the picture carrying the component's clipping path; null
    // while it holds none.
    virtual std::unique_ptr<RBitmapImage> CopyImage() const = 0;
    // The component takes a copy of the picture and its clipping path, as a
    // picture of its own (no longer a referenced file's).
    virtual void SetImage(const RBitmapImage& image) = 0;
    // Decodes the file reduced to fit inside maxSize, for showing before the
    // picture is chosen: the component then holds only a preview, and
    // PrepareImage loads the whole file with its clipping path. False, with
    // the component left as it was, when the file cannot be decoded.
    // error, when given, receives the library's code of a failed load.
    virtual bool LoadPreview(const RMBCString& path, const RIntSize& maxSize, YException* error) = 0;
    // The file the picture was loaded from and is reloaded from; empty for a
    // picture of its own.
    virtual RMBCString GetFilePath() const = 0;
};
