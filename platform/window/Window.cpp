/*
 * Implements Win32-style window calls over one process-wide table of window records, with a Qt
 * widget behind each presented window. A handle is just a number: a call looks up its record,
 * changes it under the table lock, and sends messages after letting the lock go, because a window
 * procedure may call back in here or destroy the window. Creation puts the record in the table
 * before the first message; DestroyTree takes it out after the last. Focus, capture and activation
 * are kept per thread, while the foreground window and cursor position are shared. Invalidation
 * only collects an update region and marks a paint as pending; WM_PAINT does the drawing.
 */
#include "platform/window/Window.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInternals.h"
#include "platform/window/WindowWidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <unordered_map>

using namespace window_detail;

namespace
{
// Handles count up from here and are not reused short of the 32-bit counter wrapping, so a stale
// handle finds no record instead of someone else's window. Zero stays free to mean no window.
constexpr std::uint32_t kFirstWindowId = 0x00010000;
// The default place and size serve top-level windows created with CW_USEDEFAULT; children get
// zeros instead.
constexpr int kDefaultLeft = 40;
constexpr int kDefaultTop = 40;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Everything the threads share about windows and classes, guarded by the one lock.
struct RTable
{
    // Recursive because helpers such as FindRecord take it again while their caller already holds
    // it.
    std::recursive_mutex lock;
    // Shared pointers let a caller go on using a record after a message has destroyed its window.
    std::unordered_map<std::uint32_t, RRecordPtr> windows;
    // Each window record also holds its class, so the entry's strings live as long as a record
    // points at them.
    std::vector<std::shared_ptr<const RWindowClass>> classes;
    std::vector<std::string> selfScrolling; // class names
    std::vector<HWND> topLevels;            // topmost first
    std::uint32_t nextId = kFirstWindowId;
    ATOM nextAtom = 0xC000;
};

RTable& Table()
{
    static RTable* table = new RTable; // outlives every static that might still touch windows
    return *table;
}

// Focus, capture and activation belong to a thread, as input does.
struct RInputState
{
    HWND focus;
    HWND capture;
    HWND active;
};
// These handles may outlast their windows, so GetFocus, GetCapture and GetActiveWindow check with
// IsWindow before answering one.
thread_local RInputState tInput;
// Kept as a bare id so that threads can read and write it without the table lock; 0 means no
// foreground window.
std::atomic<std::uint32_t> gForeground{0};
// Both coordinates share one atomic, x in the high half and y in the low, so a reader cannot get
// the x of one position with the y of another.
std::atomic<std::int64_t> gCursor{0};

// The caller holds the table lock. Names match without regard to case, and a null name finds
// nothing.
std::shared_ptr<const RWindowClass> FindClassLocked(const char* name)
{
    if (!name)
        return nullptr;
    for (const auto& windowClass : Table().classes)
        if (strcasecmp(windowClass->name.c_str(), name) == 0)
            return windowClass;
    return nullptr;
}

// The list a window sits in among its siblings: its parent's children, or
// the top-level windows.
std::vector<HWND>* SiblingsLocked(const RWindowRecord& record)
{
    // The answer points into a live record or the table itself, so it is good only while the
    // caller holds the lock.
    if (record.IsChild())
    {
        const RRecordPtr parent = FindRecord(record.parent);
        return parent ? &parent->children : nullptr;
    }
    // Message-only windows have no stacking order; callers must cope with the null.
    if (record.parent == HWND_MESSAGE)
        return nullptr;
    return &Table().topLevels;
}

// How far a top-level window's content lies from its frame's corner: the
// window manager's border and title, none before the window is shown.
QPoint DecorationOffset(const RWindowRecord& topLevel)
{
    // Widgets may be asked only on Qt's thread, so other threads get a zero offset. Qt's pos()
    // includes the frame and geometry() does not: with pos (40, 40) and geometry at (44, 70) the
    // offset is (4, 30).
    const QWidget* widget = IsQtThread() ? topLevel.widget.data() : nullptr;
    return widget && widget->isWindow() ? widget->geometry().topLeft() - widget->pos() : QPoint();
}

// The screen position of a window's (0, 0): a top-level window's rectangle
// is placed by its frame's corner, its client area and children lie in its
// content. frameCorner asks for the top-level window's own rectangle.
POINT ScreenOrigin(HWND window, bool frameCorner = false)
{
    POINT origin;
    std::lock_guard lock(TableLock());
    // Climbs to the top-level window, adding up each rectangle's corner. A child at (10, 20) in a
    // top-level window at (100, 50) with a decoration of (4, 30) has its origin at (114, 100).
    for (RRecordPtr record = FindRecord(window); record;
         record = record->IsChild() ? FindRecord(record->parent) : nullptr)
    {
        origin.x += record->rect.left;
        origin.y += record->rect.top;
        // The decoration counts once, at the top of the climb, and not at all when the caller
        // wants that window's own frame corner.
        if (!record->IsChild() && !(frameCorner && record->handle == window))
        {
            const QPoint offset = DecorationOffset(*record);
            origin.x += offset.x();
            origin.y += offset.y();
        }
    }
    return origin;
}

// A window belongs to the thread that created it; destroying it, focusing it and activating it are
// refused elsewhere.
bool OnOwnThread(const RWindowRecord& record)
{
    return record.threadId == GetCurrentThreadId();
}

// Answers null on threads other than Qt's, so code that goes through here skips its widget work
// there. Look the widget up again after sending a message, since the window may be gone by then.
RWindowWidget* WidgetOf(HWND window)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(window);
    return record && IsQtThread() ? record->widget.data() : nullptr;
}

// Takes a list copied by the caller, since it runs without the table lock.
void Restack(const std::vector<HWND>& siblings)
{
    // Lists run from topmost to lowest, so raising goes from the back: for {A, B, C} it raises C,
    // B, then A, and A ends on top.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (RWindowWidget* widget = WidgetOf(*it))
            widget->raise();
}

// The caller holds the table lock. The backing keeps the pixels that old and new size have in
// common and is white elsewhere; a window without a widget has none.
void ResizeBacking(RWindowRecord& record)
{
    if (!record.widget)
        return;
    const QSize size(record.ClientWidth(), record.ClientHeight());
    if (record.backing.size() == size)
        return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!record.backing.isNull())
    {
        // Row by row, as images of different widths have different row lengths. Going from 100x50
        // to 80x60 copies 50 rows of 80 * 4 = 320 bytes and leaves the lowest 10 rows white.
        for (int y = 0; y < std::min(size.height(), record.backing.height()); ++y)
            std::memcpy(resized.scanLine(y), record.backing.constScanLine(y),
                        std::min(size.width(), record.backing.width()) * 4);
    }
    record.backing = std::move(resized);
}

QSize ClientSize(const RWindowRecord& record)
{
    std::lock_guard lock(TableLock());
    return QSize(record.ClientWidth(), record.ClientHeight());
}

// Width goes in the low word and height in the high one: 640x480 travels as 0x01E00280.
void SendSize(HWND window, QSize client)
{
    SendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(client.width()), static_cast<WORD>(client.height())));
}

// A scroll bar came or went: the client area and its backing follow, and
// the window hears its new size.
void FrameChanged(RWindowRecord& record, QSize before)
{
    {
        // The backing is resized before WM_SIZE goes out, so a procedure that draws in answer
        // finds an image of the new size.
        std::lock_guard lock(TableLock());
        ResizeBacking(record);
    }
    LayOutScrollBars(record.handle);
    // The caller measured the old size before it changed the style; when both are equal, no
    // message or repaint is needed.
    const QSize after = ClientSize(record);
    if (after == before)
        return;
    SendSize(record.handle, after);
    InvalidateRect(record.handle, nullptr, TRUE);
}

// Tells each ancestor in turn. With pointInChild the last value is a point, converted anew for
// each parent: a click at (5, 5) in a child at (10, 20) reaches the parent as (15, 25). Without it
// the value is the child's handle and passes up unchanged.
void SendParentNotify(HWND child, WPARAM event, LPARAM childOrPoint, bool pointInChild)
{
    HWND window = child;
    POINT point{GET_X_LPARAM(childOrPoint), GET_Y_LPARAM(childOrPoint)};
    // The point is turned to screen coordinates once, up front, as the common ground for the
    // conversions further up.
    if (pointInChild)
        ClientToScreen(child, &point);
    while (true)
    {
        // Looked up afresh on each round, because the message just sent may have destroyed this
        // window. The climb ends at a top-level window or at one that opted out by its extended
        // style.
        const RRecordPtr record = FindRecord(window);
        if (!record || !record->IsChild() || (record->exStyle & WS_EX_NOPARENTNOTIFY))
            return;
        const HWND parent = record->parent;
        LPARAM lParam = childOrPoint;
        if (pointInChild)
        {
            POINT inParent = point;
            ScreenToClient(parent, &inParent);
            lParam = MAKELPARAM(static_cast<WORD>(inParent.x), static_cast<WORD>(inParent.y));
        }
        SendMessage(parent, WM_PARENTNOTIFY, event, lParam);
        window = parent;
    }
}

} // namespace

// The point is packed relative to the child and unpacked again in SendParentNotify, which reads
// the halves as signed, so points left of or above the child survive.
void window_detail::NotifyParentsOfClick(HWND child, UINT message, POINT screenPoint)
{
    POINT client = screenPoint;
    ScreenToClient(child, &client);
    SendParentNotify(child, MAKEWPARAM(static_cast<WORD>(message), 0),
                     MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), true);
}

namespace
{
// Does nothing when the state is already as asked, so repeated calls send no repeated
// WM_SHOWWINDOW. The notify flag tells ShowWindow's path, which sends that message, from
// SetWindowPos, which does not.
void SetVisibleBit(HWND window, bool visible, bool notify)
{
    RRecordPtr record = FindRecord(window);
    if (!record)
        return;
    const bool was = (record->style & WS_VISIBLE) != 0;
    if (was == visible)
        return;
    // Sent while the style still holds the old state. The local shared pointer keeps the record
    // usable even if the handler destroys the window.
    if (notify)
        SendMessage(window, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    {
        std::lock_guard lock(TableLock());
        record->style = visible ? (record->style | WS_VISIBLE) : (record->style & ~WS_VISIBLE);
    }
    // Looked up after the message, so a window destroyed by its handler gives null here.
    if (RWindowWidget* widget = WidgetOf(window))
        widget->setVisible(visible);
    if (visible)
        InvalidateRect(window, nullptr, TRUE);
}

void DestroyTree(HWND window);

// Has its own lock, apart from the table's.
struct RDestroyHooks
{
    std::mutex lock;
    std::vector<RWindowDestroyHook> hooks;
};

RDestroyHooks& DestroyHooks()
{
    static auto* hooks = new RDestroyHooks;
    return *hooks;
}

// The colour table changed: every top-level window of the thread hears it
// (message-only windows draw nothing).
void SendSysColorChange()
{
    // The list is a copy, so handlers may create and destroy windows; a root that has gone
    // meanwhile has no record and is skipped.
    for (HWND root : window_detail::RootWindowsOfThread(GetCurrentThreadId()))
        if (const auto record = window_detail::FindRecord(root); record && record->parent != HWND_MESSAGE)
            SendMessage(root, WM_SYSCOLORCHANGE, 0, 0);
}

// Runs the hooks from a copy with the lock released, so a hook may itself call
// AddWindowDestroyHook without a deadlock. A hook added that way first runs for the next window.
void RunDestroyHooks(HWND window)
{
    std::vector<RWindowDestroyHook> hooks;
    {
        std::lock_guard lock(DestroyHooks().lock);
        hooks = DestroyHooks().hooks;
    }
    for (const RWindowDestroyHook hook : hooks)
        hook(window);
}
} // namespace

namespace window_detail
{
// Lets callers hold the table still across several steps; the lookups they make meanwhile lock it
// again without harm.
std::recursive_mutex& TableLock()
{
    return Table().lock;
}

// Being found here is what makes a handle a window. The answer shares ownership, so the record
// stays readable after its removal, but then describes a dead window.
RRecordPtr FindRecord(HWND window)
{
    std::lock_guard lock(Table().lock);
    const auto found = Table().windows.find(window.id);
    return found == Table().windows.end() ? nullptr : found->second;
}

// Answers real parents only; an owner counts as none, unlike in GetParent.
HWND ParentOf(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    return record && record->IsChild() ? record->parent : HWND();
}

// Includes message-only windows, and the order is that of a hash table, so callers must not rely
// on it.
std::vector<HWND> RootWindowsOfThread(DWORD threadId)
{
    std::lock_guard lock(TableLock());
    std::vector<HWND> roots;
    for (const auto& [id, record] : Table().windows)
        if (record->threadId == threadId && !record->IsChild())
            roots.push_back(record->handle);
    return roots;
}

// False when no application object exists, and then windows are created message-only.
bool IsQtThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The low half is made unsigned first, or a negative y would spread its sign bits over x. For (10,
// -1) the low half is 0xFFFFFFFF and the high half stays 10.
void SetCursorPosition(POINT screenPoint)
{
    gCursor.store((static_cast<std::int64_t>(screenPoint.x) << 32) |
                  static_cast<std::uint32_t>(screenPoint.y));
}

// Puts the window in the table, gives it a widget if it is presented, runs the hook, then sends
// the creation messages. Answers a null handle when the class or parent is unknown, a child has no
// parent, or the procedure refuses or destroys the window on the way.
HWND CreateWindowWithHook(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          void* param, RCreationHook hook, void* context)
{
    // A function static is initialized once even with several threads creating windows, so the
    // colour hook is set a single time.
    static const bool colourHook = []
    {
        SetSysColorChangeHook(&SendSysColorChange);
        return true;
    }();
    (void)colourHook;
    auto record = std::make_shared<RWindowRecord>();
    const bool child = (style & WS_CHILD) != 0;
    {
        std::lock_guard lock(TableLock());
        const auto windowClass = FindClassLocked(className);
        if (!windowClass)
            return HWND();
        if (parent && parent != HWND_MESSAGE && !FindRecord(parent))
            return HWND();
        if (child && !parent)
            return HWND();
        record->windowClass = windowClass;
        // Settled at creation: naming the class to SetClassScrollsItself later does not change
        // windows that exist.
        record->ownBars =
            std::none_of(Table().selfScrolling.begin(), Table().selfScrolling.end(),
                         [&](const std::string& name) { return strcasecmp(name.c_str(), className) == 0; });
        // The procedure is copied from the class, so replacing it with SetWindowLongPtr affects
        // this window alone.
        record->procedure = windowClass->info.lpfnWndProc;
        // Extra bytes are kept in LONG_PTR slots, at least one of them. With 8-byte slots, 12
        // bytes give 12 / 8 + 1 = 2.
        record->extra.resize(std::max(0, windowClass->info.cbWndExtra) / sizeof(LONG_PTR) + 1);
    }
    record->threadId = GetCurrentThreadId();
    CurrentQueue(); // a thread with windows has its queue (and, on Qt's thread, the loop's pump)
    // Visibility is held back so that the ShowWindow at the end sees a change, sends WM_SHOWWINDOW
    // and shows the widget.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->text = windowName ? windowName : "";
    // Widgets can be made on Qt's thread alone, so elsewhere a window becomes message-only
    // whatever parent was named. A window without WS_CHILD takes the root of the named parent as
    // its owner, not as its parent.
    if (parent == HWND_MESSAGE || !IsQtThread())
        record->parent = HWND_MESSAGE;
    else if (child)
        record->parent = parent;
    else if (parent)
        record->owner = GetAncestor(parent, GA_ROOT);
    // For a child the menu argument carries the control id that GetDlgItem searches for.
    if (child)
        record->id = static_cast<LONG_PTR>(menu.id);
    // A default x decides y as well, so the y passed is ignored; width does the same to height
    // below.
    if (x == CW_USEDEFAULT)
        x = child ? 0 : kDefaultLeft, y = child ? 0 : kDefaultTop;
    if (width == CW_USEDEFAULT)
        width = child ? 0 : kDefaultWidth, height = child ? 0 : kDefaultHeight;
    // Negative sizes become zero, so right is not less than left: x 40 with width -5 gives 40 for
    // both.
    record->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};

    {
        std::lock_guard lock(TableLock());
        RTable& table = Table();
        record->handle = HWND(table.nextId++);
        table.windows.emplace(record->handle.id, record);
        // A new child goes below its older siblings, a new top-level window above the others. The
        // list is null for message-only windows.
        if (std::vector<HWND>* siblings = SiblingsLocked(*record))
        {
            if (record->IsChild())
                siblings->push_back(record->handle);
            else
                siblings->insert(siblings->begin(), record->handle);
        }
    }
    const HWND window = record->handle;

    // A child is presented only if its parent is, so nothing under a message-only window gets a
    // widget.
    if (record->parent != HWND_MESSAGE)
    {
        const RRecordPtr parentRecord = record->IsChild() ? FindRecord(record->parent) : nullptr;
        record->presented = !record->IsChild() || (parentRecord && parentRecord->presented);
    }
    if (record->presented)
    {
        QWidget* parentWidget = record->IsChild() ? WidgetOf(record->parent) : nullptr;
        auto* widget = new RWindowWidget(window, parentWidget);
        // Hidden on purpose: else Qt shows a child never shown itself along
        // with its parent, while the window stays hidden by its style.
        widget->hide();
        widget->Place(record->rect.left, record->rect.top, record->Width(), record->Height());
        if (!record->text.empty() && !record->IsChild())
            widget->setWindowTitle(QString::fromStdString(record->text));
        // The widget, its backing and its place in the stack are set under one lock, so other
        // threads do not meet a widget without its image.
        std::lock_guard lock(TableLock());
        record->widget = widget;
        ResizeBacking(*record);
        // Qt puts a new child widget on top; lowering it matches its place at the end of the
        // sibling list.
        if (record->IsChild())
            widget->lower();
        if (record->shape)
            widget->setMask(*record->shape);
    }
    if (record->presented)
        LayOutScrollBars(window);

    // The window is in the table by now but has heard no message, so the hook can prepare what the
    // procedure needs for WM_NCCREATE.
    if (hook)
        hook(window, context);

    // Position and size are the resolved ones, with defaults filled in. Style and parent are as
    // the caller gave them, WS_VISIBLE included, though the record does not carry that bit yet.
    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.x = record->rect.left;
    create.y = record->rect.top;
    create.cx = record->Width();
    create.cy = record->Height();
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // Either message can refuse: WM_NCCREATE by answering zero, and then WM_CREATE is not sent, or
    // WM_CREATE by answering -1.
    if (!SendMessage(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
    {
        DestroyWindow(window);
        return HWND();
    }
    // The procedure may have destroyed its own window while answering; the record is still held,
    // but the handle is dead.
    if (!IsWindow(window))
        return HWND();
    // The first WM_SIZE and WM_MOVE come before the window is shown, so its procedure can lay out
    // its contents unseen.
    SendSize(window, ClientSize(*record));
    SendMessage(window, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(record->rect.left), static_cast<WORD>(record->rect.top)));
    if (record->IsChild())
        SendParentNotify(window, MAKEWPARAM(WM_CREATE, static_cast<WORD>(record->id)),
                         static_cast<LPARAM>(window.id), false);
    if (!IsWindow(window))
        return HWND();
    // Hidden windows are not painted; showing one invalidates it whole.
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    return window;
}
} // namespace window_detail

// Answers 0 for a missing name or procedure and for a name already taken in any case of letters.
ATOM RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    std::lock_guard lock(TableLock());
    if (FindClassLocked(windowClass->lpszClassName))
        return 0;
    auto entry = std::make_shared<RWindowClass>();
    entry->name = windowClass->lpszClassName;
    entry->info = *windowClass;
    entry->menuName = windowClass->lpszMenuName ? windowClass->lpszMenuName : "";
    // The copied structure still points at the caller's strings, which may not last; both pointers
    // are turned to the entry's own copies. The entry is shared and stays in place, so they hold
    // when the class list grows.
    entry->info.lpszClassName = entry->name.c_str();
    entry->info.lpszMenuName = windowClass->lpszMenuName ? entry->menuName.c_str() : nullptr;
    Table().classes.push_back(entry);
    return Table().nextAtom++;
}

// Refuses while a window of the class is in the table, which includes one still working through
// its destruction.
BOOL UnregisterClass(const char* className, HINSTANCE)
{
    std::lock_guard lock(TableLock());
    auto& classes = Table().classes;
    const auto windowClass = FindClassLocked(className);
    if (!windowClass)
        return FALSE;
    for (const auto& [id, record] : Table().windows)
        if (record->windowClass == windowClass)
            return FALSE;
    classes.erase(std::find(classes.begin(), classes.end(), windowClass));
    return TRUE;
}

// The class need not be registered yet. Repeated names are dropped, again without regard to case.
void SetClassScrollsItself(const char* className)
{
    if (!className)
        return;
    std::lock_guard lock(TableLock());
    auto& names = Table().selfScrolling;
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& name) { return strcasecmp(name.c_str(), className) == 0; }))
        names.emplace_back(className);
}

// Cuts the name to fit and ends it with a zero: "Button" into a buffer of 4 gives "But" and the
// answer 3.
int GetClassName(HWND window, char* buffer, int bufferSize)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !buffer || bufferSize <= 0)
        return 0;
    const std::string& name = record->windowClass->name;
    const int length = std::min<int>(bufferSize - 1, static_cast<int>(name.size()));
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return length;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return CreateWindowWithHook(exStyle, className, windowName, style, x, y, width, height, parent, menu,
                                instance, param, nullptr, nullptr);
}

namespace
{
void DestroyTree(HWND window)
{
    // Holds the record through the whole teardown, well past its removal from the table.
    RRecordPtr record = FindRecord(window);
    if (!record)
        return;
    {
        // A handler that calls DestroyWindow on a window already being destroyed ends here, so the
        // messages below go out once.
        std::lock_guard lock(TableLock());
        if (record->destroying)
            return;
        record->destroying = true;
    }
    // Owned windows go first, then the window hears WM_DESTROY, then its
    // children go, and WM_NCDESTROY reaches it last.
    std::vector<HWND> owned;
    {
        // Collected first and destroyed afterwards, because DestroyTree erases from the very table
        // this loop walks.
        std::lock_guard lock(TableLock());
        for (const auto& [id, other] : Table().windows)
            if (other->owner == window)
                owned.push_back(other->handle);
    }
    for (HWND popup : owned)
        DestroyTree(popup);

    if (RWindowWidget* widget = WidgetOf(window))
        widget->hide();
    // Focus and capture inside the tree are dropped directly, without WM_KILLFOCUS or
    // WM_CAPTURECHANGED. It happens before WM_DESTROY, so a handler asking for them gets no dying
    // window.
    if (tInput.focus == window || IsChild(window, tInput.focus))
        tInput.focus = HWND();
    if (tInput.capture == window || IsChild(window, tInput.capture))
        tInput.capture = HWND();
    if (record->IsChild())
        SendParentNotify(window, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(record->id)),
                         static_cast<LPARAM>(window.id), false);
    SendMessage(window, WM_DESTROY, 0, 0);

    // Copied after WM_DESTROY, so children that its handler added or removed are accounted for,
    // and as a copy because each child erases itself from the parent's list.
    std::vector<HWND> children;
    {
        std::lock_guard lock(TableLock());
        children = record->children;
    }
    for (HWND child : children)
        DestroyTree(child);
    // The record is still in the table, so the procedure can read its window data one last time;
    // the children are gone.
    SendMessage(window, WM_NCDESTROY, 0, 0);

    KillWindowTimers(window);
    QPointer<RWindowWidget> widget;
    {
        // Sibling list, table and widget pointer are cleared in one hold of the lock. From here on
        // IsWindow answers FALSE.
        std::lock_guard lock(TableLock());
        record->alive = false;
        if (std::vector<HWND>* siblings = SiblingsLocked(*record))
            siblings->erase(std::remove(siblings->begin(), siblings->end(), window), siblings->end());
        Table().windows.erase(window.id);
        record->update = QRegion();
        widget = record->widget;
        record->widget.clear();
    }
    // Runs after the update region is emptied, and with the queued messages dropped next, nothing
    // is left to be delivered to the dead handle.
    SetPaintPending(*record, false);
    ForgetWindowMessages(window, record->threadId);
    // Hooks get a handle that no longer names a window; it serves them as a key for their own
    // data.
    RunDestroyHooks(window);
    if (widget)
    {
        // The widget may be inside its own event handler: it forgets the
        // window now and is deleted once Qt is back in its loop, taking the
        // other Qt widgets on it along. Our child windows forgot theirs above.
        widget->Forget();
        widget->deleteLater();
    }
    // Comes last, when the window is out of the table, so it hears no WM_ACTIVATE. Activation
    // passes to the owner if that still exists, and the foreground is cleared only if it still
    // names this window.
    if (tInput.active == window)
    {
        tInput.active = HWND();
        if (gForeground.load() == window.id)
            gForeground.store(0);
        if (IsWindow(record->owner))
            SetActiveWindow(record->owner);
    }
}
} // namespace

// Works on the creating thread alone. TRUE also comes back for a window already being destroyed,
// where DestroyTree returns at once.
BOOL DestroyWindow(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !OnOwnThread(*record))
        return FALSE;
    DestroyTree(window);
    return TRUE;
}

// A hook is kept once however often it is added, compared by function address, so modules may
// register it without checking.
void AddWindowDestroyHook(RWindowDestroyHook hook)
{
    if (!hook)
        return;
    std::lock_guard lock(DestroyHooks().lock);
    if (std::find(DestroyHooks().hooks.begin(), DestroyHooks().hooks.end(), hook) ==
        DestroyHooks().hooks.end())
        DestroyHooks().hooks.push_back(hook);
}

BOOL IsWindow(HWND window)
{
    return FindRecord(window) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

namespace
{
constexpr int kWheelNotch = 120;
constexpr int kLinesPerNotch = 3;

// A window with a scroll bar of its own that has something to scroll takes
// the wheel as lines of that bar, as a user expects of any scrolled window;
// Shift turns it to the horizontal bar. Answers whether the window took it.
bool ScrollByWheel(HWND window, const RWindowRecord& record, WPARAM wParam)
{
    const bool sideways = (LOWORD(wParam) & MK_SHIFT) != 0;
    const int bar = sideways ? SB_HORZ : SB_VERT;
    {
        std::lock_guard lock(TableLock());
        // With no such bar or nothing to scroll the answer is false, and DefWindowProc hands the
        // wheel to the parent.
        if (!(record.style & (sideways ? WS_HSCROLL : WS_VSCROLL)) || !record.scroll[bar].CanScroll())
            return false;
    }
    // The high word is signed: positive turns scroll up, negative ones down.
    const int delta = static_cast<SHORT>(HIWORD(wParam));
    // A full notch of 120 gives 3 lines and -240 gives 6. A small step of 10 gives 30 / 120 = 0,
    // raised to 1 so that fine wheels still move.
    const int lines = std::max(1, std::abs(delta) * kLinesPerNotch / kWheelNotch);
    const WORD code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    const UINT message = sideways ? WM_HSCROLL : WM_VSCROLL;
    // Each line message runs the window's procedure, which may destroy the window, hence the check
    // on each round.
    for (int line = 0; line < lines && IsWindow(window); ++line)
        SendMessage(window, message, MAKEWPARAM(code, 0), 0);
    if (IsWindow(window))
        SendMessage(window, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    return true;
}
} // namespace

// Supplies the answers a procedure leaves to the system. Several cases send a further message
// instead of acting, so that the window's own procedure, or its parent's, gets a chance at each
// step.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return 0;
    switch (message)
    {
    // Creation goes on only after a nonzero answer, so the default must be TRUE.
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
    {
        const char* text = reinterpret_cast<const char*>(lParam);
        {
            std::lock_guard lock(TableLock());
            record->text = text ? text : "";
        }
        // Only a top-level widget has a title bar; a child's text stays in the record for the
        // child to draw.
        if (RWindowWidget* widget = WidgetOf(window); widget && !record->IsChild())
            widget->setWindowTitle(QString::fromUtf8(text ? text : ""));
        return TRUE;
    }
    case WM_GETTEXT:
    {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        std::lock_guard lock(TableLock());
        // wParam counts the closing zero too: "Hello" with wParam 4 copies "Hel" and answers 3.
        const std::size_t length = std::min<std::size_t>(wParam - 1, record->text.size());
        std::memcpy(buffer, record->text.data(), length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
    {
        std::lock_guard lock(TableLock());
        return static_cast<LRESULT>(record->text.size());
    }
    case WM_CLOSE:
        // This is how a close request ends by default; a procedure that keeps WM_CLOSE to itself
        // can keep the window.
        DestroyWindow(window);
        return 0;
    case WM_CANCELMODE:
        if (tInput.capture == window)
            ReleaseCapture();
        return 0;
    case WM_NCLBUTTONDOWN:
        // A press on the close button travels as WM_SYSCOMMAND, then WM_CLOSE, then DestroyWindow,
        // and can be stopped at each stage.
        if (wParam == static_cast<WPARAM>(HTCLOSE))
            SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are not part of its code, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(window, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_RESTORE)
            ShowWindow(window, SW_RESTORE);
        return 0;
    case WM_PAINT:
        // Without this a window that does not paint itself would keep its update region and stay
        // pending for paint.
        ValidateRect(window, nullptr);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(record->style & WS_MINIMIZE))
            SetFocus(window);
        return 0;
    case WM_SETCURSOR:
        // Each parent's procedure is asked in turn on the way up; FALSE at the top means nobody
        // set a cursor.
        if (record->IsChild())
            return SendMessage(record->parent, WM_SETCURSOR, wParam, lParam);
        return FALSE;
    case WM_MOUSEWHEEL:
        if (ScrollByWheel(window, *record, wParam))
            return 0;
        if (record->IsChild())
            return SendMessage(record->parent, message, wParam, lParam);
        return 0;
    case WM_CONTEXTMENU:
        if (record->IsChild())
            return SendMessage(record->parent, message, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
    {
        // The context menu message carries screen coordinates, so the client point is converted
        // first. wParam keeps the window clicked even when the message climbs to a parent.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &point);
        SendMessage(window, WM_CONTEXTMENU, static_cast<WPARAM>(window.id),
                    MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        return 0;
    }
    default:
        return 0;
    }
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return 0;
    std::lock_guard lock(TableLock());
    switch (index)
    {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_ID:
        return record->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA:
        return record->userData;
    case GWLP_HINSTANCE:
        return static_cast<LONG_PTR>(record->windowClass->info.hInstance.id);
    default:
        // Non-negative offsets address the extra bytes and must fall on a slot boundary: with
        // 8-byte slots offset 8 is slot 1, while 4 or one past the end gives 0.
        if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
            static_cast<std::size_t>(index) / sizeof(LONG_PTR) < record->extra.size())
            return record->extra[index / sizeof(LONG_PTR)];
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return 0;
    // What changes is noted under the lock and acted on after it, because FrameChanged sends
    // messages.
    bool visibleChange = false;
    bool frameChange = false;
    QSize clientBefore;
    LONG_PTR previous = 0;
    {
        std::lock_guard lock(TableLock());
        switch (index)
        {
        case GWLP_WNDPROC:
            // A null procedure is refused and the old one stays in place.
            if (!value)
                return 0;
            previous = reinterpret_cast<LONG_PTR>(record->procedure);
            record->procedure = reinterpret_cast<WNDPROC>(value);
            break;
        case GWLP_ID:
            previous = std::exchange(record->id, value);
            break;
        case GWL_STYLE:
            previous = static_cast<LONG_PTR>(record->style);
            // Measured before the new style is stored, since the scroll bar bits change the client
            // size; FrameChanged compares against it.
            clientBefore = QSize(record->ClientWidth(), record->ClientHeight());
            record->style = static_cast<DWORD>(value);
            // Exclusive or leaves the bits that differ, so setting the same style again touches
            // neither widget nor frame.
            visibleChange = ((previous ^ value) & WS_VISIBLE) != 0;
            frameChange = record->ownBars && ((previous ^ value) & (WS_HSCROLL | WS_VSCROLL)) != 0;
            break;
        case GWL_EXSTYLE:
            previous = static_cast<LONG_PTR>(std::exchange(record->exStyle, static_cast<DWORD>(value)));
            break;
        case GWLP_USERDATA:
            previous = std::exchange(record->userData, value);
            break;
        default:
            if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
                static_cast<std::size_t>(index) / sizeof(LONG_PTR) < record->extra.size())
                previous = std::exchange(record->extra[index / sizeof(LONG_PTR)], value);
            break;
        }
    }
    // The widget follows the bit quietly: unlike ShowWindow, this sends no WM_SHOWWINDOW and
    // invalidates nothing.
    if (visibleChange)
        if (RWindowWidget* widget = WidgetOf(window))
            widget->setVisible((value & WS_VISIBLE) != 0);
    if (frameChange)
        FrameChanged(*record, clientBefore);
    return previous;
}

BOOL SetWindowText(HWND window, const char* text)
{
    if (!IsWindow(window))
        return FALSE;
    // Goes through the message, so a procedure that handles WM_SETTEXT itself sees the change.
    // Null counts as empty text.
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND window, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    // Leaves a proper empty string if the window is gone or its procedure writes nothing.
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window)
{
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

// Works in the order stacking, rectangle, visibility, each part switched by its flags. Messages go
// out only for what really changed.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    if (!(flags & SWP_NOZORDER))
    {
        std::vector<HWND> siblings;
        {
            std::lock_guard lock(TableLock());
            std::vector<HWND>* list = SiblingsLocked(*record);
            if (list)
            {
                if (insertAfter == HWND_TOPMOST)
                    record->exStyle |= WS_EX_TOPMOST;
                else if (insertAfter == HWND_NOTOPMOST)
                    record->exStyle &= ~WS_EX_TOPMOST;
                const auto own = std::find(list->begin(), list->end(), window);
                const auto after = std::find(list->begin(), list->end(), insertAfter);
                if (insertAfter != window &&
                    (after != list->end() || !insertAfter || insertAfter == HWND_BOTTOM ||
                     insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST))
                {
                    list->erase(own);
                    if (insertAfter == HWND_BOTTOM)
                        list->push_back(window);
                    else if (after == list->end() || !insertAfter)
                        list->insert(list->begin(), window);
                    else
                        list->insert(std::find(list->begin(), list->end(), insertAfter) + 1, window);
                }
                // A copy, so that restacking the widgets can run without the lock.
                siblings = *list;
            }
        }
        // Only child widgets are raised here; for a top-level window the list alone changes.
        if (record->IsChild())
        {
            Restack(siblings);
            LayOutScrollBars(record->parent); // the parent's bars stay over its children
        }
    }

    // Starts from the present rectangle and replaces what the flags allow. Moving (10, 10, 110,
    // 60) to (20, 30) with SWP_NOSIZE gives (20, 30, 120, 80).
    RECT next = record->rect;
    if (!(flags & SWP_NOMOVE))
        next = RECT{x, y, x + record->Width(), y + record->Height()};
    if (!(flags & SWP_NOSIZE))
        next.right = next.left + std::max(0, width), next.bottom = next.top + std::max(0, height);
    // Compared before the record is overwritten; an unchanged rectangle causes no messages and no
    // repaint.
    const bool moved = next.left != record->rect.left || next.top != record->rect.top;
    const bool sized =
        next.right - next.left != record->Width() || next.bottom - next.top != record->Height();
    if (moved || sized)
    {
        {
            // Record and backing are up to date before the widget moves and the messages go out,
            // so handlers that ask for the rectangle get the new one.
            std::lock_guard lock(TableLock());
            record->rect = next;
            ResizeBacking(*record);
        }
        if (RWindowWidget* widget = WidgetOf(window))
            widget->Place(next.left, next.top, next.right - next.left, next.bottom - next.top, moved, sized);
        if (sized)
            LayOutScrollBars(window);
        if (moved)
            SendMessage(window, WM_MOVE, 0,
                        MAKELPARAM(static_cast<WORD>(next.left), static_cast<WORD>(next.top)));
        // The client size is read again here, as the WM_MOVE handler may have changed the window
        // once more.
        if (sized)
            SendSize(window, ClientSize(*record));
        // A move alone repaints nothing.
        if (sized && !(flags & SWP_NOREDRAW))
            InvalidateRect(window, nullptr, TRUE);
    }
    // Showing wins if both flags are set, and neither way sends WM_SHOWWINDOW.
    if (flags & SWP_SHOWWINDOW)
        SetVisibleBit(window, true, false);
    else if (flags & SWP_HIDEWINDOW)
        SetVisibleBit(window, false, false);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(window, HWND(), x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// On success the region handle is used up: its shape is kept in the record and the handle deleted.
// On failure the answer is 0 and the caller still owns it. A null region takes the shape away.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    std::optional<QRegion> shape;
    if (region)
    {
        shape = RegionOfHandle(region);
        if (!shape)
            return 0;
    }
    {
        std::lock_guard lock(TableLock());
        const RRecordPtr record = FindRecord(window);
        if (!record)
            return 0;
        record->shape = shape;
    }
    if (region)
        DeleteObject(region);
    if (RWindowWidget* widget = WidgetOf(window))
    {
        if (shape)
            widget->setMask(*shape);
        else
            widget->clearMask();
    }
    if (redraw)
        InvalidateRect(window, nullptr, TRUE);
    return 1;
}

namespace
{
// With 20 ms between tries this waits about a second at most, then maximizes anyway.
constexpr int kMaximizeTries = 50;

// A state asked for while the window manager is still taking a shown window
// on can be lost: a shown window is maximized once it is on the screen.
void MaximizeOnceMapped(QPointer<QWidget> widget, int tries)
{
    // The guarded pointer turns null if the widget is deleted during the wait.
    if (!widget)
        return;
    const QWindow* handle = widget->windowHandle();
    // Waits only for a shown widget whose native window is not yet exposed; a hidden one is
    // maximized at once.
    if (widget->isVisible() && handle && !handle->isExposed() && tries > 0)
    {
        QTimer::singleShot(20, widget, [widget, tries] { MaximizeOnceMapped(widget, tries - 1); });
        return;
    }
    widget->showMaximized();
}
} // namespace

// Answers whether the window was visible before the call, not whether it worked. Every command but
// SW_HIDE makes it visible, minimizing included.
BOOL ShowWindow(HWND window, int command)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    const BOOL wasVisible = (record->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    {
        std::lock_guard lock(TableLock());
        // Showing or hiding keeps a maximized or minimized state.
        if (command == SW_SHOWMAXIMIZED)
            record->style = (record->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED)
            record->style = (record->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        else if (command == SW_SHOWNORMAL || command == SW_RESTORE)
            record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    }
    SetVisibleBit(window, show, true);
    // Looked up after WM_SHOWWINDOW, whose handler may have destroyed the window. Child widgets
    // have no maximized or minimized state to set.
    if (RWindowWidget* widget = WidgetOf(window); widget && !record->IsChild() && show)
    {
        if (command == SW_SHOWMAXIMIZED)
            MaximizeOnceMapped(widget, kMaximizeTries);
        else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED)
            widget->showMinimized();
        else if (command == SW_RESTORE)
            widget->showNormal();
    }
    // Commands outside this list, SW_MINIMIZE among them, leave the active window alone.
    const bool activates = command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED ||
                           command == SW_RESTORE || command == SW_SHOWDEFAULT;
    if (activates && !record->IsChild() && record->parent != HWND_MESSAGE && IsWindow(window))
        SetActiveWindow(window);
    return wasVisible;
}

BOOL IsIconic(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    // The widget is asked first; the style bit covers other threads and windows without a widget.
    if (RWindowWidget* widget = WidgetOf(window); widget && widget->isMinimized())
        return TRUE;
    std::lock_guard lock(TableLock());
    return (record->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    std::lock_guard lock(TableLock());
    RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    // One hidden ancestor is enough to hide the window; owners do not count.
    for (; record; record = record->IsChild() ? FindRecord(record->parent) : nullptr)
        if (!(record->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

// Answers whether the window was disabled before. Nothing is sent unless the state changes.
BOOL EnableWindow(HWND window, BOOL enable)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    const BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
    if (static_cast<bool>(wasDisabled) != !enable)
    {
        {
            std::lock_guard lock(TableLock());
            record->style = enable ? (record->style & ~WS_DISABLED) : (record->style | WS_DISABLED);
        }
        // Focus is dropped when it lies anywhere inside the window, so keys do not go on to a
        // disabled part.
        if (!enable && (tInput.focus == window || IsChild(window, tInput.focus)))
            SetFocus(HWND());
        // A window that holds the mouse when it is disabled lets it go, or
        // every later click would go to a window that ignores it.
        if (!enable)
            SendMessage(window, WM_CANCELMODE, 0, 0);
        // A disabled top-level window (a modal dialog's owner) takes no input
        // through the widgets Qt draws in it either, its menu bar among them.
        if (RWindowWidget* widget = record->IsChild() ? nullptr : WidgetOf(window))
            widget->setEnabled(enable != FALSE);
        SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

// Looks at the window's own bit; a disabled parent does not show here.
BOOL IsWindowEnabled(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !rect)
        return FALSE;
    const POINT origin = ScreenOrigin(window, true);
    *rect = RECT{origin.x, origin.y, origin.x + record->Width(), origin.y + record->Height()};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    const RRecordPtr record = FindRecord(window);
    if (!record || !rect)
        return FALSE;
    std::lock_guard lock(TableLock());
    *rect = RECT{0, 0, record->ClientWidth(), record->ClientHeight()};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    if (!IsWindow(window) || !point)
        return FALSE;
    const POINT origin = ScreenOrigin(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!IsWindow(window) || !point)
        return FALSE;
    const POINT origin = ScreenOrigin(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A null handle stands for the screen, with origin zero. From origin (100, 50) to (30, 20) the
    // shift is (70, 30), so (5, 5) becomes (75, 35) and the answer is 0x001E0046.
    const POINT fromOrigin = from ? ScreenOrigin(from) : POINT{};
    const POINT toOrigin = to ? ScreenOrigin(to) : POINT{};
    const int dx = fromOrigin.x - toOrigin.x;
    const int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; i < count; ++i)
        points[i].x += dx, points[i].y += dy;
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Null takes the focus away. A window of another thread is refused with a null answer, which also
// means that nothing had the focus before.
HWND SetFocus(HWND window)
{
    const HWND previous = tInput.focus;
    if (window)
    {
        const RRecordPtr record = FindRecord(window);
        if (!record || !OnOwnThread(*record))
            return HWND();
    }
    if (window == previous)
        return previous;
    if (window)
    {
        // The root is activated first: DefWindowProc answers WM_ACTIVATE by focusing the root,
        // which would take the focus back if it came later.
        const HWND root = GetAncestor(window, GA_ROOT);
        if (root && root != tInput.active && FindRecord(root)->parent != HWND_MESSAGE)
            SetActiveWindow(root);
    }
    // Stored before WM_KILLFOCUS, so a handler that calls GetFocus already sees the new window.
    tInput.focus = window;
    if (IsWindow(previous))
        SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(window.id), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere, that later choice stands and no
    // WM_SETFOCUS goes out.
    if (window && tInput.focus == window)
    {
        if (RWindowWidget* widget = WidgetOf(window); widget && !widget->hasFocus())
            widget->setFocus(Qt::OtherFocusReason);
        SendMessage(window, WM_SETFOCUS, static_cast<WPARAM>(previous.id), 0);
    }
    return IsWindow(previous) ? previous : HWND();
}

HWND GetFocus()
{
    return IsWindow(tInput.focus) ? tInput.focus : HWND();
}

HWND SetCapture(HWND window)
{
    const HWND previous = tInput.capture;
    if (!IsWindow(window))
        return HWND();
    // Set before the old holder hears of it, so GetCapture in its handler names the new one.
    tInput.capture = window;
    if (previous != window && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window.id));
    return IsWindow(previous) ? previous : HWND();
}

BOOL ReleaseCapture()
{
    // Cleared before the message, so a WM_CAPTURECHANGED handler that calls ReleaseCapture finds
    // nothing to release and cannot loop.
    const HWND previous = std::exchange(tInput.capture, HWND());
    if (IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return IsWindow(tInput.capture) ? tInput.capture : HWND();
}

HWND SetActiveWindow(HWND window)
{
    const HWND previous = tInput.active;
    if (window)
    {
        // A child stands for its top-level window, as only those can be active.
        window = GetAncestor(window, GA_ROOT);
        const RRecordPtr record = FindRecord(window);
        if (!record || !OnOwnThread(*record))
            return HWND();
    }
    if (window == previous)
        return previous;
    tInput.active = window;
    if (window)
    {
        // The owner chain, the stacking list and the foreground id change under one lock, before
        // the messages.
        std::lock_guard lock(TableLock());
        const RRecordPtr record = FindRecord(window);
        HWND owner = window;
        // Climbs to the first owner in the chain, which remembers the window for
        // GetLastActivePopup; a window without an owner remembers itself.
        while (const RRecordPtr ownerRecord = FindRecord(FindRecord(owner)->owner))
            owner = ownerRecord->handle;
        FindRecord(owner)->lastActivePopup = window;
        auto& topLevels = Table().topLevels;
        const auto found = std::find(topLevels.begin(), topLevels.end(), window);
        // Brings the window to the front and keeps the order of the rest: activating C in {A, B,
        // C} gives {C, A, B}.
        if (found != topLevels.end())
            std::rotate(topLevels.begin(), found, found + 1);
        gForeground.store(window.id);
    }
    if (IsWindow(previous))
        SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), static_cast<LPARAM>(window.id));
    // A handler of the deactivation message may have activated another window, and then this one
    // hears nothing.
    if (window && tInput.active == window)
    {
        if (RWindowWidget* widget = WidgetOf(window);
            widget && widget->isVisible() && !widget->isActiveWindow())
            widget->activateWindow();
        SendMessage(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), static_cast<LPARAM>(previous.id));
    }
    return IsWindow(previous) ? previous : HWND();
}

HWND GetActiveWindow()
{
    return IsWindow(tInput.active) ? tInput.active : HWND();
}

BOOL SetForegroundWindow(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    const RRecordPtr record = FindRecord(window);
    // For another thread's window only the shared foreground id changes; that thread's active
    // window stays as it is.
    if (OnOwnThread(*record))
        SetActiveWindow(window);
    // Stored even after SetActiveWindow, which returns early for a window that is already active.
    gForeground.store(GetAncestor(window, GA_ROOT).id);
    return TRUE;
}

HWND GetForegroundWindow()
{
    const HWND window(gForeground.load());
    return IsWindow(window) ? window : HWND();
}

HWND GetParent(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return HWND();
    if (record->IsChild())
        return record->parent;
    // An owner is answered for popups only; an owned window without WS_POPUP gets null.
    return (record->style & WS_POPUP) && IsWindow(record->owner) ? record->owner : HWND();
}

HWND GetAncestor(HWND window, UINT flags)
{
    RRecordPtr record = FindRecord(window);
    if (!record)
        return HWND();
    // Flags other than GA_PARENT lead to the top-level window, which is its own root.
    if (flags == GA_PARENT)
        return record->IsChild() ? record->parent : HWND();
    std::lock_guard lock(TableLock());
    while (record->IsChild())
        record = FindRecord(record->parent);
    return record->handle;
}

BOOL IsChild(HWND parent, HWND window)
{
    if (!parent || !window)
        return FALSE;
    std::lock_guard lock(TableLock());
    // Finds ancestors at any depth. A window is not its own child.
    for (RRecordPtr record = FindRecord(window); record && record->IsChild();
         record = FindRecord(record->parent))
        if (record->parent == parent)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(dialog);
    if (!record)
        return HWND();
    // Searches direct children only, topmost first, so with a repeated id the upper one is found.
    for (HWND child : record->children)
        if (const RRecordPtr childRecord = FindRecord(child); childRecord && childRecord->id == id)
            return child;
    return HWND();
}

int GetDlgCtrlID(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    return record ? static_cast<int>(record->id) : 0;
}

HWND GetWindow(HWND window, UINT relation)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return HWND();
    // Children are listed topmost first, so this is the one in front.
    if (relation == GW_CHILD)
        return record->children.empty() ? HWND() : record->children.front();
    if (relation == GW_OWNER)
        return IsWindow(record->owner) ? record->owner : HWND();
    const std::vector<HWND>* siblings = SiblingsLocked(*record);
    if (!siblings || siblings->empty())
        return HWND();
    const auto own = std::find(siblings->begin(), siblings->end(), window);
    switch (relation)
    {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    // Next means one lower in the stack and previous one higher; both answer null at the ends.
    case GW_HWNDNEXT:
        return own + 1 < siblings->end() ? *(own + 1) : HWND();
    case GW_HWNDPREV:
        return own > siblings->begin() ? *(own - 1) : HWND();
    default:
        return HWND();
    }
}

HWND GetTopWindow(HWND parent)
{
    if (!parent)
    {
        std::lock_guard lock(TableLock());
        return Table().topLevels.empty() ? HWND() : Table().topLevels.front();
    }
    return GetWindow(parent, GW_CHILD);
}

HWND GetLastActivePopup(HWND owner)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(owner);
    if (!record)
        return HWND();
    // Falls back to the owner itself when no popup was active or the last one has been destroyed.
    return IsWindow(record->lastActivePopup) ? record->lastActivePopup : owner;
}

namespace
{
bool Contains(const RECT& rect, POINT point)
{
    // Left and top edges belong to the rectangle, right and bottom do not: (0, 0, 10, 10) holds
    // (9, 9) but not (10, 10).
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Whether a point in the parent's client coordinates hits the child: inside
// its rectangle and, when it has a shape, inside that.
bool Hits(const RWindowRecord& child, POINT point)
{
    // The shape is measured from the child's own corner, so the point is shifted before the test.
    return Contains(child.rect, point) &&
           (!child.shape || child.shape->contains(QPoint(point.x - child.rect.left, point.y - child.rect.top)));
}

// The deepest visible descendant under a point in the window's client
// coordinates; a disabled child stops the descent at its parent.
HWND DeepestAt(const RRecordPtr& record, POINT point)
{
    // Runs front to back and stops at the first child hit, so siblings beneath it are not looked
    // at.
    for (HWND child : record->children)
    {
        const RRecordPtr childRecord = FindRecord(child);
        if (!childRecord || !(childRecord->style & WS_VISIBLE) || !Hits(*childRecord, point))
            continue;
        if (childRecord->style & WS_DISABLED)
            return record->handle;
        return DeepestAt(childRecord,
                         POINT{point.x - childRecord->rect.left, point.y - childRecord->rect.top});
    }
    return record->handle;
}
} // namespace

HWND WindowFromPoint(POINT screenPoint)
{
    // Held for the whole search, so no other thread can change the lists while they are walked.
    std::lock_guard lock(TableLock());
    for (HWND top : Table().topLevels)
    {
        const RRecordPtr record = FindRecord(top);
        if (record && (record->style & WS_VISIBLE) && Contains(record->rect, screenPoint))
            return DeepestAt(record,
                             POINT{screenPoint.x - record->rect.left, screenPoint.y - record->rect.top});
    }
    return HWND();
}

// Goes one level deep and, unlike WindowFromPoint, also finds hidden and disabled children.
// Outside the client area the answer is null; between the children it is the parent.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    std::lock_guard lock(TableLock());
    const RRecordPtr record = FindRecord(parent);
    if (!record || !Contains(RECT{0, 0, record->ClientWidth(), record->ClientHeight()}, clientPoint))
        return HWND();
    for (HWND child : record->children)
        if (const RRecordPtr childRecord = FindRecord(child);
            childRecord && Hits(*childRecord, clientPoint))
            return child;
    return parent;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    // One load gives both halves; the low one goes through a signed 32-bit value to bring back a
    // negative y.
    const std::int64_t packed = gCursor.load();
    point->x = static_cast<LONG>(packed >> 32);
    point->y = static_cast<LONG>(static_cast<std::int32_t>(packed & 0xFFFFFFFF));
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    if (!record->presented)
        return TRUE; // message-only windows never paint
    {
        std::lock_guard lock(TableLock());
        const QRect client(0, 0, record->ClientWidth(), record->ClientHeight());
        // QRect takes its last pixel as its corner, hence the - 1: a RECT (0, 0, 10, 10) becomes
        // points (0, 0) to (9, 9), 10 pixels wide. What lies outside the client area is cut off.
        const QRect area =
            rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) & client
                 : client;
        if (area.isEmpty())
            return TRUE;
        // Areas add up until validated, and one request to erase holds for all of them.
        record->update += area;
        record->erase = record->erase || erase;
    }
    SetPaintPending(*record, true);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    bool empty = false;
    {
        std::lock_guard lock(TableLock());
        if (rect)
            record->update -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
        else
            record->update = QRegion();
        // The erase request lapses only when nothing is left to paint; after a partial validation
        // it stays, and so does the pending paint.
        empty = record->update.isEmpty();
        if (empty)
            record->erase = false;
    }
    if (empty)
        SetPaintPending(*record, false);
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    bool pending = false;
    {
        std::lock_guard lock(TableLock());
        pending = !record->update.isEmpty();
    }
    // Sends WM_PAINT straight to the procedure instead of waiting for the queue, and only if there
    // is something to paint.
    if (pending)
        SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    // With a region given, the whole window is taken in place of the region's exact area.
    const RECT* area = region ? nullptr : rect;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(window, area, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE)
        ValidateRect(window, area);
    // First pass: marks the whole tree without painting, which is why the immediate flags are
    // taken out of the recursive call.
    if (flags & RDW_ALLCHILDREN)
    {
        std::vector<HWND> children;
        {
            std::lock_guard lock(TableLock());
            children = record->children;
        }
        for (HWND child : children)
        {
            RECT childArea;
            const RECT* childRect = nullptr;
            if (area)
            {
                const RRecordPtr childRecord = FindRecord(child);
                if (!childRecord)
                    continue;
                // Shifts the area into the child's coordinates: (20, 20, 60, 60) over a child at
                // (10, 15) becomes (10, 5, 50, 45).
                childArea = RECT{area->left - childRecord->rect.left, area->top - childRecord->rect.top,
                                 area->right - childRecord->rect.left, area->bottom - childRecord->rect.top};
                childRect = &childArea;
            }
            RedrawWindow(child, childRect, HRGN(), flags & ~(RDW_UPDATENOW | RDW_ERASENOW));
        }
    }
    // Second pass: paints the parent before its children, so they draw over it. The list is copied
    // anew, since the parent's paint handler may have changed it.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    {
        UpdateWindow(window);
        if (flags & RDW_ALLCHILDREN)
        {
            std::vector<HWND> children;
            {
                std::lock_guard lock(TableLock());
                children = record->children;
            }
            for (HWND child : children)
                RedrawWindow(child, nullptr, HRGN(), RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return TRUE;
}

// The record lets go only of this very widget, so a late call cannot clear a pointer to a
// different one.
void window_detail::WidgetGone(HWND window, const RWindowWidget* widget)
{
    std::lock_guard lock(TableLock());
    if (const RRecordPtr record = FindRecord(window); record && record->widget == widget)
        record->widget.clear();
}

RWindowWidget* GetWindowWidget(HWND window)
{
    return WidgetOf(window);
}
