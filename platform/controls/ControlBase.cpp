/*
 * Shared behaviour of window controls: default answers to messages, requests to the parent window,
 * and a Qt widget kept in step with the window. ControlProc hands a window's messages to Proc,
 * which carries size and enabled state over to the mirror and leaves unknown messages to
 * DefWindowProc. Questions to the parent go out through SendMessage, and its answer comes back as
 * the result or in the record passed by pointer. RegisterControlClass has to run before a window
 * of the class is created, since it reserves the extra bytes where ControlProc keeps the object.
 */
#include "platform/controls/ControlBase.h"

#include "platform/controls/Controls.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/WindowBars.h"
#include "platform/window/WindowSurface.h"

#include <algorithm>
#include <cstring>

RControl::~RControl()
{
    // The QPointer turns null if Qt has already deleted the mirror along with its host widget, so
    // this can't delete it twice.
    delete m_mirror.data();
}

LRESULT RControl::Proc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
        // The mirror may not exist, or may have been dropped by DropControlMirror, while the
        // window goes on receiving messages.
        if (m_mirror)
            m_mirror->resize(LOWORD(static_cast<std::uintptr_t>(lParam)),
                             HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_ENABLE:
        if (m_mirror)
            m_mirror->setEnabled(wParam != 0);
        return 0;
    case WM_SETFONT:
        // Handles are 32-bit ids, so wParam is narrowed before it is wrapped; WM_GETFONT hands the
        // same id back.
        m_font = HFONT(HGDIOBJ(static_cast<std::uint32_t>(wParam)));
        if (lParam)
            InvalidateRect(m_window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(m_font.id);
    default:
        return Default(message, wParam, lParam);
    }
}

void RControl::PaintBackground(HDC dc, const RECT& client, UINT colorMessage) const
{
    const HWND parent = Parent();
    HBRUSH brush;
    if (parent)
        brush = HBRUSH(HGDIOBJ(static_cast<std::uint32_t>(SendMessage(
            parent, colorMessage, static_cast<WPARAM>(dc.id), static_cast<LPARAM>(m_window.id)))));
    // Reached with no brush both when there is no parent and when the parent answered the colour
    // message with 0.
    if (!brush)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    if (brush != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))
    {
        FillRect(dc, &client, brush);
        return;
    }
    // The parent's pixels must be its current ones.
    UpdateWindow(parent);
    const HDC parentDc = GetDC(parent);
    if (!parentDc)
        return;
    // The control's client corner in the parent's coordinates is where copying starts: for a
    // control at (30, 12), pixel (0, 0) comes from the parent's (30, 12).
    POINT origin{0, 0};
    MapWindowPoints(m_window, parent, &origin, 1);
    BitBlt(dc, 0, 0, client.right, client.bottom, parentDc, origin.x, origin.y, SRCCOPY);
    ReleaseDC(parent, parentDc);
}

std::string RControl::Text() const
{
    const int length = GetWindowTextLength(m_window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // The buffer has one extra byte for the terminator; resizing to the count actually copied
    // removes it again.
    text.resize(static_cast<std::size_t>(GetWindowText(m_window, text.data(), length + 1)));
    return text;
}

void RControl::NotifyCommand(WORD code) const
{
    if (const HWND parent = Parent())
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), code),
                    static_cast<LPARAM>(m_window.id));
}

// The parent gets a pointer to the caller's own header, so when that header opens a larger record,
// the parent can read and change the whole record before this returns.
LRESULT RControl::NotifyParent(NMHDR& header, UINT code) const
{
    header.hwndFrom = m_window;
    header.idFrom = Id();
    header.code = code;
    const HWND parent = Parent();
    return parent ? SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void RControl::SendDrawItem(UINT type, UINT item, UINT action, UINT state, HDC dc, const RECT& rect,
                            std::uintptr_t data) const
{
    const HWND parent = Parent();
    if (!parent || !dc)
        return;
    DRAWITEMSTRUCT draw;
    draw.CtlType = type;
    draw.CtlID = Id();
    draw.itemID = item;
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = m_window;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = data;
    SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

UINT RControl::SendMeasureItem(UINT type, int item, UINT width, UINT height, std::uintptr_t data) const
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = type;
    measure.CtlID = Id();
    measure.itemID = static_cast<UINT>(item);
    measure.itemWidth = width;
    measure.itemHeight = height;
    measure.itemData = data;
    if (const HWND parent = Parent())
        SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // The limits hold without a parent too: a height of 0 comes back as 1, and 300 as 255.
    return std::clamp<UINT>(measure.itemHeight, 1, 255);
}

int RControl::SendCompareItem(UINT type, std::uintptr_t first, std::uintptr_t second) const
{
    COMPAREITEMSTRUCT compare;
    compare.CtlType = type;
    compare.CtlID = Id();
    compare.hwndItem = m_window;
    // An index of -1 marks both items as known by their data alone, so the parent must compare
    // itemData1 with itemData2.
    compare.itemID1 = static_cast<UINT>(-1);
    compare.itemData1 = first;
    compare.itemID2 = static_cast<UINT>(-1);
    compare.itemData2 = second;
    const HWND parent = Parent();
    return parent ? static_cast<int>(SendMessage(parent, WM_COMPAREITEM, compare.CtlID,
                                                 reinterpret_cast<LPARAM>(&compare)))
                  : 0;
}

void RControl::AdoptMirror(QWidget* widget)
{
    // A control has one mirror at most, so an earlier one goes before the new one is stored.
    delete m_mirror.data();
    m_mirror = widget;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
    RECT client;
    GetClientRect(m_window, &client);
    widget->setGeometry(0, 0, client.right, client.bottom);
    widget->setEnabled(IsWindowEnabled(m_window) != FALSE);
    // Qt keeps a child hidden if it is added after its parent was shown, so it needs its own
    // show().
    widget->show();
}

// Gives one element per code point, so indexes count characters, not bytes. Malformed UTF-8 turns
// into replacement characters and won't convert back to the same bytes.
std::u32string FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

std::string ToUtf8(std::u32string_view text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

void DrawControlArrow(HDC dc, const RECT& rect, bool horizontal, bool towardsStart)
{
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // A quarter of the shorter side, at least 1 so that a tiny rectangle still gets an arrow. A 16
    // by 16 rectangle at the origin has centre (8, 8) and reach 4; pointing left gives (4, 8),
    // (12, 4), (12, 12).
    const int reach = std::max(1, std::min(rect.right - rect.left, rect.bottom - rect.top) / 4);
    POINT points[3];
    if (horizontal)
    {
        const int tip = towardsStart ? cx - reach : cx + reach;
        const int base = towardsStart ? cx + reach : cx - reach;
        points[0] = POINT{tip, cy};
        points[1] = POINT{base, cy - reach};
        points[2] = POINT{base, cy + reach};
    }
    else
    {
        const int tip = towardsStart ? cy - reach : cy + reach;
        const int base = towardsStart ? cy + reach : cy - reach;
        points[0] = POINT{cx, tip};
        points[1] = POINT{cx - reach, base};
        points[2] = POINT{cx + reach, base};
    }
    Polygon(dc, points, 3);
}

LRESULT CopyTextOut(std::string_view text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    // One byte is kept for the terminator. If the first byte left out is a UTF-8 continuation
    // byte, the cut moves back to that character's start: "aé" (3 bytes) into size 3 starts at
    // length 2, then drops to 1 and copies only "a".
    std::size_t length = std::min(size - 1, text.size());
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

int CompareNoCase(std::string_view left, std::string_view right)
{
    return QString::compare(QString::fromUtf8(left.data(), static_cast<qsizetype>(left.size())),
                            QString::fromUtf8(right.data(), static_cast<qsizetype>(right.size())),
                            Qt::CaseInsensitive);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .startsWith(QString::fromUtf8(prefix.data(), static_cast<qsizetype>(prefix.size())),
                    Qt::CaseInsensitive);
}

void RegisterControlClass(const char* name, WNDPROC procedure, UINT classStyle)
{
    WNDCLASS info;
    info.style = classStyle;
    info.lpfnWndProc = procedure;
    // Room for the RControl pointer that ControlProc and ControlOf read at offset 0.
    info.cbWndExtra = sizeof(LONG_PTR);
    info.lpszClassName = name;
    // Clears an earlier registration of the name, so that the new procedure and style take effect.
    UnregisterClass(name, HINSTANCE());
    RegisterClass(&info);
    // A control's Qt mirror carries its own bars.
    SetClassScrollsItself(name);
}

void DropControlMirror(HWND window)
{
    // The control object stays and goes on answering messages; only its widget is deleted. The
    // window's extra bytes at offset 0 must hold an RControl pointer or 0.
    if (auto* control = ControlOf<RControl>(window))
        control->DropMirror();
}
