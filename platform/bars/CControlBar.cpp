/*
 * Gives docked bars their shared behaviour: taking a strip at layout, painting, updating commands,
 * and showing prompts and tooltips. Mouse moves reach PreTranslateMessage, which asks the virtual
 * OnToolHitTest for a tool id and then feeds the tooltip, the status text or a timer. OnTimer
 * later checks where the cursor really is and shows or withdraws the prompt. The id whose prompt
 * shows is kept per thread, so the bars of one thread share it. Commands and notifications that a
 * bar does not take itself pass to its parent window.
 */
#include "platform/bars/CControlBar.h"

#include "platform/bars/ToolTip.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/KeyState.h"

#include <algorithm>

namespace
{
// Because the bars of a thread share this, moving from a tool on one bar to a tool on another
// changes the prompt without a new wait.
thread_local INT_PTR tLastStatus = -1;

// Splits the string at its first newline: "Open a file\nOpen" gives the prompt "Open a file" and
// the tip "Open". Without a newline the whole string is the prompt and the tip is empty. Id 0, an
// id above 0xFFFF or a failed load gives an empty string for both.
CString PartOfString(UINT id, bool tip)
{
    CString text;
    if (id == 0 || id > 0xFFFF || !text.LoadString(id))
        return {};
    const std::string& whole = text.Str();
    const std::size_t newline = whole.find('\n');
    if (tip)
        return newline == std::string::npos ? CString() : CString(whole.substr(newline + 1));
    return newline == std::string::npos ? text : CString(whole.substr(0, newline));
}
} // namespace

INT_PTR GetLastStatusHit()
{
    return tLastStatus;
}

void SetLastStatusHit(INT_PTR hit)
{
    tLastStatus = hit;
}

CString LoadPrompt(UINT id)
{
    return PartOfString(id, false);
}

CString LoadToolTipText(UINT id)
{
    return PartOfString(id, true);
}

const char* ControlBarClass()
{
    // The initialiser of a function-local static runs once, even when several threads create their
    // first bar together, so the class is registered a single time.
    static const char* const name = []
    {
        WNDCLASS windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "AfxControlBar";
        RegisterClass(&windowClass);
        return "AfxControlBar";
    }();
    return name;
}

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_cxLeftBorder = left;
    m_cyTopBorder = top;
    m_cxRightBorder = right;
    m_cyBottomBorder = bottom;
}

BOOL CControlBar::CreateBar(const char* className, DWORD style, CWnd* parent, UINT id, const RECT& rect)
{
    // Fails without a parent window, and also when this object already has a window, so one bar
    // object never holds two.
    if (!parent || !parent->GetSafeHwnd() || m_hWnd)
        return FALSE;
    // The two halves of style must not mix. CBRS_TOP | WS_VISIBLE keeps 0x2800 in m_dwStyle and
    // passes WS_VISIBLE on to the window, because CBRS_ALL covers the low 16 bits, where the
    // alignment and border bits lie.
    m_dwStyle = style & CBRS_ALL;
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD;
    return CreateEx(0, className, "", windowStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent->GetSafeHwnd(), HMENU(id));
}

void CControlBar::CalcInsideRect(RECT& rect) const
{
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
}

// 32767 stands for "as long as possible". OnSizeParent reads just the depth, cy for a horizontal
// bar and cx for a vertical one, and takes the length from the free rectangle.
SIZE CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    SIZE size = m_sizeDefault;
    if (stretch && horizontal)
        size.cx = 32767;
    else if (stretch)
        size.cy = 32767;
    return size;
}

// Each bar cuts its strip from the rectangle the previous bars left, so the order in which bars
// get the message decides who sits outermost. With 800 x 600 free, a top bar 30 deep takes rows 0
// to 30, leaves free.top at 30 and adds 30 to sizeTotal.cy. Hidden bars and bars without an
// alignment bit take nothing.
LRESULT CControlBar::OnSizeParent(const MSG& message)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(message.lParam);
    if (!layout || !(GetStyle() & WS_VISIBLE))
        return 0;
    const DWORD align = m_dwStyle & CBRS_ALIGN_ANY;
    if (!align)
        return 0;
    RECT& free = layout->rect;
    const SIZE want = CalcFixedLayout(layout->bStretch, (align & CBRS_ORIENT_HORZ) != 0);
    RECT bar = free;
    if (align & CBRS_ALIGN_TOP)
    {
        // The clamp stops a bar deeper than the remaining space at the far edge, so the free
        // rectangle shrinks to empty but never turns inside out. The other three edges do the
        // same.
        bar.bottom = std::min(free.bottom, free.top + want.cy);
        free.top = bar.bottom;
        layout->sizeTotal.cy += bar.bottom - bar.top;
    }
    else if (align & CBRS_ALIGN_BOTTOM)
    {
        bar.top = std::max(free.top, free.bottom - want.cy);
        free.bottom = bar.top;
        layout->sizeTotal.cy += bar.bottom - bar.top;
    }
    else if (align & CBRS_ALIGN_LEFT)
    {
        bar.right = std::min(free.right, free.left + want.cx);
        free.left = bar.right;
        layout->sizeTotal.cx += bar.right - bar.left;
    }
    else
    {
        bar.left = std::max(free.left, free.right - want.cx);
        free.right = bar.left;
        layout->sizeTotal.cx += bar.right - bar.left;
    }
    MoveWindow(bar, TRUE);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(const MSG& message)
{
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    // The window the bar sits in answers for its commands: its frame, or
    // the dialog that holds it.
    CCmdTarget* target = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    // A parent without a permanent object cannot handle commands, so the status frame stands in
    // for it.
    if (!target)
        target = GetStatusFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(message.wParam));
    return 0;
}

CFrameWnd* CControlBar::GetStatusFrame() const
{
    // Climbs by parent, and by owner where there is no parent, so a bar in a floating or owned
    // window still finds its frame. MDI child frames are passed over in favour of the frame around
    // them. The fallback is the main window, or null if that is not a frame.
    for (HWND window = ::GetParent(m_hWnd); window;)
    {
        auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window));
        if (frame && !dynamic_cast<CMDIChildWnd*>(frame))
            return frame;
        const HWND parent = ::GetParent(window);
        window = parent ? parent : ::GetWindow(window, GW_OWNER);
    }
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

void CControlBar::SetStatusText(INT_PTR hit)
{
    // The hit is stored before the frame is looked up, so it is remembered even when there is no
    // frame to show the prompt.
    SetLastStatusHit(hit);
    CFrameWnd* frame = GetStatusFrame();
    if (!frame || !frame->GetSafeHwnd())
        return;
    if (hit < 0)
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    else
        frame->SetMessageText(LoadPrompt(static_cast<UINT>(hit)).GetString());
}

INT_PTR CControlBar::OnToolHitTest(POINT point, TOOLINFO* info) const
{
    const HWND child = ::ChildWindowFromPoint(m_hWnd, point);
    if (!child || child == m_hWnd || !::IsWindowVisible(child))
        return -1;
    const int id = ::GetDlgCtrlID(child);
    // Ids of 0 and below cannot name a tool, since -1 is already the answer for a miss.
    if (id <= 0)
        return -1;
    if (info)
    {
        info->hwnd = m_hWnd;
        info->uId = static_cast<UINT_PTR>(id);
        ::GetWindowRect(child, &info->rect);
        // The rectangle arrives in screen coordinates, while info->rect is relative to the bar,
        // whose window is given in info->hwnd.
        POINT corners[2] = {{info->rect.left, info->rect.top}, {info->rect.right, info->rect.bottom}};
        ::ScreenToClient(m_hWnd, &corners[0]);
        ::ScreenToClient(m_hWnd, &corners[1]);
        info->rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return id;
}

// Watches mouse moves over the bar and its children before they are dispatched. It returns FALSE
// on each path, so the move still reaches its window.
BOOL CControlBar::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_MOUSEMOVE || !(m_dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY)))
        return FALSE;
    if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd))
        return FALSE;
    // The coordinates are relative to the window that got the message, perhaps a child control,
    // and must be mapped to the bar before the hit test.
    POINT point{GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)};
    ::MapWindowPoints(message->hwnd, m_hWnd, &point, 1);
    const INT_PTR hit = OnToolHitTest(point, nullptr);
    if (m_dwStyle & CBRS_TOOLTIPS)
    {
        if (hit >= 0)
            RToolTip::ForThread().Hover(m_hWnd, static_cast<UINT_PTR>(hit),
                                        LoadToolTipText(static_cast<UINT>(hit)).Str());
        else
            RToolTip::ForThread().Leave(m_hWnd);
    }
    // Moves within the tool already shown do nothing here. While no prompt shows, each move over a
    // tool sets the wait timer again under the same id, which restarts its 300 ms, so the prompt
    // comes once the mouse rests.
    if ((m_dwStyle & CBRS_FLYBY) && hit >= 0 && hit != GetLastStatusHit())
    {
        // A prompt already showing follows the mouse at once; otherwise
        // the first one waits.
        if (GetLastStatusHit() >= 0)
        {
            SetStatusText(hit);
            SetTimer(kBarCheckTimer, kBarCheckMs);
        }
        else
            SetTimer(kBarWaitTimer, kBarWaitMs);
    }
    return FALSE;
}

INT_PTR CControlBar::HitUnderCursor() const
{
    POINT screen{};
    ::GetCursorPos(&screen);
    const HWND under = ::WindowFromPoint(screen);
    // The tooltip counts as part of the bar because it may cover the tool; otherwise its
    // appearance would take the prompt away.
    if (!under || (under != m_hWnd && !::IsChild(m_hWnd, under) && under != RToolTip::ForThread().Window()))
        return -1;
    const HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
    // A bar in an inactive window, or in one disabled by a modal dialog, reports no tool, which
    // lets the check timer withdraw its prompt.
    if (root != ::GetActiveWindow() || !::IsWindowEnabled(root))
        return -1;
    POINT client = screen;
    ::ScreenToClient(m_hWnd, &client);
    return OnToolHitTest(client, nullptr);
}

LRESULT CControlBar::OnTimer(const MSG& message)
{
    // A negative key state means the button is down. Nothing changes during a press or drag, and
    // the timers keep running, so the decision falls to a later tick.
    if (GetKeyState(VK_LBUTTON) < 0)
        return 0;
    const INT_PTR hit = HitUnderCursor();
    if (message.wParam == kBarWaitTimer)
    {
        // The wait timer serves once, whereas the check timer repeats every 200 ms until the
        // cursor has left the tools.
        KillTimer(kBarWaitTimer);
        if (hit >= 0)
        {
            SetStatusText(hit);
            SetTimer(kBarCheckTimer, kBarCheckMs);
        }
    }
    else if (message.wParam == kBarCheckTimer && hit < 0)
    {
        KillTimer(kBarCheckTimer);
        SetStatusText(-1);
        RToolTip::ForThread().Leave(m_hWnd);
    }
    return 0;
}

LRESULT CControlBar::OnEraseBkgnd(const MSG& message)
{
    RECT client;
    GetClientRect(&client);
    FillRect(HDC(static_cast<std::uint32_t>(message.wParam)), &client, GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero answer tells the system that the background is done.
    return TRUE;
}

LRESULT CControlBar::OnPaint(const MSG&)
{
    PAINTSTRUCT paint;
    if (!BeginPaint(m_hWnd, &paint))
        return 0;
    // fErase is set when the background still needs erasing, so the face colour lies under
    // DoPaint's output in either case.
    if (paint.fErase)
        FillRect(paint.hdc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    DoPaint(paint.hdc);
    EndPaint(m_hWnd, &paint);
    return 0;
}

void CControlBar::DoPaint(HDC) {}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The message goes on unchanged, so the parent sees the command as if its own control had sent
    // it. The answer is TRUE even without a parent.
    if (const HWND owner = ::GetParent(m_hWnd))
        ::SendMessage(owner, WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CWnd::OnNotify(wParam, lParam, result))
        return TRUE;
    // The parent's answer goes back through result, because notifications can carry a reply that
    // the control acts on.
    if (const HWND owner = ::GetParent(m_hWnd))
        *result = ::SendMessage(owner, WM_NOTIFY, wParam, lParam);
    return TRUE;
}
