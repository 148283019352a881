// The framework's side of a standalone program: the class library's
// application with the framework's hooks. InitInstance sets up the
// application globals and the failure reporting, hands over to the program's
// Initialize, parses the command line through ParseParam, lets
// HandleShellCommand deal with it and runs the start-up dialog when the
// command line named nothing to open or make; Shutdown undoes it.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/application/RRecentFileList.h"
#include "framework/menus/RMenu.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RCommandMap.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CWinApp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CDocument;
class RAction;
class RCommandUI;
class RFileFormatCollection;
class RComponentManager;
class RScript;
class RStandaloneApplication;

// The command line as the framework reads it: the shell command, the file to
// open, and one slot where the program keeps what its own switches collected.
class RCommandLineInfo : public CCommandLineInfo
{
public:
    explicit RCommandLineInfo(RStandaloneApplication& application) : m_Application(application) {}

    // Hands each parameter to the application's ParseParam hook.
    void ParseParam(const char* param, BOOL isSwitch, BOOL last) override;
    // The class library's parsing of one parameter.
    void ParseParamBase(const RMBCString& param, bool isSwitch);

    // Owned, of the program's type; empty until the program stores something.
    std::shared_ptr<void> m_pParams;

private:
    RStandaloneApplication& m_Application;
    bool m_fLast = false;
};

class RStandaloneApplication : public CWinApp, public RApplication
{
public:
    // The 3D colours the program's bitmaps and controls are drawn against.
    static constexpr int kAppColorCount = 5;
    static const std::array<int, kAppColorCount> kAppColorIndices;
    static const std::array<COLORREF, kAppColorCount> kAppColors;

    // Failures found at the end of start-up are reported as exit status 1.
    static constexpr int kStartupFailedExitCode = 1;
    // The framework's exit command.
    static constexpr YCommandId kExitCommand = 8008;
    // File Open: the open formats' file dialog, then the chosen file.
    static constexpr YCommandId kFileOpenCommand = 8001;
    // A new document: the start-up dialog, which asks for its kind.
    static constexpr YCommandId kFileNewCommand = 8000;
    // Printer calibration: measures where the default printer really prints.
    static constexpr YCommandId kCalibratePrinterCommand = 8014;

    // documentResourceId names the document template's resources.
    explicit RStandaloneApplication(int applicationKind = 0, std::uint16_t documentResourceId = 0);
    ~RStandaloneApplication() override;

    // Fills the globals (this application, the resource manager as the
    // source of alert texts, the cursor, a shared off-screen surface, the
    // font list, the paper set, an empty component manager), installs ReportException as the reporter of
    // failures caught in the event loop, then answers Initialize. After a
    // true answer it parses the command line and runs the start-up dialog
    // when nothing else was asked for.
    BOOL InitInstance() override;
    // Shutdown, then 0, or kStartupFailedExitCode after a failed start, or
    // the status a command line that ends the run set.
    int ExitInstance() override;
    // Closes the start-up window at the first idle pass if nobody did.
    BOOL OnIdle(LONG count) override;
    // Asks the framework's command maps after the class library's.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // The program's start-up; the framework's answers true.
    virtual bool Initialize(RApplicationGlobals& globals);
    // Takes the reporter, the string source and the globals' services away;
    // the component servers go with the component manager.
    virtual void Shutdown();

    // Hooks the program overrides.
    // A new, empty document of the program's class; the framework's has none.
    virtual CDocument* CreateDocumentObject(int documentKind);
    // The framework shows no start-up dialog of its own.
    virtual void DoStartupDialog();
    // Shows the main window.
    virtual void PositionAndShowMainWindow();
    // The class library's parsing of the parameter; answers whether it was a
    // switch. A file name that is not absolute is taken against the folder
    // the program was started in.
    virtual bool ParseParam(RCommandLineInfo& info, const RMBCString& param, bool isSwitch);
    // Opens each file the command line names, in order; answers whether any opened.
    virtual bool HandleShellCommand(RCommandLineInfo& info, bool showWindow);
    virtual RMBCString GetConfigurationName() const;
    // The formats File Open reads; the framework's reads none.
    virtual void GetOpenFileFormats(RFileFormatCollection& formats);
    // Asks for a file of the formats; path is empty when nothing was chosen.
    // The framework's is a plain open dialog.
    virtual void DoOpenFileDialog(RFileFormatCollection& formats, RMBCString& path);
    // Runs the printer calibration; the framework has none of its own.
    virtual void RunPrinterCalibration();
    // A printer's settings or the set of printers changed; the framework's
    // passes nothing on.
    virtual void PrinterChanged(const RMBCString& printerName, std::uint32_t flags);
    // One printer's settings changed on the system.
    virtual void OnDevModeChange(const RMBCString& deviceName);
    // A profile section changed on the system ("devices": the printers).
    virtual void OnWinIniChange(const RMBCString& section);

    // Opens path as a document in a window of its own and puts it on the
    // recent file list; null, after the document reported why, when it fails.
    CDocument* OpenFile(const RMBCString& path);
    // Set while the next open dialog is to start in the default project
    // folder; the first of a run does.
    static bool m_fLoadProjectPath;
    // The folder projects are opened from and saved to at first: the
    // setting "ProjectFolder", else the user's documents folder.
    static RMBCString GetDefaultProjectDirectory();

    // Files opened lately, the newest first, at most kMaxRecentFiles; a
    // file opened again moves to the front. Start-up reads the list from the
    // profile once the program's Initialize has chosen where the profile
    // lives; from then on each change is written back and shown in the main
    // window's menu.
    static constexpr std::size_t kMaxRecentFiles = RRecentFileList::kMaxFiles;
    // Shown when a file of the list is no longer there; %s is its path.
    static constexpr YResourceId kRecentFileMissingAlert = 61728;
    void AddToRecentFileList(const RMBCString& path);
    const std::vector<RMBCString>& GetRecentFileList() const { return m_RecentFiles.GetFiles(); }
    // Opens the list's file of ID_FILE_MRU_FILE1.. through the document
    // template. A path that is not a regular file is reported and taken
    // off, as is one whose document fails to open (the document reported that).
    void OnOpenRecentFile(YCommandId command);
    // Makes an action the framework knows by name again from a script: one
    // registered here, else what the active document and its views make of
    // it; null for a name nobody knows.
    virtual std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script);

    // Makers of the framework's own script actions, by action name.
    using YScriptActionMaker = std::function<std::unique_ptr<RAction>(RScript& script)>;
    static void RegisterScriptAction(const RMBCString& actionName, YScriptActionMaker maker);

    // The template of the program's documents: documents come from
    // CreateDocumentObject, frames and views from the factories.
    void RegisterDocument(UINT resourceId, CDocTemplate::RFrameFactory frames,
                          CDocTemplate::RViewFactory views);
    // A new empty document with its frame and view, not yet shown (the
    // caller runs its initial update); null without a template or when any
    // part fails. The arguments are reserved; callers pass 0, false and "".
    CDocument* CreateNewDocument(std::uint32_t kind, bool fromFile, const RMBCString& path);
    // Takes the action over and records it into the script while one is
    // being recorded, without performing it.
    bool SendAction(std::unique_ptr<RAction> action);
    // The script SendAction records into.
    RScript& GetScript() { return *m_pScript; }
    // Makes each entry's action again by name and performs it, recording
    // nothing; answers false at the first entry that cannot be made or fails.
    bool ReplayScript(RScript& script);
    // Every open document of every template, in the order they were made.
    std::vector<CDocument*> GetDocumentList() const;
    const std::vector<std::unique_ptr<RAction>>& GetSentActions() const { return m_SentActions; }

    // The program folder, ending in "/".
    static RMBCString GetApplicationPath();
    // The folder the program was started in, ending in "/".
    const RMBCString& GetStartFolder() const { return m_StartFolder; }

    // The main window's menu; invalid without a main window or its menu.
    RMenu GetApplicationMenu() const;

    // While the program is active it draws with its own 3D colours and gives
    // the user's back whenever it is not. Until InitializeSystemColorSettings
    // the other two change nothing; Shutdown gives the user's colours back.
    void InitializeSystemColorSettings();
    // Keeps the colours in force, then sets the program's.
    void SetAppColors();
    // Sets the kept colours again when the program's are in force.
    void RestoreSystemColors();
    bool AreAppColorsInForce() const { return m_fAppColorsInForce; }
    // While set (the default), the main frame gives the user's colours back
    // when the program loses the activation; a long step may clear it while
    // it runs.
    void SetRestoreColorsFlag(bool restore) { m_fRestoreColors = restore; }
    bool GetRestoreColorsFlag() const { return m_fRestoreColors; }

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

protected:
    // The command line did all the run asks for: start-up ends there, and
    // the program exits with the status.
    void EndRunWithStatus(int exitCode) { m_EndStatus = exitCode; }

private:
    void OnAppExit();
    void OnUpdateRecentFile(RCommandUI& commandUI);
    void LoadRecentFileList();
    // Writes the list and shows it in the menu, once it was read.
    void RecentFileListChanged();
    void OnFileOpen();
    void OnFileNew();

    using YCommandMap = RCommandMap<RStandaloneApplication, RCommandTarget>;
    static const YCommandMap m_CommandMap;

    std::unique_ptr<RCursor> m_pCursor;
    std::unique_ptr<RComponentManager> m_pComponentManager;
    std::unique_ptr<ROffscreenDrawingSurface> m_pOffscreenSurface;
    std::vector<std::unique_ptr<RAction>> m_SentActions;
    RRecentFileList m_RecentFiles;
    bool m_fRecentFilesLoaded = false;
    std::unique_ptr<RScript> m_pScript;
    RMBCString m_StartFolder;
    std::array<COLORREF, kAppColorCount> m_SystemColors{};
    std::optional<int> m_EndStatus;
    bool m_fStarted = false;
    bool m_fStartFailed = false;
    bool m_fColorSettingsInitialized = false;
    bool m_fAppColorsInForce = false;
    bool m_fRestoreColors = true;
};
