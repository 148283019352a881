/*
 * Holds the application object and the program's course from start to end. A CWinApp must exist
 * before AfxWinMain, which finds it through gApplication, hands it the arguments, calls
 * InitInstance and then Run. Run drives the Qt event loop and hooks idle work and activation
 * changes into it. A request to terminate first unwinds the modal loops and then closes the main
 * window. The profile methods store settings in the registry once SetRegistryKey has given a
 * non-empty key, and in an INI file otherwise.
 */
#include "platform/shell/CWinApp.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/DeviceFacts.h"
#include "platform/menus/CMenu.h"
#include "platform/resources/Modules.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/IdleTrigger.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "platform/system/SystemFacts.h"
#include "platform/system/TerminationSignal.h"
#include "platform/window/CWnd.h"
#include "platform/window/ExceptionReporter.h"
#include "platform/window/ModalLoops.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <vector>

namespace
{
CWinApp* gApplication = nullptr;

// The file name without directory or extension; a path that cannot be read or fills the buffer
// gives the fixed name instead.
std::string ProgramName()
{
    char path[4096];
    const DWORD length = GetModuleFileName(HMODULE(), path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return "Designer";
    return std::filesystem::path(std::string(path, length)).stem().string();
}

void SendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The children are collected before any message goes out, because a handler may destroy or
    // reorder windows while the walk is under way. IsWindow then skips those already gone.
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    for (HWND child : children)
    {
        if (!IsWindow(child))
            continue;
        SendMessage(child, message, wParam, lParam);
        SendToDescendants(child, message, wParam, lParam);
    }
}
} // namespace

// Called once per argument, with state carried between calls. "print-to", "laser", "a.txt" gives
// FilePrintTo, printer "laser" and one file. A switch where the printer name is due marks the name
// missing and is then handled as a switch itself. Unknown switches are ignored, and a file name
// turns only FileNew into FileOpen, so a print command stays.
void CCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL)
{
    const std::string text(param);
    if (m_fPrinterNameNext)
    {
        m_fPrinterNameNext = false;
        if (isSwitch)
            m_fPrinterNameMissing = true;
        else
        {
            m_strPrinterName = CString(text);
            return;
        }
    }
    if (isSwitch)
    {
        if (text == "print" && m_nShellCommand != FilePrintTo)
            m_nShellCommand = FilePrint;
        else if (text == "print-to")
        {
            m_nShellCommand = FilePrintTo;
            m_fPrinterNameNext = true;
        }
        return;
    }
    if (m_FileNames.empty())
        m_strFileName = CString(text);
    m_FileNames.emplace_back(text);
    if (m_nShellCommand == FileNew)
        m_nShellCommand = FileOpen;
}

// Ask after the last argument, when a printer name still awaited can no longer come. Both print
// commands also need at least one file.
bool CCommandLineInfo::IsIncomplete() const
{
    if (m_nShellCommand == FilePrintTo &&
        (m_fPrinterNameNext || m_fPrinterNameMissing || m_strPrinterName.IsEmpty()))
        return true;
    return (m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_FileNames.empty();
}

// m_pszAppName points into m_appName, so changing that string later would leave the pointer stale.
// The screen facts are read first and only the fields set here are replaced.
CWinApp::CWinApp(const char* appName) : m_appName(appName ? appName : ProgramName())
{
    m_pszAppName = m_appName.c_str();
    gApplication = this;
    SetDefaultMessageBoxCaption(m_appName);
    InstallCommandUpdateCheck();
    // Device contexts answer the machine's screen from here on.
    const RSystemFacts facts = SystemFacts();
    RDeviceFacts screen = GetScreenFacts();
    screen.dpiX = facts.dpiX;
    screen.dpiY = facts.dpiY;
    screen.width = facts.screenWidth;
    screen.height = facts.screenHeight;
    screen.bitsPixel = facts.colourDepth;
    SetScreenFacts(screen);
}

CWinApp::~CWinApp()
{
    // Cleared while gApplication is still set, so code run by the templates' destructors can still
    // reach the application.
    m_templates.clear();
    if (gApplication == this)
        gApplication = nullptr;
}

int CWinApp::ExitInstance()
{
    return 0;
}

int CWinApp::Run()
{
    RIdleTrigger trigger;
    QMetaObject::Connection idle;
    // aboutToBlock comes when the event loop is about to sleep, which makes it the moment for idle
    // work.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                [this, &trigger]
                                {
                                    trigger.RunIfWanted(
                                        [this]
                                        {
                                            CallFromLoop(
                                                [this]
                                                {
                                                    // OnIdle is called with 0, 1, 2 and on until it
                                                    // returns FALSE; an override that keeps returning
                                                    // TRUE would hold up the event loop here.
                                                    for (LONG count = 0; OnIdle(count); ++count)
                                                    {
                                                    }
                                                });
                                        });
                                });
    // The main window hears when the program becomes the active one or
    // stops being it, whichever of its windows is active.
    const QMetaObject::Connection activation = QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged,
        [this](Qt::ApplicationState state)
        {
            if (state != Qt::ApplicationActive && state != Qt::ApplicationInactive)
                return;
            CallFromLoop(
                [this, state]
                {
                    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
                        m_pMainWnd->SendMessage(WM_ACTIVATEAPP, state == Qt::ApplicationActive ? TRUE : FALSE,
                                                0);
                });
        });
    QApplication::exec();
    QObject::disconnect(activation);
    // The idle handler refers to the local trigger, so it must be disconnected before this method
    // returns.
    QObject::disconnect(idle);
    return ExitInstance();
}

// Pass 0 sends the command update to the main window and its descendants and asks for another
// pass. Pass 1 drops the temporary window and menu objects, so pointers to them must not be kept
// across idle time.
BOOL CWinApp::OnIdle(LONG count)
{
    if (count == 0)
    {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        {
            const HWND main = m_pMainWnd->GetSafeHwnd();
            SendMessage(main, WM_IDLEUPDATECMDUI, TRUE, 0);
            SendToDescendants(main, WM_IDLEUPDATECMDUI, TRUE, 0);
        }
        return TRUE;
    }
    if (count == 1)
    {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return FALSE;
}

void CWinApp::RequestTermination()
{
    ++m_terminationRequests;
    EndOnceLoopsUnwound();
}

// Closing waits until no modal loop runs, because their callers are still on the stack. The zero
// timer comes back here after control has returned to an event loop. The first request sends a
// plain WM_CLOSE, while a second one clears the modified flags beforehand. Without a main window
// the program just quits.
void CWinApp::EndOnceLoopsUnwound()
{
    if (RunningModalLoops() > 0)
    {
        // Each loop returns to its caller, which may start another: look again.
        CancelModalLoops();
        QTimer::singleShot(0, [this] { CallFromLoop([this] { EndOnceLoopsUnwound(); }); });
        return;
    }
    const HWND main = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : HWND();
    if (!main)
    {
        PostQuitMessage(0);
        return;
    }
    // Asked again: the changes are given up, and the close asks nothing.
    if (m_terminationRequests > 1)
        for (const std::unique_ptr<CDocTemplate>& docTemplate : m_templates)
            for (CDocument* document : docTemplate->GetDocuments())
                document->SetModifiedFlag(FALSE);
    ::SendMessage(main, WM_CLOSE, 0, 0);
}

// "Studio\" is stored as "Studio". A null or empty key leaves m_registryKey empty, which keeps the
// profile methods on the INI file.
void CWinApp::SetRegistryKey(const char* key)
{
    // A trailing backslash names the same key.
    m_registryKey = key ? key : "";
    while (!m_registryKey.empty() && m_registryKey.back() == '\\')
        m_registryKey.pop_back();
    m_pszRegistryKey = m_registryKey.c_str();
    m_profileName = m_appName;
    m_pszProfileName = m_profileName.c_str();
}

void CWinApp::SetRegistryKey(UINT stringId)
{
    CString key;
    key.LoadString(stringId);
    SetRegistryKey(key.GetString());
}

// Key "Studio", profile "Editor" and section "View" give Software\Studio\Editor\View under the
// current user. With create the key is made if needed and opened for writing; otherwise it is only
// opened for reading. The caller must close a key it gets; an empty one means failure.
HKEY CWinApp::SectionKey(const char* section, bool create) const
{
    if (m_registryKey.empty() || !section)
        return HKEY();
    const std::string path = "Software\\" + m_registryKey + "\\" + m_profileName + "\\" + section;
    HKEY key;
    const LONG answer = create
                            ? RegCreateKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
                            : RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
    return answer == ERROR_SUCCESS ? key : HKEY();
}

std::string CWinApp::ProfileFileName() const
{
    return m_appName + ".INI";
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    const CString fallback(defaultValue);
    if (m_registryKey.empty())
    {
        std::vector<char> buffer(4096);
        while (true)
        {
            const DWORD length =
                GetPrivateProfileString(section, entry, defaultValue ? defaultValue : "", buffer.data(),
                                        static_cast<DWORD>(buffer.size()), ProfileFileName().c_str());
            // A length one short of the buffer may mean the text was cut: 4095 in 4096 bytes leads
            // to another read with 8192.
            if (length + 1 < buffer.size())
                return CString(std::string(buffer.data(), length));
            buffer.resize(buffer.size() * 2);
        }
    }
    const HKEY key = SectionKey(section, false);
    if (!key)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    CString value = fallback;
    if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ)
    {
        // The extra zero byte ends the text even if the value was stored without its terminator.
        std::vector<BYTE> data(size + 1);
        if (RegQueryValueEx(key, entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
            value = CString(reinterpret_cast<const char*>(data.data()));
    }
    RegCloseKey(key);
    return value;
}

// A registry value of another type or size counts as absent. A negative default comes back as its
// unsigned equivalent, -1 as 4294967295, and casting to int restores it.
UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    if (m_registryKey.empty())
        return GetPrivateProfileInt(section, entry, defaultValue, ProfileFileName().c_str());
    const HKEY key = SectionKey(section, false);
    if (!key)
        return static_cast<UINT>(defaultValue);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const bool found = RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                           ERROR_SUCCESS &&
                       type == REG_DWORD && size == sizeof value;
    RegCloseKey(key);
    return found ? value : static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (m_registryKey.empty())
        return WritePrivateProfileString(section, entry, value, ProfileFileName().c_str());
    if (!entry)
    {
        // A null entry removes the section.
        const std::string parent = "Software\\" + m_registryKey + "\\" + m_profileName;
        HKEY key;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, parent.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return FALSE;
        // RegDeleteKey removes a key by its name under an open parent, so the parent is opened
        // here and not the section itself.
        const LONG answer = RegDeleteKey(key, section);
        RegCloseKey(key);
        return answer == ERROR_SUCCESS;
    }
    const HKEY key = SectionKey(section, true);
    if (!key)
        return FALSE;
    // A null value deletes the entry; otherwise the length includes the terminating zero, as
    // REG_SZ expects.
    const LONG answer = value ? RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                              static_cast<DWORD>(std::strlen(value) + 1))
                              : RegDeleteValue(key, entry);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS;
}

// The INI file gets decimal text, the registry a DWORD with the same bits, so a negative number
// survives the trip through GetProfileInt.
BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    if (m_registryKey.empty())
        return WritePrivateProfileString(section, entry, std::to_string(value).c_str(),
                                         ProfileFileName().c_str());
    const HKEY key = SectionKey(section, true);
    if (!key)
        return FALSE;
    const DWORD number = static_cast<DWORD>(value);
    const LONG answer =
        RegSetValueEx(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    return answer == ERROR_SUCCESS;
}

// Strips the dashes and tells switches from names: "--print" becomes the switch "print" and "-p"
// the switch "p". A lone "-" or "--" is passed unchanged as a plain argument. The last argument is
// flagged as such.
void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    for (std::size_t index = 0; index < m_arguments.size(); ++index)
    {
        const std::string& argument = m_arguments[index];
        std::size_t prefix = 0;
        if (argument.size() > 2 && argument.compare(0, 2, "--") == 0)
            prefix = 2;
        else if (argument.size() > 1 && argument[0] == '-' && argument != "--")
            prefix = 1;
        info.ParseParam(argument.c_str() + prefix, prefix ? TRUE : FALSE,
                        index + 1 == m_arguments.size() ? TRUE : FALSE);
    }
}

// The application takes ownership, so the template must be on the heap and must not be deleted by
// the caller.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (!docTemplate)
        return;
    docTemplate->LoadTemplate();
    m_templates.emplace_back(docTemplate);
}

void CWinApp::WinHelp(std::uintptr_t data, UINT command)
{
    m_helpRequests.push_back({data, command});
}

CWinApp* AfxGetApp()
{
    return gApplication;
}

CWnd* AfxGetMainWnd()
{
    return gApplication ? gApplication->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* application = AfxGetApp();
    if (!application)
        return -1;
    // Lives until this function returns, so a termination request is heard during InitInstance as
    // well as Run.
    const RTerminationWatch termination(
        [application] { CallFromLoop([application] { application->RequestTermination(); }); });
    // Leaves out argv[0], the program's own name; an argc of 0 gives an empty list.
    application->SetCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (!application->InitInstance())
        return application->ExitInstance();
    return application->Run();
}
