// A recorded drawing: an off-screen surface draws into it, and it renders
// at any size and exports as SVG. Its natural size is the suggested size in
// inches.
#pragma once

#include "framework/images/RImage.h"
#include "platform/gdi/VectorRecording.h"

#include <cstddef>
#include <vector>

class RVectorImage : public RImage
{
public:
    RVectorImage() = default;

    void SetSuggestedWidthInInches(float inches) { m_WidthInches = inches; }
    void SetSuggestedHeightInInches(float inches) { m_HeightInches = inches; }
    float GetSuggestedWidthInInches() const { return m_WidthInches; }
    float GetSuggestedHeightInInches() const { return m_HeightInches; }

    RRealSize GetSizeInLogicalUnits() const override;
    void Render(RDrawingSurface& surface, const RIntRect& destination) override;

    bool IsEmpty() const { return m_Recording.IsEmpty(); }
    RVectorRecording& GetRecording() { return m_Recording; }
    // An SVG document of the suggested size at 96 pixels per inch.
    std::vector<std::byte> WriteSvg() const;

private:
    float m_WidthInches = 1.0f;
    float m_HeightInches = 1.0f;
    RVectorRecording m_Recording;
};
