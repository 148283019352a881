/*
 * Loads a bitmap resource when the dialog starts, takes its position from a placeholder control
 * and stretches it into that place on each paint. The dialog owns the bitmap handle, and
 * FreePicture deletes it before a reload, on WM_DESTROY and in the destructor.
 */
#include "app/frame/about/RApplicationChildDialog.h"

#include "framework/graphics/ScreenPalette.h"
#include "framework/images/Load256Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/PaintDC.h"

BEGIN_MESSAGE_MAP(RApplicationChildDialog, CDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RApplicationChildDialog::~RApplicationChildDialog()
{
    FreePicture();
}

void RApplicationChildDialog::FreePicture()
{
    if (m_hPicture)
        DeleteObject(m_hPicture);
    // Clearing the handle lets the destructor call this again after OnDestroy without deleting the
    // bitmap twice.
    m_hPicture = HBITMAP();
}

BOOL RApplicationChildDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FreePicture();
    m_hPicture = Load256Bitmap(kPictureId);
    if (CWnd* placeholder = GetDlgItem(kPlaceholder))
    {
        placeholder->GetWindowRect(&m_rcPicture);
        ScreenToClient(&m_rcPicture);
        // The page paints the picture in the placeholder's place.
        placeholder->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

LRESULT RApplicationChildDialog::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    BITMAP info{};
    if (!m_hPicture || !GetObject(m_hPicture, sizeof info, &info))
        return 0;
    const HPALETTE palette = _tbitGetScreenPalette();
    const HPALETTE previous = palette ? SelectPalette(dc, palette, TRUE) : HPALETTE();
    if (palette)
        RealizePalette(dc);
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, m_hPicture);
    SetStretchBltMode(dc, COLORONCOLOR); // a picture drops pixels rather than darken
    // Width comes from the placeholder and height from the bitmap, so only the width is scaled: a
    // 300 x 80 bitmap in a placeholder 400 wide is drawn 400 x 80.
    StretchBlt(dc, m_rcPicture.left, m_rcPicture.top, m_rcPicture.right - m_rcPicture.left, info.bmHeight, memory,
               0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap must leave the memory context, as GDI does not delete a bitmap that is still
    // selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (previous)
        SelectPalette(dc, previous, TRUE);
    return 0;
}

LRESULT RApplicationChildDialog::OnDestroy(const MSG&)
{
    FreePicture();
    return Default();
}

LRESULT RApplicationChildDialog::OnEraseBkgnd(const MSG&)
{
    return TRUE;
}
