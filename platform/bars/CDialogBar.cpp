/*
 * Builds a docked bar from a dialog template and keeps its controls up to date. Create loads the
 * template, turns dialog units into pixels, creates the bar window and then one child per template
 * item; the pixel size it stores is what CalcFixedLayout later answers. In the idle pass
 * UpdateDialogControls walks the children and offers each id first to the window's own map, then
 * to the target.
 */
#include "platform/bars/CDialogBar.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CCmdUI.h"

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    // A resource id must fit in 16 bits, since MAKEINTRESOURCE is given a WORD; 0 names no
    // template.
    if (templateId == 0 || templateId > 0xFFFF)
        return FALSE;
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(templateId));
    const std::optional<DialogTemplate> dialogTemplate = LoadDialogTemplate(AfxFindResourceHandle(name, RT_DIALOG), name);
    if (!dialogTemplate)
        return FALSE;
    RegisterDialogClass();
    // left and top are 0, so after the mapping right and bottom are the width and height in
    // pixels.
    RECT size{0, 0, dialogTemplate->cx, dialogTemplate->cy};
    MapDialogRect(HWND(), &size);
    m_sizeDefault = {size.right, size.bottom};
    // The bar starts visible if either the template or the caller asks for it. Other window style
    // bits from the caller are dropped by the CBRS_ALL mask.
    const DWORD visible = (dialogTemplate->style & WS_VISIBLE) | (style & WS_VISIBLE);
    if (!CreateBar(kDialogClassName, (style & CBRS_ALL) | visible | WS_CLIPSIBLINGS, parent, id, size))
        return FALSE;
    for (const DialogItemTemplate& item : dialogTemplate->items)
    {
        // Mapping the edges, not the size, rounds right and bottom as positions, so items that
        // touch in the template still touch in pixels.
        RECT rect{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(HWND(), &rect);
        if (!CreateWindowEx(item.dwExtendedStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                            HMENU(item.id), HINSTANCE(), nullptr))
        {
            // Destroying the bar window takes the children created so far with it, so a failed
            // Create leaves no partly filled bar.
            DestroyWindow();
            return FALSE;
        }
    }
    return TRUE;
}

SIZE CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    SIZE size = m_sizeDefault;
    if (stretch && horizontal)
        size.cx = 32767;
    else if (stretch)
        size.cy = 32767;
    return size;
}

void CDialogBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    UpdateDialogControls(*this, target, disableIfNoHandler);
}

void UpdateDialogControls(CWnd& window, CCmdTarget* target, BOOL disableIfNoHandler)
{
    for (HWND child = ::GetWindow(window.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const int id = ::GetDlgCtrlID(child);
        if (id <= 0)
            continue;
        CCmdUI state;
        state.m_nID = static_cast<UINT>(id);
        state.m_pOther = CWnd::FromHandle(child);
        // The qualified name bypasses virtual dispatch, so this searches the window's own map
        // without any routing done by overrides. A control handled here is not offered to target.
        if (window.CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Only push buttons are disabled for want of a handler; check boxes,
        // radios and other controls keep their state.
        BOOL disable = disableIfNoHandler;
        if (disable)
        {
            const LRESULT code = ::SendMessage(child, WM_GETDLGCODE, 0, 0);
            // The low style bits name a button kind only on a window that reports DLGC_BUTTON; on
            // an edit or list box the same bits mean something else, hence the test of code as
            // well.
            const DWORD kind = static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)) & BS_TYPEMASK;
            if (!(code & DLGC_BUTTON) || kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_GROUPBOX ||
                kind == BS_AUTORADIOBUTTON)
                disable = FALSE;
        }
        state.DoUpdate(target, disable);
    }
}
