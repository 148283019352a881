/*
 * Turns keyboard messages into focus moves and button presses. IsDialogMessage is the entry point:
 * it picks the dialog to navigate, asks the target control which keys it wants, and passes the
 * rest to HandleKey or PressMnemonic before normal dispatch. Both find their way through one flat
 * list of controls, which CollectControls builds afresh for each search, so controls added, hidden
 * or disabled in between are taken into account. A message loop must not dispatch a message again
 * once IsDialogMessage has answered TRUE.
 */
#include "platform/dialogs/DialogNavigation.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/menus/MenuDefs.h"
#include "platform/window/KeyState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
}

bool IsControlParent(HWND window)
{
    // A hidden or disabled page does not count as a control parent. It then enters the list as a
    // single item that cannot take the focus, which keeps its controls out of the tab order.
    return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 && IsWindowVisible(window) &&
           IsWindowEnabled(window);
}

// The dialog's controls in tab order, the controls of child pages in place.
void CollectControls(HWND parent, std::vector<HWND>& controls)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (IsControlParent(child))
            CollectControls(child, controls);
        else
            controls.push_back(child);
    }
}

// A page inside a dialog (a DS_CONTROL child) is navigated as part of the
// dialog that holds it: its Tab order and Alt+letters are that dialog's.
HWND NavigatedDialog(HWND dialog)
{
    // Pages can be nested, so the climb repeats until it meets a dialog that is not a page, or a
    // parent that is not of the dialog class.
    while ((StyleOf(dialog) & WS_CHILD) && (StyleOf(dialog) & DS_CONTROL))
    {
        const HWND parent = GetParent(dialog);
        char className[16] = {};
        if (!parent || GetClassName(parent, className, sizeof className) == 0 ||
            std::string(className) != kDialogClassName)
            break;
        dialog = parent;
    }
    return dialog;
}

bool CanTakeFocus(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control);
}

// The entry of the list that is control or holds it.
std::ptrdiff_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    // The focus may be on a window inside a control, such as the edit of a combo box. Climbing the
    // parents finds the combo box, which is the entry in the list.
    for (HWND window = control; window; window = GetParent(window))
    {
        const auto found = std::find(controls.begin(), controls.end(), window);
        if (found != controls.end())
            return found - controls.begin();
    }
    return -1;
}

void FocusControl(HWND control)
{
    // A control that reports DLGC_HASSETSEL gets its whole text selected, so that typing after a
    // Tab replaces it.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void PressButton(HWND dialog, int id, HWND button)
{
    // Just an existing, disabled button blocks the command. With no button at all the command is
    // still sent, so Enter and Escape reach a dialog that has no OK or Cancel button.
    if (button && !IsWindowEnabled(button))
    {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                static_cast<LPARAM>(button.id));
}

int DefaultId(HWND dialog)
{
    const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The high word marks a real answer; without it the low word means nothing, and IDOK is used.
    return HIWORD(static_cast<std::uintptr_t>(answer)) == DC_HASDEFID
               ? LOWORD(static_cast<std::uintptr_t>(answer))
               : IDOK;
}

bool HandleKey(HWND dialog, const MSG& message, LRESULT code)
{
    const int key = static_cast<int>(message.wParam);
    const HWND focus = GetFocus();
    switch (key)
    {
    case VK_TAB:
        // Answering false hands the key back to IsDialogMessage, which dispatches it to the
        // control as ordinary input.
        if (code & DLGC_WANTTAB)
            return false;
        // The Shift key is down when the state's high bit is set, which makes the value negative.
        // Tab is used up even when there is no control to move to.
        if (const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0))
            FocusControl(next);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    {
        if (code & DLGC_WANTARROWS)
            return false;
        const HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
        // A group with one usable control gives back the control itself, and then nothing is to be
        // done.
        if (next && next != focus)
        {
            FocusControl(next);
            // The button type is a number in the low style bits and not a flag, so it is masked
            // and compared whole. The click makes an automatic radio button the checked one as the
            // arrow reaches it.
            if ((SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                SendMessage(next, BM_CLICK, 0, 0);
        }
        return true;
    }
    case VK_RETURN:
    {
        // A focused push button is the one Enter presses.
        if (focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        {
            PressButton(dialog, GetDlgCtrlID(focus), focus);
            return true;
        }
        // With the focus on something other than a push button, Enter goes to the default button.
        const int id = DefaultId(dialog);
        PressButton(dialog, id, GetDlgItem(dialog, id));
        return true;
    }
    case VK_ESCAPE:
        PressButton(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    default:
        return false;
    }
}
// The letter after a single '&' in the control's text, in lower case; 0
// when it has none ("&&" is a plain ampersand).
int MnemonicOf(HWND control)
{
    const int length = GetWindowTextLength(control);
    if (length <= 0)
        return 0;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(control, text.data(), length + 1);
    // In "Save && E&xit" the pair is skipped as one by the extra step below, and the later single
    // ampersand gives x. An ampersand at the end is followed by the null and so gives 0.
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\0'; ++i)
    {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return std::tolower(static_cast<unsigned char>(text[i + 1]));
        ++i;
    }
    return 0;
}

// Alt+letter: the control marked with the letter acts as if clicked; a
// label or group box hands on to the control after it.
bool PressMnemonic(HWND dialog, WPARAM character)
{
    // Letters are compared as single bytes, so just ASCII characters can match; a byte of a longer
    // UTF-8 character is not mistaken for a letter.
    if (character > 0x7F)
        return false;
    const int letter = std::tolower(static_cast<int>(character));
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    // The first usable match in tab order wins when two controls share a letter.
    for (HWND control : controls)
    {
        if (!IsWindowVisible(control) || !IsWindowEnabled(control) || MnemonicOf(control) != letter)
            continue;
        const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
        const DWORD kind = StyleOf(control) & BS_TYPEMASK;
        // The low style bits mean a button type just for buttons, so the group box test needs
        // DLGC_BUTTON as well. It must come before the general button case, which would click the
        // box.
        if ((code & DLGC_STATIC) || ((code & DLGC_BUTTON) && kind == BS_GROUPBOX))
        {
            if (const HWND next = GetNextDlgTabItem(dialog, control, FALSE))
                FocusControl(next);
        }
        else if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
            PressButton(dialog, GetDlgCtrlID(control), control);
        else if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON))
        {
            // Check boxes and radio buttons take the focus before the click, while push buttons
            // above send their command without moving it.
            SetFocus(control);
            SendMessage(control, BM_CLICK, 0, 0);
        }
        else
            FocusControl(control);
        return true;
    }
    return false;
}
} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    if (count == 0)
        return HWND();
    const std::ptrdiff_t own = IndexOf(controls, control);
    const std::ptrdiff_t step = previous ? -1 : 1;
    // A control not in the list starts one step outside it. With 5 controls, forward starts at 4
    // and first tries 0; backward starts at 0 and first tries 4.
    std::ptrdiff_t index = own < 0 ? (previous ? 0 : count - 1) : own;
    for (std::ptrdiff_t tried = 0; tried < count; ++tried)
    {
        // Adding count keeps the remainder from going negative: a step back from 0 among 5 gives
        // (0 - 1 + 5) % 5 = 4. The last try is the starting control itself, so a lone tab stop is
        // found again.
        index = (index + step + count) % count;
        if ((StyleOf(controls[static_cast<std::size_t>(index)]) & WS_TABSTOP) &&
            CanTakeFocus(controls[static_cast<std::size_t>(index)]))
            return controls[static_cast<std::size_t>(index)];
    }
    return own < 0 ? HWND() : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    const std::ptrdiff_t own = IndexOf(controls, control);
    if (own < 0)
        return HWND();
    // The run from a WS_GROUP control up to the next one.
    std::ptrdiff_t first = own;
    while (first > 0 && !(StyleOf(controls[static_cast<std::size_t>(first)]) & WS_GROUP))
        --first;
    std::ptrdiff_t end = own + 1;
    while (end < static_cast<std::ptrdiff_t>(controls.size()) &&
           !(StyleOf(controls[static_cast<std::size_t>(end)]) & WS_GROUP))
        ++end;
    // Positions are counted from the start of the group so that the wrap stays inside it. In a
    // group at entries 3 to 5, going forward from 5 gives (2 + 1 + 3) % 3 = 0, which is entry 3.
    const std::ptrdiff_t count = end - first;
    std::ptrdiff_t index = own - first;
    // Starting at 1 leaves the control itself out; it is the answer below when no other member can
    // take the focus.
    for (std::ptrdiff_t tried = 1; tried < count; ++tried)
    {
        index = (index + (previous ? -1 : 1) + count) % count;
        const HWND candidate = controls[static_cast<std::size_t>(first + index)];
        if (CanTakeFocus(candidate))
            return candidate;
    }
    return controls[static_cast<std::size_t>(own)];
}

BOOL IsDialogMessage(HWND dialog, MSG* message)
{
    if (!message || !IsWindow(dialog) || (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return FALSE;
    // The message is tested against the dialog passed in, and just then is the outer dialog put in
    // its place, so Tab can leave a page for the controls around it.
    dialog = NavigatedDialog(dialog);
    const bool key = message->message == WM_KEYDOWN || message->message == WM_CHAR;
    // The key and the message go along with the question, so a control can claim one key and leave
    // another to the dialog.
    const LRESULT code =
        key ? SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message))
            : 0;
    // HandleKey answers false for keys the dialog has no use for, and those go on to the dispatch
    // below.
    if (message->message == WM_KEYDOWN && !(code & DLGC_WANTALLKEYS) && HandleKey(dialog, *message, code))
        return TRUE;
    // The characters of navigation keys are not typed into the control.
    if (message->message == WM_CHAR && !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) &&
        (message->wParam == static_cast<WPARAM>(VK_TAB) ||
         message->wParam == static_cast<WPARAM>(VK_RETURN) ||
         message->wParam == static_cast<WPARAM>(VK_ESCAPE)))
        return TRUE;
    // An Alt+letter no control claims is offered to the dialog itself; a
    // dialog that answers nonzero in the high word has taken it.
    if (message->message == WM_SYSCHAR)
    {
        if (PressMnemonic(dialog, message->wParam))
            return TRUE;
        // A zero high word means the dialog did not take the letter either, and the message is
        // dispatched like others.
        const LRESULT answer = SendMessage(dialog, WM_MENUCHAR, MAKEWPARAM(LOWORD(message->wParam), MF_POPUP), 0);
        if (HIWORD(static_cast<std::uintptr_t>(answer)) != 0)
            return TRUE;
    }
    TranslateMessage(message);
    DispatchMessage(message);
    return TRUE;
}
