// The one engine of the process: the worker thread with its socket window
// and notify window, the registry of open sessions, one provider per type,
// the abort flags, the last statuses and the application's error callback.
// Values the two threads share are atomics.
#pragma once

#include "netlib/NetConnectionConfig.h"
#include "netlib/NetNotifier.h"
#include "netlib/NetObject.h"
#include "netlib/NetProviderHandle.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class NetAddress;
class NetBinding;
class NetProvider;
class NetSession;

inline constexpr UINT NETMSG_QUIT = 0x83E8;
inline constexpr int kNetProviderTypes = 12;

class NetEngine : public NetObject, public std::enable_shared_from_this<NetEngine>
{
public:
    NetEngine();
    ~NetEngine() override;

    // The engine of the process, or null.
    static std::shared_ptr<NetEngine> current();
    static void setCurrent(std::shared_ptr<NetEngine> engine);
    // How long start waits for the worker, drain for its records and stop
    // for its end (10 s).
    static void setWorkerWaitMs(DWORD ms);

    NetStatus start(NetErrorCallback errorCallback, HINSTANCE instance);
    NetStatus stop();
    NetStatus reportError(NetStatus code, std::uint32_t p1, std::uint32_t p2) override;
    void drain();
    bool dispatchEvent(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    void notify(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    bool isLiveSession(NetSessionHandle session);
    bool isSessionConnected(NetSessionHandle session);
    std::shared_ptr<NetProvider> createProvider(std::int32_t type);
    NetStatus openProvider(NetProviderHandle* handle);
    NetStatus releaseProvider(NetProviderHandle* handle);
    void registerBinding(const std::shared_ptr<NetBinding>& binding);
    void unregisterBinding(const NetBinding* binding);
    NetStatus closeSession(NetSessionHandle session, std::uint16_t graceful, std::uint32_t p2);
    NetStatus connectNetwork(std::int32_t type, const NetConnectionConfig& config);
    WORD resolveWithAnyProvider(NetAddress& address);
    NetStatus abortAll();
    void clearAbort();
    void pollProviders();
    // Mode 0: the engine runs (12015); mode 1: the handle is open (12010).
    bool checkReady(int mode, const NetProviderHandle* handle, std::uint32_t p2);

    // A registered session, held for the caller.
    std::shared_ptr<NetSession> findSession(NetSessionHandle session);
    // Sessions opened through the flat functions live here until closed.
    void adopt(const std::shared_ptr<NetSession>& session);

    bool running() const { return fRunning; }
    bool abortAllSet() const { return fAbortAll; }
    bool abortCurrentSet() const { return fAbortCurrent; }
    NetStatus lastError() const { return fLastError; }
    NetStatus lastReportedError() const { return fLastReportedError; }
    void setLastError(NetStatus status) { fLastError = status; }
    int liveSessions() const { return fLiveSessions; }
    HWND socketWindow() const { return fSocketWindow; }
    const std::shared_ptr<NetNotifyWindow>& notifyWindow() const { return fNotifyWindow; }
    NetErrorCallback errorCallback() const { return fErrorCallback; }
    DWORD workerThreadId() const { return fWorkerThreadId; }

private:
    static DWORD WorkerMain(void* parameter);
    DWORD runWorker();
    // The provider open for the type, or none.
    std::shared_ptr<NetProvider> openedProvider(int type);

    std::atomic<bool> fRunning{false};
    std::atomic<bool> fDrained{false};
    std::atomic<bool> fAbortAll{false};
    std::atomic<bool> fAbortCurrent{false};
    std::atomic<int> fInitCount{0};
    std::atomic<NetStatus> fLastError{NETERR_NOT_INITIALISED};
    std::atomic<NetStatus> fLastReportedError{NETERR_NOT_INITIALISED};
    std::atomic<int> fLiveSessions{0};
    // Guarded by NetSessionsLock.
    std::vector<std::shared_ptr<NetBinding>> fSessions;
    std::map<NetSessionHandle, std::shared_ptr<NetSession>> fOwned;
    // The worker releases a protocol session's provider while callers pump:
    // slots are read and changed under the lock, providers used outside it.
    std::mutex fProvidersLock;
    std::array<std::shared_ptr<NetProvider>, kNetProviderTypes> fProviders;
    // Handles open on each slot: a handle holds its provider only weakly, so
    // releasing one must not take the provider from another just opened.
    std::array<int, kNetProviderTypes> fOpenHandles{};
    std::unique_ptr<NetNotifier> fNotifier; // worker thread only
    std::shared_ptr<NetNotifyWindow> fNotifyWindow;
    HWND fSocketWindow;
    std::string fSocketClass;
    std::atomic<DWORD> fWorkerThreadId{0};
    HANDLE fWorkerThread;
    HANDLE fReady;
    std::atomic<NetErrorCallback> fErrorCallback{nullptr};
    HINSTANCE fInstance;
};
