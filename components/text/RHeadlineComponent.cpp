/*
 * Draws a headline and answers for its settings. The description in m_Data and the merge fields in
 * m_MergeFields are the shared state: the access object at the top writes to them directly, and
 * Read and Write store them. Render expands the fields, splits the result into lines, measures
 * these at a trial height, derives the real font from the frame and then paints line by line from
 * back to front. GetDataSize repeats the expanding and measuring without painting. Code that
 * changes the text must call FitFieldsToText afterwards, or markers and fields no longer match by
 * position.
 */
#include "components/text/RHeadlineComponent.h"

#include "components/ServerSupport.h"
#include "components/text/TextInterfaces.h"
#include "components/text/TextLayout.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/config/DefaultFont.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace
{
// Version 2 adds the merge fields after the description; version 3 gives
// the description its own version and always writes the fields.
constexpr std::uint32_t kFormVersion = 1;
// Versions 1 and 2 are accepted by Read; Write puts out version 3.
constexpr std::uint32_t kFormWithFieldsVersion = 2;
constexpr std::uint32_t kFormVersionedDataVersion = 3;
// The height lines are measured at before they are fitted.
constexpr LONG kMeasureHeight = 100;
// Effect sizes as parts of the fitted line height.
constexpr float kOutlinePart = 0.04f;
constexpr float kShadowPart = 0.06f;
// This share is set aside on the right and in the fit whether or not a projection is drawn, so
// switching the effect on doesn't resize the text.
constexpr float kProjectionPart = 0.10f;

// Gives at least one line, so callers can divide by the count. A line feed ends a line, and a
// trailing one adds no empty line: "A\n" gives just "A". Vertically each character is a line of
// its own and a line feed leaves an empty one: "AB\nC" gives "A", "B", "", "C".
std::vector<RMBCString> SplitLines(const RMBCString& text, bool vertical)
{
    std::vector<RMBCString> lines;
    RMBCString line;
    for (char32_t character : ToUtf32(text))
    {
        if (character == U'\r')
            continue;
        if (character == U'\n' || vertical)
        {
            if (character != U'\n')
                line += character;
            // The second test keeps blank lines, which would otherwise vanish between two line
            // feeds.
            if (!line.IsEmpty() || character == U'\n')
                lines.push_back(line);
            line.Empty();
            continue;
        }
        line += character;
    }
    // Picks up a last line without a line feed, and turns empty text into one empty line.
    if (!line.IsEmpty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// The negative height asks for a character height rather than a cell height, as Windows fonts
// define it. It is kept off zero because zero would select a default size. Render adds the turn
// and the stretched width itself.
YFontInfo HeadlineFont(const RHeadlineData& data, LONG height)
{
    YFontInfo font;
    font.height = -std::max<LONG>(1, height);
    font.weight = (data.fontStyle & kStyleBold) ? FW_BOLD : FW_NORMAL;
    font.italic = (data.fontStyle & kStyleItalic) != 0;
    font.underline = (data.fontStyle & kStyleUnderline) != 0;
    font.faceName = data.fontName;
    return font;
}

// Holds references to the headline and to its description, so it must not outlive the headline.
// Setters take effect at once, without waiting for ApplyChanges.
class RHeadlineAccess : public RHeadlineInterface
{
public:
    explicit RHeadlineAccess(RHeadlineComponent& headline) : m_Headline(headline), m_Data(headline.GetData())
    {
    }

    std::unique_ptr<RHeadlineData> GetHeadlineData() const override
    {
        // The caller gets a copy; changes to it reach the headline when it is passed to
        // SetHeadlineData.
        return std::make_unique<RHeadlineData>(m_Data);
    }
    void SetHeadlineData(const RHeadlineData& data) override
    {
        m_Data = data;
        // The new description may bring a text with fewer markers, so surplus fields have to go.
        m_Headline.FitFieldsToText();
    }
    // Drawing always reads the description; only the fields follow the text.
    void ApplyChanges() override { m_Headline.FitFieldsToText(); }

    void GetFontName(RMBCString& name) const override { name = m_Data.fontName; }
    void GetTextDirection(int& direction) const override { direction = m_Data.textDirection; }
    void GetFontStyle(int& style) const override { style = m_Data.fontStyle; }
    void GetJustification(int& justification) const override { justification = m_Data.justification; }
    void SetFontName(const RMBCString& name) override { m_Data.fontName = name; }
    // Keeps the three lowest bits: 13 becomes 5.
    void SetFontStyle(int style) override { m_Data.fontStyle = style & 7; }
    void SetJustification(int justification) override
    {
        // GetJustification casts this number back to the enumeration, hence the range: 7 becomes
        // 3.
        m_Data.justification = std::clamp(justification, 0, 3);
    }
    void GetShapeKind(int& kind) const override { kind = m_Data.shapeKind; }
    void GetFaceColor(RColor& color) const override { color = m_Data.faceColor; }
    void GetOutlineStyle(int& style) const override { style = m_Data.outlineStyle; }
    void GetOutlineColor(RSolidColor& color) const override { color = m_Data.outlineColor; }
    void GetAltOutlineColor(RSolidColor& color) const override { color = m_Data.altOutlineColor; }
    void SetFaceColor(const RColor& color) override { m_Data.faceColor = color; }
    void SetOutlineColor(const RSolidColor& color) override { m_Data.outlineColor = color; }
    void SetAltOutlineColor(const RSolidColor& color) override { m_Data.altOutlineColor = color; }
    void GetShadowColor(RColor& color) const override { color = m_Data.shadowColor; }
    void GetShadowEffect(int& effect) const override { effect = m_Data.shadowEffect; }
    void GetProjectionColor(RColor& color) const override { color = m_Data.projectionColor; }
    void GetProjectionEffect(int& effect) const override { effect = m_Data.projectionEffect; }
    void SetShadowColor(const RColor& color) override { m_Data.shadowColor = color; }
    void SetProjectionColor(const RColor& color) override { m_Data.projectionColor = color; }
    void GetPositionMode(int& mode) const override { mode = m_Data.positionMode; }
    void GetPositionFlag(int& flag) const override { flag = m_Data.positionFlag; }
    void GetProportionValue1(int& value) const override { value = m_Data.proportion1; }
    void GetProportionValue2(int& value) const override { value = m_Data.proportion2; }
    void GetProportionValue3(int& value) const override { value = m_Data.proportion3; }
    // IsVertical takes 4 to 7 as stacked. A headline constructed as vertical stays stacked at the
    // lower values too.
    void SetTextDirection(int direction) override { m_Data.textDirection = std::clamp(direction, 0, 7); }
    void SetPositionMode(int mode) override { m_Data.positionMode = mode; }
    void SetPositionFlag(int flag) override { m_Data.positionFlag = flag; }
    void SetProportionValue1(int value) override { m_Data.proportion1 = value; }
    void SetProportionValue2(int value) override { m_Data.proportion2 = value; }
    void SetProportionValue3(int value) override { m_Data.proportion3 = value; }
    void GetShapeParam1(int& value) const override { value = m_Data.shapeParam1; }
    void GetShapeParam2(int& value) const override { value = m_Data.shapeParam2; }
    void GetShapeParam3(float& value) const override { value = m_Data.shapeParam3; }
    void GetWarpFlag(std::uint8_t& flag) const override { flag = m_Data.warpFlag; }
    void GetShapeNumber(int& number) const override { number = m_Data.shapeNumber; }
    void SetShapeKind(int kind) override { m_Data.shapeKind = std::max(kind, 0); }
    void SetShapeParam1(int value) override { m_Data.shapeParam1 = value; }
    void SetShapeParam2(int value) override { m_Data.shapeParam2 = value; }
    void SetShapeParam3(float value) override { m_Data.shapeParam3 = value; }
    void SetWarpFlag(std::uint8_t flag) override { m_Data.warpFlag = flag; }
    void SetShapeNumber(int number) override { m_Data.shapeNumber = number; }
    void GetOutlineWidth(int& width) const override { width = m_Data.outlineWidth; }
    void SetOutlineStyle(int style) override { m_Data.outlineStyle = std::max(style, 0); }
    // Zero is a valid width: it makes Render derive the outline from the line height.
    void SetOutlineWidth(int width) override { m_Data.outlineWidth = std::max(width, 0); }
    void SetShapeColor2(const RSolidColor& color) override { m_Data.shapeColor2 = color; }
    void GetShadowMode(int& mode) const override { mode = m_Data.shadowMode; }
    void GetShadowOffset(RRealPoint& offset) const override { offset = m_Data.shadowOffset; }
    // The scale of the effect that shows: the projection's when only it does.
    void GetEffectScale(float& scale) const override
    {
        // With both effects on, or both off, the shadow's scale is given.
        scale = (m_Data.shadowEffect == 0 && m_Data.projectionEffect != 0) ? m_Data.projectionScale
                                                                            : m_Data.shadowScale;
    }
    void GetProjectionOffset(RRealPoint& offset) const override { offset = m_Data.projectionOffset; }
    void SetShadowMode(int mode) override { m_Data.shadowMode = mode; }
    void SetShadowEffect(int effect) override { m_Data.shadowEffect = std::max(effect, 0); }
    void SetShadowOffset(const RRealPoint& offset) override { m_Data.shadowOffset = offset; }
    void SetShadowScale(float scale) override { m_Data.shadowScale = scale; }
    void SetProjectionEffect(int effect) override { m_Data.projectionEffect = std::max(effect, 0); }
    void SetProjectionOffset(const RRealPoint& offset) override { m_Data.projectionOffset = offset; }
    void SetProjectionScale(float scale) override { m_Data.projectionScale = scale; }
    void SetShapeColor3(const RSolidColor& color) override { m_Data.shapeColor3 = color; }
    void GetShapeColor(RColor& color) const override { color = m_Data.shapeColor; }
    void GetShapeFill(int& fill) const override { fill = m_Data.shapeFill; }
    void SetShapeColor(const RColor& color) override { m_Data.shapeColor = color; }
    void SetShapeFill(int fill) override { m_Data.shapeFill = fill; }
    void GetReadyMadeNumber(std::uint32_t& number) const override { number = m_Data.readyMadeNumber; }
    void GetText(RMBCString& text) const override { text = m_Data.text; }
    void SetText(const RMBCString& text) override
    {
        m_Data.text = text;
        m_Headline.FitFieldsToText();
    }
    void GetStretchToFrame(int& stretch) const override { stretch = m_Data.stretchToFrame ? 1 : 0; }
    // Just 1 switches stretching on; other numbers, 2 for instance, switch it off.
    void SetStretchToFrame(int stretch) override { m_Data.stretchToFrame = stretch == 1; }
    void GetFrameColor(RColor& color) const override { color = m_Headline.GetFrameColor(); }
    // The colour is kept in the headline and not in m_Data, so the copy from GetHeadlineData
    // doesn't carry it.
    void SetFrameColor(const RColor& color) override { m_Headline.SetFrameColor(color); }

private:
    RHeadlineComponent& m_Headline;
    RHeadlineData& m_Data;
};

} // namespace

// The default text holds no marker, which agrees with the empty field list a new headline starts
// with.
RHeadlineComponent::RHeadlineComponent(bool fVertical) : m_fVertical(fVertical)
{
    m_Data.text = "Headline";
    // As a new text: the font box names the face it is drawn in.
    m_Data.fontName = GetDefaultFontName();
    m_Data.faceColor = RColor(kColorBlack);
    // The direction says it too, so a copy of the description stays vertical.
    if (fVertical)
        m_Data.textDirection = 4;
}

// The style is a bit mask, so several styles can be switched in one call while the other bits stay
// as they are.
void RHeadlineComponent::SetStyle(int style, bool on)
{
    m_Data.fontStyle = on ? (m_Data.fontStyle | style) : (m_Data.fontStyle & ~style);
}

void RHeadlineComponent::SetJustification(EJustification justification)
{
    m_Data.justification = std::clamp(static_cast<int>(justification), 0, 3);
}

// Fills in the face alone; the size keeps the value a fresh RFontSettings has, since the frame
// decides it.
RFontSettings RHeadlineComponent::GetFontSettings() const
{
    RFontSettings settings;
    settings.face = m_Data.fontName;
    return settings;
}

// Marker and field are added together at the end of both sequences, so the k-th marker still
// belongs to the k-th field and no refitting is needed.
void RHeadlineComponent::AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption)
{
    m_Data.text += kMergeFieldMarker;
    m_MergeFields.Append(numbers, caption);
}

// Counts in the stored text, not in the expanded one, where the markers have already been
// replaced.
void RHeadlineComponent::FitFieldsToText()
{
    m_MergeFields.FitToMarkers(RMergeFields::CountMarkers(ToUtf32(m_Data.text)));
}

// Changes what the fields show and leaves the stored text with its markers alone. The answer is
// true for a null entry as well.
bool RHeadlineComponent::Associate(const RMergeEntry* entry)
{
    m_MergeFields.Associate(entry);
    return true;
}

// Everything is read into locals first, so a throw on the way leaves the headline as it was. The
// frame colour and m_fVertical are not touched.
void RHeadlineComponent::Read(RArchive& data)
{
    std::uint32_t version = 0;
    RHeadlineData read;
    RMergeFields fields;
    data >> version;
    // Must come before the rest, because the version decides how the following bytes are read. 0
    // and 4 are both refused.
    if (version < kFormVersion || version > kFormVersionedDataVersion)
        ThrowException(kDataFormatInvalid);
    if (version == kFormVersionedDataVersion)
        data >> read;
    else
        ReadEarlierHeadlineData(data, read);
    // In version 1 the field list stays empty, and the assignment below then clears fields the
    // headline had before.
    if (version != kFormVersion)
        fields.Read(data);
    m_Data = std::move(read);
    m_MergeFields = std::move(fields);
    // A record may hold more fields than its text has markers; the surplus is dropped here.
    FitFieldsToText();
}

// The order of version, description and fields is the one Read expects. Neither m_fVertical nor
// the frame colour is stored.
void RHeadlineComponent::Write(RArchive& data) const
{
    data << kFormVersionedDataVersion << m_Data;
    m_MergeFields.Write(data);
}

// Works in device units: measure, choose a height, set the turned font, optionally set its width,
// place the lines, paint. The layout is computed upright, and positions are turned at the moment
// of drawing.
void RHeadlineComponent::Render(RDrawingSurface& surface, const R2dTransform& transform,
                                const RIntRect& /*clip*/, const RRealSize& size) const
{
    const std::vector<RIntPoint> corners = TransformedCorners(RRealRect(size), transform);
    const float scale = DeviceScale(transform);
    const float frameWidth = size.width * scale;
    const float frameHeight = size.height * scale;
    // Fields are expanded before the split, so line breaks inside an entry's text make lines of
    // their own and take part in the fit.
    std::size_t next = 0;
    const std::vector<RMBCString> lines =
        SplitLines(ToUtf8(m_MergeFields.Expand(ToUtf32(m_Data.text), next)), IsVertical());
    // Leaves before Save, so there is nothing to restore, and the divisions below have a real
    // frame to work with.
    if (frameWidth < 1 || frameHeight < 1)
        return;
    surface.Save();
    surface.IntersectClipRect(RRealRect(size), transform);

    // Fit: the widest line to the width, all lines to the height, leaving
    // room for the effects.
    surface.SetFont(HeadlineFont(m_Data, kMeasureHeight));
    // Starting at 1 keeps the division by the widest line defined when the text is empty.
    float widest = 1;
    for (const RMBCString& line : lines)
        widest = std::max(widest, float(surface.GetActualTextSize(line).width));
    const YFontDimensions measured = surface.GetActualFontDimensions();
    const float lineHeight = float(std::max<LONG>(1, measured.ascent + measured.descent));
    // Leaves 0.86 of the frame for the letters.
    const float room = 1.0f - kProjectionPart - kOutlinePart;
    // Stretched lines take the frame's height and are then widened or
    // narrowed to its width; stacked characters spread along the height.
    const bool fStretchAlong = m_Data.stretchToFrame && !IsVertical();
    const float heightFit = frameHeight / (lineHeight * float(lines.size()));
    // For a frame of 400 by 100 and one line measured 500 wide and 120 high, the width allows 0.8
    // and the height 0.833. The smaller wins: 0.86 * 0.8 = 0.688, so the height becomes 69.
    // Stretched lines ignore the width here, as their font width is adjusted further down.
    const float fit = room * (fStretchAlong ? heightFit : std::min(frameWidth / widest, heightFit));
    const LONG height = std::max<LONG>(1, std::lround(kMeasureHeight * fit));
    // Laid out upright from the frame's first corner, then turned with it.
    const float turn = DeviceTurn(transform);
    const RRealPoint origin(float(corners[0].x), float(corners[0].y));
    YFontInfo fitted = HeadlineFont(m_Data, height);
    // Turns the letters themselves; TurnedPoint later turns the places they are drawn at. Both
    // have to use the same turn.
    fitted.escapement = EscapementOf(turn);
    surface.SetFont(fitted);
    // Measured anew, since the font obtained need not be an exact multiple of the trial font.
    YFontDimensions dimensions = surface.GetActualFontDimensions();
    const float fittedLine = float(dimensions.ascent + dimensions.descent);
    const float outline =
        std::max(1.0f, m_Data.outlineWidth > 0 ? float(m_Data.outlineWidth) * scale : kOutlinePart * fittedLine);
    if (fStretchAlong)
    {
        float fittedWidest = 1;
        for (const RMBCString& line : lines)
            fittedWidest = std::max(fittedWidest, float(surface.GetActualTextSize(line).width));
        // The same deductions as in lineStart, so a stretched line fills the span it is then
        // aligned in.
        const float available = frameWidth - 2 * outline - kProjectionPart * fittedLine;
        if (available > 0 && dimensions.averageWidth > 0)
        {
            // The average width is scaled by the ratio of available to present width: 20 with 300
            // available and 200 used becomes 30. Without room or a known average width the font
            // keeps its natural proportions.
            fitted.width = std::max<LONG>(1, std::lround(float(dimensions.averageWidth) * available / fittedWidest));
            surface.SetFont(fitted);
            dimensions = surface.GetActualFontDimensions();
        }
    }
    float pitch = fittedLine;
    // Stretched stacked characters share the height evenly. With a frame 300 high, an outline of 5
    // and four characters the pitch is 290 / 4 = 72.5; it doesn't fall below the line height, so
    // characters don't overlap.
    if (m_Data.stretchToFrame && IsVertical())
        pitch = std::max(fittedLine, (frameHeight - 2 * outline) / float(lines.size()));
    const float totalHeight = pitch * float(lines.size());
    const float left = outline;
    float y = (frameHeight - totalHeight) / 2 + (pitch - fittedLine) / 2;

    auto lineStart = [&](float width)
    {
        const float extra = frameWidth - 2 * outline - kProjectionPart * fittedLine - width;
        if (IsVertical() || m_Data.justification == int(EJustification::kCenter) ||
            m_Data.justification == int(EJustification::kFull))
            return left + extra / 2;
        if (m_Data.justification == int(EJustification::kRight))
            return left + extra;
        return left;
    };
    // A gradient face spans the text's own box.
    RRealRect textBox(frameWidth, y, 0, y + totalHeight);
    // The box starts inside out, left at the frame's width and right at 0, so the first line sets
    // both sides. It is completed before painting because the lines share one gradient.
    for (const RMBCString& line : lines)
    {
        const float width = float(surface.GetActualTextSize(line).width);
        textBox.left = std::min(textBox.left, lineStart(width));
        textBox.right = std::max(textBox.right, lineStart(width) + width);
    }
    for (const RMBCString& line : lines)
    {
        const float width = float(surface.GetActualTextSize(line).width);
        const float x = lineStart(width);
        auto draw = [&](float dx, float dy, const RColor& color)
        {
            // A string is drawn in a single text colour, so whatever kind of colour comes in is
            // first reduced to a solid one.
            surface.SetTextColor(color.GetSolidColor(0.5f));
            surface.DrawString(TurnedPoint(origin, x + dx, y + dy, turn), line);
        };
        // A copy of the line scaled about its own centre, then moved.
        auto drawScaled = [&](float dx, float dy, float copyScale, const RColor& color)
        {
            // A scale within half a percent of 1 isn't worth another font, and a scale of zero or
            // less has no size to draw; both draw the line at its own size.
            if (std::fabs(copyScale - 1) < 0.005f || copyScale <= 0)
            {
                draw(dx, dy, color);
                return;
            }
            // Heights may be negative (character heights): the sign stays.
            auto scaledBy = [&](LONG value)
            {
                // At least 1 before the sign is put back: -80 at 0.5 gives -40, and -1 at 0.2
                // gives -1 instead of 0.
                const LONG size = std::max<LONG>(1, std::lround(std::fabs(float(value)) * copyScale));
                return value < 0 ? -size : size;
            };
            YFontInfo scaled = fitted;
            scaled.height = scaledBy(fitted.height);
            // Zero stands for the font's natural width and has to stay zero; scaledBy would turn
            // it into 1 and squeeze the letters.
            scaled.width = fitted.width == 0 ? 0 : scaledBy(fitted.width);
            surface.SetFont(scaled);
            const float scaledWidth = float(surface.GetActualTextSize(line).width);
            const YFontDimensions scaledFont = surface.GetActualFontDimensions();
            const float scaledLine = float(scaledFont.ascent + scaledFont.descent);
            surface.SetTextColor(color.GetSolidColor(0.5f));
            surface.DrawString(TurnedPoint(origin, x + (width - scaledWidth) / 2 + dx,
                                           y + (fittedLine - scaledLine) / 2 + dy, turn),
                               line);
            // The passes that follow, and the measuring of the next line, count on the fitted font
            // being selected.
            surface.SetFont(fitted);
        };
        // Offsets are in hundredths of the line, y up.
        const float unit = fittedLine / 100;
        if (m_Data.projectionEffect != 0 && m_Data.projectionColor.GetKind() != EColorKind::kNone)
        {
            // An extrusion that narrows from the line's size to the projection scale at its end.
            const float endX = m_Data.projectionOffset.x * unit;
            // Device y runs downwards, hence the sign.
            const float endY = -m_Data.projectionOffset.y * unit;
            // One copy for each whole unit along the longer axis: an end at 7.5, -3 gives 7 steps.
            // An offset shorter than one unit gives none, so the division by steps isn't reached
            // with zero.
            const int steps = int(std::max(std::fabs(endX), std::fabs(endY)));
            // From the far end towards the line, so nearer copies cover farther ones.
            for (int step = steps; step > 0; --step)
            {
                const float along = float(step) / float(steps);
                // The scale runs evenly from 1 to the projection's: with 0.5 at the end, the copy
                // halfway is drawn at 0.75.
                drawScaled(endX * along, endY * along, 1 + (m_Data.projectionScale - 1) * along,
                           m_Data.projectionColor);
            }
        }
        // Drawn after the projection and before outline and face, so it lies between them.
        if (m_Data.shadowEffect != 0 && m_Data.shadowColor.GetKind() != EColorKind::kNone)
            drawScaled(m_Data.shadowOffset.x * unit, -m_Data.shadowOffset.y * unit, m_Data.shadowScale,
                       m_Data.shadowColor);
        // The outline is eight copies shifted by its thickness in each direction; the face drawn
        // next covers their middle.
        if (m_Data.outlineStyle != 0)
            for (const auto& [dx, dy] :
                 {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
                draw(float(dx) * outline, float(dy) * outline, RColor(m_Data.outlineColor));
        if (m_Data.faceColor.GetKind() == EColorKind::kGradient)
        {
            // A gradient can't go through the text colour, so the letters are filled instead. The
            // box is that of the whole text, which makes the gradient run on from line to line.
            surface.SetFillGradient(FaceGradient(origin, turn, textBox));
            surface.FillString(TurnedPoint(origin, x, y, turn), line);
        }
        else if (m_Data.faceColor.GetKind() != EColorKind::kNone)
            draw(0, 0, m_Data.faceColor);
        y += pitch;
    }
    // Also lifts the clipping, so the frame line below isn't cut along the frame's edge. That line
    // is for the screen and is left out in print.
    surface.Restore();
    if (m_FrameColor.GetKind() != EColorKind::kNone && !surface.IsPrinting())
    {
        surface.Save();
        surface.ResetPen();
        surface.SetPenColor(m_FrameColor);
        // The first corner is repeated because a polyline doesn't close itself.
        const RIntPoint outline[] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
        surface.Polyline(outline, 5);
        surface.Restore();
    }
}

// The face's gradient laid over the text's box in the upright layout, then
// turned with the layout about origin: a linear one runs across the box at
// its angle (y up), a radial one from the box's centre to its sides.
RGradientFill RHeadlineComponent::FaceGradient(const RRealPoint& origin, float turn, const RRealRect& box) const
{
    // Start, end and radius are given in a unit square with y down, and the transform carries them
    // to the device.
    RGradientFill gradient;
    gradient.type = m_Data.faceColor.GetGradientType();
    gradient.stops = m_Data.faceColor.GetGradientStops();
    const RRealPoint centre(0.5f, 0.5f);
    if (gradient.type == EGradientType::kRadial)
    {
        // A radius of 0.5 reaches the sides of the unit square; in a box that isn't square the
        // circle becomes an ellipse.
        gradient.start = gradient.end = centre;
        gradient.radius = 0.5f;
    }
    else
    {
        const float angle = m_Data.faceColor.GetGradientAngle();
        // Half a unit vector to either side of the centre. Angle 0 runs from (0, 0.5) to (1, 0.5);
        // a quarter turn runs from the bottom (0.5, 1) to the top (0.5, 0).
        const float dx = std::cos(angle) / 2;
        const float dy = -std::sin(angle) / 2;
        gradient.start = RRealPoint(centre.x - dx, centre.y - dy);
        gradient.end = RRealPoint(centre.x + dx, centre.y + dy);
    }
    // The unit square onto the box, then the upright layout onto the device.
    const R2dTransform unitToBox(std::max(1.0f, box.right - box.left), 0, 0, std::max(1.0f, box.bottom - box.top),
                                 box.left, box.top);
    const float cosine = std::cos(turn);
    const float sine = std::sin(turn);
    // The order matters: first onto the box, then turned and moved to the origin. The box counts
    // as at least 1 wide and high, as a zero scale would leave a transform without an inverse.
    gradient.transform = unitToBox * R2dTransform(cosine, sine, -sine, cosine, origin.x, origin.y);
    return gradient;
}

// Makes a new access object for this headline at each call and gives null for an interface it
// doesn't offer.
std::unique_ptr<RInterface> RHeadlineComponent::GetInterface(YInterfaceId id, RComponentDocument& /*owner*/)
{
    switch (id)
    {
    case kHeadlineInterfaceId:
        return std::make_unique<RHeadlineAccess>(*this);
    case kTextStyleInterfaceId:
        return std::make_unique<RTextStyleAccess<RHeadlineComponent>>(*this);
    case kTextJustificationInterfaceId:
        return std::make_unique<RJustificationAccess<RHeadlineComponent>>(*this);
    case kFontSettingsInterfaceId:
        return std::make_unique<RFontSettingsAccess<RHeadlineComponent>>(*this);
    case kContentFitInterfaceId:
        return std::make_unique<RContentFitAccess<RHeadlineComponent>>(*this);
    case kMergeFieldInterfaceId:
        return std::make_unique<RMergeFieldAccess<RHeadlineComponent>>(*this);
    default:
        return nullptr;
    }
}

RRealSize RHeadlineComponent::GetDataSize(const RRealSize& /*frame*/) const
{
    std::size_t next = 0;
    const std::vector<RMBCString> lines =
        SplitLines(ToUtf8(m_MergeFields.Expand(ToUtf32(m_Data.text), next)), IsVertical());
    RBitmapImage canvas;
    // One pixel is enough, as the surface is needed for measuring and nothing is drawn.
    canvas.Initialize(1, 1, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&canvas);
    surface.SetFont(HeadlineFont(m_Data, kMeasureHeight));
    float widest = 1;
    for (const RMBCString& line : lines)
        widest = std::max(widest, float(surface.GetActualTextSize(line).width));
    const YFontDimensions measured = surface.GetActualFontDimensions();
    // The surface was given the address of the local canvas and lets go of it after the last
    // measurement.
    surface.ReleaseImage();
    const float lineHeight = float(std::max<LONG>(1, measured.ascent + measured.descent));
    return RRealSize(widest, lineHeight * float(lines.size()));
}

// A memberwise copy: the fields with what they show at present and the frame colour come along.
std::unique_ptr<RComponentImplementation> RHeadlineComponent::Clone() const
{
    return std::make_unique<RHeadlineComponent>(*this);
}
