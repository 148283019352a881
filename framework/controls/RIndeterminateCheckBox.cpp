#include "framework/controls/RIndeterminateCheckBox.h"

#include "framework/controls/BitmapFace.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"

RIndeterminateCheckBox::~RIndeterminateCheckBox()
{
    FreeFaces();
}

void RIndeterminateCheckBox::FreeFaces()
{
    for (HBITMAP* face : {&m_hFace, &m_hMixedFace, &m_hDisabledFace})
    {
        if (face->id)
            DeleteObject(*face);
        *face = HBITMAP();
    }
}

BOOL RIndeterminateCheckBox::SetIndeterminateBitmap(UINT face, UINT mixedFace, UINT disabledFace)
{
    FreeFaces();
    m_hFace = LoadFaceBitmap(face);
    m_hMixedFace = LoadFaceBitmap(mixedFace);
    m_hDisabledFace = LoadFaceBitmap(disabledFace);
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return m_hFace.id != 0;
}

void RIndeterminateCheckBox::SetCheck(int state)
{
    SendMessage(BM_SETCHECK, WPARAM(state), 0);
}

int RIndeterminateCheckBox::GetCheck() const
{
    return int(const_cast<RIndeterminateCheckBox*>(this)->SendMessage(BM_GETCHECK, 0, 0));
}

void RIndeterminateCheckBox::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (!dc)
        return;
    RECT client;
    GetClientRect(&client);
    DrawParentBackground(m_hWnd, dc);
    const int state = GetCheck();
    const bool enabled = IsWindowEnabled() != FALSE;
    HBITMAP face = state == BST_INDETERMINATE && m_hMixedFace.id ? m_hMixedFace : m_hFace;
    if (!enabled && m_hDisabledFace.id)
        face = m_hDisabledFace;
    DrawFaceBitmap(dc, client, face, EFaceLook::kTransparent, !enabled && !m_hDisabledFace.id);
    if (state == BST_CHECKED)
    {
        CDC frame;
        frame.Attach(dc);
        frame.Draw3dRect(&client, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        frame.Detach();
    }
    EndPaint(m_hWnd, &paint);
}

LRESULT RIndeterminateCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hFace.id)
        switch (message)
        {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE; // the paint covers the client area
        case BM_SETCHECK:
        {
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            Invalidate(FALSE);
            return result;
        }
        default:
            break;
        }
    return CWnd::WindowProc(message, wParam, lParam);
}
