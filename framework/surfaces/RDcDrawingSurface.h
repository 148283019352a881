// A drawing surface over a platform device context that its owner keeps:
// a window's, a bitmap's or a printer page's. Objects it selects for one
// drawing are put back and freed at once, so the context is left as found.
#pragma once

#include "framework/surfaces/RDrawingSurface.h"

#include <vector>

class RDcDrawingSurface : public RDrawingSurface
{
public:
    explicit RDcDrawingSurface(bool isPrinting = false);
    explicit RDcDrawingSurface(HDC dc, bool isPrinting = false);
    ~RDcDrawingSurface() override;

    // Draws on dc from now on (after DetachDCs of a previous one).
    void Initialize(HDC dc);
    // Puts back the clip the surface set and lets go of the context.
    void DetachDCs();
    HDC GetSurface() { return DC(); }

    // Copies the source rectangle of another surface onto the destination
    // rectangle with the ternary raster operation, stretching when the sizes
    // differ. Fails, drawing nothing, when the source cannot be read.
    bool BlitDrawingSurface(RDcDrawingSurface& source, const RIntRect& sourceRect,
                            const RIntRect& destination, DWORD rop = SRCCOPY);

    void MoveTo(const RIntPoint& point) override;
    void LineTo(const RIntPoint& point) override;
    void Polyline(const RIntPoint* points, int count) override;
    void Polygon(const RIntPoint* points, int count) override;
    void FillRectangle(const RIntRect& rect) override;
    void FrameRectangle(const RIntRect& rect) override;
    void FillEllipse(const RIntRect& rect) override;
    void FrameEllipse(const RIntRect& rect) override;
    using RDrawingSurface::FillRectangle;
    using RDrawingSurface::FrameRectangle;

    void FillPath(const RPath& path, const R2dTransform& transform) override;
    void FramePath(const RPath& path, const R2dTransform& transform) override;

    void DrawString(const RIntPoint& topLeft, const RMBCString& text) override;
    RIntSize GetActualTextSize(const RMBCString& text) override;
    YFontDimensions GetActualFontDimensions() override;
    void PlaceTextInRect(const RRealRect& rect, const RMBCString& text, const R2dTransform& transform,
                         unsigned placement, RIntRect* placed) override;

    void DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect& destination) override;
    void DrawMaskedBitmap(HBITMAP bitmap, HBITMAP mask, const RIntRect& source,
                          const RIntRect& destination) override;
    void DrawRecording(const RVectorRecording& recording, const RIntRect& destination) override;

    void SetClipRect(const RIntRect& rect) override;
    void IntersectClipRect(const RIntRect& rect) override;
    using RDrawingSurface::IntersectClipRect;
    void IntersectClipPath(const RClippingPath& path, const R2dTransform& transform) override;
    RIntRect GetClipRect() override;

    void Save() override;
    void Restore() override;

    bool CanReadPixels() override;
    RIntSize GetDPI() override;
    int GetBitDepth() override;

protected:
    // Every drawing reaches the context through here, so a surface over a
    // bitmap it keeps in step can bring the bitmap up to date first.
    HDC DC();
    virtual void PrepareForDrawing() {}

private:
    using RFigures = std::vector<std::vector<RIntPoint>>;

    void FillFigures(const RFigures& figures);
    // The brush of the fill colour for a shape of the bounds (logical units).
    HGDIOBJ MakeFillBrush(const RIntRect& bounds, bool& owned);
    void SelectClip(HRGN region);
    POINT DeviceOffset();

    HDC m_hDC;
    HRGN m_hClip; // device coordinates; none = unclipped
    struct RSaved
    {
        RState state;
        HRGN clip;
        int level = 0;
    };
    std::vector<RSaved> m_Saved;
};
