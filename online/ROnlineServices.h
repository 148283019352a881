// The program's one object for everything online: it starts and stops the
// network library and turns its failures into alerts, sends one e-mail with
// attachments through the library's mail session, opens web pages, and
// checks and edits the communication settings.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <mutex>
#include <string>

class CWnd;
struct CommConfigRecord;

// Hears the progress of a send: the mail session's events 1000 to 1009, on
// the thread that sends.
class ROnlineSendListener
{
public:
    virtual ~ROnlineSendListener() = default;
    virtual void OnSendStatus(std::uint16_t event, std::uint32_t p1, std::uint32_t p2) = 0;
};

class ROnlineServices
{
public:
    static constexpr int kEmailKind = 3;
    static constexpr int kWebKind = 6;
    static constexpr std::uint32_t kAolConnectionType = 3;
    static constexpr UINT kAolInstructionsDialog = 1085;
    static constexpr UINT kAolUrlDialog = 1086;
    static constexpr UINT kAolSendDialog = 1087;
    static constexpr UINT kAolSendDoneDialog = 1089;
    static constexpr int kAolUrlControl = 1187;
    static constexpr std::uint32_t kMailNotAcceptedAlert = 6542;
    static constexpr std::uint32_t kConfigurationNeededString = 6544;
    static constexpr std::uint32_t kNetworkFailureAlert = 6546;
    static constexpr std::uint32_t kWebPageFailureString = 6547;
    static constexpr std::uint32_t kTimeoutWarning = 6548;
    static constexpr std::uint32_t kRefusedInputAlert = 7836;
    static constexpr std::uint32_t kSubjectTooLongAlert = 7837;
    static constexpr std::uint32_t kSettingsNotSavedAlert = 7838;
    static constexpr std::uint32_t kNoSession = 0xFFFFFFFFu;
    // How long the connection to the mail server may take to open.
    static constexpr DWORD kConnectTimeoutMs = 60'000;
    static constexpr char kDefaultWebSite[] = "https://www.example.com/";

    ROnlineServices() = default;
    // Stops the network library when it is still started.
    ~ROnlineServices();
    ROnlineServices(const ROnlineServices&) = delete;
    ROnlineServices& operator=(const ROnlineServices&) = delete;

    // Starts the network library once; true when it runs (also when it was
    // already started), false when it reported an error. No network is
    // needed: the library starts with loopback only. Alerts of failures found
    // on other threads are shown on the thread that called this.
    bool StartNetwork(CWnd* mainWindow);
    void StopNetwork();
    bool IsStarted() const { return m_fStarted; }

    // While set, the next failure of the library is shown, once.
    static bool AreNetworkAlertsEnabled();

    // True when a mail can carry the subject and go to every recipient;
    // otherwise the refusal has been shown. Nothing is sent or stored.
    static bool CheckMailInput(const char* subject, char* const* recipients, std::uint16_t recipientCount);
    // Sends one message to the recipients with the attachments (each a path,
    // optionally the character 1 and a display name). Failures have been
    // shown when this answers false; the user's Cancel shows nothing.
    bool SendMail(const char* subject, const char* text, char** attachments, std::uint16_t attachmentCount,
                  char** recipients, std::uint16_t recipientCount);
    // Aborts the send in progress, and every blocking call of the library.
    void Cancel();
    bool IsValidAddress(const char* address) const;

    // A null url opens the web-site setting. True when the page was opened.
    bool OpenWebPage(const char* url, CWnd* parent);
    const std::string& GetWebSiteAddress() const { return m_WebSite; }
    void SetWebSiteAddress(std::string address) { m_WebSite = std::move(address); }

    bool IsEmailConfigured();
    // E-mail settings: asks only when they are not complete.
    bool ConfigureIfNeeded(CWnd* parent);
    // E-mail settings: always asks.
    bool Configure(CWnd* parent);
    // Nonzero when the settings of the kind are usable (verifyFirst) or the
    // user confirmed them in the settings dialog; they are stored then. A
    // store that fails is shown and answers 0.
    int EnsureConfiguration(HWND parent, int kind, bool verifyFirst);

    // The listener hears every send until it is replaced or removed (null).
    void SetStatusListener(ROnlineSendListener* listener);
    ROnlineSendListener* GetStatusListener() const;

    // The library's error callback.
    static void OnNetworkError(std::uint16_t code, std::uint32_t p1, std::uint32_t p2);
    // The mail session's callback; data is the services object.
    static void OnSendProgress(std::uint32_t session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
                               std::uintptr_t data);
    // The prompt of the library's URL opening for the online-service
    // connection type; argument is the parent window's handle.
    static std::uint16_t AolInstructionsPrompt(std::uint16_t askForUrl, std::uintptr_t parent);

private:
    bool ReadUserRecord(CommConfigRecord& record);
    void CreateAlertWindow();
    void DestroyAlertWindow();
    void ShowPostedNetworkAlerts() const;
    void StartForwardingProgress();
    void StopForwardingProgress();

    bool m_fStarted = false;
    std::uint32_t m_Session = kNoSession;
    // The session's events arrive on the network library's thread, and a
    // closed session may still report: only a send in progress is forwarded,
    // and a send ends only when no event is on its way to the listener.
    mutable std::mutex m_ProgressLock;
    bool m_fForwardingProgress = false;
    int m_ProgressInFlight = 0;
    ROnlineSendListener* m_pListener = nullptr;
    std::string m_WebSite = kDefaultWebSite;
    HWND m_hAlertWindow{};
};
