// A headline interface over a plain description that records the name of
// every setter called, in order, for the attribute pages' tests.
#pragma once

#include "framework/components/interfaces/RHeadlineInterface.h"

#include <string>
#include <vector>

// Keeps a headline in memory for tests: a setter adds its own name to a shared call list and
// stores the value in the description, and the matching getter reads that field back, so a test
// can check both the outcome and the order of calls. Two macros produce the plain accessors. The
// stretch flag, the frame colour and the effect scale are written by hand, because they don't map
// straight onto one field of the description. Replacing the whole description leaves the call list
// as it is.
class RecordingHeadline : public RHeadlineInterface
{
public:
    RHeadlineData data;
    // Grows by one name per recorded call, repeats included, and nothing here empties it: setting
    // the font style twice gives two equal entries.
    std::vector<std::string> calls;

    // Hands the caller its own copy, so changing the result doesn't alter this headline. The frame
    // colour is not part of it.
    std::unique_ptr<RHeadlineData> GetHeadlineData() const override { return std::make_unique<RHeadlineData>(data); }
    // Replaces the description at once without recording anything, so a bulk load can be told
    // apart from single setter calls.
    void SetHeadlineData(const RHeadlineData& value) override { data = value; }
    // Does nothing, because the setters have already stored their values; the call isn't recorded
    // either.
    void ApplyChanges() override {}

// The type is given without a reference, since the macro adds one for the out parameter.
#define RECORDING_GETTER(name, type, field)                                                                  \
    void name(type& value) const override { value = data.field; }
// Here the type is the whole parameter type, such as const RColor&, and must match the interface's
// signature or the override fails to compile. The # operator turns the method name into the
// recorded text, so SetFontStyle(2) appends "SetFontStyle" and leaves 2 in fontStyle. The name is
// recorded even when the value stays the same.
#define RECORDING_SETTER(name, type, field)                                                                  \
    void name(type value) override                                                                           \
    {                                                                                                        \
        calls.push_back(#name);                                                                              \
        data.field = value;                                                                                  \
    }
    RECORDING_GETTER(GetFontName, RMBCString, fontName)
    RECORDING_GETTER(GetTextDirection, int, textDirection)
    RECORDING_GETTER(GetFontStyle, int, fontStyle)
    RECORDING_GETTER(GetJustification, int, justification)
    RECORDING_SETTER(SetFontName, const RMBCString&, fontName)
    RECORDING_SETTER(SetFontStyle, int, fontStyle)
    RECORDING_SETTER(SetJustification, int, justification)
    RECORDING_GETTER(GetShapeKind, int, shapeKind)
    RECORDING_GETTER(GetFaceColor, RColor, faceColor)
    RECORDING_GETTER(GetOutlineStyle, int, outlineStyle)
    RECORDING_GETTER(GetOutlineColor, RSolidColor, outlineColor)
    RECORDING_GETTER(GetAltOutlineColor, RSolidColor, altOutlineColor)
    RECORDING_SETTER(SetFaceColor, const RColor&, faceColor)
    RECORDING_SETTER(SetOutlineColor, const RSolidColor&, outlineColor)
    RECORDING_SETTER(SetAltOutlineColor, const RSolidColor&, altOutlineColor)
    RECORDING_GETTER(GetShadowColor, RColor, shadowColor)
    RECORDING_GETTER(GetShadowEffect, int, shadowEffect)
    RECORDING_GETTER(GetProjectionColor, RColor, projectionColor)
    RECORDING_GETTER(GetProjectionEffect, int, projectionEffect)
    RECORDING_SETTER(SetShadowColor, const RColor&, shadowColor)
    RECORDING_SETTER(SetProjectionColor, const RColor&, projectionColor)
    RECORDING_GETTER(GetPositionMode, int, positionMode)
    RECORDING_GETTER(GetPositionFlag, int, positionFlag)
    RECORDING_GETTER(GetProportionValue1, int, proportion1)
    RECORDING_GETTER(GetProportionValue2, int, proportion2)
    RECORDING_GETTER(GetProportionValue3, int, proportion3)
    RECORDING_SETTER(SetTextDirection, int, textDirection)
    RECORDING_SETTER(SetPositionMode, int, positionMode)
    RECORDING_SETTER(SetPositionFlag, int, positionFlag)
    RECORDING_SETTER(SetProportionValue1, int, proportion1)
    RECORDING_SETTER(SetProportionValue2, int, proportion2)
    RECORDING_SETTER(SetProportionValue3, int, proportion3)
    RECORDING_GETTER(GetShapeParam1, int, shapeParam1)
    RECORDING_GETTER(GetShapeParam2, int, shapeParam2)
    RECORDING_GETTER(GetShapeParam3, float, shapeParam3)
    RECORDING_GETTER(GetWarpFlag, std::uint8_t, warpFlag)
    RECORDING_GETTER(GetShapeNumber, int, shapeNumber)
    RECORDING_SETTER(SetShapeKind, int, shapeKind)
    RECORDING_SETTER(SetShapeParam1, int, shapeParam1)
    RECORDING_SETTER(SetShapeParam2, int, shapeParam2)
    RECORDING_SETTER(SetShapeParam3, float, shapeParam3)
    RECORDING_SETTER(SetWarpFlag, std::uint8_t, warpFlag)
    RECORDING_SETTER(SetShapeNumber, int, shapeNumber)
    RECORDING_GETTER(GetOutlineWidth, int, outlineWidth)
    RECORDING_SETTER(SetOutlineStyle, int, outlineStyle)
    RECORDING_SETTER(SetOutlineWidth, int, outlineWidth)
    RECORDING_SETTER(SetShapeColor2, const RSolidColor&, shapeColor2)
    RECORDING_GETTER(GetShadowMode, int, shadowMode)
    RECORDING_GETTER(GetShadowOffset, RRealPoint, shadowOffset)
    RECORDING_GETTER(GetProjectionOffset, RRealPoint, projectionOffset)
    RECORDING_SETTER(SetShadowMode, int, shadowMode)
    RECORDING_SETTER(SetShadowEffect, int, shadowEffect)
    RECORDING_SETTER(SetShadowOffset, const RRealPoint&, shadowOffset)
    RECORDING_SETTER(SetShadowScale, float, shadowScale)
    RECORDING_SETTER(SetProjectionEffect, int, projectionEffect)
    RECORDING_SETTER(SetProjectionOffset, const RRealPoint&, projectionOffset)
    RECORDING_SETTER(SetProjectionScale, float, projectionScale)
    RECORDING_SETTER(SetShapeColor3, const RSolidColor&, shapeColor3)
    RECORDING_GETTER(GetShapeColor, RColor, shapeColor)
    RECORDING_GETTER(GetShapeFill, int, shapeFill)
    RECORDING_SETTER(SetShapeColor, const RColor&, shapeColor)
    RECORDING_SETTER(SetShapeFill, int, shapeFill)
    RECORDING_GETTER(GetReadyMadeNumber, std::uint32_t, readyMadeNumber)
    RECORDING_GETTER(GetText, RMBCString, text)
    RECORDING_SETTER(SetText, const RMBCString&, text)
#undef RECORDING_GETTER
#undef RECORDING_SETTER

    void GetStretchToFrame(int& stretch) const override { stretch = data.stretchToFrame ? 1 : 0; }
    // Anything but zero counts as set: a call with 5 is stored as true and reads back as 1.
    void SetStretchToFrame(int stretch) override
    {
        calls.push_back("SetStretchToFrame");
        data.stretchToFrame = stretch != 0;
    }
    // The frame's outline is the component's, not the description's.
    void GetFrameColor(RColor& color) const override { color = frameColor; }
    void SetFrameColor(const RColor& color) override
    {
        calls.push_back("SetFrameColor");
        frameColor = color;
    }
    RColor frameColor;

    void GetEffectScale(float& scale) const override
    {
        // One scale is reported for two effects. The projection's is used when a projection effect
        // is set and no shadow effect is: projection 2 with shadow 0 gives projectionScale,
        // projection 2 with shadow 1 gives shadowScale, and so does 0 with 0.
        scale = data.projectionEffect > 0 && data.shadowEffect == 0 ? data.projectionScale : data.shadowScale;
    }
};
