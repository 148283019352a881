/*
 * Implements three small window classes that keep their state in window extra bytes and window
 * text, not in objects. RegisterBasicControls ties the class names to their procedures and has to
 * run before windows can be created from them. Mouse, Space and BM_CLICK input to a button all end
 * in Click, which updates the check state first and then tells the parent. The edit stores UTF-8
 * text but measures its limit and selection in characters, so it converts whenever it needs a
 * length. Both kinds report to the parent through Notify.
 */
#include "platform/dialogs/BasicControls.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <string>
#include <vector>

namespace
{
// Window extra slots.
constexpr int kCheckSlot = 0;                    // buttons: the check state
// Sharing offset 0 with kCheckSlot is no conflict, because a window has either the button or the
// edit procedure. Register reserves two LONG_PTRs per window, so a third slot needs a larger
// cbWndExtra.
constexpr int kLimitSlot = 0;                    // edits: the length limit
constexpr int kSelectionSlot = sizeof(LONG_PTR); // edits: the selection, MAKELONG(start, end)
constexpr int kPressedSlot = sizeof(LONG_PTR);   // buttons: a press is in progress
constexpr LONG_PTR kDefaultEditLimit = 30000;

// Sends synchronously: the parent's handler has finished by the time this returns, and it may have
// changed or destroyed the control. Callers therefore update their state before notifying.
void Notify(HWND control, WORD code)
{
    const HWND parent = GetParent(control);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                    static_cast<LPARAM>(control.id));
}

DWORD ButtonKind(HWND button)
{
    return static_cast<DWORD>(GetWindowLongPtr(button, GWL_STYLE)) & BS_TYPEMASK;
}

// An automatic radio button that gets checked clears the others of its group.
void ClearRadioGroup(HWND button)
{
    const HWND parent = GetParent(button);
    std::vector<HWND> siblings;
    // A group is defined by sibling order: it runs from the nearest WS_GROUP window at or before
    // the button up to the next one. With siblings A (WS_GROUP), B, C (WS_GROUP), D, checking B
    // visits A and B and stops at C.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        siblings.push_back(child);
    std::size_t own = 0;
    while (own < siblings.size() && siblings[own] != button)
        ++own;
    std::size_t first = own;
    while (first > 0 && !(GetWindowLongPtr(siblings[first], GWL_STYLE) & WS_GROUP))
        --first;
    for (std::size_t i = first; i < siblings.size(); ++i)
    {
        if (i > first && (GetWindowLongPtr(siblings[i], GWL_STYLE) & WS_GROUP))
            break;
        // The button itself is skipped, as Click checks it afterwards. Other kinds inside the
        // group, such as check boxes, keep their state.
        if (siblings[i] != button && ButtonKind(siblings[i]) == BS_AUTORADIOBUTTON)
            SetWindowLongPtr(siblings[i], kCheckSlot, BST_UNCHECKED);
    }
}

// The common end of all click input. A disabled button neither changes nor notifies; kinds without
// automatic behaviour only notify and leave the check state to the parent.
void Click(HWND button)
{
    if (!IsWindowEnabled(button))
        return;
    const LONG_PTR check = GetWindowLongPtr(button, kCheckSlot);
    switch (ButtonKind(button))
    {
    case BS_AUTOCHECKBOX:
        SetWindowLongPtr(button, kCheckSlot, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked 0, checked 1, indeterminate 2 and back to 0.
        SetWindowLongPtr(button, kCheckSlot, (check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        ClearRadioGroup(button);
        SetWindowLongPtr(button, kCheckSlot, BST_CHECKED);
        break;
    default:
        break;
    }
    // Comes last so that a parent asking for BM_GETCHECK in its handler sees the new state.
    Notify(button, BN_CLICKED);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_GETDLGCODE:
        switch (ButtonKind(window))
        {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case BM_GETCHECK:
        return GetWindowLongPtr(window, kCheckSlot);
    case BM_SETCHECK:
    {
        const DWORD kind = ButtonKind(window);
        const bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
        // A two-state button cannot show the indeterminate state, so 2 is stored as 1 there. Push
        // buttons and group boxes ignore the message altogether.
        const LONG_PTR state =
            wParam == BST_INDETERMINATE && !threeState ? BST_CHECKED : static_cast<LONG_PTR>(wParam);
        if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON && kind != BS_GROUPBOX)
            SetWindowLongPtr(window, kCheckSlot, state);
        return 0;
    }
    case BM_SETSTYLE:
    {
        // Only the low 16 bits, which hold the button kind, are replaced. Window styles such as
        // WS_VISIBLE or WS_GROUP sit above them and survive: 0x50010001 with wParam 0 becomes
        // 0x50010000, a default button turned plain.
        const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
        SetWindowLongPtr(window, GWL_STYLE,
                         static_cast<LONG_PTR>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu)));
        return 0;
    }
    case BM_CLICK:
        Click(window);
        return 0;
    case WM_LBUTTONDOWN:
        SetWindowLongPtr(window, kPressedSlot, 1);
        SetFocus(window);
        // With the capture, the release arrives here even when the pointer has left the button, so
        // the pressed mark is cleared in that case too.
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP:
    {
        // The mark is read, then reset and the capture released before Click, because the parent's
        // handler may open a dialog or destroy this button.
        const bool pressed = GetWindowLongPtr(window, kPressedSlot) != 0;
        SetWindowLongPtr(window, kPressedSlot, 0);
        if (GetCapture() == window)
            ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        // The coordinates are signed, since a captured release left of or above the button gives
        // negative values. Such a release fails the test below and cancels the click.
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        if (pressed && x >= client.left && x < client.right && y >= client.top && y < client.bottom)
            Click(window);
        return 0;
    }
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_SPACE))
            Click(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Returns the text in bytes. The extra byte makes room for the terminator, and the resize cuts the
// string to what was really copied.
std::string TextOf(HWND window)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Characters, not bytes, count against the limit.
std::size_t CharacterCount(const std::string& text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so C3 A9 counts as one
    // character.
    std::size_t count = 0;
    for (const char byte : text)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// Encodes one code point in one to four bytes, with six bits in each continuation byte. 0x20AC
// takes the three-byte branch and gives E2 82 AC.
std::string Utf8Of(DWORD character)
{
    std::string bytes;
    if (character < 0x80)
        bytes += static_cast<char>(character);
    else if (character < 0x800)
    {
        bytes += static_cast<char>(0xC0 | (character >> 6));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    else if (character < 0x10000)
    {
        bytes += static_cast<char>(0xE0 | (character >> 12));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    else
    {
        bytes += static_cast<char>(0xF0 | (character >> 18));
        bytes += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (character & 0x3F));
    }
    return bytes;
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCREATE:
        // Extra bytes start as zero, and a zero limit would refuse all typing, so the default is
        // set before any other use.
        SetWindowLongPtr(window, kLimitSlot, kDefaultEditLimit);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_LIMITTEXT:
        // Zero stands for the largest limit, not for an edit that takes nothing. The limit is
        // checked for typed characters only; WM_SETTEXT may store a longer text.
        SetWindowLongPtr(window, kLimitSlot, wParam == 0 ? 0x7FFFFFFE : static_cast<LONG_PTR>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return GetWindowLongPtr(window, kLimitSlot);
    case EM_SETSEL:
    {
        const LONG_PTR length = static_cast<LONG_PTR>(CharacterCount(TextOf(window)));
        // Negative or too large ends mean the end of the text, so EM_SETSEL(0, -1) on five
        // characters selects 0 to 5. A negative start is turned into 0 before it gets here.
        const auto clamp = [length](LONG_PTR value) { return value < 0 || value > length ? length : value; };
        const LONG_PTR start = static_cast<LONG_PTR>(static_cast<std::intptr_t>(wParam));
        SetWindowLongPtr(window, kSelectionSlot,
                         static_cast<LONG_PTR>(MAKELONG(static_cast<WORD>(start < 0 ? 0 : clamp(start)),
                                                        static_cast<WORD>(clamp(lParam)))));
        return 0;
    }
    case EM_GETSEL:
        return GetWindowLongPtr(window, kSelectionSlot);
    case WM_SETTEXT:
    {
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        SetWindowLongPtr(window, kSelectionSlot, 0);
        Notify(window, EN_CHANGE);
        return result;
    }
    case WM_CHAR:
    {
        // Typing goes to the end of the text; the full edit control brings
        // caret and selection editing.
        std::string text = TextOf(window);
        if (wParam == static_cast<WPARAM>(VK_BACK))
        {
            if (text.empty())
                return 0;
            // Steps back over continuation bytes to the lead byte, so Backspace removes a whole
            // character: 61 C3 A9 is cut to 61.
            std::size_t end = text.size() - 1;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                --end;
            text.resize(end);
        }
        else if (wParam >= 0x20 && wParam != 0x7F)
        {
            if (CharacterCount(text) >= static_cast<std::size_t>(GetWindowLongPtr(window, kLimitSlot)))
            {
                Notify(window, EN_MAXTEXT);
                return 0;
            }
            text += Utf8Of(static_cast<DWORD>(wParam));
        }
        else
            return 0;
        // SetWindowText comes back to this procedure as WM_SETTEXT, which zeroes the selection and
        // sends EN_CHANGE. The selection must therefore be moved to the end after it, not before.
        SetWindowText(window, text.c_str());
        const WORD end = static_cast<WORD>(CharacterCount(text));
        SetWindowLongPtr(window, kSelectionSlot, static_cast<LONG_PTR>(MAKELONG(end, end)));
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return DefWindowProc(window, message, wParam, lParam);
}

void Register(const char* name, WNDPROC procedure)
{
    WNDCLASS windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
    windowClass.lpszClassName = name;
    RegisterClass(&windowClass);
}
} // namespace

void RegisterBasicControls()
{
    // The initialiser of a function-local static runs once, even with several threads calling.
    static const bool registered = []
    {
        Register("Button", &ButtonProc);
        Register("Edit", &EditProc);
        Register("Static", &StaticProc);
        return true;
    }();
    (void)registered;
}
