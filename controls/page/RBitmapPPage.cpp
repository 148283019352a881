/*
 * Paints a dialog page over a background picture, with an optional overlay laid on it. The erase
 * message is refused, so painting fills what the picture does not reach with the system face
 * colour before the page's own drawing runs. The overlay's id has to be set before the dialog is
 * initialised, because its bitmap is loaded there; a changed background shows at the next paint.
 */
#include "controls/page/RBitmapPPage.h"

#include "framework/controls/BitmapFace.h"
#include "framework/resources/RResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/PaintDC.h"

namespace
{
const char kPageFontFace[] = "Fallowmere 2";
} // namespace

BEGIN_MESSAGE_MAP(RBitmapPPage, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_PALETTECHANGED, &RBitmapPPage::OnPaletteChanged)
ON_MESSAGE(WM_ACTIVATE, &RBitmapPPage::OnActivate)
END_MESSAGE_MAP()

RBitmapPPage::RBitmapPPage(UINT templateId, UINT) : CDialog(templateId), m_nTemplateId(templateId)
{
}

RBitmapPPage::~RBitmapPPage()
{
    FreeBackground();
    if (m_hOverlay)
        DeleteObject(m_hOverlay);
}

BOOL RBitmapPPage::CreatePage(CWnd* parent)
{
    m_pParentWnd = parent;
    return Create(m_nTemplateId, parent);
}

BOOL RBitmapPPage::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    // The size is in tenths of a point, so 120 is 12 point; this guard and the next keep what an
    // earlier initialisation made.
    if (!m_PageFont.GetSafeHandle())
        m_PageFont.CreatePointFont(120, kPageFontFace);
    if (m_nOverlayId != 0 && !m_hOverlay)
        m_hOverlay = RResourceManager::GetResourceManager().GetResourceBitmap(m_nOverlayId);
    return result;
}

void RBitmapPPage::SetOverlay(UINT bitmapId, int x, int y)
{
    m_nOverlayId = bitmapId;
    m_OverlayPosition = POINT{x, y};
}

// Clearing the handle lets the destructor or the next SetBackgroundBitmap call this again without
// a double delete.
void RBitmapPPage::FreeBackground()
{
    if (m_hBackground)
        DeleteObject(m_hBackground);
    m_hBackground = HBITMAP();
}

void RBitmapPPage::SetBackgroundBitmap(UINT bitmapId)
{
    FreeBackground();
    m_nBackgroundId = bitmapId;
    m_hBackground = RResourceManager::GetResourceManager().GetResourceBitmap(bitmapId);
}

void RBitmapPPage::PaintPage(CDC&)
{
}

bool RBitmapPPage::DrawBackground(HDC dc) const
{
    const SIZE size = BitmapSize(m_hBackground);
    // No usable picture counts as success, so OnPaint still goes on to PaintPage.
    if (size.cx <= 0 || size.cy <= 0)
        return true;
    RECT client;
    GetClientRect(&client);
    const HDC memory = CreateCompatibleDC(dc);
    if (!memory)
        return false;
    const HGDIOBJ previous = SelectObject(memory, m_hBackground);
    bool drawn = BitBlt(dc, 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY) != FALSE;
    // A page taller than its picture shows a second copy below it.
    int covered = size.cy;
    // A client 400 high over a 300-pixel picture gets a second copy at 300, making 600 covered; a
    // gap of up to 3 pixels is left to FillUncovered.
    if (drawn && client.bottom - size.cy > 3)
    {
        drawn = BitBlt(dc, 0, size.cy, size.cx, size.cy, memory, 0, 0, SRCCOPY) != FALSE;
        covered += size.cy;
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (!drawn)
        return false;
    FillUncovered(dc, SIZE{size.cx, covered});
    return true;
}

void RBitmapPPage::FillUncovered(HDC dc, SIZE covered) const
{
    // The erase is refused, so what no copy covers would keep stale pixels.
    RECT client;
    GetClientRect(&client);
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const RECT below{0, covered.cy, client.right, client.bottom};
    // This strip stops at the covered height, so the two do not overlap: with a 500 by 400 client
    // and 480 by 300 covered, it runs from (480, 0) to (500, 300).
    const RECT beside{covered.cx, 0, client.right, covered.cy};
    if (below.bottom > below.top)
        FillRect(dc, &below, face);
    if (beside.right > beside.left)
        FillRect(dc, &beside, face);
}

// Composes both pictures off screen and copies them out in one step, so the background does not
// flash up without its overlay. Unlike DrawBackground it draws no second copy below.
bool RBitmapPPage::DrawBackgroundWithOverlay(HDC dc) const
{
    const SIZE size = BitmapSize(m_hBackground);
    const SIZE overlay = BitmapSize(m_hOverlay);
    if (size.cx <= 0 || size.cy <= 0)
        return true;
    const HDC composed = CreateCompatibleDC(dc);
    const HDC picture = CreateCompatibleDC(dc);
    const HBITMAP canvas = CreateCompatibleBitmap(dc, size.cx, size.cy);
    bool drawn = composed && picture && canvas;
    if (drawn)
    {
        const HGDIOBJ previousCanvas = SelectObject(composed, canvas);
        const HGDIOBJ previousPicture = SelectObject(picture, m_hBackground);
        drawn = BitBlt(composed, 0, 0, size.cx, size.cy, picture, 0, 0, SRCCOPY) != FALSE;
        // Replaces the background in this context; previousPicture still holds the context's first
        // bitmap, which goes back below.
        SelectObject(picture, m_hOverlay);
        drawn = drawn && BitBlt(composed, m_OverlayPosition.x, m_OverlayPosition.y, overlay.cx, overlay.cy, picture,
                                0, 0, SRCCOPY) != FALSE;
        drawn = drawn && BitBlt(dc, 0, 0, size.cx, size.cy, composed, 0, 0, SRCCOPY) != FALSE;
        SelectObject(picture, previousPicture);
        SelectObject(composed, previousCanvas);
    }
    if (canvas)
        DeleteObject(canvas);
    if (picture)
        DeleteDC(picture);
    if (composed)
        DeleteDC(composed);
    if (drawn)
        FillUncovered(dc, size);
    return drawn;
}

LRESULT RBitmapPPage::OnPaint(const MSG&)
{
    // Made even when nothing gets drawn: its BeginPaint validates the region, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    // A background that cannot be drawn leaves this paint as it was, the
    // page's own drawing included.
    const bool drawn =
        m_hOverlay ? DrawBackgroundWithOverlay(dc.GetSafeHdc()) : DrawBackground(dc.GetSafeHdc());
    if (drawn)
        PaintPage(dc);
    return 0;
}

LRESULT RBitmapPPage::OnPaletteChanged(const MSG&)
{
    Invalidate(TRUE);
    return 0;
}

LRESULT RBitmapPPage::OnActivate(const MSG& message)
{
    const WORD state = LOWORD(message.wParam);
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
        Invalidate(TRUE);
    return Default();
}

LRESULT RBitmapPPage::OnEraseBkgnd(const MSG&)
{
    // TRUE claims the erase is done, which avoids a flash of background colour before OnPaint.
    return TRUE;
}

LRESULT RBitmapPPage::OnCtlColor(const MSG& message)
{
    LRESULT brush = 0;
    // For these messages wParam carries the control's device context; a message the helper does
    // not answer goes to the default handling.
    return AnswerSkinnedCtlColor(message.message, HDC(static_cast<std::uint32_t>(message.wParam)), brush)
               ? brush
               : Default();
}
