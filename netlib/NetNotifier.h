// Deferred delivery: a notifier posts records to the engine's notify window,
// which belongs to the worker thread and hands each record, in order, to its
// target callback object or to the notifier's own function. A notifier that
// dies cancels the records it still has pending.
#pragma once

#include "netlib/NetObject.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class NetCallback;

inline constexpr UINT NETMSG_NOTIFY = 0x8064;

using NetNotifyFunction = std::function<void(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t)>;

struct NetNotifyRecord
{
    std::uint64_t notifier = 0;
    std::shared_ptr<NetCallback> target;
    NetNotifyFunction function; // used without target
    std::uint16_t event = 0;
    NetSessionHandle session = 0;
    std::uint32_t p1 = 0;
    std::uint32_t p2 = 0;
};

// The window and its records; made and destroyed on the worker thread.
class NetNotifyWindow
{
public:
    // Null when the window cannot be made.
    static std::shared_ptr<NetNotifyWindow> Create(HINSTANCE instance);
    ~NetNotifyWindow();

    HWND window() const { return fWindow; }
    bool post(NetNotifyRecord record);
    // Drops every record of the notifier; answers how many went.
    std::size_t cancel(std::uint64_t notifier);
    // Drops every record and takes no more: the worker that delivers them is
    // ending. A record may hold what holds this window, so none may outlive it.
    void close();
    std::size_t pending(std::uint64_t notifier);

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void deliver(std::uint32_t id);

    HWND fWindow;
    std::string fClass;
    HINSTANCE fInstance;
    std::mutex fLock;
    std::map<std::uint32_t, NetNotifyRecord> fRecords;
    std::uint32_t fNextId = 1;
    bool fClosed = false;
};

class NetNotifier : public NetObject
{
public:
    NetNotifier(std::shared_ptr<NetNotifyWindow> window, NetNotifyFunction function);
    ~NetNotifier() override;
    NetNotifier(const NetNotifier&) = delete;
    NetNotifier& operator=(const NetNotifier&) = delete;

    // false when there is no notify window.
    bool post(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
              std::shared_ptr<NetCallback> target = nullptr);
    std::size_t pending() const;

private:
    std::shared_ptr<NetNotifyWindow> fWindow;
    NetNotifyFunction fFunction;
    std::uint64_t fId;
};
