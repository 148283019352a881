// A picture component: a bitmap drawn to its frame through its crop and
// clipping path, or tiled across the frame for a background. A picture that
// came from a referenced file is written as a reduced preview with the
// file's name; until the file is loaded again the image is not ready. A
// preview of a file, loaded reduced, is not ready either.
#pragma once

#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/images/RBitmapImage.h"

#include <optional>

class RImageComponent : public RComponentImplementation
{
public:
    // Longest side of the preview a referenced picture is written with.
    static constexpr std::uint32_t kPreviewSide = 256;

    explicit RImageComponent(bool fTiled) : m_fTiled(fTiled) {}

    void Read(RArchive& data) override;
    void Write(RArchive& data) const override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) override;
    std::unique_ptr<RComponentImplementation> Clone() const override;
    bool IsTiled() const override { return m_fTiled; }

    // The interfaces' operations.
    RImage* GetImage() { return m_fHasImage ? &m_Image : nullptr; }
    bool IsImageReady() const { return m_fReady; }
    bool PrepareImage();
    void LoadFromStorage(RArchive& storage, std::uint32_t byteCount, std::uint32_t* pResult,
                         const RMBCString* pFileName);
    std::unique_ptr<RBitmapImage> CopyImage() const;
    void SetImage(const RBitmapImage& image);
    bool LoadPreview(const RMBCString& path, const RIntSize& maxSize, YException* error = nullptr);
    const RMBCString& GetFilePath() const { return m_Reference; }
    const std::optional<RClippingPath>& GetClipPath() const { return m_ClipPath; }
    void SetClipPath(const std::optional<RClippingPath>& path);
    const RCropSettings& GetCropSettings() const { return m_Crop; }
    // Fractions are clamped so the kept part lies inside the picture.
    void SetCropSettings(const RCropSettings& settings);

private:
    // Takes a decoded picture as the one held.
    void TakeImage(const RBitmapImage& image, bool fReady);
    void RenderPicture(RDrawingSurface& surface, const R2dTransform& transform, const RRealSize& size) const;

    bool m_fTiled;
    // One object for the component's life, so the image handed out stays
    // valid across loads.
    mutable RBitmapImage m_Image;
    bool m_fHasImage = false;
    bool m_fReady = false;
    RMBCString m_Reference;
    // The image is a reduced decode of m_Reference that has not been loaded
    // whole yet, so the file's clipping path is still to be taken.
    bool m_fFilePreview = false;
    // The full picture's size in pixels: the clipping path's coordinates,
    // which a preview keeps.
    std::uint32_t m_FullWidth = 0;
    std::uint32_t m_FullHeight = 0;
    std::optional<RClippingPath> m_ClipPath;
    RCropSettings m_Crop;
};
