/*
 * Shows pages from an off-screen bitmap two pages high: the upper half holds the current page, the
 * lower half the next. A hidden rich edit takes each text through StreamCallback, and RenderPage
 * has it draw into the bitmap. Timer ticks go to m_pScroll, which either calls for ShowNextPage to
 * move the halves on or for a repaint at a new SourceTop. OnPaint copies one page's height from
 * there. Ticks, clicks and painting of the page wait until PrepareCredits has made m_pScroll.
 */
#include "app/frame/about/RCreditsChildDialog.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"
#include "platform/paint/PaintDC.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kCreditsType = "CRDT";

// Pixels to twips at dpi, rounded.
LONG ToTwips(LONG pixels, int dpi)
{
    // Adding half the divisor rounds to the nearest twip: 7 pixels at 110 dpi give (10080 + 55) /
    // 110 = 92. The 64-bit product cannot overflow for a LONG, and the lower bound of 1 prevents
    // division by zero.
    return LONG((std::int64_t(pixels) * 1440 + dpi / 2) / std::max(1, dpi));
}

// Grows rect by amount and frames it one pixel wide in the system colour.
void FrameBorder(HDC dc, RECT& rect, int amount, int colourIndex)
{
    // The caller's rectangle itself grows, so successive calls draw frames around each other.
    rect = RECT{rect.left - amount, rect.top - amount, rect.right + amount, rect.bottom + amount};
    const HBRUSH brush = CreateSolidBrush(GetSysColor(colourIndex));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}
} // namespace

BEGIN_MESSAGE_MAP(RCreditsChildDialog, CDialog)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
END_MESSAGE_MAP()

RCreditsChildDialog::~RCreditsChildDialog()
{
    ReleaseMemory();
}

void RCreditsChildDialog::ReleaseMemory()
{
    if (m_hMemory)
    {
        // The bitmap has to be deselected before it can be deleted. After OnClose m_hPrevious is
        // already null and this step is skipped.
        if (m_hPrevious)
            SelectObject(m_hMemory, m_hPrevious);
        DeleteDC(m_hMemory);
    }
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    // Null handles make a second call harmless, as when OnInitDialog fails and the destructor
    // follows.
    m_hMemory = HDC();
    m_hBitmap = HBITMAP();
    m_hPrevious = HGDIOBJ();
}

BOOL RCreditsChildDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd* placeholder = GetDlgItem(kPlaceholder);
    if (placeholder == nullptr)
    {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    placeholder->GetWindowRect(&m_rcDestination);
    ScreenToClient(&m_rcDestination);
    m_pRichEdit = std::make_unique<RRichEditCtrlEx>();
    if (!m_pRichEdit->Create(WS_CHILD | ES_MULTILINE, m_rcDestination, this, 0))
    {
        m_pRichEdit.reset();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The rich edit serves only for layout and the placeholder only for geometry, so both are kept
    // out of sight and away from input.
    for (CWnd* hidden : {static_cast<CWnd*>(m_pRichEdit.get()), placeholder})
    {
        hidden->ShowWindow(SW_HIDE);
        hidden->EnableWindow(FALSE);
    }
    RECT own{};
    placeholder->GetClientRect(&own);
    m_nWidth = own.right - own.left;
    m_nHeight = own.bottom - own.top;

    const HDC window = ::GetDC(GetSafeHwnd());
    // The bitmap is made from the window's context, because a new memory context holds a
    // monochrome bitmap and would give another monochrome one.
    m_hBitmap = CreateCompatibleBitmap(window, m_nWidth, 2 * m_nHeight);
    m_hMemory = m_hBitmap ? CreateCompatibleDC(window) : HDC();
    ::ReleaseDC(GetSafeHwnd(), window);
    if (!m_hBitmap || !m_hMemory)
    {
        ReleaseMemory();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_hPrevious = SelectObject(m_hMemory, m_hBitmap);
    PrepareCredits();
    return TRUE;
}

void RCreditsChildDialog::FillWhite(const RECT& rect)
{
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_hMemory, &rect, white);
    DeleteObject(white);
}

void RCreditsChildDialog::PrepareCredits()
{
    FillWhite(RECT{0, 0, m_nWidth, 2 * m_nHeight});
    // A context of the screen's kind: the platform has none of the desktop itself.
    const HDC screen = CreateCompatibleDC(HDC());
    if (!screen)
    {
        EndDialog(IDCANCEL);
        return;
    }
    m_nLogPixelsX = GetDeviceCaps(screen, LOGPIXELSX);
    m_nLogPixelsY = GetDeviceCaps(screen, LOGPIXELSY);
    DeleteDC(screen);
    m_pScroll = std::make_unique<RCreditsScroll>(m_nHeight);
    m_nPageIndex = 0;
    // The first page goes into the lower half while the upper stays white. The first tick then
    // calls ShowNextPage, which moves it up and renders the second page below.
    RenderPage(RECT{0, m_nHeight, m_nWidth, 2 * m_nHeight});
    InvalidateRect(&m_rcDestination, FALSE);
    UpdateWindow();
}

DWORD RCreditsChildDialog::StreamCallback(std::uintptr_t cookie, BYTE* buffer, LONG count, LONG* transferred)
{
    auto* page = reinterpret_cast<RCreditsChildDialog*>(cookie);
    *transferred = 0;
    // The control reads until a call gives nothing: the text ends after its last piece.
    if (page->m_fStreamEnded)
        return 0;
    // Empty data marks the start of a page's text. The span only refers to the bytes; it does not
    // copy them.
    if (page->m_Data.empty())
    {
        const RResourceManager& resources = RResourceManager::GetResourceManager();
        page->m_Data = resources.GetResource(kCreditsType, page->CurrentCreditsId());
        if (page->m_Data.empty())
        {
            // The first missing id ends the sequence and starts it over: with 17304 to 17306
            // present, index 3 asks for 17307, finds nothing and goes back to 17304.
            page->m_nPageIndex = 0;
            page->m_Data = resources.GetResource(kCreditsType, kFirstCredits);
        }
        page->m_nReadOffset = 0;
    }
    // A nonzero result tells the control to stop reading because of an error.
    if (page->m_Data.empty())
        return 1;
    const std::size_t left = page->m_Data.size() - page->m_nReadOffset;
    // The piece is the last one when the rest fits the buffer: with a count of 4096, 10000 bytes
    // go out as 4096, 4096 and 1808. A negative count is taken as 0.
    const bool last = std::size_t(std::max<LONG>(count, 0)) >= left;
    const std::size_t n = last ? left : std::size_t(count);
    std::memcpy(buffer, page->m_Data.data() + page->m_nReadOffset, n);
    page->m_nReadOffset += n;
    *transferred = LONG(n);
    if (last)
    {
        // Empty data makes the next page fetch its own text, while the flag keeps this stream's
        // following call from fetching it too early.
        page->m_Data = {};
        page->m_nReadOffset = 0;
        page->m_fStreamEnded = true;
    }
    return 0;
}

void RCreditsChildDialog::RenderPage(const RECT& rect)
{
    if (!m_pRichEdit || !m_hMemory)
        return;
    // The flag is still set from the previous page; left so, the callback would deliver no text at
    // all.
    m_fStreamEnded = false;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<std::uintptr_t>(this);
    stream.pfnCallback = &RCreditsChildDialog::StreamCallback;
    m_pRichEdit->SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    FORMATRANGE range{};
    range.hdc = m_hMemory;
    range.hdcTarget = m_hMemory;
    range.rc = RECT{ToTwips(rect.left, m_nLogPixelsX), ToTwips(rect.top, m_nLogPixelsY),
                    ToTwips(rect.right, m_nLogPixelsX), ToTwips(rect.bottom, m_nLogPixelsY)};
    range.rcPage = range.rc;
    // The range 0 to -1 means the whole text.
    range.chrg = CHARRANGE{0, -1};
    // A null range makes the control drop its cached layout, so nothing measured for the previous
    // page is reused.
    m_pRichEdit->SendMessage(EM_FORMATRANGE, FALSE, 0);
    m_pRichEdit->SendMessage(EM_FORMATRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    m_pRichEdit->SendMessage(EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(&rect));
}

void RCreditsChildDialog::ShowNextPage()
{
    // The copy must come before the lower half is cleared. After a full scroll SourceTop equals
    // the page height, so moving the page up and going back to the top leaves the visible picture
    // unchanged.
    BitBlt(m_hMemory, 0, 0, m_nWidth, m_nHeight, m_hMemory, 0, m_nHeight, SRCCOPY);
    // The index now names the page about to be rendered below, not the one just moved up;
    // StreamCallback may reset it to 0.
    ++m_nPageIndex;
    const RECT lower{0, m_nHeight, m_nWidth, 2 * m_nHeight};
    FillWhite(lower);
    RenderPage(lower);
    m_pScroll->ShowTop();
    InvalidateRect(&m_rcDestination, FALSE);
    UpdateWindow();
}

LRESULT RCreditsChildDialog::OnTimer(const MSG& message)
{
    if (message.wParam == kTimerId && m_pScroll)
    {
        switch (m_pScroll->Tick())
        {
        case RCreditsScroll::EAction::kShowNextPage:
            ShowNextPage();
            break;
        case RCreditsScroll::EAction::kScroll:
            InvalidateRect(&m_rcDestination, FALSE);
            // Painting at once keeps the scroll steps from merging into one later paint.
            UpdateWindow();
            break;
        case RCreditsScroll::EAction::kNone:
            break;
        }
    }
    return Default();
}

void RCreditsChildDialog::DrawFrame(HDC dc) const
{
    RECT frame = m_rcDestination;
    // The frames end up 1, 3, 4 and 5 pixels outside the picture; growing by 2 leaves the second
    // ring unpainted.
    FrameBorder(dc, frame, 1, COLOR_BTNSHADOW);
    FrameBorder(dc, frame, 2, COLOR_BTNHIGHLIGHT);
    FrameBorder(dc, frame, 1, COLOR_3DDKSHADOW);
    FrameBorder(dc, frame, 1, COLOR_BTNHIGHLIGHT);
}

LRESULT RCreditsChildDialog::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    // SourceTop is at most one page height, so the copied part stays within the two-page bitmap.
    if (m_hMemory && m_pScroll)
        BitBlt(dc, m_rcDestination.left, m_rcDestination.top, m_nWidth, m_nHeight, m_hMemory, 0,
               m_pScroll->SourceTop(), SRCCOPY);
    DrawFrame(dc);
    return 0;
}

LRESULT RCreditsChildDialog::OnLButtonDown(const MSG&)
{
    if (m_pScroll)
        m_pScroll->Click();
    return Default();
}

LRESULT RCreditsChildDialog::OnShowWindow(const MSG& message)
{
    // The timer runs only while the page is shown, and the zero test keeps a repeated show message
    // from starting it again. Hiding leaves m_pScroll as it is, so the cycle resumes where it
    // stopped.
    if (message.wParam != 0 && m_uTimer == 0)
    {
        m_uTimer = SetTimer(kTimerId, RCreditsScroll::kTickMs);
        if (m_uTimer == 0)
            EndDialog(IDCANCEL);
    }
    else if (message.wParam == 0 && m_uTimer != 0)
    {
        KillTimer(m_uTimer);
        m_uTimer = 0;
    }
    return Default();
}

LRESULT RCreditsChildDialog::OnClose(const MSG&)
{
    if (m_hMemory && m_hPrevious)
    {
        SelectObject(m_hMemory, m_hPrevious);
        // Cleared so that ReleaseMemory does not select it again; the context and the bitmap stay
        // until then.
        m_hPrevious = HGDIOBJ();
    }
    return Default();
}
