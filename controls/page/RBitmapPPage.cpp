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
END_MESSAGE_MAP()

RBitmapPPage::RBitmapPPage(UINT templateId, UINT) : CDialog(templateId), m_nTemplateId(templateId)
{
}

RBitmapPPage::~RBitmapPPage()
{
    FreeBackground();
}

BOOL RBitmapPPage::CreatePage(CWnd* parent)
{
    m_pParentWnd = parent;
    return Create(m_nTemplateId, parent);
}

BOOL RBitmapPPage::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    if (!m_PageFont.GetSafeHandle())
        m_PageFont.CreatePointFont(120, kPageFontFace);
    return result;
}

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

LRESULT RBitmapPPage::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    const SIZE size = BitmapSize(m_hBackground);
    if (size.cx > 0 && size.cy > 0)
    {
        RECT client;
        GetClientRect(&client);
        const HDC memory = CreateCompatibleDC(dc.GetSafeHdc());
        const HGDIOBJ previous = SelectObject(memory, m_hBackground);
        BitBlt(dc.GetSafeHdc(), 0, 0, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        // A page taller than its picture shows a second copy below it.
        int covered = size.cy;
        if (client.bottom - size.cy > 3)
        {
            BitBlt(dc.GetSafeHdc(), 0, size.cy, size.cx, size.cy, memory, 0, 0, SRCCOPY);
            covered += size.cy;
        }
        SelectObject(memory, previous);
        DeleteDC(memory);
        // The erase is refused, so what no copy covers would keep stale pixels.
        const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        const RECT below{0, covered, client.right, client.bottom};
        const RECT beside{size.cx, 0, client.right, covered};
        if (below.bottom > below.top)
            FillRect(dc.GetSafeHdc(), &below, face);
        if (beside.right > beside.left)
            FillRect(dc.GetSafeHdc(), &beside, face);
    }
    PaintPage(dc);
    return 0;
}

LRESULT RBitmapPPage::OnEraseBkgnd(const MSG&)
{
    return TRUE;
}
