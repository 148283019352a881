#include "editors/ExportClippedImage.h"

#include "editors/ImageEditGeometry.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

std::unique_ptr<RBitmapImage> RenderClippedForExport(const RBitmapImage& picture, const RCropSettings& crop,
                                                     const RClippingPath& path)
{
    const LONG width = LONG(picture.GetWidthInPixels());
    const LONG height = LONG(picture.GetHeightInPixels());
    const RIntRect full(0, 0, width, height);
    const RIntRect cropRect = GetCropPixelRect(width, height, crop);
    if (cropRect.IsEmpty())
        return nullptr;

    // The crop area at the full size.
    RBitmapImage cropped;
    cropped.Initialize(std::uint32_t(width), std::uint32_t(height), picture.GetBitDepth());
    RBitmapImage source = picture;
    source.SetRPath(nullptr);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&cropped);
        source.Render(surface, cropRect, full);
        surface.ReleaseImage();
    }

    auto result = std::make_unique<RBitmapImage>();
    result->Initialize(std::uint32_t(width), std::uint32_t(height), picture.GetBitDepth());
    ROffscreenDrawingSurface surface;
    surface.SetImage(result.get());
    surface.SetFillColor(RColor(kColorWhite));
    surface.FillRectangle(full);
    // The path moves with the crop area it was drawn on.
    R2dTransform toCropped;
    toCropped.PostTranslate(-float(cropRect.left), -float(cropRect.top));
    toCropped.PostScale(float(width) / float(cropRect.Width()), float(height) / float(cropRect.Height()));
    surface.Save();
    surface.IntersectClipPath(path, toCropped);
    cropped.Render(surface, full);
    surface.Restore();
    surface.ReleaseImage();
    return result;
}
