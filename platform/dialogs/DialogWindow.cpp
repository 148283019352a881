/*
 * Registers the window class that dialogs share and gives it a default procedure. The procedure
 * keeps its state in three slots of extra window memory: default button id, last focused control
 * and font. Deactivation saves the focus that WM_SETFOCUS later restores, and MapDialogRect asks
 * for the font through WM_GETFONT to scale dialog units. The close box destroys nothing here; it
 * becomes a posted IDCANCEL command.
 */
#include "platform/dialogs/DialogWindow.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/paint/Paint.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

namespace
{
// Byte offsets into the extra window memory. RegisterDialogClass reserves exactly three LONG_PTR,
// so a further slot needs a larger cbWndExtra there.
constexpr int kDefIdSlot = 0;
constexpr int kFocusSlot = sizeof(LONG_PTR); // the control that had the focus last
constexpr int kFontSlot = 2 * sizeof(LONG_PTR);

HWND FirstTabItem(HWND dialog)
{
    return GetNextDlgTabItem(dialog, HWND(), FALSE);
}

void SetDefaultButton(HWND dialog, WPARAM id)
{
    const auto previous = static_cast<int>(GetWindowLongPtr(dialog, kDefIdSlot));
    SetWindowLongPtr(dialog, kDefIdSlot, static_cast<LONG_PTR>(id));
    const auto restyle = [dialog](int buttonId, DWORD kind)
    {
        // Only controls that report themselves as push buttons are restyled; BM_SETSTYLE would
        // turn a check box with the same id into a push button.
        const HWND button = GetDlgItem(dialog, buttonId);
        if (button &&
            (SendMessage(button, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            SendMessage(button, BM_SETSTYLE, kind, TRUE);
    };
    if (previous && previous != static_cast<int>(id))
        restyle(previous, BS_PUSHBUTTON);
    if (id)
        restyle(static_cast<int>(id), BS_DEFPUSHBUTTON);
}
} // namespace

void RegisterDialogClass()
{
    static const bool registered = []
    {
        RegisterControlClasses();
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &DefDlgProc;
        windowClass.cbWndExtra = 3 * sizeof(LONG_PTR);
        windowClass.lpszClassName = kDialogClassName;
        RegisterClass(&windowClass);
        return true;
    }();
    (void)registered;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case DM_GETDEFID:
    {
        const LONG_PTR id = GetWindowLongPtr(dialog, kDefIdSlot);
        // The id sits in the low word and DC_HASDEFID in the high word; a plain 0 means there is
        // no default button.
        return id ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
        SetDefaultButton(dialog, wParam);
        return TRUE;
    case WM_NEXTDLGCTL:
    {
        HWND target;
        // With a nonzero low word in lParam, wParam is the handle of the control to focus.
        // Otherwise wParam is a direction: nonzero for the previous tab stop, zero for the next.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            target = HWND(static_cast<std::uint32_t>(wParam));
        else
            target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target && IsChild(dialog, target))
        {
            if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessage(target, EM_SETSEL, 0, -1);
            SetFocus(target);
        }
        return 0;
    }
    case WM_SETFOCUS:
    {
        HWND target(static_cast<std::uint32_t>(GetWindowLongPtr(dialog, kFocusSlot)));
        // The saved control may have been destroyed or moved to another parent since the dialog
        // was deactivated; the first tab stop then takes the focus.
        if (!IsWindow(target) || !IsChild(dialog, target))
            target = FirstTabItem(dialog);
        if (target)
            SetFocus(target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
        {
            const HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                SetWindowLongPtr(dialog, kFocusSlot, static_cast<LONG_PTR>(focus.id));
            return 0;
        }
        return DefWindowProc(dialog, message, wParam, lParam);
    case WM_SETFONT:
        SetWindowLongPtr(dialog, kFontSlot, static_cast<LONG_PTR>(wParam));
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtr(dialog, kFontSlot);
    case WM_PAINT:
    {
        // Painting takes the update and erases it with the face colour.
        PAINTSTRUCT paint;
        // If painting cannot begin, the update region must still be cleared, or WM_PAINT would
        // keep coming.
        if (BeginPaint(dialog, &paint))
            EndPaint(dialog, &paint);
        else
            ValidateRect(dialog, nullptr);
        return 0;
    }
    case WM_ERASEBKGND:
    {
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(HDC(static_cast<std::uint32_t>(wParam)), &client, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_CLOSE:
    {
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button refuses the close with a beep. Otherwise the command is posted,
        // so it is handled after this message returns, and it goes out even when the dialog has no
        // Cancel button.
        if (cancel && !IsWindowEnabled(cancel))
            MessageBeep(0);
        else
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), static_cast<LPARAM>(cancel.id));
        return 0;
    }
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

LONG GetFontBaseUnits(HFONT font)
{
    if (!font)
        return GetDialogBaseUnits();
    const HDC dc = CreateCompatibleDC(HDC());
    if (!dc)
        return GetDialogBaseUnits();
    const HGDIOBJ previous = SelectObject(dc, font);
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    TEXTMETRIC metrics{};
    const bool measured = GetTextExtentPoint32(dc, kLetters, 52, &letters) && GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (!measured)
        return GetDialogBaseUnits();
    // Average of 52 letters, rounded: a width of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7,
    // where 338 / 52 would be cut to 6.
    const LONG width = (letters.cx / 26 + 1) / 2;
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(metrics.tmHeight)));
}

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    if (!rect || (dialog && !IsWindow(dialog)))
        return FALSE;
    const HFONT font =
        dialog ? HFONT(HGDIOBJ(static_cast<std::uint32_t>(SendMessage(dialog, WM_GETFONT, 0, 0)))) : HFONT();
    const auto base = static_cast<std::uintptr_t>(GetFontBaseUnits(font));
    const LONG width = LOWORD(base);
    const LONG height = HIWORD(base);
    // Multiplying first keeps the fraction until the end: with base units of 7 by 13, x = 10 gives
    // 70 / 4 = 17 and y = 10 gives 130 / 8 = 16.
    rect->left = rect->left * width / 4;
    rect->right = rect->right * width / 4;
    rect->top = rect->top * height / 8;
    rect->bottom = rect->bottom * height / 8;
    return TRUE;
}
