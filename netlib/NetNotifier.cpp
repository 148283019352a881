/*
 * Moves callbacks onto the thread that owns a hidden message window. post stores a record under a
 * lock and sends only its number through the message queue; Procedure hands that number to
 * deliver, which takes the record out and makes the call. Cancelling therefore just erases
 * records, and a message whose record is gone does nothing. Notifiers can share one window because
 * each marks its records with its own id.
 */
#include "netlib/NetNotifier.h"

#include "netlib/NetSession.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"

#include <cstdio>

namespace
{
// Starts at 1, so 0, the default in a record, belongs to no notifier. Unlike an object's address,
// a number does not come back for a later notifier.
std::atomic<std::uint64_t> gNextNotifier{1};
} // namespace

std::shared_ptr<NetNotifyWindow> NetNotifyWindow::Create(HINSTANCE instance)
{
    std::shared_ptr<NetNotifyWindow> notify(new NetNotifyWindow);
    char name[64];
    std::snprintf(name, sizeof name, "%s0x%X", "nimbrelAsyncNotify", static_cast<unsigned>(GetTickCount()));
    notify->fClass = name;
    notify->fInstance = instance;
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &NetNotifyWindow::Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = notify->fClass.c_str();
    RegisterClass(&windowClass);
    notify->fWindow = CreateWindowEx(0, name, "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(), instance, nullptr);
    // Returning here destroys the object, whose destructor skips the missing window and still
    // unregisters the class.
    if (!notify->fWindow)
        return nullptr;
    // The window holds a plain pointer, not a share in the ownership, so the destructor must clear
    // it.
    SetWindowLongPtr(notify->fWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(notify.get()));
    return notify;
}

NetNotifyWindow::~NetNotifyWindow()
{
    if (fWindow && IsWindow(fWindow))
    {
        // Cleared before the window goes, so a notify message that still reaches Procedure finds
        // null and not a dying object. The class comes last, as it cannot be unregistered while a
        // window uses it.
        SetWindowLongPtr(fWindow, GWLP_USERDATA, 0);
        DestroyWindow(fWindow);
    }
    UnregisterClass(fClass.c_str(), fInstance);
}

bool NetNotifyWindow::post(NetNotifyRecord record)
{
    std::uint32_t id;
    {
        std::lock_guard guard(fLock);
        if (fClosed)
            return false;
        id = fNextId++;
        // The record must be in the map before the message is posted, because the window's thread
        // may handle the message before this call returns.
        fRecords.emplace(id, std::move(record));
    }
    if (PostMessage(fWindow, NETMSG_NOTIFY, 0, static_cast<LPARAM>(id)))
        return true;
    std::lock_guard guard(fLock);
    fRecords.erase(id);
    return false;
}

std::size_t NetNotifyWindow::cancel(std::uint64_t notifier)
{
    std::lock_guard guard(fLock);
    return std::erase_if(fRecords, [notifier](const auto& item) { return item.second.notifier == notifier; });
}

void NetNotifyWindow::close()
{
    std::map<std::uint32_t, NetNotifyRecord> dropped;
    {
        std::lock_guard guard(fLock);
        // Set under the same lock as the swap: a post from another thread either lands in the
        // dropped records or is refused.
        fClosed = true;
        dropped.swap(fRecords);
    }
    // Released unlocked: a record's target may end a notifier, which cancels here.
}

// Counts waiting records only; one whose callback is running has already left the map.
std::size_t NetNotifyWindow::pending(std::uint64_t notifier)
{
    std::lock_guard guard(fLock);
    std::size_t count = 0;
    for (const auto& [id, record] : fRecords)
        count += record.notifier == notifier ? 1 : 0;
    return count;
}

void NetNotifyWindow::deliver(std::uint32_t id)
{
    NetNotifyRecord record;
    {
        std::lock_guard guard(fLock);
        const auto found = fRecords.find(id);
        if (found == fRecords.end())
            return; // cancelled, or never ours
        // Moved out, the record keeps its target or function alive through the call, even if the
        // notifier ends meanwhile. A cancel from this point on no longer stops it.
        record = std::move(found->second);
        fRecords.erase(found);
    }
    // No lock held: the callback may post, close or release at will.
    if (record.target)
        record.target->call(record.event, record.p1, record.p2);
    else if (record.function)
        record.function(record.session, record.event, record.p1, record.p2);
}

LRESULT NetNotifyWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != NETMSG_NOTIFY)
        return DefWindowProc(window, message, wParam, lParam);
    auto* notify = reinterpret_cast<NetNotifyWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (notify != nullptr)
        notify->deliver(static_cast<std::uint32_t>(lParam));
    return 0;
}

NetNotifier::NetNotifier(std::shared_ptr<NetNotifyWindow> window, NetNotifyFunction function)
    : fWindow(std::move(window)), fFunction(std::move(function)), fId(gNextNotifier++)
{
}

NetNotifier::~NetNotifier()
{
    // Drops what is still queued but does not wait for a callback already running.
    if (fWindow)
        fWindow->cancel(fId);
}

bool NetNotifier::post(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
                       std::shared_ptr<NetCallback> target)
{
    if (!fWindow)
        return false;
    NetNotifyRecord record;
    record.notifier = fId;
    record.target = std::move(target);
    // The record gets its own copy of the function, so delivery never reaches back into the
    // notifier.
    if (!record.target)
        record.function = fFunction;
    record.event = event;
    record.session = session;
    record.p1 = p1;
    record.p2 = p2;
    return fWindow->post(std::move(record));
}

std::size_t NetNotifier::pending() const
{
    return fWindow ? fWindow->pending(fId) : 0;
}
