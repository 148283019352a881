/*
 * Starts the programs that take the user online and to the start page. ConnectAndBrowse runs the
 * dialer if one is needed, waits for the known host to resolve and then hands the page to the
 * browser. The wait pairs a look-up object with a context that pumps the thread's messages.
 * Answers come as window messages, which the main window passes to OnLookupDone and which reach
 * the look-up through gActiveWait, so messages must keep flowing during the wait.
 */
#include "launchers/webaccess/ConnectAndBrowse.h"

#include "launchers/webaccess/LauncherText.h"
#include "launchers/webaccess/StartPage.h"
#include "netlib/NetMessagePump.h"
#include "platform/sockets/SocketsModules.h"
#include "platform/system/Process.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"

#include <cstring>
#include <optional>

namespace
{
constexpr const char* kInternetSettingsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
// Winsock 1.1, with the major version in the low byte and the minor one in the high byte.
constexpr WORD kWinsockVersion = 0x0101;
constexpr int kResultSize = 256;

// The one wait in progress: the launcher runs one at a time.
class RConnectionWait;
RConnectionWait* gActiveWait = nullptr;

// The known host looked up through the sockets library, its answers coming
// to the main window.
class RConnectionWait : public NetHostLookup
{
public:
    explicit RConnectionWait(HWND window) : fWindow(window) { gActiveWait = this; }
    // The order matters: an open request is cancelled while the library is still started and
    // fResult, its target buffer, still exists. WSACleanup is called only to match a WSAStartup
    // that succeeded.
    ~RConnectionWait() override
    {
        cancel();
        if (fStarted)
            fTable->WSACleanup();
        gActiveWait = nullptr;
    }
    RConnectionWait(const RConnectionWait&) = delete;
    RConnectionWait& operator=(const RConnectionWait&) = delete;

    bool Bind()
    {
        SetErrorMode(SEM_FAILCRITICALERRORS);
        fTable = LoadSocketsModule("WSOCK32.DLL");
        // A missing library or entry point ends here with fStarted still false, so the destructor
        // does not call through the table.
        if (fTable == nullptr || !fTable->WSAStartup || !fTable->WSAAsyncGetHostByName ||
            !fTable->WSACancelAsyncRequest || !fTable->WSACleanup)
            return false;
        WSADATA data;
        fStarted = fTable->WSAStartup(kWinsockVersion, &data) == 0;
        return fStarted;
    }

    bool ready() override { return fStarted; }
    // Clears the previous outcome, so that one object can serve repeated look-ups. A zero request
    // id means the library did not accept the request, and state() then reports failure.
    bool start(const std::string& host) override
    {
        std::memset(fResult, 0, sizeof fResult);
        fFailed = false;
        fDone = false;
        fRequest =
            fTable->WSAAsyncGetHostByName(fWindow, kLookupDoneMessage, host.c_str(), fResult, kResultSize);
        return fRequest.id != 0;
    }
    // Makes no call of its own: the state stays pending until Completed receives the answer's
    // message.
    ELookupState state() override
    {
        if (fDone)
            return ELookupState::kDone;
        return fFailed || fRequest.id == 0 ? ELookupState::kFailed : ELookupState::kPending;
    }
    void cancel() override
    {
        // Only an unanswered request is withdrawn.
        if (fRequest.id != 0 && !fDone && !fFailed)
            fTable->WSACancelAsyncRequest(fRequest);
        // Forgetting the handle makes a second cancel, such as the destructor's, harmless, and a
        // late answer to the old request no longer matches in Completed.
        fRequest = HANDLE();
    }

    void Completed(WPARAM wParam, LPARAM lParam)
    {
        // wParam carries the request's handle; an answer to an earlier look-up is ignored.
        if (static_cast<std::uint32_t>(wParam) != fRequest.id)
            return;
        if (WSAGETASYNCERROR(lParam) == 0)
        {
            fDone = true;
            return;
        }
        std::memset(fResult, 0, sizeof fResult);
        fFailed = true;
    }
    // Only sets a flag. The wait itself ends when the waiting code next asks a context's
    // aborted().
    void Cancel() { fCancelled = true; }
    bool Cancelled() const { return fCancelled; }

private:
    HWND fWindow;
    const RSocketsTable* fTable = nullptr;
    bool fStarted = false;
    HANDLE fRequest;
    bool fDone = false;
    bool fFailed = false;
    bool fCancelled = false;
    // The look-up writes a host entry at its start.
    alignas(HOSTENT) char fResult[kResultSize] = {};
};

// The calling thread's queue, one message at a time; a close request
// cancels the wait.
class RQueueWait : public NetWaitContext
{
public:
    explicit RQueueWait(RConnectionWait& wait) : fWait(wait) {}
    DWORD now() override { return GetTickCount(); }
    void pump(DWORD maxMs) override
    {
        // The message is looked at after it was pumped, so a WM_CLOSE cancels the wait even if the
        // window's own handling did not.
        if (fPump.pumpOne(maxMs) && fPump.lastMessage() == WM_CLOSE)
            fWait.Cancel();
    }
    bool aborted() override { return fWait.Cancelled(); }

private:
    RConnectionWait& fWait;
    NetMessagePump fPump;
};

// A test's wait that also sees the launcher's cancel flag.
class RCancellableWait : public NetWaitContext
{
public:
    RCancellableWait(NetWaitContext& inner, RConnectionWait& wait) : fInner(inner), fWait(wait) {}
    DWORD now() override { return fInner.now(); }
    void pump(DWORD maxMs) override { fInner.pump(maxMs); }
    bool aborted() override { return fWait.Cancelled() || fInner.aborted(); }

private:
    NetWaitContext& fInner;
    RConnectionWait& fWait;
};

// Every pending message is handled before the wait begins.
void ProcessPendingMessages()
{
    MSG message;
    // The empty window handle takes the messages of every window on this thread; the loop ends
    // once the queue is empty.
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}
} // namespace

int StartProcess(const std::string& command, const std::string& argument)
{
    // An empty argument is left out, as the program would otherwise receive an extra empty
    // parameter.
    const std::vector<std::string> extra =
        argument.empty() ? std::vector<std::string>{} : std::vector{argument};
    RProcess process = RProcess::StartCommandLine(command, extra);
    return process.IsStarted() ? process.Id() : 0;
}

bool IsAutodialEnabled()
{
    HKEY key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD value = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    // The type is checked along with the value, so only a non-zero REG_DWORD counts; a missing
    // value means false.
    const bool enabled = RegQueryValueEx(key, "EnableAutodial", nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                         type == REG_DWORD && value != 0;
    RegCloseKey(key);
    return enabled;
}

bool WaitForConnection(const LauncherSettings& settings, NetWaitContext* wait)
{
    // Declared before the contexts, which refer to it, so that it is destroyed after them.
    RConnectionWait lookup(settings.mainWindow);
    RQueueWait queueWait(lookup);
    std::optional<RCancellableWait> testWait;
    if (wait != nullptr)
        testWait.emplace(*wait, lookup);
    NetWaitContext& context = testWait ? static_cast<NetWaitContext&>(*testWait) : queueWait;
    NetConnectionConfig config;
    // The settings hold milliseconds and the wait takes whole seconds: 5000 becomes 5.
    config.ISDNDelay = static_cast<std::uint32_t>(settings.isdnDelayMs / 1000);
    if (!lookup.Bind())
        return false;
    bool present = false;
    std::string host = ReadLauncherString(settings, settings.names.tcpip, settings.names.knownHost,
                                          kStringReadSize, &present);
    // The default host replaces only an absent key; a key that is there but empty is kept as it
    // is.
    if (!present)
        host = LauncherString(settings.instance, kDefaultKnownHostText, "www.example.com");
    std::strncpy(config.knownHostName, host.c_str(), sizeof config.knownHostName - 1);
    config.IPConnectionTimeout = static_cast<std::uint32_t>(settings.timeoutMs / 1000);
    return waitForTCPIP(config, lookup, context) != 0;
}

void OnLookupDone(WPARAM wParam, LPARAM lParam)
{
    // A completion that arrives after the wait has ended finds no active wait and is dropped.
    if (gActiveWait != nullptr)
        gActiveWait->Completed(wParam, lParam);
}

bool CancelConnectionWait()
{
    // False tells the caller that no wait was running and nothing was cancelled.
    if (gActiveWait == nullptr)
        return false;
    gActiveWait->Cancel();
    return true;
}

int ConnectAndBrowse(const LauncherSettings& settings, NetWaitContext* wait)
{
    const std::string page = BuildStartUrl(settings);
    // With one step, or when the system dials by itself, both the dialer and the wait are skipped.
    // Any other value takes this branch, an unset 0 included.
    if (settings.steps != 1 && !IsAutodialEnabled())
    {
        // Dial-Up Networking does not exist here: its entries start nothing.
        if (settings.connectionType == kConnectionDialUpNetworking ||
            StartProcess(settings.connectCommand, {}) == 0)
            return kLauncherProgramNotStarted;
        ProcessPendingMessages();
        if (!WaitForConnection(settings, wait))
            return kLauncherNoConnection;
    }
    return StartProcess(settings.browseCommand, page) != 0 ? kBrowseDone : kLauncherProgramNotStarted;
}
