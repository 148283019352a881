/*
 * Ties window objects to window handles and carries messages from the window procedure to message
 * map handlers. Attaching enters an object in a map keyed by handle; StandardWindowProc looks it
 * up there, records the message per thread and calls WindowProc, which tries OnWndMsg and then the
 * default procedure. A parent first offers control messages to the sending child's object, then
 * searches its own map. WM_NCDESTROY undoes the link, and PostNcDestroy waits until the object's
 * outermost handler has returned.
 */
#include "platform/window/CWnd.h"

#include "platform/window/WindowInternals.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{
// One lock guards both maps. The permanent map holds plain pointers to attached objects and does
// not own them; the temporary map owns the wrappers that FromHandle makes for windows without an
// attached object.
struct RObjectMaps
{
    std::mutex lock;
    std::unordered_map<std::uint32_t, CWnd*> permanent;
    std::unordered_map<std::uint32_t, std::unique_ptr<CWnd>> temporary;
};

// Allocated once and never freed, so a CWnd destroyed during static destruction can still reach
// the lock and the maps.
RObjectMaps& Maps()
{
    static RObjectMaps* maps = new RObjectMaps;
    return *maps;
}

// While this is null, OnCommand runs menu and accelerator commands without asking.
std::atomic<RCommandUpdateQuery> gCommandUpdateQuery{nullptr};

// The message the innermost object handler is working on, for Default().
thread_local MSG tCurrent;

bool MainLoopFilter(MSG& message)
{
    return CWnd::WalkPreTranslateTree(HWND(), &message) != FALSE;
}
} // namespace

// Answers the replaced query, so a caller can put it back later.
RCommandUpdateQuery SetCommandUpdateQuery(RCommandUpdateQuery query)
{
    return gCommandUpdateQuery.exchange(query);
}

// Counts the object's handlers on the stack, so the object survives a
// DestroyWindow inside one of them until the outermost returns.
class CWnd::RDispatchScope
{
public:
    // Messages nest: a handler may send another one to any object on this thread. Saving the outer
    // message here gives that handler its own message back afterwards, so a later Default()
    // forwards the right one.
    RDispatchScope(CWnd& window, const MSG& message) : m_window(window), m_saved(tCurrent)
    {
        tCurrent = message;
        ++m_window.m_dispatchDepth;
    }
    ~RDispatchScope()
    {
        tCurrent = m_saved;
        // When a WM_CLOSE handler calls DestroyWindow, the depth is 2 during WM_NCDESTROY. It
        // falls to 1 with the cleanup still due, and the close handler's own scope takes it to 0
        // and runs it. Nothing may touch m_window after that.
        if (--m_window.m_dispatchDepth == 0 && m_window.m_postNcDestroyDue)
        {
            m_window.m_postNcDestroyDue = false;
            m_window.PostNcDestroy(); // may delete the object
        }
    }
    RDispatchScope(const RDispatchScope&) = delete;
    RDispatchScope& operator=(const RDispatchScope&) = delete;

private:
    CWnd& m_window;
    MSG m_saved;
};

CWnd::CWnd()
{
    // Pre-translation is the main loop's filter unless a shell put its own.
    static const bool filterInstalled = []
    {
        // The earlier filter is learned by replacing it, so it is put back if there was one. The
        // static makes this a single step, taken by the first CWnd constructed.
        if (const RMessageFilter previous = SetMainLoopMessageFilter(&MainLoopFilter))
            SetMainLoopMessageFilter(previous);
        return true;
    }();
    (void)filterInstalled;
}

// Detaches before destroying the window, because messages sent during destruction must not find an
// object whose derived parts are already gone. An object that is not the window's permanent one
// leaves the window alive.
CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    const HWND window = m_hWnd;
    const bool permanent = FromHandlePermanent(window) == this;
    // The old procedure goes back only while StandardWindowProc is still the current one, so a
    // procedure installed on top of it later is not cut off.
    if (permanent && m_pfnSuper &&
        GetWindowLongPtr(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&StandardWindowProc))
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    if (permanent)
        ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    std::lock_guard lock(Maps().lock);
    const auto found = Maps().permanent.find(window.id);
    return found == Maps().permanent.end() ? nullptr : found->second;
}

// Without an attached object the answer is a wrapper, the same one for repeated calls until
// DeleteTempMap frees it. Don't keep the pointer beyond that.
CWnd* CWnd::FromHandle(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(window))
        return permanent;
    // FromHandlePermanent has released the lock by now; the mutex is not recursive, so calling it
    // below this line would deadlock.
    std::lock_guard lock(Maps().lock);
    auto& temporary = Maps().temporary[window.id];
    if (!temporary)
    {
        temporary = std::make_unique<CWnd>();
        // Set directly, since Attach would enter the wrapper as permanent and take the lock again.
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

void CWnd::DeleteTempMap()
{
    // Swapping into a local map lets the wrappers be destroyed after the lock is released.
    std::unordered_map<std::uint32_t, std::unique_ptr<CWnd>> temporary;
    {
        std::lock_guard lock(Maps().lock);
        temporary.swap(Maps().temporary);
    }
    for (auto& [id, object] : temporary)
        object->m_hWnd = HWND(); // a temporary object never destroys its window
}

// Keeps one object per window and one window per object. emplace inserts nothing when the handle
// is already taken, and m_hWnd is set after it succeeds, so a failed call changes nothing.
BOOL CWnd::Attach(HWND window)
{
    if (!IsWindow(window) || m_hWnd)
        return FALSE;
    std::lock_guard lock(Maps().lock);
    if (!Maps().permanent.emplace(window.id, this).second)
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND window = std::exchange(m_hWnd, HWND());
    if (window)
    {
        std::lock_guard lock(Maps().lock);
        const auto found = Maps().permanent.find(window.id);
        // A temporary wrapper must not remove the entry of the window's permanent object.
        if (found != Maps().permanent.end() && found->second == this)
            Maps().permanent.erase(found);
    }
    return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    // Runs with the handle attached but the old procedure still in place.
    PreSubclassWindow();
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StandardWindowProc)));
    // Storing StandardWindowProc as its own predecessor would make DefWindowProc call back into
    // this object without end.
    if (previous != &StandardWindowProc)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

// Gives the window its earlier procedure back and hands the handle to the caller without
// destroying the window.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return HWND();
    if (m_pfnSuper)
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// The callback CreateEx gives to CreateWindowWithHook, with the new CWnd as object. It links the
// two as SubclassWindow does, but without PreSubclassWindow.
void CWnd::AttachCreated(HWND window, void* object)
{
    auto* self = static_cast<CWnd*>(object);
    self->Attach(window);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StandardWindowProc)));
    if (previous != &StandardWindowProc)
        self->m_pfnSuper = previous;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, void* param)
{
    if (m_hWnd)
        return FALSE;
    // The object gets its handle through AttachCreated; the value returned here only tells
    // success.
    const HWND window =
        window_detail::CreateWindowWithHook(exStyle, className, windowName, style, x, y, width, height,
                                            parent, menuOrId, HINSTANCE(), param, &CWnd::AttachCreated, this);
    return window ? TRUE : FALSE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* param)
{
    // The rectangle's corners become a size: left 10, right 110 gives a width of 100. The id
    // travels in the menu argument, as is usual for child windows.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : HWND(), HMENU(id), param);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::StandardWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = FromHandlePermanent(window);
    // Reached when the object has detached while this procedure is still installed.
    if (!object)
        return ::DefWindowProc(window, message, wParam, lParam);
    MSG current;
    current.hwnd = window;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    // Must precede WindowProc, because Default() and ReflectLastMsg read the message recorded
    // here. Leaving the scope may delete the object, so the result is kept in a local.
    RDispatchScope scope(*object, current);
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        // The window is gone: restore the procedure the object replaced, let go
        // of the handle, and clean up once no handler of the object runs.
        if (object->m_pfnSuper)
            SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->m_pfnSuper));
        object->m_pfnSuper = nullptr;
        object->Detach();
        // The scope above still counts this call, so the cleanup happens at its end at the
        // earliest.
        object->m_postNcDestroyDue = true;
    }
    return result;
}

// The default procedure sees just what OnWndMsg leaves unhandled; a handler that wants it to run
// as well calls Default().
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // After WM_NCDESTROY the object has no handle, yet an outer handler may still call Default(),
    // so the recorded message supplies the window.
    const HWND window = m_hWnd ? m_hWnd : tCurrent.hwnd;
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, window, message, wParam, lParam);
    return ::DefWindowProc(window, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    return DefWindowProc(tCurrent.message, tCurrent.wParam, tCurrent.lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message)
{
    for (HWND window = message->hwnd; window; window = window_detail::ParentOf(window))
    {
        if (CWnd* object = FromHandlePermanent(window); object && object->PreTranslateMessage(message))
            return TRUE;
        // Tested after the object was asked, so the stop window itself still gets the message. An
        // empty stop lets the walk run on to the last parent.
        if (window == stop)
            break;
    }
    return FALSE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message)
    {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    case WM_NOTIFY:
    {
        LRESULT notifyResult = 0;
        if (!OnNotify(wParam, lParam, &notifyResult))
            return FALSE;
        *result = notifyResult;
        return TRUE;
    }
    case WM_DRAWITEM:
    {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu, hwndItem is not a control's window, so there is no child to ask.
        if (item && item->CtlType != ODT_MENU && ReflectLastMsg(item->hwndItem, result))
            return TRUE;
        break;
    }
    case WM_MEASUREITEM:
    {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        // This message carries no control handle, so the child is looked up by its id.
        if (item && item->CtlType != ODT_MENU &&
            ReflectLastMsg(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), result))
            return TRUE;
        break;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is zero when a scroll message comes from the window's own scroll bars; the
        // message then goes straight to this object's map.
        if (lParam && ReflectLastMsg(HWND(static_cast<std::uint32_t>(lParam)), result))
            return TRUE;
        break;
    case WM_PARENTNOTIFY:
        // Only for these two events is lParam a child's handle; for mouse events it holds
        // coordinates.
        if ((LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) &&
            ReflectLastMsg(HWND(static_cast<std::uint32_t>(lParam)), result))
            return TRUE;
        break;
    default:
        break;
    }
    // Plain message entries are stored with code 0, and ids are not compared for them.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    MSG current;
    current.hwnd = m_hWnd;
    current.message = message;
    current.wParam = wParam;
    current.lParam = lParam;
    *result = (this->*entry->handler)(current);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const HWND control(static_cast<std::uint32_t>(lParam));
    int code = HIWORD(wParam);
    if (control)
    {
        // A control's object gets first claim, and what it handles never reaches the parent's map.
        if (ReflectLastMsg(control))
            return TRUE;
    }
    else
    {
        // A menu or accelerator command runs only while its update says it
        // is enabled.
        const RCommandUpdateQuery query = gCommandUpdateQuery.load();
        // Answering TRUE swallows a disabled command, so the default procedure does not see it
        // either.
        if (query && !query(*this, id))
            return TRUE;
        // An accelerator puts 1 in the high word and a menu 0; both must become CN_COMMAND to
        // match ON_COMMAND entries.
        code = CN_COMMAND;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    // Packs the code's low word with WM_NOTIFY on top, which OnCmdMsg takes apart again. A code of
    // -2 becomes 0xFFFE, matching map entries that are cut to a WORD in the same way.
    return OnCmdMsg(static_cast<UINT>(header->idFrom),
                    static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications are matched by their code as well, the other messages by their
    // shifted number alone.
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    if (message == WM_COMMAND)
        entry = FindMessageEntry(OCM_COMMAND, HIWORD(wParam), 0);
    else if (message == WM_NOTIFY)
        entry =
            FindMessageEntry(OCM_NOTIFY, static_cast<WORD>(reinterpret_cast<const NMHDR*>(lParam)->code), 0);
    else
        entry = FindMessageEntry(OCM_BASE + message, 0, 0);
    if (!entry)
        return FALSE;
    MSG reflected;
    reflected.hwnd = m_hWnd;
    reflected.message = OCM_BASE + message;
    reflected.wParam = wParam;
    reflected.lParam = lParam;
    const LRESULT answer = (this->*entry->handler)(reflected);
    // OnCommand passes no result, so a reflected command's answer is dropped.
    if (result)
        *result = answer;
    return TRUE;
}

// The child's object is called directly, not through a sent message, so tCurrent is still the
// message its parent received. A window known just by a temporary wrapper is not asked.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* object = FromHandlePermanent(child);
    if (!object)
        return FALSE;
    return object->OnChildNotify(tCurrent.message, tCurrent.wParam, tCurrent.lParam, result);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// May answer a temporary wrapper, with the lifetime FromHandle gives it.
CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    const DWORD style = GetStyle();
    // Removal comes first, so a bit in both masks ends up set: style 6, remove 2, add 1 gives 5.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    return TRUE;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) const
{
    // A null insertAfter becomes the empty handle, which matters unless flags hold SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND(), x, y, width, height, flags);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) const
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::CenterWindow(const CWnd* alternateOwner) const
{
    QRect area(0, 0, 0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Adds the width to the left edge because QRect's right() lies one pixel short of it, while a
    // RECT's right edge is exclusive.
    RECT over{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    if (alternateOwner && alternateOwner->GetSafeHwnd())
        alternateOwner->GetWindowRect(&over);
    RECT rect;
    GetWindowRect(&rect);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    // With an owner from 100 to 500 and a window 200 wide, x is 100 + (400 - 200) / 2 = 200.
    LONG x = over.left + (over.right - over.left - width) / 2;
    LONG y = over.top + (over.bottom - over.top - height) / 2;
    if (area.width() > 0)
    {
        // The left edge is applied last, so it wins when the window is too wide: 2000 on a 1920
        // screen starting at 0 gives min -80, then max 0. The title bar's start stays visible.
        // Without a screen the width is 0 and nothing is clamped.
        x = std::max<LONG>(area.left(), std::min<LONG>(x, area.left() + area.width() - width));
        y = std::max<LONG>(area.top(), std::min<LONG>(y, area.top() + area.height() - height));
    }
    ::SetWindowPos(m_hWnd, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) const
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}
