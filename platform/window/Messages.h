// Message numbers and the records that travel with messages. The numbers are
// the customary ones, because the program stores, compares and offsets them.
#pragma once

#include "platform/WinTypes.h"

// Window lifetime and state.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
// The state this message reports travels in wParam as one of the SIZE_ kinds below.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// A thread's message loop sees this one, not a window procedure: PostQuitMessage names no window,
// and the zero answer from GetMessage is what ends the loop.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_FONTCHANGE = 0x001D;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
// Out of numeric order because it sits with the other owner-draw messages; the next two numbers
// step back to 0x0030.
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_NCCREATE = 0x0081;
// By Win32 convention the last message a window gets, after WM_DESTROY and after its children are
// gone, so state attached to the window is released here rather than earlier.
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;

// Keyboard.
inline constexpr UINT WM_KEYFIRST = 0x0100;
// Equal to WM_KEYFIRST, so the two cannot both be case labels in one switch.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
// Each system key message is its plain counterpart plus 4: 0x0100 becomes 0x0104 here, and WM_CHAR
// 0x0102 becomes WM_SYSCHAR 0x0106.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
// Upper end of the range for key filters, inclusive. It lies above WM_SYSCHAR, so WM_KEYFIRST to
// WM_KEYLAST takes in all the keyboard messages above.
inline constexpr UINT WM_KEYLAST = 0x0109;

// Dialogs, commands, timers, scrolling.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// For timers set through SetTimer, wParam holds the timer's id and lParam its TIMERPROC, or 0 when
// it has none.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MENUCHAR = 0x0120;
// The seven colour requests run without a gap from here to 0x0138, so a range test can cover them;
// keep them contiguous.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

// Mouse.
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button takes three numbers in the order down, up, double click: left from 0x0201, right
// from 0x0204, middle from 0x0207.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Equal to the wheel message, so a filter from WM_MOUSEFIRST to here takes moves, buttons and the
// wheel but leaves out WM_PARENTNOTIFY and WM_CAPTURECHANGED. A mouse message numbered higher
// would need this bound raised.
inline constexpr UINT WM_MOUSELAST = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
// Despite its place in this group, 0x0028 lies outside the mouse range and a mouse filter does not
// take it.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_DEVICECHANGE = 0x0219;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;

// Private ranges.
inline constexpr UINT WM_USER = 0x0400;
// By Win32 convention, numbers from WM_USER up to here belong to each window class and may mean
// different things to different windows, while those from here to 0xBFFF are the application's
// own.
inline constexpr UINT WM_APP = 0x8000;

// Notifications reflected back to the control that sent them arrive at the
// control as OCM_BASE plus the original number.
inline constexpr UINT OCM_BASE = WM_USER + 0x1C00;
// OCM_BASE is 0x0400 + 0x1C00 = 0x2000, so a reflected WM_COMMAND arrives as 0x2111. These values
// lie in the WM_USER range, so a control's own private messages must keep clear of them.
inline constexpr UINT OCM_COMMAND = OCM_BASE + WM_COMMAND;
inline constexpr UINT OCM_NOTIFY = OCM_BASE + WM_NOTIFY;
inline constexpr UINT OCM_DRAWITEM = OCM_BASE + WM_DRAWITEM;
inline constexpr UINT OCM_MEASUREITEM = OCM_BASE + WM_MEASUREITEM;
inline constexpr UINT OCM_DELETEITEM = OCM_BASE + WM_DELETEITEM;
inline constexpr UINT OCM_COMPAREITEM = OCM_BASE + WM_COMPAREITEM;
inline constexpr UINT OCM_HSCROLL = OCM_BASE + WM_HSCROLL;
inline constexpr UINT OCM_VSCROLL = OCM_BASE + WM_VSCROLL;
// Works out as 0x2000 + 0x0133 = 0x2133. WM_CTLCOLORMSGBOX is the one colour request without a
// reflected form here.
inline constexpr UINT OCM_CTLCOLOREDIT = OCM_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT OCM_CTLCOLORLISTBOX = OCM_BASE + WM_CTLCOLORLISTBOX;
inline constexpr UINT OCM_CTLCOLORBTN = OCM_BASE + WM_CTLCOLORBTN;
inline constexpr UINT OCM_CTLCOLORDLG = OCM_BASE + WM_CTLCOLORDLG;
inline constexpr UINT OCM_CTLCOLORSCROLLBAR = OCM_BASE + WM_CTLCOLORSCROLLBAR;
inline constexpr UINT OCM_CTLCOLORSTATIC = OCM_BASE + WM_CTLCOLORSTATIC;
inline constexpr UINT OCM_PARENTNOTIFY = OCM_BASE + WM_PARENTNOTIFY;

// Mouse-message key flags (wParam).
inline constexpr WPARAM MK_LBUTTON = 0x0001;
// Single bits that combine: a drag with the left button and Shift held gives 0x0001 + 0x0004 =
// 0x0005. Test them with a mask, not by equality, and do not mix them with the VK_ codes, whose
// values differ.
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;
// One notch of a wheel. Finer wheels may report less at a time, so sum the deltas before dividing,
// or small turns are lost.
inline constexpr int WHEEL_DELTA = 120;

// WM_ACTIVATE states.
inline constexpr WORD WA_INACTIVE = 0;
// Both active states are nonzero, so a test against WA_INACTIVE is enough when the cause does not
// matter.
inline constexpr WORD WA_ACTIVE = 1;
inline constexpr WORD WA_CLICKACTIVE = 2;

// WM_SIZE kinds.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Hit-test codes (WM_NCHITTEST, WM_SETCURSOR, non-client mouse messages).
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCLOSE = 20;

// System commands.
inline constexpr WPARAM SC_CLOSE = 0xF060;
// In WM_SYSCOMMAND the low four bits of wParam are reserved by Win32 convention, so mask with
// 0xFFF0 before comparing: 0xF122 becomes 0xF120.
inline constexpr WPARAM SC_RESTORE = 0xF120;

// Virtual keys.
inline constexpr int VK_LBUTTON = 0x01;
// Letters and digits need no constants here, since their key codes are the ASCII values of the
// capital letter or the digit: the A key is 0x41.
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
// The arrows run in the order left, up, right, down, 0x25 to 0x28.
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_F1 = 0x70;
// Function keys are consecutive, so key n is VK_F1 + n - 1: F10 is 0x70 + 9 = 0x79.
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F12 = 0x7B;
// The characters beside these codes are those of the US layout; other layouts may put different
// ones on the same key. Take typed text from WM_CHAR, not from these codes.
inline constexpr int VK_OEM_1 = 0xBA;      // ; :
inline constexpr int VK_OEM_PLUS = 0xBB;   // = +
inline constexpr int VK_OEM_COMMA = 0xBC;  // , <
inline constexpr int VK_OEM_MINUS = 0xBD;  // - _
inline constexpr int VK_OEM_PERIOD = 0xBE; // . >
inline constexpr int VK_OEM_2 = 0xBF;      // / ?
inline constexpr int VK_OEM_3 = 0xC0;      // ` ~
inline constexpr int VK_OEM_4 = 0xDB;      // [ {
inline constexpr int VK_OEM_5 = 0xDC;      // \ |
inline constexpr int VK_OEM_6 = 0xDD;      // ] }
inline constexpr int VK_OEM_7 = 0xDE;      // ' "
// A key that only carries a typed character.
inline constexpr int VK_PACKET = 0xE7;

// Message codes from WM_GETDLGCODE.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
// The answers are bits and may be joined: a control that wants both arrows and Tab answers 0x0003.
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// A queued message as Get/PeekMessage hand it out. lPrivate carries the
// character a key press produced, for TranslateMessage.
struct MSG
{
    // Null for a message posted to a thread, and for the WM_TIMER of a timer set without a window.
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Milliseconds cut to 32 bits, so the value wraps after about 49.7 days. Compare two times by
    // unsigned subtraction rather than by size.
    DWORD time = 0;
    POINT pt;
    DWORD lPrivate = 0;
};

// The header of every WM_NOTIFY record.
struct NMHDR
{
    // Records for particular notifications begin with this header, because the receiver reads it
    // through lParam first and casts to the larger record once code is known. It must stay their
    // first member.
    HWND hwndFrom;
    std::uintptr_t idFrom = 0;
    UINT code = 0;
};

// Owner-draw requests.
inline constexpr UINT ODT_MENU = 1;
// These kinds fill CtlType in the two owner-draw records below.
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;

// Values for itemAction, which says why the item is to be drawn.
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;

// Bits for itemState, which may be combined: a selected item that also has the focus carries
// 0x0011.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;

// Travels by pointer in the lParam of WM_DRAWITEM. The owner paints inside rcItem on hDC, going by
// itemAction and itemState.
struct DRAWITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    std::uintptr_t itemData = 0;
};

// Travels by pointer in the lParam of WM_MEASUREITEM and works both ways: the sender fills in the
// identifying fields, the owner writes the size. There is no window handle, so the owner tells
// controls apart by CtlID.
struct MEASUREITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    // Written by the owner, together with itemHeight, before it returns from the message.
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    std::uintptr_t itemData = 0;
};
