/*
 * Keeps a formatted text as paragraphs of runs and lays it out inside a frame with margins.
 * m_Document holds the text with its merge field markers, m_MergeFields what stands at them, and
 * m_DefaultFormat the format given to plain text. Text comes in through SetText or Read and is
 * followed by FitFieldsToText, which keeps fields and markers in step. Render lays out a copy with
 * the fields expanded, so the stored text keeps its markers. FitContentToFrame, by contrast,
 * changes the run sizes in the document for good.
 */
#include "components/text/RTextComponent.h"

#include "components/ServerSupport.h"
#include "components/text/TextInterfaces.h"
#include "components/text/TextLayout.h"
#include "framework/components/interfaces/RTextDefaultsInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/config/DefaultFont.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace
{
// Version 2 adds the merge fields after the text; a text without fields
// is still written as version 1.
constexpr std::uint32_t kFormVersion = 1;
constexpr std::uint32_t kFormWithFieldsVersion = 2;
// 5760 units of 1/1440 inch, or four inches. SetInnerMargins and Read share this limit, so margins
// set here can be read back.
constexpr int kMaxMargin = 1440 * 4;
// Each fitting step shrinks by this much, down to the smallest size.
constexpr float kFitStep = 0.9f;

// GetJustification is the way back. A value outside the enumeration ends up as left.
ERtfAlign ToAlign(EJustification justification)
{
    switch (justification)
    {
    case EJustification::kCenter:
        return ERtfAlign::Centre;
    case EJustification::kRight:
        return ERtfAlign::Right;
    case EJustification::kFull:
        return ERtfAlign::Justify;
    case EJustification::kLeft:
        break;
    }
    return ERtfAlign::Left;
}

// Expects one style at a time, not a combination: whatever is neither bold nor italic is answered
// as underline.
bool StyleOf(const RRtfCharFormat& format, int style)
{
    return style == kStyleBold ? format.bold : style == kStyleItalic ? format.italic : format.underline;
}

// Refers to the component it was made for and must not outlive it.
class RTextAccess : public RTextInterface
{
public:
    explicit RTextAccess(RTextComponent& text) : m_Text(text) {}
    RMBCString GetText(std::uint32_t flags) const override { return m_Text.GetText(flags); }
    void SetText(const RMBCString& text, std::uint32_t flags) override { m_Text.SetText(text, flags); }

private:
    RTextComponent& m_Text;
};

// Font name and size set here apply to plain text set later; runs already in the document keep
// theirs. Margins, alignment and wrapping concern the whole text and show at the next drawing.
class RTextDefaults : public RTextDefaultsInterface
{
public:
    explicit RTextDefaults(RTextComponent& text) : m_Text(text) {}
    void SetFontName(const RMBCString& face) override { m_Text.SetDefaultFontName(face); }
    void SetFontSize(int size) override { m_Text.SetDefaultFontSize(size); }
    void SetInnerMargins(int horizontal, int vertical) override
    {
        m_Text.SetInnerMargins(horizontal, vertical);
    }
    void SetVerticalAlignment(int alignment) override { m_Text.SetVerticalAlignment(alignment); }
    void SetWordWrap(bool wrap) override { m_Text.SetWordWrap(wrap); }

private:
    RTextComponent& m_Text;
};
} // namespace

RTextComponent::RTextComponent(const RMBCString& initialText)
{
    // A new text is written in the program's default face, so the font box
    // can name the face it is drawn in.
    m_DefaultFormat.face = GetDefaultFontName().ToStdString();
    m_DefaultFormat.sizeTwips = kDefaultSize;
    // Has to come last, because SetText copies the default format into the run it makes.
    SetText(initialText, 0);
}

// Gives the stored text, in which merge fields are still markers. Plain text has line breaks
// between paragraphs and none at the end: "A" and "B" give "A\r\nB".
RMBCString RTextComponent::GetText(std::uint32_t flags) const
{
    if (flags & kTextFlagRichText)
        return RMBCString(WriteRtf(m_Document));
    RMBCString text;
    for (std::size_t i = 0; i < m_Document.paragraphs.size(); ++i)
    {
        if (i != 0)
            text += "\r\n";
        for (const RRtfRun& run : m_Document.paragraphs[i].runs)
            text += ToUtf8(run.text);
    }
    return text;
}

// Rich text brings its own formats, while plain text takes the default format throughout. In both
// cases the new document is complete before it replaces the old one, so unreadable rich text
// leaves the component unchanged.
void RTextComponent::SetText(const RMBCString& text, std::uint32_t flags)
{
    if (flags & kTextFlagRichText)
    {
        std::optional<RRtfDocument> document = ReadRtf(text.ToStdString());
        if (!document)
            ThrowException(kDataFormatInvalid);
        m_Document = std::move(*document);
        FitFieldsToText();
        return;
    }
    RRtfDocument document;
    RRtfParagraph paragraph;
    // A plain text carries no alignment, so the first paragraph of the old text passes its own on
    // to the new ones.
    paragraph.align = m_Document.paragraphs.empty() ? ERtfAlign::Left : m_Document.paragraphs.front().align;
    auto finish = [&](std::u32string& line)
    {
        RRtfParagraph next = paragraph;
        // An empty line becomes a paragraph without runs: "a\n\nb" gives three paragraphs, the
        // middle one bare.
        if (!line.empty())
            next.runs.push_back(RRtfRun{line, m_DefaultFormat});
        document.paragraphs.push_back(std::move(next));
        line.clear();
    };
    std::u32string line;
    for (char32_t character : ToUtf32(text))
    {
        if (character == U'\r')
            continue;
        if (character == U'\n')
            finish(line);
        else
            line.push_back(character);
    }
    // Closes the last line, which has no line feed. Empty text thus gives one empty paragraph, and
    // "a\n" gives two.
    finish(line);
    m_Document = std::move(document);
    FitFieldsToText();
}

// Counts over the runs in document order, the order in which GetShownDocument hands out the
// fields.
void RTextComponent::FitFieldsToText()
{
    std::size_t markers = 0;
    for (const RRtfParagraph& paragraph : m_Document.paragraphs)
        for (const RRtfRun& run : paragraph.runs)
            markers += RMergeFields::CountMarkers(run.text);
    m_MergeFields.FitToMarkers(markers);
}

// The marker needs a run to stand in, so an empty document first gets a paragraph and an empty
// paragraph a run in the default format. Otherwise the field takes on the format of the last run.
void RTextComponent::AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption)
{
    if (m_Document.paragraphs.empty())
        m_Document.paragraphs.emplace_back();
    std::vector<RRtfRun>& runs = m_Document.paragraphs.back().runs;
    if (runs.empty())
        runs.push_back(RRtfRun{std::u32string(), m_DefaultFormat});
    runs.back().text.push_back(kMergeFieldMarker);
    m_MergeFields.Append(numbers, caption);
}

bool RTextComponent::Associate(const RMergeEntry* entry)
{
    m_MergeFields.Associate(entry);
    return true;
}

// One counter spans the runs: if the first run holds two markers, the first marker of the second
// run shows the third field. The replacement keeps the format of the run its marker stood in.
RRtfDocument RTextComponent::GetShownDocument() const
{
    RRtfDocument shown = m_Document;
    std::size_t next = 0;
    for (RRtfParagraph& paragraph : shown.paragraphs)
        for (RRtfRun& run : paragraph.runs)
            run.text = m_MergeFields.Expand(run.text, next);
    return shown;
}

void RTextComponent::SetDefaultFontSize(int size)
{
    // Read refuses sizes outside the same range, so a default size that gets past here can be
    // stored and read again.
    m_DefaultFormat.sizeTwips = std::clamp(size, kMinSize, kMaxSize);
}

void RTextComponent::SetInnerMargins(int horizontal, int vertical)
{
    m_HorizontalMargin = std::clamp(horizontal, 0, kMaxMargin);
    m_VerticalMargin = std::clamp(vertical, 0, kMaxMargin);
}

// Render takes 1 as the middle and 2 as the bottom; 0 leaves the text at the top.
void RTextComponent::SetVerticalAlignment(int alignment)
{
    m_VerticalAlignment = std::clamp(alignment, 0, 2);
}

// True if the whole text has the style: a single run without it makes the answer false, and so
// does a text without runs.
bool RTextComponent::HasStyle(int style) const
{
    bool any = false;
    for (const RRtfParagraph& paragraph : m_Document.paragraphs)
        for (const RRtfRun& run : paragraph.runs)
        {
            if (!StyleOf(run.format, style))
                return false;
            any = true;
        }
    return any;
}

// The default format changes along with the runs, so plain text set later looks like the text it
// replaces.
void RTextComponent::SetStyle(int style, bool on)
{
    auto apply = [&](RRtfCharFormat& format) {
        (style == kStyleBold ? format.bold : style == kStyleItalic ? format.italic : format.underline) = on;
    };
    apply(m_DefaultFormat);
    for (RRtfParagraph& paragraph : m_Document.paragraphs)
        for (RRtfRun& run : paragraph.runs)
            apply(run.format);
}

// The first paragraph speaks for the text, even if later ones are aligned differently.
EJustification RTextComponent::GetJustification() const
{
    const ERtfAlign align =
        m_Document.paragraphs.empty() ? ERtfAlign::Left : m_Document.paragraphs.front().align;
    switch (align)
    {
    case ERtfAlign::Centre:
        return EJustification::kCenter;
    case ERtfAlign::Right:
        return EJustification::kRight;
    case ERtfAlign::Justify:
        return EJustification::kFull;
    case ERtfAlign::Left:
        break;
    }
    return EJustification::kLeft;
}

void RTextComponent::SetJustification(EJustification justification)
{
    for (RRtfParagraph& paragraph : m_Document.paragraphs)
        paragraph.align = ToAlign(justification);
}

// Combines the settings of the runs with Merge. The first run is taken over as it is, since
// merging it with blank settings would compare it with values no run has.
RFontSettings RTextComponent::GetFontSettings() const
{
    RFontSettings settings;
    bool first = true;
    for (const RRtfParagraph& paragraph : m_Document.paragraphs)
        for (const RRtfRun& run : paragraph.runs)
        {
            RFontSettings one;
            one.face = RMBCString(run.format.face);
            one.size = run.format.sizeTwips;
            if (first)
                settings = one;
            else
                settings.Merge(one);
            first = false;
        }
    // Without runs there is nothing to merge, so the format the next plain text would get is
    // reported.
    if (first)
    {
        settings.face = RMBCString(m_DefaultFormat.face);
        settings.size = m_DefaultFormat.sizeTwips;
    }
    return settings;
}

void RTextComponent::SetFontName(const RMBCString& face)
{
    m_DefaultFormat.face = face.ToStdString();
    for (RRtfParagraph& paragraph : m_Document.paragraphs)
        for (RRtfRun& run : paragraph.runs)
            run.format.face = m_DefaultFormat.face;
}

void RTextComponent::SetFontSize(int size)
{
    SetDefaultFontSize(size);
    // Takes the size from the default format, where it has already been brought into range.
    for (RRtfParagraph& paragraph : m_Document.paragraphs)
        for (RRtfRun& run : paragraph.runs)
            run.format.sizeTwips = m_DefaultFormat.sizeTwips;
}

// Lays the text out again and again, shrinking the runs until it fits or none can shrink further.
// Text that already fits isn't enlarged, and the default size stays as it is. If the margins leave
// no room, nothing changes.
void RTextComponent::FitContentToFrame()
{
    const float width = m_Frame.width - 2.0f * float(m_HorizontalMargin);
    const float height = m_Frame.height - 2.0f * float(m_VerticalMargin);
    if (width <= 0 || height <= 0)
        return;
    // Measured in 1/1440 inch: font heights are given in those units.
    RBitmapImage canvas;
    canvas.Initialize(1, 1, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&canvas);
    for (;;)
    {
        const std::vector<RLaidLine> lines = LayoutParagraphs(surface, m_Document, width, 1.0f, m_fWordWrap);
        bool shrunk = false;
        if (LaidHeight(lines) > height)
            for (RRtfParagraph& paragraph : m_Document.paragraphs)
                for (RRtfRun& run : paragraph.runs)
                {
                    // The fraction is cut off, so a size above the minimum really drops: 200 goes
                    // to 180, 162, 145. Runs shrink together, which roughly keeps their
                    // proportions until the smaller ones reach kMinSize.
                    const int size = std::max(kMinSize, int(float(run.format.sizeTwips) * kFitStep));
                    // Has to compare before the new size is stored. A round in which no size
                    // changes ends the loop, even if the text is still too high.
                    shrunk = shrunk || size != run.format.sizeTwips;
                    run.format.sizeTwips = size;
                }
        if (!shrunk)
            break;
    }
    surface.ReleaseImage();
}

// Checks the whole record in locals before the first member is set, so a damaged one throws and
// leaves the component as it was.
void RTextComponent::Read(RArchive& data)
{
    std::uint32_t version = 0;
    RMBCString face;
    std::int32_t size = 0;
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
    std::uint8_t alignment = 0;
    bool wrap = false;
    RMBCString rtf;
    data >> version >> face >> size >> horizontal >> vertical >> alignment >> wrap >> rtf;
    // The limits are those of the setters. The alignment is unsigned and needs just the upper one.
    if ((version != kFormVersion && version != kFormWithFieldsVersion) || size < kMinSize ||
        size > kMaxSize || horizontal < 0 || horizontal > kMaxMargin || vertical < 0 ||
        vertical > kMaxMargin || alignment > 2)
        ThrowException(kDataFormatInvalid);
    std::optional<RRtfDocument> document = ReadRtf(rtf.ToStdString());
    if (!document)
        ThrowException(kDataFormatInvalid);
    // Stays empty for version 1, so fields from an earlier text don't survive the assignment
    // below.
    RMergeFields fields;
    if (version == kFormWithFieldsVersion)
        fields.Read(data);
    m_DefaultFormat.face = face.ToStdString();
    m_DefaultFormat.sizeTwips = size;
    m_HorizontalMargin = horizontal;
    m_VerticalMargin = vertical;
    m_VerticalAlignment = alignment;
    m_fWordWrap = wrap;
    m_Document = std::move(*document);
    m_MergeFields = std::move(fields);
    FitFieldsToText();
}

// Writes the values in the order Read takes them. The version must agree with whether a field list
// follows, so both depend on fFields.
void RTextComponent::Write(RArchive& data) const
{
    const bool fFields = !m_MergeFields.IsEmpty();
    data << (fFields ? kFormWithFieldsVersion : kFormVersion) << RMBCString(m_DefaultFormat.face)
         << std::int32_t(m_DefaultFormat.sizeTwips) << std::int32_t(m_HorizontalMargin)
         << std::int32_t(m_VerticalMargin) << std::uint8_t(m_VerticalAlignment) << m_fWordWrap
         << RMBCString(WriteRtf(m_Document));
    if (fFields)
        m_MergeFields.Write(data);
}

// Lays out the expanded text at device scale on the surface it is drawn on, so line breaks follow
// that surface's fonts.
void RTextComponent::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& /*clip*/,
                            const RRealSize& size) const
{
    const float scale = DeviceScale(transform);
    const std::vector<RIntPoint> corners = TransformedCorners(RRealRect(size), transform);
    // Margins count on both sides and are taken off before scaling, since they are in the same
    // units as the size.
    const float width = (size.width - 2.0f * float(m_HorizontalMargin)) * scale;
    const float height = (size.height - 2.0f * float(m_VerticalMargin)) * scale;
    if (width < 1 || height < 1)
        return;
    surface.Save();
    surface.IntersectClipRect(RRealRect(size), transform);
    const std::vector<RLaidLine> lines =
        LayoutParagraphs(surface, GetShownDocument(), width, scale, m_fWordWrap);
    // Negative when the text is higher than the frame. With 100 available and 140 needed it is
    // -40: middle alignment then starts 20 above the top margin, and bottom alignment 40 above,
    // which keeps the last line in view. The clipping cuts off what leaves the frame.
    const float extra = height - LaidHeight(lines);
    // Laid out upright from the frame's first corner, then turned with it.
    const RRealPoint origin(float(corners[0].x), float(corners[0].y));
    RRealPoint offset(float(m_HorizontalMargin) * scale, float(m_VerticalMargin) * scale);
    if (m_VerticalAlignment == 1)
        offset.y += extra / 2;
    else if (m_VerticalAlignment == 2)
        offset.y += extra;
    DrawLines(surface, lines, origin, offset, scale, DeviceTurn(transform));
    surface.Restore();
}

// Makes a new access object for this component at each call; an identifier not listed gives null.
std::unique_ptr<RInterface> RTextComponent::GetInterface(YInterfaceId id, RComponentDocument& /*owner*/)
{
    switch (id)
    {
    case kTextInterfaceId:
        return std::make_unique<RTextAccess>(*this);
    case kTextDefaultsInterfaceId:
        return std::make_unique<RTextDefaults>(*this);
    case kTextStyleInterfaceId:
        return std::make_unique<RTextStyleAccess<RTextComponent>>(*this);
    case kTextJustificationInterfaceId:
        return std::make_unique<RJustificationAccess<RTextComponent>>(*this);
    case kFontSettingsInterfaceId:
        return std::make_unique<RFontSettingsAccess<RTextComponent>>(*this);
    case kContentFitInterfaceId:
        return std::make_unique<RContentFitAccess<RTextComponent>>(*this);
    case kMergeFieldInterfaceId:
        return std::make_unique<RMergeFieldAccess<RTextComponent>>(*this);
    default:
        return nullptr;
    }
}

// Copies document, fields and settings, so the copy can be edited without changing this text.
std::unique_ptr<RComponentImplementation> RTextComponent::Clone() const
{
    return std::make_unique<RTextComponent>(*this);
}
