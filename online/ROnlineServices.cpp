/*
 * Puts the network library's mail, web-page and settings calls behind one object. A send passes
 * from the input check through the settings, the provider and the connection to one blocking
 * request, then closes the session, ends progress forwarding and releases the provider. The
 * library answers through static callbacks: progress finds its object through the callback data,
 * while errors and the web prompt work from this file's globals, which have to be set beforehand.
 * Failures found on another thread are posted to a message-only window, so that they appear on the
 * thread that started the library. EnsureConfiguration starts the library on demand.
 */
#include "online/ROnlineServices.h"

#include "commconfig/CommConfig.h"
#include "framework/core/RAlert.h"
#include "netlib/NetApi.h"
#include "netlib/NetInterface.h"
#include "netlib/NetMailMessage.h"
#include "netlib/NetSmtpSession.h"
#include "online/CreateDirectoryPath.h"
#include "platform/dialogs/CDialog.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace
{
constexpr int kLocationSize = 260;
constexpr std::int32_t kSmtpProviderType = 10;
constexpr std::uint32_t kSendMode = 2;
constexpr char kAlertWindowClass[] = "ROnlineServicesAlerts";
// wParam: the failure's status.
constexpr UINT kShowAlertMessage = WM_APP + 0x51;

// Shared with the library's worker thread, which reports what it finds in
// socket events.
std::atomic<bool> gNetworkAlertsEnabled{false};
// Null while no alert window exists; OnNetworkError then shows the alert on whichever thread
// reports the failure.
std::atomic<HWND> gAlertWindow{};
std::atomic<DWORD> gAlertThread{0};
// The URL of the last web page asked for, for the online service's prompt.
std::string gCurrentUrl;
// A copy of the member m_WebSite for AolInstructionsPrompt, which is static and gets no object.
// StartNetwork and OpenWebPage refresh it; SetWebSiteAddress alone does not.
std::string gWebSite = ROnlineServices::kDefaultWebSite;

// Blocks in a message box, so it should run on a thread with a user interface. Codes without a
// branch of their own end in the general network-failure alert.
void ShowNetworkAlert(std::uint16_t code)
{
    if (code == NETERR_TIMEOUT)
        RAlert::WarnUser(ROnlineServices::kTimeoutWarning);
    else if (code == NETERR_SMTP_REPLY)
        RAlert::AlertUser(ROnlineServices::kMailNotAcceptedAlert);
    else if (code == NETERR_BAD_ARGUMENT)
        RAlert::AlertUser(ROnlineServices::kRefusedInputAlert);
    else
        RAlert::AlertUser(ROnlineServices::kNetworkFailureAlert);
}

// Runs on the thread that created the window, which is what moves a failure from the library's
// worker to that thread.
LRESULT AlertWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kShowAlertMessage)
    {
        ShowNetworkAlert(static_cast<std::uint16_t>(wParam));
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Both outputs are cleared first, so a locator that writes nothing leaves an empty path and root
// 0. The root also tells the kind of location: EnsureConfiguration treats 0 as a path on disk
// whose directory may have to be created.
bool Locate(int (*locator)(char*, int, int*, int), char (&path)[kLocationSize], int& rootKey)
{
    path[0] = '\0';
    rootKey = 0;
    return locator(path, kLocationSize, &rootKey, 0) != 0;
}

HWND WindowOf(CWnd* window)
{
    return window != nullptr ? window->GetSafeHwnd() : HWND();
}

CWnd* MainWindow()
{
    return AfxGetMainWnd();
}

void ShowWebMessage(UINT id)
{
    AfxMessageBox(LoadFrameworkString(id).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The dialogs around a send or a web page for the online-service connection
// type: each comes to the front when it opens.
class RForegroundDlg : public CDialog
{
public:
    using CDialog::CDialog;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetForegroundWindow(m_hWnd);
        return TRUE;
    }
};

// Keeps only the pointer to the URL, so the string must outlive DoModal.
class RAolURLDlg : public RForegroundDlg
{
public:
    RAolURLDlg(const char* url, CWnd* parent)
        : RForegroundDlg(ROnlineServices::kAolUrlDialog, parent), m_URL(url)
    {
    }
    BOOL OnInitDialog() override
    {
        // Goes straight to CDialog rather than to RForegroundDlg, so that the dialog comes to the
        // front after its URL has been filled in.
        CDialog::OnInitDialog();
        SetDlgItemText(ROnlineServices::kAolUrlControl, m_URL);
        SetForegroundWindow(m_hWnd);
        return TRUE;
    }

private:
    const char* m_URL;
};
} // namespace

ROnlineServices::~ROnlineServices()
{
    StopNetwork();
}

bool ROnlineServices::StartNetwork(CWnd*)
{
    if (m_fStarted)
        return true;
    if (netInit(&ROnlineServices::OnNetworkError, AfxGetInstanceHandle()) != 0)
        return false;
    // The window must exist before alerts are enabled below, or a failure on the worker would find
    // no window to be posted to.
    CreateAlertWindow();
    gWebSite = m_WebSite;
    m_fStarted = true;
    gNetworkAlertsEnabled = true;
    return true;
}

// Call it on the thread that called StartNetwork, because a window can be destroyed only by the
// thread that created it. A second call does nothing, so the destructor may follow an explicit
// stop.
void ROnlineServices::StopNetwork()
{
    if (!m_fStarted)
        return;
    netTerm();
    gNetworkAlertsEnabled = false;
    DestroyAlertWindow();
    m_fStarted = false;
}

bool ROnlineServices::AreNetworkAlertsEnabled()
{
    return gNetworkAlertsEnabled;
}

void ROnlineServices::CreateAlertWindow()
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &AlertWindowProcedure;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.lpszClassName = kAlertWindowClass;
    // The class stays registered after DestroyAlertWindow, so on a restart this call fails and the
    // window is created from the earlier registration. That is why the result is not checked.
    RegisterClass(&windowClass);
    m_hAlertWindow = CreateWindowEx(0, kAlertWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(),
                                    AfxGetInstanceHandle(), nullptr);
    gAlertThread = GetCurrentThreadId();
    gAlertWindow = m_hAlertWindow;
}

// The filter on window and message takes out alerts alone; input and paint messages stay queued
// for the normal message loop.
void ROnlineServices::ShowPostedNetworkAlerts() const
{
    // The network's thread posts what it finds: a failed send tells of it
    // before its caller gives the inputs back.
    MSG message;
    while (m_hAlertWindow && PeekMessage(&message, m_hAlertWindow, kShowAlertMessage, kShowAlertMessage, PM_REMOVE))
        DispatchMessage(&message);
}

void ROnlineServices::DestroyAlertWindow()
{
    // Cleared before the window is destroyed, so that other threads stop picking up a handle that
    // is about to become invalid.
    gAlertWindow = HWND();
    if (m_hAlertWindow)
        DestroyWindow(m_hAlertWindow);
    m_hAlertWindow = HWND();
}

void ROnlineServices::OnNetworkError(std::uint16_t code, std::uint32_t, std::uint32_t)
{
    // One alert per send, whichever thread finds the failure first.
    if (!gNetworkAlertsEnabled.exchange(false))
        return;
    const HWND window = gAlertWindow;
    // On the alert thread the box opens at once. For example, a timeout found by the worker is
    // posted with its code in wParam, and a second failure right after it returns above, because
    // the exchange has already left the flag false.
    if (GetCurrentThreadId() == gAlertThread || !window)
        ShowNetworkAlert(code);
    else
        PostMessage(window, kShowAlertMessage, code, 0);
}

void ROnlineServices::OnSendProgress(std::uint32_t, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
                                     std::uintptr_t data)
{
    auto* services = reinterpret_cast<ROnlineServices*>(data);
    // The mail session reports a send's progress on the sending thread. The
    // connection's socket events reach this callback too, from the library's
    // worker: they are no progress, and no listener expects another thread.
    if (services == nullptr || event < NETEVT_SMTP_START || event > NETEVT_SMTP_REFUSED)
        return;
    ROnlineSendListener* listener = nullptr;
    {
        // The gate test and the count change under one lock, so StopForwardingProgress either sees
        // this event counted or has closed the gate before it.
        std::lock_guard lock(services->m_ProgressLock);
        if (!services->m_fForwardingProgress || services->m_pListener == nullptr)
            return;
        listener = services->m_pListener;
        ++services->m_ProgressInFlight;
    }
    // Unlocked: the listener may send to the sending thread's windows.
    listener->OnSendStatus(event, p1, p2);
    std::lock_guard lock(services->m_ProgressLock);
    --services->m_ProgressInFlight;
}

// Affects later events only. A call that has already picked up the old listener goes on with it;
// StopForwardingProgress is what waits for such calls.
void ROnlineServices::SetStatusListener(ROnlineSendListener* listener)
{
    std::lock_guard lock(m_ProgressLock);
    m_pListener = listener;
}

ROnlineSendListener* ROnlineServices::GetStatusListener() const
{
    std::lock_guard lock(m_ProgressLock);
    return m_pListener;
}

void ROnlineServices::StartForwardingProgress()
{
    std::lock_guard lock(m_ProgressLock);
    m_fForwardingProgress = true;
}

// After this returns, no listener call is running and none starts until the next send. Never call
// it from inside OnSendStatus: the count drops only after the listener returns, so the wait would
// not end.
void ROnlineServices::StopForwardingProgress()
{
    {
        std::lock_guard lock(m_ProgressLock);
        m_fForwardingProgress = false;
    }
    // An event already past the gate may be sending to this thread's
    // windows: serve what it sends while waiting for it to finish.
    while (true)
    {
        {
            std::lock_guard lock(m_ProgressLock);
            if (m_ProgressInFlight == 0)
                return;
        }
        MSG message;
        // PeekMessage delivers messages sent from other threads even when it removes nothing.
        // Without it, a listener on another thread that sets a window's text here would wait for
        // this thread while this thread waits for it.
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::yield();
    }
}

bool ROnlineServices::ReadUserRecord(CommConfigRecord& record)
{
    char path[kLocationSize];
    int rootKey = 0;
    if (!Locate(&GetNIMBRELParamCfgLocDLL, path, rootKey))
        return false;
    comm_cfgGetConfigurationDLL(&record, path, rootKey);
    return true;
}

// Stops at the first problem, so one alert is shown at most. A null subject passes, and so does a
// recipient count of 0, since the loop then checks nothing; callers that need a recipient must
// test for it.
bool ROnlineServices::CheckMailInput(const char* subject, char* const* recipients,
                                     std::uint16_t recipientCount)
{
    // A line break ends a header line in a mail, so the rest of such a subject or address would be
    // read as a further header.
    const auto hasLineBreak = [](const char* text)
    { return text != nullptr && std::strpbrk(text, "\r\n") != nullptr; };
    if (hasLineBreak(subject))
    {
        RAlert::AlertUser(kRefusedInputAlert);
        return false;
    }
    // The limit itself is allowed; one character more is refused.
    if (subject != nullptr && std::strlen(subject) > kNetMailSubjectLimit)
    {
        RAlert::AlertUser(kSubjectTooLongAlert);
        return false;
    }
    for (std::uint16_t i = 0; i < recipientCount; ++i)
        if (recipients == nullptr || recipients[i] == nullptr || hasLineBreak(recipients[i]) ||
            netIsValidEmailAddress(recipients[i]) == 0)
        {
            RAlert::AlertUser(kRefusedInputAlert);
            return false;
        }
    return true;
}

bool ROnlineServices::SendMail(const char* subject, const char* text, char** attachments,
                               std::uint16_t attachmentCount, char** recipients, std::uint16_t recipientCount)
{
    if (!CheckMailInput(subject, recipients, recipientCount))
        return false;
    if (!IsEmailConfigured() && !ConfigureIfNeeded(MainWindow()))
        return false;
    NetProviderHandle handle(kSmtpProviderType);
    // Enabled anew for each send, since an earlier failure or Cancel leaves the flag false and
    // this send's failure would go unshown.
    gNetworkAlertsEnabled = true;

    CommConfigRecord record{};
    NetConnectionConfig config;
    if (!ReadUserRecord(record))
    {
        RAlert::AlertUser(kNetworkFailureAlert);
        return false;
    }
    netGetConfig(&config);

    if (config.IPConnectionType == kAolConnectionType &&
        CDialog(kAolSendDialog, MainWindow()).DoModal() == IDCANCEL)
        return false;

    // The message takes pointers to the caller's strings and to the local record, so all of them
    // must stay alive until netRequest returns.
    NetMailMessage message;
    message.size = kNetMailMessageSize;
    message.subject = subject;
    message.senderName = record.name;
    message.senderAddress = record.address;
    message.mailServer = record.server;
    message.text = text;
    message.recipients = recipients;
    message.recipientCount = recipientCount;
    message.attachments = attachments;
    message.attachmentCount = attachmentCount;

    netSetConfig(&config);
    if (netOpenProvider(&handle) != 0)
        return false;
    // The port is the record's; 0 lets the session take the standard one.
    const NetString address(record.server, record.port);
    // Opened before netConnect, so that events raised while the connection is being made already
    // reach the listener.
    StartForwardingProgress();
    m_Session = netConnect(&handle, kSendMode, address, &ROnlineServices::OnSendProgress,
                           reinterpret_cast<std::uintptr_t>(this), kConnectTimeoutMs);
    bool sent = false;
    if (m_Session != kNoSession)
    {
        // Blocking mode makes netRequest return only when the send is over; its result decides the
        // answer, and the message and record on this stack depend on it.
        netSetBlocking(m_Session, 1);
        sent = netRequest(m_Session, reinterpret_cast<std::uintptr_t>(&message),
                          reinterpret_cast<std::uintptr_t>(&message), 1, 0, 0) == 0;
        // Gracefully, so the QUIT in flight still reaches the server.
        netClose(m_Session, 1, 0);
    }
    // Comes after netClose, so the listener can still hear events raised while closing, and before
    // SendMail returns, so the caller may then drop its listener.
    StopForwardingProgress();
    netReleaseProvider(&handle);
    m_Session = kNoSession;
    if (!sent)
        ShowPostedNetworkAlerts();
    if (sent && config.IPConnectionType == kAolConnectionType)
        RForegroundDlg(kAolSendDoneDialog).DoModal();
    return sent;
}

// m_Session is set only once netConnect has returned. While the connection is still opening,
// netAbortAll is therefore the call that can end it.
void ROnlineServices::Cancel()
{
    if (m_Session != kNoSession)
    {
        // The user's own abort is no failure to tell about.
        gNetworkAlertsEnabled = false;
        netAbort(m_Session);
    }
    netAbortAll();
}

bool ROnlineServices::IsValidAddress(const char* address) const
{
    return address != nullptr && netIsValidEmailAddress(address) != 0;
}

bool ROnlineServices::IsEmailConfigured()
{
    CommConfigRecord record{};
    if (!ReadUserRecord(record))
        return false;
    NetConnectionConfig config;
    netGetConfig(&config);
    return comm_cfgVerifyEmailConfigDLL(&record, &config) != 0;
}

bool ROnlineServices::ConfigureIfNeeded(CWnd* parent)
{
    return EnsureConfiguration(WindowOf(parent), kEmailKind, true) != 0;
}

bool ROnlineServices::Configure(CWnd* parent)
{
    return EnsureConfiguration(WindowOf(parent), kEmailKind, false) != 0;
}

// Loads both halves of the settings, the user's record and the library's configuration, before
// judging them. With verifyFirst, complete settings answer 1 without a dialog; otherwise the
// dialog's own nonzero answer is returned, so callers should compare with 0 only.
int ROnlineServices::EnsureConfiguration(HWND parent, int kind, bool verifyFirst)
{
    if (!m_fStarted)
        StartNetwork(nullptr);
    char userPath[kLocationSize];
    int userRoot = 0;
    if (!Locate(&GetNIMBRELParamCfgLocDLL, userPath, userRoot))
        return 0;
    CommConfigRecord record{};
    comm_cfgGetConfigurationDLL(&record, userPath, userRoot);
    char machinePath[kLocationSize];
    int machineRoot = 0;
    if (!Locate(&GetNIMBRELInternalCfgLocDLL, machinePath, machineRoot))
        return 0;
    netLoadConfig(machinePath, HKEY(static_cast<std::uint32_t>(machineRoot)));
    NetConnectionConfig config;
    netGetConfig(&config);
    if (verifyFirst && comm_cfgVerifyConfigDLL(&record, &config, kind) != 0)
        return 1;
    const int answer = comm_cfgConfigureDLL(parent, &record, &config, kind, 0);
    if (answer == 0)
        return 0;
    // Settings that were not stored would be lost to the next send.
    if (comm_cfgSetConfigurationDLL(&record, userPath, userRoot) == 0)
    {
        RAlert::AlertUser(kSettingsNotSavedAlert);
        return 0;
    }
    // The library takes the new configuration only after the user's record is stored. It has to be
    // set before netSaveConfig, which is given just a location and no configuration.
    netSetConfig(&config);
    if (machineRoot == 0)
        CreateDirectoryPath(machinePath);
    if (netSaveConfig(machinePath, HKEY(static_cast<std::uint32_t>(machineRoot))) == 0)
    {
        RAlert::AlertUser(kSettingsNotSavedAlert);
        return 0;
    }
    return answer;
}

bool ROnlineServices::OpenWebPage(const char* url, CWnd* parent)
{
    const std::string target = url != nullptr ? url : m_WebSite;
    if (EnsureConfiguration(WindowOf(parent), kWebKind, true) == 0)
    {
        AfxMessageBox(LoadFrameworkString(kConfigurationNeededString).c_str(), MB_OK);
        return false;
    }
    CommConfigRecord record{};
    const bool located = ReadUserRecord(record);
    // The length is bounded by the field's size, in case the name fills it without a terminating
    // zero. An empty name becomes null in the call below.
    const std::string browser =
        located ? std::string(record.browser, strnlen(record.browser, sizeof record.browser)) : std::string();
    // Set before netOpenURL, because the prompt may run during that call and reads the URL from
    // here.
    gCurrentUrl = target;
    gWebSite = m_WebSite;
    const std::uint16_t status =
        netOpenURL(target.c_str(), browser.empty() ? nullptr : browser.c_str(),
                   &ROnlineServices::AolInstructionsPrompt, static_cast<std::uintptr_t>(WindowOf(parent).id));
    switch (status)
    {
    case 0:
    // NETERR_FAILED shows no message here, but the method still answers false.
    case NETERR_FAILED:
        break;
    case NETERR_NOT_CONNECTED:
        ShowWebMessage(kNetworkFailureAlert);
        break;
    default:
        ShowWebMessage(kWebPageFailureString);
        break;
    }
    return status == 0;
}

// Answers 0 when the user cancels the instructions and 1 otherwise. How the URL dialog is closed
// does not change the answer.
std::uint16_t ROnlineServices::AolInstructionsPrompt(std::uint16_t askForUrl, std::uintptr_t parent)
{
    if (RForegroundDlg(kAolInstructionsDialog).DoModal() == IDCANCEL)
        return 0;
    if (askForUrl != 0)
    {
        CWnd* owner = parent != 0 ? CWnd::FromHandle(HWND(static_cast<std::uint32_t>(parent))) : nullptr;
        if (owner == nullptr)
            owner = MainWindow();
        const std::string& url = gCurrentUrl.empty() ? gWebSite : gCurrentUrl;
        RAolURLDlg(url.c_str(), owner).DoModal();
    }
    return 1;
}
