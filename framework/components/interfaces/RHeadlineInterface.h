// Interface 70: a headline's description and its parts, for the headline
// editor and the panels' default headlines.
#pragma once

#include "framework/components/interfaces/RHeadlineData.h"
#include "framework/components/interfaces/RInterface.h"

#include <memory>

class RHeadlineInterface : public RInterface
{
public:
    // A copy of the whole description.
    virtual std::unique_ptr<RHeadlineData> GetHeadlineData() const = 0;
    // Replaces the description with a copy of data.
    virtual void SetHeadlineData(const RHeadlineData& data) = 0;
    // Rebuilds the headline after the setters below.
    virtual void ApplyChanges() = 0;

    virtual void GetFontName(RMBCString& name) const = 0;
    virtual void GetTextDirection(int& direction) const = 0;
    virtual void GetFontStyle(int& style) const = 0;
    virtual void GetJustification(int& justification) const = 0;
    virtual void SetFontName(const RMBCString& name) = 0;
    virtual void SetFontStyle(int style) = 0;
    virtual void SetJustification(int justification) = 0;
    virtual void GetShapeKind(int& kind) const = 0;
    virtual void GetFaceColor(RColor& color) const = 0;
    virtual void GetOutlineStyle(int& style) const = 0;
    virtual void GetOutlineColor(RSolidColor& color) const = 0;
    virtual void GetAltOutlineColor(RSolidColor& color) const = 0;
    virtual void SetFaceColor(const RColor& color) = 0;
    virtual void SetOutlineColor(const RSolidColor& color) = 0;
    virtual void SetAltOutlineColor(const RSolidColor& color) = 0;
    virtual void GetShadowColor(RColor& color) const = 0;
    virtual void GetShadowEffect(int& effect) const = 0;
    virtual void GetProjectionColor(RColor& color) const = 0;
    virtual void GetProjectionEffect(int& effect) const = 0;
    virtual void SetShadowColor(const RColor& color) = 0;
    virtual void SetProjectionColor(const RColor& color) = 0;
    virtual void GetReadyMadeNumber(std::uint32_t& number) const = 0;
    virtual void GetText(RMBCString& text) const = 0;
    virtual void SetText(const RMBCString& text) = 0;
};
