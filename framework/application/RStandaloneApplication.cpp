/*
 * Runs a document program from start to exit: start-up fills the shared application globals and
 * reads the command line, then commands open files, make documents and end the run. Commands the
 * class library does not take are looked up in m_CommandMap, which leads to the handlers here.
 * Documents are made and opened through the first registered template, so RegisterDocument has to
 * come before them. Files that open reach the recent file list, which is saved and shown only
 * after start-up has read it. Shutdown is called by both ExitInstance and the destructor, and
 * m_fStarted makes the main teardown happen once per start.
 */
#include "framework/application/RStandaloneApplication.h"

#include "framework/ScreenResolution.h"
#include "framework/actions/RAction.h"
#include "framework/actions/RScript.h"
#include "framework/application/RMFCCommandUI.h"
#include "framework/application/RMainframe.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/application/RStartupWnd.h"
#include "framework/components/RComponentManager.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/WindowMenus.h"
#include "platform/printing/DocumentsFolder.h"
#include "platform/shell/CDocument.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/system/Files.h"
#include "platform/system/LocalePaper.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/CWnd.h"
#include "platform/window/ExceptionReporter.h"

#include <filesystem>

namespace
{
const RMBCString kPaperSetValue("PaperSet");
const RMBCString kProjectFolderValue("ProjectFolder");

std::uint32_t PaperSetOfThisMachine()
{
    std::uint32_t stored = 0;
    RCorvaneUserPreferences preferences;
    // Whether the setting exists is kept apart from its value, so that a stored 0 still reaches
    // ChoosePaperSet as a choice and a missing one arrives as null.
    const bool found = preferences.GetLongValue(kPaperSetValue, stored);
    return ChoosePaperSet(GetLocalePaperSize() == kLocalePaperLetter, found ? &stored : nullptr);
}

std::map<RMBCString, RStandaloneApplication::YScriptActionMaker>& ScriptActionMakers()
{
    // Built at the first call, so a maker registered while other global objects are being
    // constructed finds the map ready.
    static std::map<RMBCString, RStandaloneApplication::YScriptActionMaker> makers;
    return makers;
}

// "/opt/program" becomes "/opt/program/", a folder already ending in "/" stays as it is, and an
// empty one becomes "/".
RMBCString WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return RMBCString(folder);
}

RMBCString CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // A failure gives an empty string rather than "/", which would turn relative file names into
    // paths at the root; ParseParam checks for the empty case.
    return error ? RMBCString() : WithSeparator(folder.string());
}
} // namespace

// These indices, kAppColors and m_SystemColors are matched by position: entry 1 pairs
// COLOR_3DSHADOW with RGB(128, 128, 128). A change to one array needs the same change in the
// other, and in kAppColorCount.
const std::array<int, RStandaloneApplication::kAppColorCount> RStandaloneApplication::kAppColorIndices = {
    COLOR_3DFACE, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT};
const std::array<COLORREF, RStandaloneApplication::kAppColorCount> RStandaloneApplication::kAppColors = {
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0), RGB(223, 223, 223)};

// The recent-file range covers four commands, as many as RRecentFileList::kMaxFiles; a longer list
// needs a wider range here too.
const RStandaloneApplication::YCommandMap RStandaloneApplication::m_CommandMap{
    YCommandMap::HandleCommand(kExitCommand, &RStandaloneApplication::OnAppExit),
    YCommandMap::HandleAndUpdateCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                                             &RStandaloneApplication::OnOpenRecentFile,
                                             &RStandaloneApplication::OnUpdateRecentFile),
    YCommandMap::HandleCommand(kFileOpenCommand, &RStandaloneApplication::OnFileOpen),
    YCommandMap::HandleCommand(kFileNewCommand, &RStandaloneApplication::OnFileNew),
    YCommandMap::HandleCommand(kCalibratePrinterCommand, &RStandaloneApplication::RunPrinterCalibration),
};

bool RStandaloneApplication::m_fLoadProjectPath = true;

void RCommandLineInfo::ParseParam(const char* param, BOOL isSwitch, BOOL last)
{
    // The application's hook has no parameter for the last flag, so it waits in m_fLast until
    // ParseParamBase passes it to the class library.
    m_fLast = last != FALSE;
    m_Application.ParseParam(*this, RMBCString(param), isSwitch != FALSE);
}

void RCommandLineInfo::ParseParamBase(const RMBCString& param, bool isSwitch)
{
    CCommandLineInfo::ParseParam(param.c_str(), isSwitch ? TRUE : FALSE, m_fLast ? TRUE : FALSE);
}

// The script is made here, not in InitInstance, and Shutdown leaves it alone, so GetScript has an
// object to return from construction to destruction.
RStandaloneApplication::RStandaloneApplication(int, std::uint16_t) : m_pScript(std::make_unique<RScript>())
{
}

RStandaloneApplication::~RStandaloneApplication()
{
    // Covers a run that never reached ExitInstance. Called from a destructor, this is the Shutdown
    // of this class, not a derived override, whose object part is already gone.
    Shutdown();
}

BOOL RStandaloneApplication::InitInstance()
{
    // Taken before the program's own start-up code runs, since a later change of the current
    // folder would alter what relative names on the command line mean.
    m_StartFolder = CurrentFolder();
    RApplicationGlobals& globals = m_gsApplicationGlobals;
    SetExceptionReporter(&ReportCaughtException);
    // Unit conversions use the screen the platform reports.
    const RSystemFacts facts = SystemFacts();
    SetScreenResolution(SIZE{facts.dpiX, facts.dpiY});
    // Set before the globals are filled, so that a start that fails in Initialize is still taken
    // down by Shutdown.
    m_fStarted = true;
    globals.m_pApplication = this;
    globals.m_pResourceManager = &RResourceManager::GetResourceManager();
    globals.m_pResourceManager->InstallAsStringSource();
    m_pCursor = std::make_unique<RCursor>();
    globals.m_pCursor = m_pCursor.get();
    m_pOffscreenSurface = std::make_unique<ROffscreenDrawingSurface>();
    globals.m_pOffscreenSurface = m_pOffscreenSurface.get();
    m_pComponentManager = std::make_unique<RComponentManager>();
    globals.m_pComponentManager = m_pComponentManager.get();
    globals.BuildFontList();
    globals.m_uFlags = PaperSetOfThisMachine();
    if (!Initialize(globals))
    {
        // ExitInstance turns this flag into kStartupFailedExitCode, unless an end status was set.
        m_fStartFailed = true;
        return FALSE;
    }
    // Read replaces the whole list, so it has to come before the command line, whose files are
    // added as they open.
    LoadRecentFileList();
    RCommandLineInfo info(*this);
    ParseCommandLine(info);
    const bool dealtWith = HandleShellCommand(info, true);
    // A status set through EndRunWithStatus stops start-up before any dialog. This is not a failed
    // start: m_fStartFailed stays false and ExitInstance returns the status itself.
    if (m_EndStatus)
        return FALSE;
    // A file that failed to open was reported; start-up goes on as without one.
    if (!dealtWith && (info.m_nShellCommand == CCommandLineInfo::FileNew ||
                       info.m_nShellCommand == CCommandLineInfo::FileOpen))
        DoStartupDialog();
    return TRUE;
}

int RStandaloneApplication::ExitInstance()
{
    Shutdown();
    const int code = CWinApp::ExitInstance();
    // The optional tells a status of 0 from none at all, so a run ended with 0 returns 0 even if
    // the base class answers otherwise.
    if (m_EndStatus)
        return *m_EndStatus;
    return m_fStartFailed ? kStartupFailedExitCode : code;
}

BOOL RStandaloneApplication::OnIdle(LONG count)
{
    // The count begins again at 0 after messages have been handled, so a start-up window opened
    // later is closed at the next quiet moment too.
    if (count == 0 && RStartupWnd::IsStartupWindowOpen())
        RStartupWnd::CloseStartupWindow();
    return CWinApp::OnIdle(count);
}

BOOL RStandaloneApplication::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWinApp::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Help is reported as unhandled before the command map is asked, for the command and for its
    // menu update alike.
    if (id == ID_HELP)
        return FALSE;
    if (code == CN_UPDATE_COMMAND_UI)
    {
        if (!extra)
            return FALSE;
        RMFCCommandUI commandUI(*static_cast<CCmdUI*>(extra));
        return GetRCommandMap()->DispatchUpdate(commandUI, this) ? TRUE : FALSE;
    }
    if (code != CN_COMMAND)
        return FALSE;
    // A non-null handlerInfo only asks whether someone handles the command, so the last argument
    // is true just when the command is really to be carried out.
    return GetRCommandMap()->DispatchCommand(id, this, handlerInfo == nullptr) ? TRUE : FALSE;
}

bool RStandaloneApplication::Initialize(RApplicationGlobals&)
{
    return true;
}

void RStandaloneApplication::Shutdown()
{
    // Done before the m_fStarted check, so the user's colours come back whatever state the start
    // reached. Clearing the flag next keeps an activation that arrives while windows close from
    // setting the program's colours again.
    RestoreSystemColors();
    m_fColorSettingsInitialized = false;
    if (!m_fStarted)
        return;
    // Both flags drop before the window is destroyed: a nested call then returns early, and
    // closing windows can no longer write the recent file list.
    m_fStarted = false;
    m_fRecentFilesLoaded = false;
    RStartupWnd::CloseStartupWindow();
    // A main window still there (a start that stopped after making it, an
    // exit without closing it) goes with the rest.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->DestroyWindow();
    m_pMainWnd = nullptr;
    // The kept actions are released while the globals still point to live services.
    m_SentActions.clear();
    RApplicationGlobals& globals = m_gsApplicationGlobals;
    SetExceptionReporter(nullptr);
    SetStringSource(RStringSource());
    // The pointer is cleared only if it names this object, so another application object that has
    // registered itself keeps its place.
    if (globals.m_pApplication == this)
        globals.m_pApplication = nullptr;
    // The shared pointers go to null before their owners are reset below, so destructors that look
    // at the globals find null and not a half-destroyed object.
    globals.m_pCursor = nullptr;
    globals.m_pOffscreenSurface = nullptr;
    globals.m_pResourceManager = nullptr;
    globals.m_pComponentManager = nullptr;
    m_pComponentManager.reset();
    m_pCursor.reset();
    m_pOffscreenSurface.reset();
}

CDocument* RStandaloneApplication::CreateDocumentObject(int)
{
    return nullptr;
}

void RStandaloneApplication::DoStartupDialog()
{
}

void RStandaloneApplication::PositionAndShowMainWindow()
{
    // A document program starts filling the screen, whether or not a start-up
    // dialog comes first.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
    {
        m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
        m_pMainWnd->UpdateWindow();
    }
}

// Only a relative file name is changed: started in "/home/work", "plan.dat" is parsed as
// "/home/work/plan.dat". Switches, absolute paths and the name following a printer switch pass
// through untouched, as does everything when the start folder is unknown.
bool RStandaloneApplication::ParseParam(RCommandLineInfo& info, const RMBCString& param, bool isSwitch)
{
    // "/" never marks a switch here: such a parameter is an absolute path.
    if (!isSwitch && !info.IsPrinterNameNext() && !param.IsEmpty() && param.ToStdString().front() != '/' &&
        !m_StartFolder.IsEmpty())
        info.ParseParamBase(m_StartFolder + param, isSwitch);
    else
        info.ParseParamBase(param, isSwitch);
    return isSwitch;
}

bool RStandaloneApplication::HandleShellCommand(RCommandLineInfo& info, bool)
{
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return false;
    bool opened = false;
    // OpenFile stands left of the "||" so that it runs for each file; the other way round, the
    // first success would skip the rest.
    for (const CString& file : info.m_FileNames)
        opened = OpenFile(RMBCString(file.GetString())) != nullptr || opened;
    return opened;
}

RMBCString RStandaloneApplication::GetConfigurationName() const
{
    return RMBCString();
}

std::unique_ptr<RAction> RStandaloneApplication::CreateScriptAction(const RMBCString& actionName,
                                                                    RScript& script)
{
    // Registered makers are asked first, so a name registered here hides a document's action of
    // the same name.
    const auto& makers = ScriptActionMakers();
    if (const auto maker = makers.find(actionName); maker != makers.end())
        return maker->second(script);
    // An action of a document or its views: the active document makes it.
    const auto* frame = dynamic_cast<const RMainframe*>(m_pMainWnd);
    // Without a main window, or with one that is not an RMainframe, the cast gives null and so
    // does the whole call.
    RStandaloneDocument* document = frame != nullptr ? frame->GetActiveStandaloneDocument() : nullptr;
    return document != nullptr ? document->CreateScriptAction(actionName, script) : nullptr;
}

void RStandaloneApplication::RegisterScriptAction(const RMBCString& actionName, YScriptActionMaker maker)
{
    // Registering a name again replaces its maker, and an empty maker takes the name out.
    if (maker)
        ScriptActionMakers()[actionName] = std::move(maker);
    else
        ScriptActionMakers().erase(actionName);
}

void RStandaloneApplication::RegisterDocument(UINT resourceId, CDocTemplate::RFrameFactory frames,
                                              CDocTemplate::RViewFactory views)
{
    // The lambda calls CreateDocumentObject when a document is wanted, not now, so the program's
    // override is used. It holds this object's address and must not be called after the
    // application is gone.
    AddDocTemplate(new CDocTemplate(
        resourceId, [this] { return CreateDocumentObject(0); }, std::move(frames), std::move(views)));
}

CDocument* RStandaloneApplication::CreateNewDocument(std::uint32_t, bool, const RMBCString&)
{
    if (GetDocTemplates().empty())
        return nullptr;
    CDocTemplate& docTemplate = *GetDocTemplates().front();
    CDocument* document = docTemplate.CreateNewDocument();
    if (!document)
        return nullptr;
    // Without a view the document would close itself on the first removal.
    const BOOL autoDelete = document->m_bAutoDelete;
    // Auto-delete is off while the frame is made, so if a view comes and goes during a failure the
    // document is still there to be cleaned up once, below.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = docTemplate.CreateNewFrame(document);
    if (!frame || !document->OnNewDocument())
    {
        // The frame goes first because its view uses the document; the template then forgets the
        // document before it is deleted, so its list keeps no dangling pointer.
        if (frame)
            frame->DestroyWindow();
        docTemplate.RemoveDocument(document);
        delete document;
        return nullptr;
    }
    // The earlier setting returns only after both steps succeeded; from here on closing the last
    // view may delete the document again.
    document->m_bAutoDelete = autoDelete;
    docTemplate.SetDefaultTitle(document);
    return document;
}

bool RStandaloneApplication::SendAction(std::unique_ptr<RAction> action)
{
    if (!action)
        return false;
    // Recorded before the move, which leaves action empty.
    m_pScript->Record(*action);
    m_SentActions.push_back(std::move(action));
    return true;
}

bool RStandaloneApplication::ReplayScript(RScript& script)
{
    // The first function makes an action from its name and the second performs it; a null action
    // counts as a failure. Calling Do directly, without SendAction, keeps the replay out of the
    // script and out of m_SentActions.
    return script.Replay([this](const RMBCString& name, RScript& from)
                         { return CreateScriptAction(name, from); },
                         [](std::unique_ptr<RAction> action) { return action != nullptr && action->Do(); });
}

std::vector<CDocument*> RStandaloneApplication::GetDocumentList() const
{
    std::vector<CDocument*> documents;
    for (const auto& docTemplate : GetDocTemplates())
        documents.insert(documents.end(), docTemplate->GetDocuments().begin(),
                         docTemplate->GetDocuments().end());
    return documents;
}

void RStandaloneApplication::OnFileOpen()
{
    if (GetDocTemplates().empty())
        return;
    RFileFormatCollection formats;
    GetOpenFileFormats(formats);
    RMBCString path;
    DoOpenFileDialog(formats, path);
    if (!path.IsEmpty())
        OpenFile(path);
}

void RStandaloneApplication::OnFileNew()
{
    DoStartupDialog();
}

void RStandaloneApplication::DoOpenFileDialog(RFileFormatCollection& formats, RMBCString& path)
{
    // Cleared first, so a cancelled dialog leaves the path empty, which OnFileOpen takes as
    // nothing chosen.
    path = RMBCString();
    const RMBCString filter = formats.GetFileTypes().GetFileDialogFilter();
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.c_str(), m_pMainWnd);
    if (dialog.DoModal() == IDOK)
        path = RMBCString(dialog.GetPathName().GetString());
}

CDocument* RStandaloneApplication::OpenFile(const RMBCString& path)
{
    if (GetDocTemplates().empty())
        return nullptr;
    CDocument* document = GetDocTemplates().front()->OpenDocumentFile(path.c_str());
    // Just a successful open enters the recent file list; a failed one leaves the list as it was.
    if (document)
        AddToRecentFileList(path);
    return document;
}

RMBCString RStandaloneApplication::GetDefaultProjectDirectory()
{
    RMBCString folder;
    // A stored but empty setting counts as not set.
    if (RCorvaneUserPreferences().GetStringValue(kProjectFolderValue, folder) && !folder.IsEmpty())
        return folder;
    return RMBCString(DocumentsFolder());
}

void RStandaloneApplication::PrinterChanged(const RMBCString&, std::uint32_t)
{
}

void RStandaloneApplication::RunPrinterCalibration() {}

void RStandaloneApplication::OnDevModeChange(const RMBCString& deviceName)
{
    PrinterChanged(deviceName, 4);
}

void RStandaloneApplication::OnWinIniChange(const RMBCString&)
{
}

void RStandaloneApplication::OnAppExit()
{
    // WM_CLOSE goes through the window's normal closing, where it can still be refused; the quit
    // message is posted directly only when there is no window to ask.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        PostQuitMessage(0);
}

RMBCString RStandaloneApplication::GetApplicationPath()
{
    return WithSeparator(ProgramFolder());
}

RMenu RStandaloneApplication::GetApplicationMenu() const
{
    if (!m_pMainWnd || !m_pMainWnd->GetSafeHwnd())
        return RMenu();
    return RMenu(GetMenu(m_pMainWnd->GetSafeHwnd()));
}

void RStandaloneApplication::InitializeSystemColorSettings()
{
    m_fColorSettingsInitialized = true;
}

void RStandaloneApplication::SetAppColors()
{
    // The second test matters when activation is reported twice: the program's own colours would
    // otherwise be read as the user's and restored later.
    if (!m_fColorSettingsInitialized || m_fAppColorsInForce)
        return;
    // Kept at each activation: the user may have changed them meanwhile.
    for (int i = 0; i < kAppColorCount; ++i)
        m_SystemColors[i] = GetSysColor(kAppColorIndices[i]);
    // If the system refuses the colours the flag stays false, so RestoreSystemColors has nothing
    // to undo and the next activation tries again.
    m_fAppColorsInForce = SetSysColors(kAppColorCount, kAppColorIndices.data(), kAppColors.data()) != FALSE;
}

void RStandaloneApplication::RestoreSystemColors()
{
    if (!m_fAppColorsInForce)
        return;
    SetSysColors(kAppColorCount, kAppColorIndices.data(), m_SystemColors.data());
    m_fAppColorsInForce = false;
}

void RStandaloneApplication::GetOpenFileFormats(RFileFormatCollection&)
{
}

void RStandaloneApplication::AddToRecentFileList(const RMBCString& path)
{
    m_RecentFiles.Add(path);
    RecentFileListChanged();
}

void RStandaloneApplication::LoadRecentFileList()
{
    m_RecentFiles.Read(*this);
    // Set after Read, so from here on RecentFileListChanged may write to the profile.
    m_fRecentFilesLoaded = true;
    m_RecentFiles.UpdateMenu(GetApplicationMenu().GetHandle());
}

void RStandaloneApplication::RecentFileListChanged()
{
    // Before the list was read, writing would wipe what the profile holds.
    if (!m_fRecentFilesLoaded)
        return;
    m_RecentFiles.Write(*this);
    m_RecentFiles.UpdateMenu(GetApplicationMenu().GetHandle());
}

void RStandaloneApplication::OnOpenRecentFile(YCommandId command)
{
    // The command's distance from the first one is the list index: ID_FILE_MRU_FILE3 gives 2,
    // which needs at least three files.
    const std::size_t index = command - ID_FILE_MRU_FILE1;
    if (index >= m_RecentFiles.GetFiles().size())
        return;
    // A copy, not a reference: Add and Remove below erase from the same vector and would leave a
    // reference dangling.
    const RMBCString path = m_RecentFiles.GetFiles()[index];
    // The list comes from the profile: anything but a regular file (a
    // folder, a device, a pipe) is never handed to the reader.
    std::error_code error;
    // With the error argument a path that cannot be examined answers false instead of throwing,
    // and is treated like a missing file.
    if (!std::filesystem::is_regular_file(path.ToStdString(), error))
    {
        RAlert::AlertUser(RAlert::FormatAlertString(kRecentFileMissingAlert, {path}));
        m_RecentFiles.Remove(path);
        RecentFileListChanged();
        return;
    }
    if (GetDocTemplates().empty())
        return;
    // Success moves the file to the front; failure takes it off. Either way the list is then saved
    // and the menu rebuilt.
    if (GetDocTemplates().front()->OpenDocumentFile(path.c_str()))
        m_RecentFiles.Add(path);
    else
        m_RecentFiles.Remove(path);
    RecentFileListChanged();
}

// With two files, the third command has index 2, which is not below 2, so it is disabled.
void RStandaloneApplication::OnUpdateRecentFile(RCommandUI& commandUI)
{
    // The placeholder of an empty list stays greyed.
    if (commandUI.GetCommandId() - ID_FILE_MRU_FILE1 < m_RecentFiles.GetFiles().size())
        commandUI.Enable();
    else
        commandUI.Disable();
}
