/*
 * Paints a stored bitmap on a static control in one of three ways: copied as it is, copied without
 * its surroundings, or greyed through a mask while the window is disabled. SetBitmap replaces the
 * picture and its size; OnPaint selects the screen palette and picks the way. DrawPicture and
 * DrawTransparent report failure by throwing, and OnPaint catches the YException and goes on to
 * put the palette back, while DrawDisabled swallows its own failures.
 */
#include "controls/picture/CPictureCtrl.h"

#include "framework/core/ErrorCodes.h"
#include "framework/graphics/ScreenPalette.h"
#include "framework/images/Load256Bitmap.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/paint/PaintDC.h"

#include <array>

namespace
{
// A memory context holding a bitmap, restored and freed however the drawing ends.
class RMemoryContext
{
public:
    // Ok stays false when the context or the selection fails, for instance for a bitmap still
    // selected in another context, so callers test it before using Dc.
    RMemoryContext(CDC& reference, HBITMAP bitmap)
    {
        if (!m_dc.CreateCompatibleDC(&reference))
            return;
        m_previous = SelectObject(m_dc, bitmap);
        m_ok = m_previous.id != 0;
    }
    ~RMemoryContext()
    {
        if (m_previous.id)
            SelectObject(m_dc, m_previous);
    }
    RMemoryContext(const RMemoryContext&) = delete;
    RMemoryContext& operator=(const RMemoryContext&) = delete;

    bool Ok() const { return m_ok; }
    CDC& Dc() { return m_dc; }

private:
    CDC m_dc;
    HGDIOBJ m_previous;
    bool m_ok = false;
};

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!GetObject(bitmap, sizeof(info), &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}
} // namespace

BEGIN_MESSAGE_MAP(CPictureCtrl, CStatic)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CPictureCtrl::~CPictureCtrl()
{
    FreePicture();
}

void CPictureCtrl::FreePicture()
{
    if (m_hPicture.id)
        DeleteObject(m_hPicture);
    m_hPicture = HBITMAP();
}

BOOL CPictureCtrl::SetBitmap(UINT bitmapId)
{
    FreePicture();
    m_hPicture = Load256Bitmap(bitmapId);
    if (!m_hPicture.id)
        return TRUE;
    CBitmap plain;
    // Loaded a second time only to learn its size; plain frees its own bitmap on return and
    // m_hPicture is the one that is kept.
    if (plain.LoadBitmap(bitmapId))
    {
        const SIZE size = BitmapSize(plain);
        m_rcPicture = {0, 0, size.cx, size.cy};
    }
    if (m_fAutoSize && m_hWnd.id)
        SetWindowPos(nullptr, 0, 0, m_rcPicture.right, m_rcPicture.bottom,
                     SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    return TRUE;
}

LRESULT CPictureCtrl::OnEraseBkgnd(const MSG&)
{
    // Non-zero tells Windows that the background is done, so nothing is cleared before the picture
    // is painted and it does not flicker.
    return TRUE;
}

LRESULT CPictureCtrl::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    // The palette has to be in place before any drawing, as a 256-colour display maps the copied
    // colours through it.
    const HPALETTE previous = SelectPalette(dc, _tbitGetScreenPalette(), FALSE);
    RealizePalette(dc);
    if (m_hPicture.id)
    {
        // A failed copy draws nothing: a failure must not leave a paint.
        try
        {
            if (IsWindowEnabled())
                DrawPicture(dc);
            else
                DrawDisabled(dc);
        }
        catch (YException)
        {
        }
    }
    if (previous.id)
        SelectPalette(dc, previous, FALSE);
    return 0;
}

void CPictureCtrl::DrawPicture(CDC& dc)
{
    if (m_fTransparent)
    {
        DrawTransparent(dc);
        return;
    }
    const SIZE size = BitmapSize(m_hPicture);
    RMemoryContext source(dc, m_hPicture);
    if (!source.Ok() || !dc.BitBlt(0, 0, size.cx, size.cy, &source.Dc(), 0, 0, SRCCOPY))
        ThrowException(kObjectNotCreated);
}

void CPictureCtrl::DrawTransparent(CDC& dc)
{
    const int width = m_rcPicture.right - m_rcPicture.left;
    const int height = m_rcPicture.bottom - m_rcPicture.top;
    if (width <= 0 || height <= 0)
        return;

    // The mask is made on a copy, so the stored picture keeps its colours
    // for the next paint.
    RMemoryContext original(dc, m_hPicture);
    if (!original.Ok())
        ThrowException(kObjectNotCreated);
    CBitmap copy;
    if (!copy.CreateCompatibleBitmap(&original.Dc(), width, height))
        ThrowException(kObjectNotCreated);
    // Declared after copy so that it is destroyed first, and copy is no longer selected when it is
    // deleted; work and mask follow the same order.
    RMemoryContext picture(dc, copy);
    if (!picture.Ok())
        ThrowException(kObjectNotCreated);
    SelectPalette(picture.Dc(), _tbitGetScreenPalette(), FALSE);
    RealizePalette(picture.Dc());
    picture.Dc().BitBlt(0, 0, width, height, &original.Dc(), 0, 0, SRCCOPY);

    CBitmap work;
    if (!work.CreateCompatibleBitmap(&picture.Dc(), width, height))
        ThrowException(kObjectNotCreated);
    RMemoryContext mask(dc, work);
    if (!mask.Ok())
        ThrowException(kObjectNotCreated);
    CDC& m = mask.Dc();
    CDC& s = picture.Dc();

    // Key-coloured pixels become black, the border of the fill.
    m.StretchBlt(0, 0, width, height, &s, 0, 0, 1, 1, SRCCOPY);
    // The mask now holds the top-left pixel's colour everywhere, so XOR gives 0 where the picture
    // has that colour and something else elsewhere: 0xFF ^ 0xFF is 0, 0xFF ^ 0x40 is 0xBF.
    m.BitBlt(0, 0, width, height, &s, 0, 0, SRCINVERT);
    CBrush white(RGB(255, 255, 255));
    CBrush* previousBrush = m.SelectObject(&white);
    // Spreads white from the middle until it meets black, so the picture has to cover its own
    // centre.
    m.FloodFill(width / 2, height / 2, RGB(0, 0, 0));
    m.SelectObject(previousBrush);

    // Where the mask is 0, the picture becomes 0 and the inverted mask 0xFF, so the target
    // survives both the AND and the OR. Where it is 0xFF, a picture value of 0x40 stays, the
    // inverted mask clears the target to 0, and the OR puts 0x40 there.
    s.BitBlt(0, 0, width, height, &m, 0, 0, SRCAND);
    m.PatBlt(0, 0, width, height, DSTINVERT);
    dc.BitBlt(0, 0, width, height, &m, 0, 0, SRCAND);
    dc.BitBlt(0, 0, width, height, &s, 0, 0, SRCPAINT);
}

void CPictureCtrl::DrawDisabled(CDC& dc)
{
    try
    {
        RBitmapImage picture;
        if (!picture.Initialize(m_hPicture))
            return;
        const auto width = picture.GetWidthInPixels();
        const auto height = picture.GetHeightInPixels();
        RBitmapImage mask;
        mask.Initialize(width, height, 1);
        {
            // Mono rows are padded to 16 bits.
            static constexpr std::array<WORD, 8> kChecker{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
            CBitmap pattern;
            if (!pattern.CreateBitmap(8, 8, 1, 1, kChecker.data()))
                return;
            CBrush brush;
            if (!brush.CreatePatternBrush(&pattern))
                return;
            ROffscreenDrawingSurface surface;
            surface.SetImage(&mask);
            const HDC maskDc = surface.GetSurface();
            const HGDIOBJ previous = SelectObject(maskDc, brush.GetSafeHandle());
            PatBlt(maskDc, 0, 0, int(width), int(height), PATCOPY);
            SelectObject(maskDc, previous);
            // The surface gives the mask back before RenderWithMask reads it.
            surface.ReleaseImage();
        }
        RDcDrawingSurface target(dc);
        const RIntRect area(0, 0, LONG(width), LONG(height));
        picture.RenderWithMask(target, mask, area, area);
        target.DetachDCs();
    }
    catch (...)
    {
        // Nothing is drawn for a picture that cannot be greyed.
    }
}
