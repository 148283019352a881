/*
 * Places an envelope on the paper for printing, or upright and centred for the preview, and draws
 * the cut-and-fold outline of the template. The project's m_LayoutForPrinting chooses between the
 * two, and the panel reads it while placing, transforming and rendering. Layout takes angle and
 * alignment from the project record, lets PlaceForFeed adjust them together with the envelope
 * rectangle, runs the base layout and then derives scale, frame, item origin and content
 * rectangle. A change of the switch needs a new layout, which SetLayoutForPrinting does in the
 * same call.
 */
#include "projects/REnvelopeProject.h"

#include "app/RCorvaneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "printing/REnvelopeFeed.h"
#include "printing/RPrintPrefs.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{

constexpr int kTemplateFeed = 6;
constexpr int kTemplateOutlineFeed = 6;
constexpr int kTemplateFeedTurned = 20;

// The template's flaps and margins, 1/1440 inch.
constexpr LONG kTemplateMargin = 45;
constexpr LONG kFlapInsetFromSides = 90;
constexpr LONG kSideFlapInsetFromEnds = 180;
// At scale 1 the three flaps measure 0.875, 2.125 and 2.875 inches. They are floats because they
// are multiplied by the paper scale before being cut to whole units.
constexpr float kSideFlapWidth = 1260.0f;
constexpr float kTopFlapHeight = 3060.0f;
constexpr float kBottomFlapHeight = 4140.0f;
constexpr LONG kContentMargin = 720;

RPrinter::EOrientation PrinterOrientation(const RProject& project)
{
    return project.GetOrientation() == 1 ? RPrinter::kLandscape : RPrinter::kPortrait;
}

RIntRect ProjectPrintableArea(RPrinter& printer, const RProject& project)
{
    return printer.GetPrintableArea(static_cast<RPrinter::EPaperSize>(project.GetPaperSize()),
                                    PrinterOrientation(project));
}

// Cuts toward zero instead of rounding: 100.9 becomes 100.
LONG Truncated(float value)
{
    return static_cast<LONG>(value);
}

// Centring comes before clipping, so an oversized rectangle loses the same amount on both sides:
// 1000 wide on an area of 800, it overhangs by 100 left and right and comes back 800 wide.
RIntRect CentredAndClipped(RIntRect rect, const RIntRect& area)
{
    rect.CenterOnRect(area, true, true);
    RIntRect clipped;
    clipped.Intersect(rect, area);
    return clipped;
}

RIntPoint Centre(const RIntRect& rect)
{
    return RIntPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

} // namespace

REnvelopeProject::REnvelopeProject(RCorvaneDocument* document, const RProjectParams& params)
    : RProject(document, params)
{
}

RPanel* REnvelopeProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new REnvelopePanel(index, printer, this, GetDocument(), flag);
}

void REnvelopeProject::SetLayoutForPrinting(std::uint32_t value)
{
    // Stored before the layout runs, because PlaceForFeed reads it from there.
    m_LayoutForPrinting = value;
    LayoutPanels(GetDocumentPrinter(), 4);
}

RBitmapImage* REnvelopeProject::GetPreviewBitmap(const RIntSize& max, const RColor& background,
                                                 std::uint32_t depth)
{
    // A failed drawing must not leave the next print upright and centred.
    struct RPrintingLayoutRestorer
    {
        REnvelopeProject& project;
        ~RPrintingLayoutRestorer() { project.SetLayoutForPrinting(1); }
    };
    SetLayoutForPrinting(0);
    // The bitmap is finished before this object's destructor runs, so the drawing still sees the
    // preview layout.
    RPrintingLayoutRestorer restorer{*this};
    return RProject::GetPreviewBitmap(max, background, depth);
}

bool REnvelopePanel::IsTemplateFeed(const RPrintPrefs* prefs)
{
    // Both template feeds count here, while RenderFrame draws the outline for feed 6 alone.
    return prefs != nullptr &&
           (prefs->m_eFeedPosition == kTemplateFeed || prefs->m_eFeedPosition == kTemplateFeedTurned);
}

// Angles such as -90 and 90 count as turned, 0 and 180 as upright. The tolerance absorbs float
// error from the angle change added in PlaceForFeed.
bool REnvelopePanel::IsTurnedAngle() const
{
    return !AreFloatsEqual(m_Angle, 0.0f, 0.01f) && !AreFloatsEqual(m_Angle, 180.0f, 0.01f);
}

void REnvelopePanel::PlaceForFeed(RPrinter* printer, const RIntRect& paperRect, RIntRect& envelope)
{
    const RPrintPrefs* prefs = m_pProject->GetPrintPrefs();
    if (prefs == nullptr)
        return;
    const int feed = prefs->m_eFeedPosition;
    // A feed position without a placement leaves the rectangle and alignment alone, but the angle
    // change further down still applies to it.
    if (const std::optional<REnvelopeFeed> placement = REnvelopeFeed::ForPosition(feed))
    {
        if (placement->turned)
        {
            // The sides are swapped together with the angle, since the rectangle describes the
            // envelope as it lies on the paper. Layout swaps them back once the base layout is
            // done.
            m_Angle = -90.0f;
            TransposeRect(envelope);
        }
        m_AlignCode = placement->alignCode;
        if (placement->templateArea)
        {
            const float k = m_pProject->GetPaperScale(printer->GetPaperSize()).y;
            RIntRect area = ProjectPrintableArea(*printer, *m_pProject);
            // Turned by -90, the envelope's top flap lies on the left and its bottom flap on the right.
            area.left += Truncated(kTopFlapHeight * k + kTemplateMargin);
            area.right -= Truncated(kBottomFlapHeight * k + kTemplateMargin);
            // The side flaps lie at the top and bottom of the turned envelope. With k = 1 the area
            // loses 3105 on the left, 4185 on the right and 1305 at both the top and the bottom.
            area.top += Truncated(kSideFlapWidth * k + kTemplateMargin);
            area.bottom -= Truncated(kSideFlapWidth * k + kTemplateMargin);
            envelope = CentredAndClipped(envelope, area);
        }
        else
            envelope.Offset(placement->Offset(paperRect, envelope));
    }
    // Added, not assigned: it builds on the record's angle or on the -90 set above.
    m_Angle += REnvelopeFeed::AngleChange(feed);

    // The preview discards what the feed position decided, angle change included, so this has to
    // stay the last step.
    if (Envelope().IsLayoutForPrinting() == 0)
    {
        m_AlignCode = 4;
        m_Angle = 0.0f;
        envelope = CentredAndClipped(GetSize(false), ProjectPrintableArea(*printer, *m_pProject));
    }
}

void REnvelopePanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    const RProjInfo& record = m_pProject->GetProjInfo();
    // Taken from the record at each layout, because PlaceForFeed adds to the angle and repeated
    // layouts would otherwise keep turning the envelope.
    m_Angle = record.m_PanelAngles[0];
    m_AlignCode = record.m_AlignCode;
    RIntRect envelope = GetSize(false);
    PlaceForFeed(printer, paperRect, envelope);
    RPanel::Layout(printer, sheetRect, paperRect);

    const RIntRect area = printer->GetAdjustedPrintableArea(
        static_cast<RPrinter::EPaperSize>(m_pProject->GetPaperSize()), PrinterOrientation(*m_pProject));
    RIntRect reachable = envelope;
    // The left and top offsets of the printable area are taken off both sides: with 360 and 240
    // the reachable part is 720 narrower and 480 lower than the envelope. Template feeds keep the
    // whole rectangle.
    if (!IsTemplateFeed(m_pProject->GetPrintPrefs()))
        reachable = RIntRect(reachable.left + area.left, reachable.top + area.top, reachable.right - area.left,
                             reachable.bottom - area.top);
    const bool turned = IsTurnedAngle();
    // Back to the panel's own orientation, in which the scale and the frame are worked out.
    if (turned)
    {
        TransposeRect(envelope);
        TransposeRect(reachable);
    }
    if (record.m_ScaleMode != 0)
    {
        RIntRectList only;
        only.Append(reachable);
        ComputePrintScale(m_Aspect, reachable, reachable, only);
    }

    const RIntRect scaled = GetSize(true);
    m_FrameRect = RIntRect(RIntPoint(reachable.left, reachable.top), scaled.WidthHeight());
    m_FrameRect.CenterOnRect(envelope, true, true);
    // The single entry must exist before it is written by index.
    if (m_ItemOrigins.Count() == 0)
        m_ItemOrigins.Append(RIntPoint());
    // A turned envelope needs its origin in paper coordinates again: a frame at left 300, top 100
    // gives the origin (100, 300). This has to happen before the frame is shifted below.
    m_ItemOrigins[0] = turned ? RIntPoint(m_FrameRect.top, m_FrameRect.left)
                              : RIntPoint(m_FrameRect.left, m_FrameRect.top);
    m_ContentRect = RIntRect(m_FrameRect.left - kContentMargin, m_FrameRect.top - kContentMargin,
                             m_FrameRect.right + kContentMargin, m_FrameRect.bottom + kContentMargin);
    // Moves the content rectangle to (0, 0), which puts the frame at (720, 720).
    const RIntSize back(-m_ContentRect.left, -m_ContentRect.top);
    m_FrameRect.Offset(back);
    m_ContentRect.Offset(back);
}

void REnvelopePanel::GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform,
                                        RPrinter* printer, const RIntRect& printableRect, int itemIndex,
                                        int extra, bool unclipped)
{
    R2dTransform fitted = transform;
    if (Envelope().IsLayoutForPrinting() == 0 && printer != nullptr)
    {
        const RIntRect size = GetSize(true);
        const RIntRect area = ProjectPrintableArea(*printer, *m_pProject);
        // A panel without a size is drawn as it is.
        if (size.Width() > 0 && size.Height() > 0)
        {
            const RIntPoint p = Centre(area);
            const RIntPoint q = Centre(m_pProject->GetPaperRect());
            // The smaller ratio lets the whole panel fit, and nothing caps it at 1: an area of
            // 9000 by 6000 and a panel of 6000 by 3000 give 1.5 and 2, so 1.5 is used.
            const float scale = std::min(static_cast<float>(area.Width()) / static_cast<float>(size.Width()),
                                         static_cast<float>(area.Height()) / static_cast<float>(size.Height()));
            // The fixed point is the paper's centre mirrored in the centre of the printable area:
            // p.x 4000 and q.x 4080 give 3920. When the centres coincide it is that shared point.
            fitted.PreScaleAboutPoint(static_cast<float>(2 * p.x - q.x), static_cast<float>(2 * p.y - q.y),
                                      scale, scale);
        }
    }
    RPanel::GetDeviceTransform(surface, fitted, printer, printableRect, itemIndex, extra, unclipped);
}

void REnvelopePanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RPanel::RenderFrame(surface, transform, rect);
    const RPrintPrefs* prefs = m_pProject->GetPrintPrefs();
    if (!surface.IsPrinting() || Envelope().IsLayoutForPrinting() != 1 || prefs == nullptr ||
        prefs->m_eFeedPosition != kTemplateOutlineFeed)
        return;
    RPrinter* printer = m_pProject->GetDocument() != nullptr ? m_pProject->GetDocument()->GetPrinterA() : nullptr;
    const YFloatPair scale =
        m_pProject->GetPaperScale(printer != nullptr ? printer->GetPaperSize() : m_pProject->GetPaperSize());

    const RIntRect size = GetSize(true);
    const RIntRect body(size.left - kTemplateMargin, size.top - kTemplateMargin, size.right + kTemplateMargin,
                        size.bottom + kTemplateMargin);
    // Holds the outer edges of the top and bottom flaps; the horizontal rectangle does the same
    // for the side flaps. The insets make the outer edges shorter than the body's sides, so the
    // flaps taper.
    const RIntRect vertical(body.left + kFlapInsetFromSides, body.top - Truncated(kTopFlapHeight * scale.y),
                            body.right - kFlapInsetFromSides, body.bottom + Truncated(kBottomFlapHeight * scale.y));
    const RIntRect horizontal(body.left - Truncated(kSideFlapWidth * scale.x), body.top + kSideFlapInsetFromEnds,
                              body.right + Truncated(kSideFlapWidth * scale.x),
                              body.bottom - kSideFlapInsetFromEnds);

    // The flaps reach beyond the body, so the clip is the union of both flap rectangles.
    surface.SetClipRect(RIntRect(std::min(vertical.left, horizontal.left), std::min(vertical.top, horizontal.top),
                                 std::max(vertical.right, horizontal.right),
                                 std::max(vertical.bottom, horizontal.bottom)));
    surface.ResetPen();
    surface.SetForegroundMode(kCopyMode);
    surface.SetPenStyle(kInsideFramePen);
    surface.SetPenColor(RColor(kColorBlack));
    surface.SetPenWidth(1);

    // Runs clockwise from the body's top left corner, touching a body corner between one flap and
    // the next. Eight flap points and four corners make twelve; the thirteenth repeats the first
    // to close the line.
    const std::array<RIntPoint, 13> outline{
        RIntPoint(body.left, body.top),
        RIntPoint(vertical.left, vertical.top),
        RIntPoint(vertical.right, vertical.top),
        RIntPoint(body.right, body.top),
        RIntPoint(horizontal.right, horizontal.top),
        RIntPoint(horizontal.right, horizontal.bottom),
        RIntPoint(body.right, body.bottom),
        RIntPoint(vertical.right, vertical.bottom),
        RIntPoint(vertical.left, vertical.bottom),
        RIntPoint(body.left, body.bottom),
        RIntPoint(horizontal.left, horizontal.bottom),
        RIntPoint(horizontal.left, horizontal.top),
        RIntPoint(body.left, body.top),
    };
    std::array<RIntPoint, 13> device;
    // Polyline is given no transform, so the points are converted to device positions beforehand.
    for (std::size_t i = 0; i < outline.size(); ++i)
        device[i] = RIntPoint(RRealPoint(static_cast<float>(outline[i].x), static_cast<float>(outline[i].y)) *
                              transform);
    surface.Polyline(device.data(), static_cast<int>(device.size()));
}
