// The benchmarks' picture: a filled block that answers the image editing
// interface, so a turn sends its panel through the full-panel bitmap.
#pragma once

#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <memory>

// Holds no state, which is why reading and writing leave the archive alone and a clone is simply a
// new object.
class REditablePicture : public RComponentImplementation
{
public:
    void Read(RArchive&) override {}
    void Write(RArchive&) const override {}
    // Fills the whole block from the origin to size and lets the transform place it. The unnamed
    // rectangle is ignored, so a partial redraw issues the same fill as a full one.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                const RRealSize& size) const override
    {
        surface.SetPenColor(RColor());
        surface.SetFillColor(RColor(RSolidColor(30, 120, 60)));
        surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
    }
    // Answers one interface id and gives null for others. Each call makes a new object that drops
    // what is set: the clip path stays absent and the crop settings stay at their defaults.
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        class REdit : public REditImageInterface
        {
        public:
            std::optional<RClippingPath> GetClipPath() const override { return std::nullopt; }
            void SetClipPath(const std::optional<RClippingPath>&) override {}
            RCropSettings GetCropSettings() const override { return {}; }
            void SetCropSettings(const RCropSettings&) override {}
        };
        return id == kEditImageInterfaceId ? std::make_unique<REdit>() : nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<REditablePicture>();
    }
};
