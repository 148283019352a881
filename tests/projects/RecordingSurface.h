// A drawing surface that keeps the rectangles framed and filled on it, the
// lines drawn with their pen style, the paths framed and the clip rectangles
// set, and draws nothing.
#pragma once

#include "framework/graphics/RPath.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <vector>

// Each recording override appends to its own vector in call order, so a test can render to two
// surfaces and compare the vectors. Order between different kinds of output is not kept. The
// remaining overrides do nothing or return fixed or empty values.
class RRecordingSurface : public RDrawingSurface
{
public:
    explicit RRecordingSurface(bool printing = false) : RDrawingSurface(printing) {}

    void MoveTo(const RIntPoint& point) override { m_Pen = point; }
    // The line runs from the kept pen position, and its end becomes the next start. MoveTo(0,0),
    // LineTo(10,0), LineTo(10,5) records (0,0)-(10,0) and (10,0)-(10,5). The pen style is read at
    // the moment of drawing, so later changes don't affect stored lines.
    void LineTo(const RIntPoint& point) override
    {
        m_Lines.push_back({m_Pen, point, GetPenStyle()});
        m_Pen = point;
    }
    void Polyline(const RIntPoint*, int) override {}
    void Polygon(const RIntPoint*, int) override {}
    void FillRectangle(const RIntRect& rect) override { m_Filled.push_back(rect); }
    void FrameRectangle(const RIntRect& rect) override { m_Framed.push_back(rect); }
    void FillEllipse(const RIntRect&) override {}
    void FrameEllipse(const RIntRect&) override {}
    void FillPath(const RPath&, const R2dTransform&) override {}
    // Transforms a copy, because the caller's path is const; the stored points are therefore in
    // surface coordinates.
    void FramePath(const RPath& path, const R2dTransform& transform) override
    {
        RPath framed = path;
        framed.Transform(transform);
        m_FramedPaths.push_back(framed);
    }
    void DrawString(const RIntPoint&, const RMBCString&) override {}
    void FillString(const RIntPoint&, const RMBCString&) override {}
    RIntSize GetActualTextSize(const RMBCString&) override { return RIntSize(); }
    YFontDimensions GetActualFontDimensions() override { return YFontDimensions(); }
    void PlaceTextInRect(const RRealRect&, const RMBCString&, const R2dTransform&, unsigned,
                         RIntRect*) override
    {
    }
    void DrawBitmap(HBITMAP, const RIntRect&, const RIntRect&) override {}
    void DrawMaskedBitmap(HBITMAP, HBITMAP, const RIntRect&, const RIntRect&) override {}
    void DrawRecording(const RVectorRecording&, const RIntRect&) override {}
    void SetClipRect(const RIntRect& rect) override { m_Clips.push_back(rect); }
    void IntersectClipRect(const RIntRect&) override {}
    void IntersectClipPath(const RClippingPath&, const R2dTransform&) override {}
    // Gives the last rectangle set, or an empty one before the first. Save, Restore and the
    // intersect calls leave it unchanged.
    RIntRect GetClipRect() override { return m_Clips.empty() ? RIntRect() : m_Clips.back(); }
    void Save() override {}
    void Restore() override {}
    // At 1440 units to the inch, a length of 3.5 inches is 5040 units.
    RIntSize GetDPI() override { return RIntSize(1440, 1440); }
    int GetBitDepth() override { return 24; }

    std::vector<RIntRect> m_Filled;
    std::vector<RIntRect> m_Framed;
    std::vector<RIntRect> m_Clips;
    std::vector<RPath> m_FramedPaths; // through their transforms
    struct RLine
    {
        RIntPoint from;
        RIntPoint to;
        int penStyle;
    };
    std::vector<RLine> m_Lines;
    RIntPoint m_Pen;
};
