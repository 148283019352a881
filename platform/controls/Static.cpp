/*
 * Implements the "Static" control class: text, a filled rectangle, a bitmap or an owner-drawn
 * area, chosen by the type bits of the style. Messages only change state and invalidate the
 * window; the drawing follows later, when WM_PAINT reaches Paint. The image slot is shared by the
 * bitmap and icon messages, and mouse presses reach the parent only under SS_NOTIFY.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

namespace
{
// Statics paint themselves through our context: the parent's answer to
// WM_CTLCOLORSTATIC picks the background, and a hollow brush leaves the
// parent's pixels showing through.
class RStatic : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_SETTEXT:
        {
            // The text has to change before the repaint is requested, so the default handling runs
            // first.
            const LRESULT result = Default(message, wParam, lParam);
            InvalidateRect(Window(), nullptr, TRUE);
            return result;
        }
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE:
        case STM_SETICON:
        {
            // STM_SETICON carries the handle in wParam; STM_SETIMAGE carries the type there and
            // the handle in lParam.
            const UINT type = message == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
            const std::uint32_t handle = static_cast<std::uint32_t>(message == STM_SETICON ? wParam : lParam);
            // The old handle goes back to the caller and is not deleted here. When the type
            // changes, as when an icon replaces a bitmap, the answer is 0.
            const std::uint32_t previous = m_imageType == type ? m_image : 0;
            m_image = handle;
            m_imageType = type;
            InvalidateRect(Window(), nullptr, TRUE);
            return static_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
            return m_imageType == static_cast<UINT>(wParam) ? static_cast<LRESULT>(m_image) : 0;
        case STM_GETICON:
            return m_imageType == IMAGE_ICON ? static_cast<LRESULT>(m_image) : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (Style() & SS_NOTIFY)
                NotifyCommand(message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
            return 0;
        case WM_ENABLE:
            InvalidateRect(Window(), nullptr, TRUE);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    DWORD Kind() const { return Style() & SS_TYPEMASK; }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        if (Kind() == SS_OWNERDRAW)
        {
            UINT state = IsWindowEnabled(Window()) ? 0 : ODS_DISABLED;
            // The parent draws the whole area, so none of the colour, font and background setup
            // below applies.
            SendDrawItem(ODT_STATIC, 0, ODA_DRAWENTIRE, state, dc, client, 0);
            EndPaint(Window(), &paint);
            return;
        }
        if (Kind() == SS_BLACKRECT || Kind() == SS_WHITERECT)
        {
            FillRect(dc, &client,
                     static_cast<HBRUSH>(GetStockObject(Kind() == SS_BLACKRECT ? BLACK_BRUSH : WHITE_BRUSH)));
            EndPaint(Window(), &paint);
            return;
        }
        // These defaults are set before PaintBackground, so that the parent can still change the
        // context while answering the colour message.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(IsWindowEnabled(Window()) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        if (m_font)
            SelectObject(dc, m_font);
        PaintBackground(dc, client, WM_CTLCOLORSTATIC);
        if (Kind() == SS_BITMAP)
            DrawImage(dc, client);
        else if (Kind() != SS_ICON)
        {
            const std::string text = Text();
            RECT area = client;
            UINT format = DT_WORDBREAK | ((Style() & SS_NOPREFIX) ? DT_NOPREFIX : 0);
            // Kinds other than SS_CENTER and SS_RIGHT fall through to left alignment.
            format |= Kind() == SS_CENTER ? DT_CENTER : Kind() == SS_RIGHT ? DT_RIGHT : DT_LEFT;
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
        }
        EndPaint(Window(), &paint);
    }

    void DrawImage(HDC dc, const RECT& client) const
    {
        if (m_imageType != IMAGE_BITMAP || !m_image)
            return;
        const HBITMAP bitmap{HGDIOBJ(m_image)};
        BITMAP info{};
        if (!GetObject(bitmap, sizeof info, &info))
            return;
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        int x = 0;
        int y = 0;
        if (Style() & SS_CENTERIMAGE)
        {
            // A 40 pixel wide bitmap in a 100 pixel client starts at 30. A larger one gets a
            // negative start and is cropped on both sides.
            x = (client.right - info.bmWidth) / 2;
            y = (client.bottom - info.bmHeight) / 2;
        }
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        // The bitmap is only borrowed, so it must leave the memory context before that is deleted.
        SelectObject(memory, old);
        DeleteDC(memory);
    }

    std::uint32_t m_image = 0;
    UINT m_imageType = IMAGE_BITMAP;
};
} // namespace

void RegisterStaticClass()
{
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and STN_DBLCLK would not be
    // sent.
    RegisterControlClass("Static", &ControlProc<RStatic>, CS_DBLCLKS);
}
