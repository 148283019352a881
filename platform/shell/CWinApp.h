// The class library's application: start (InitInstance), the message loop
// with its idle passes (Run, OnIdle), end (ExitInstance); the application
// profile in the registry (after SetRegistryKey) or in an INI file; command
// line parsing; the document templates; help requests, recorded.
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/window/CCmdTarget.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CWnd;

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;

// What the command line asks for. Switches start with "-" or "--" (the
// prefix is taken off before ParseParam); anything else is a parameter.
class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,   // "print": the files, on the default printer
        FilePrintTo = 3, // "print-to NAME": the files, on the printer NAME
        FileNothing = -1,
    };

    virtual ~CCommandLineInfo() = default;
    // The base takes every parameter as a file to open, or to print after a
    // print switch; the parameter after "print-to" is the printer's name.
    virtual void ParseParam(const char* param, BOOL isSwitch, BOOL last);
    // A print switch without a file, or "print-to" without a name.
    bool IsIncomplete() const;
    // The next parameter is the printer's name, not a file.
    bool IsPrinterNameNext() const { return m_fPrinterNameNext; }

    ShellCommand m_nShellCommand = FileNew;
    // The first file; every file is in m_FileNames, in order.
    CString m_strFileName;
    std::vector<CString> m_FileNames;
    CString m_strPrinterName;

private:
    bool m_fPrinterNameNext = false;
    bool m_fPrinterNameMissing = false;
};

struct RWinHelpRequest
{
    std::uintptr_t data = 0;
    UINT command = 0;
};

class CWinApp : public CCmdTarget
{
public:
    // The one application object; appName defaults to the program's name.
    // Device contexts take the screen's size, depth and resolution from the
    // system facts in place now.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // Answers the program's exit code.
    virtual int ExitInstance();
    // Qt's loop until the program quits; OnIdle runs when the loop is about
    // to wait after it handled input, a posted message or a timer, not after
    // painting alone. Answers ExitInstance's code.
    virtual int Run();
    // count 0 is the update pass (WM_IDLEUPDATECMDUI to the main window and
    // all its descendants), 1 frees temporary window and menu objects. Answers
    // whether more idle work is wanted.
    virtual BOOL OnIdle(LONG count);

    // Asked to end (a closing session, SIGTERM): every modal loop ends as
    // cancelled, then the main window closes as the user's close does, which
    // may ask about changes; a request after the first ends without asking.
    void RequestTermination();

    // The profile moves to HKEY_CURRENT_USER\Software\<key>\<application>.
    void SetRegistryKey(const char* key);
    void SetRegistryKey(UINT stringId);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    // The arguments after the program's name.
    void SetCommandLine(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    const std::vector<std::string>& CommandLineArguments() const { return m_arguments; }
    void ParseCommandLine(CCommandLineInfo& info) const;

    // The application owns its templates.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }

    // Help is not shown on this platform; requests are kept for whoever
    // asks (tests, diagnostics).
    virtual void WinHelp(std::uintptr_t data, UINT command = HELP_CONTEXT);
    const std::vector<RWinHelpRequest>& WinHelpRequests() const { return m_helpRequests; }

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName = nullptr;
    CWnd* m_pMainWnd = nullptr;

private:
    // The registry key of a profile section, created when missing; null when
    // the profile is an INI file or the key cannot be made.
    HKEY SectionKey(const char* section, bool create) const;
    std::string ProfileFileName() const;
    // Goes on once no modal loop runs any more.
    void EndOnceLoopsUnwound();

    std::string m_appName;
    std::string m_registryKey;
    std::string m_profileName;
    std::vector<std::string> m_arguments;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::vector<RWinHelpRequest> m_helpRequests;
    int m_terminationRequests = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's entry: InitInstance, then Run; ExitInstance when start-up fails.
int AfxWinMain(int argc, char** argv);
