// Interface 70: a headline's description and its parts, for the headline
// editor and the panels' default headlines.
#pragma once

#include "framework/components/interfaces/RHeadlineData.h"
#include "framework/components/interfaces/RInterface.h"

#include <memory>

// Gives two ways to change a headline: replace the description whole, or call single setters and
// then ApplyChanges once for the lot. The getters fill the variable the caller passes in. Ranges
// named below are those the archive form of RHeadlineData accepts when read; a description outside
// them can be written but not read back.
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
    // Values run from 0 to 7, so a test for vertical text is direction >= 4.
    virtual void GetTextDirection(int& direction) const = 0;
    virtual void GetFontStyle(int& style) const = 0;
    virtual void GetJustification(int& justification) const = 0;
    virtual void SetFontName(const RMBCString& name) = 0;
    // The bits are replaced together: to add italic to a bold headline, pass 3, not 2.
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
    virtual void GetPositionMode(int& mode) const = 0;
    virtual void GetPositionFlag(int& flag) const = 0;
    virtual void GetProportionValue1(int& value) const = 0;
    virtual void GetProportionValue2(int& value) const = 0;
    virtual void GetProportionValue3(int& value) const = 0;
    virtual void SetTextDirection(int direction) = 0;
    virtual void SetPositionMode(int mode) = 0;
    virtual void SetPositionFlag(int flag) = 0;
    virtual void SetProportionValue1(int value) = 0;
    virtual void SetProportionValue2(int value) = 0;
    virtual void SetProportionValue3(int value) = 0;
    virtual void GetShapeParam1(int& value) const = 0;
    virtual void GetShapeParam2(int& value) const = 0;
    virtual void GetShapeParam3(float& value) const = 0;
    virtual void GetWarpFlag(std::uint8_t& flag) const = 0;
    virtual void GetShapeNumber(int& number) const = 0;
    // The range is 0 to 32767, though only 0, 1 and 2 have a drawing of their own.
    virtual void SetShapeKind(int kind) = 0;
    virtual void SetShapeParam1(int value) = 0;
    virtual void SetShapeParam2(int value) = 0;
    // Has to be finite, like the scales and offsets below, or the saved description cannot be read
    // back.
    virtual void SetShapeParam3(float value) = 0;
    virtual void SetWarpFlag(std::uint8_t flag) = 0;
    virtual void SetShapeNumber(int number) = 0;
    virtual void GetOutlineWidth(int& width) const = 0;
    virtual void SetOutlineStyle(int style) = 0;
    // Must not be negative; a point is 20 units, so 30 gives an outline of 1.5 points.
    virtual void SetOutlineWidth(int width) = 0;
    virtual void SetShapeColor2(const RSolidColor& color) = 0;
    virtual void GetShadowMode(int& mode) const = 0;
    // Offsets in hundredths of the line height, y up.
    virtual void GetShadowOffset(RRealPoint& offset) const = 0;
    // One scale getter stands beside two setters; the description from GetHeadlineData holds the
    // shadow and projection scales separately.
    virtual void GetEffectScale(float& scale) const = 0;
    virtual void GetProjectionOffset(RRealPoint& offset) const = 0;
    virtual void SetShadowMode(int mode) = 0;
    // The range is 0 to 15, as for the projection effect.
    virtual void SetShadowEffect(int effect) = 0;
    virtual void SetShadowOffset(const RRealPoint& offset) = 0;
    virtual void SetShadowScale(float scale) = 0;
    virtual void SetProjectionEffect(int effect) = 0;
    virtual void SetProjectionOffset(const RRealPoint& offset) = 0;
    virtual void SetProjectionScale(float scale) = 0;
    virtual void SetShapeColor3(const RSolidColor& color) = 0;
    virtual void GetShapeColor(RColor& color) const = 0;
    virtual void GetShapeFill(int& fill) const = 0;
    virtual void SetShapeColor(const RColor& color) = 0;
    virtual void SetShapeFill(int fill) = 0;
    // This number has no setter of its own; it is replaced with the whole description through
    // SetHeadlineData.
    virtual void GetReadyMadeNumber(std::uint32_t& number) const = 0;
    virtual void GetText(RMBCString& text) const = 0;
    virtual void SetText(const RMBCString& text) = 0;
    // 1: the text is stretched or squeezed along its lines to fill the frame.
    virtual void GetStretchToFrame(int& stretch) const = 0;
    // The description holds a bool, so only 0 and 1 have a counterpart there.
    virtual void SetStretchToFrame(int stretch) = 0;
    // The outline of the headline's frame, shown on screen only; kind none
    // shows none. A banner outlines its headline while it can be selected.
    virtual void GetFrameColor(RColor& color) const = 0;
    // RHeadlineData has no field for this colour, so copying or saving a description leaves it
    // behind; it has to be set separately on the new headline.
    virtual void SetFrameColor(const RColor& color) = 0;
};
