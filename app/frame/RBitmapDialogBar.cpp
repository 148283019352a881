/*
 * Owns a background bitmap and paints it when the bar is redrawn. Palette and activation messages
 * set flags and invalidate the bar; the next paint reads the force flag when it selects the
 * palette and then clears it, so a forced background palette lasts for a single paint.
 */
#include "app/frame/RBitmapDialogBar.h"

#include "framework/graphics/ScreenPalette.h"
#include "framework/images/Load256Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/paint/PaintDC.h"

BEGIN_MESSAGE_MAP(RBitmapDialogBar, RDialogBar)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_PALETTECHANGED, &RBitmapDialogBar::OnPaletteChanged)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

RBitmapDialogBar::~RBitmapDialogBar()
{
    FreeBackground();
}

void RBitmapDialogBar::FreeBackground()
{
    if (m_hBackground.id)
        DeleteObject(m_hBackground);
    // Cleared so that the destructor or the next SetBackgroundBitmap does not delete the same
    // handle again.
    m_hBackground = HBITMAP();
}

void RBitmapDialogBar::SetBackgroundBitmap(UINT bitmapId)
{
    FreeBackground();
    m_uBackgroundId = bitmapId;
    if (bitmapId != 0)
        m_hBackground = Load256Bitmap(bitmapId);
}

LRESULT RBitmapDialogBar::OnEraseBkgnd(const MSG&)
{
    // Reports the background as erased, which avoids a flash of plain colour before OnPaint draws
    // the bitmap.
    return TRUE;
}

LRESULT RBitmapDialogBar::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    const HPALETTE palette = _tbitGetScreenPalette();
    const HPALETTE previous = SelectPalette(dc, palette, m_fForceBackground);
    RealizePalette(dc);
    if (m_uBackgroundId != 0 && m_hBackground.id)
    {
        try
        {
            PaintBackground(dc, palette);
        }
        catch (...)
        {
            // A bar without its background still works.
        }
    }
    if (previous.id)
        SelectPalette(dc, previous, m_fForceBackground);
    m_fForceBackground = FALSE;
    return 0;
}

void RBitmapDialogBar::PaintBackground(CDC& dc, HPALETTE)
{
    BITMAP info{};
    // A height of 0 would keep the tiling loop below from ever advancing.
    if (!GetObject(m_hBackground, sizeof(info), &info) || info.bmHeight <= 0)
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    const HGDIOBJ previous = SelectObject(memory, m_hBackground);
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (info.bmHeight < height)
    {
        // A bitmap 40 high on a bar 100 high is drawn at 0, 40 and 80, and the last copy is
        // clipped at the bar's edge.
        for (int y = 0; y < height; y += info.bmHeight)
            dc.BitBlt(0, y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    }
    else
    {
        SetStretchBltMode(dc, COLORONCOLOR); // a picture drops pixels rather than darken
        dc.StretchBlt(0, 0, width, height, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    // The bitmap must leave the memory context, since DeleteObject fails on one that is still
    // selected.
    SelectObject(memory, previous);
}

LRESULT RBitmapDialogBar::OnPaletteChanged(const MSG& message)
{
    // Reacting to a change this bar made itself could set off repaint after repaint.
    if (HWND(static_cast<std::uint32_t>(message.wParam)) != m_hWnd && !m_fActive)
    {
        m_fForceBackground = TRUE;
        Invalidate(TRUE);
    }
    return 0;
}

LRESULT RBitmapDialogBar::OnActivate(const MSG& message)
{
    const UINT state = LOWORD(message.wParam);
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
    {
        m_fForceBackground = FALSE;
        Invalidate(TRUE);
        m_fActive = TRUE;
    }
    else
        m_fActive = FALSE;
    return 0;
}
