/*
 * Keeps a three-state value and up to three bitmaps, and paints the button from them. SetCheck
 * stores a new state and invalidates the window, and BM_SETCHECK takes the same route; the next
 * DrawItem picks a bitmap from the state and the disabled flag, or writes the window caption when
 * no bitmap can be drawn. The object owns its bitmaps, which FreeFaces deletes before a reload and
 * on destruction.
 */
#include "framework/controls/RIndeterminateCheckBox.h"

#include "framework/controls/BitmapFace.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"

#include <string>

RIndeterminateCheckBox::~RIndeterminateCheckBox()
{
    FreeFaces();
}

void RIndeterminateCheckBox::FreeFaces()
{
    for (HBITMAP* face : {&m_hFace, &m_hMixedFace, &m_hDisabledFace})
    {
        // Resetting the handle after the delete lets FreeFaces run again, as the destructor does
        // after a reload, without deleting a bitmap twice.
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
    // An out-of-range state is ignored, not clamped, and an unchanged one causes no repaint.
    if (state < int(BST_UNCHECKED) || state > int(BST_INDETERMINATE) || state == m_nState)
        return;
    m_nState = state;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void RIndeterminateCheckBox::DrawItem(DRAWITEMSTRUCT* item)
{
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    if (!DrawParentBackground(m_hWnd, item->hDC))
    {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
    }
    // Without a mixed bitmap the mixed state shows the plain face. A disabled bitmap, when loaded,
    // takes precedence over both.
    HBITMAP face = m_nState == BST_INDETERMINATE && m_hMixedFace.id ? m_hMixedFace : m_hFace;
    if (disabled && m_hDisabledFace.id)
        face = m_hDisabledFace;
    if (!DrawFaceBitmap(item->hDC, item->rcItem, face, EFaceLook::kOpaque, disabled && !m_hDisabledFace.id))
    {
        // No faces: the caption, greyed while mixed.
        std::string caption(std::size_t(GetWindowTextLength(m_hWnd)) + 1, '\0');
        // The buffer is one character longer than the text to hold the terminator, which the
        // resize then drops.
        GetWindowText(m_hWnd, caption.data(), int(caption.size()));
        caption.resize(caption.size() - 1);
        SetBkMode(item->hDC, TRANSPARENT);
        ::SetTextColor(item->hDC, GetSysColor(m_nState == BST_INDETERMINATE || disabled ? COLOR_GRAYTEXT
                                                                                         : COLOR_BTNTEXT));
        RECT area = item->rcItem;
        DrawText(item->hDC, caption.c_str(), int(caption.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (m_nState == BST_CHECKED)
    {
        CDC frame;
        frame.Attach(item->hDC);
        frame.Draw3dRect(&item->rcItem, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        // The device context is borrowed from the caller, so it is detached before the wrapper
        // goes out of scope.
        frame.Detach();
    }
}

LRESULT RIndeterminateCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case BM_SETCHECK:
        SetCheck(int(wParam));
        return 0;
    case BM_GETCHECK:
        return LRESULT(m_nState);
    default:
        return COwnerDrawWnd::WindowProc(message, wParam, lParam);
    }
}
