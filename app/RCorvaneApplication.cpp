/*
 * Starts, runs and stops the program. Initialize takes the startup steps in a fixed order, and a
 * step that cannot go on shows an alert and throws, which Initialize turns into false. Menu
 * commands arrive through the command map; new projects from the menu, the startup dialogs and the
 * command line all meet in CreateProjectDocument. Printer changes are gathered from the print
 * manager and handed to the open project documents. Shutdown undoes the startup, also one that
 * stopped halfway.
 */
#include "app/RCorvaneApplication.h"

#include "app/CommandLineKeywords.h"
#include "app/NewProjectCommands.h"
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RCorvaneView.h"
#include "app/RFileOpenPreviewDialog.h"
#include "app/RIkd5FileFormat.h"
#include "app/RIkd5ReadyMadeFileFormat.h"
#include "app/RProjInfoTable.h"
#include "app/ShellPrinting.h"
#include "editors/color/IColorDialogImp.h"
#include "framework/application/RMdiChildFrame.h"
#include "framework/application/RStartupWnd.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/components/RComponentManager.h"
#include "framework/config/DefaultFont.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/graphics/RFont.h"
#include "framework/printing/RPrintManager.h"
#include "framework/resources/RResourceManager.h"
#include "framework/storage/RFileStream.h"
#include "framework_templates/RCommandUI.h"
#include "platform/commondlg/CFileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/Window.h"
#include "printing/CustomLabelDefinition.h"
#include "printing/PrintCalibrationWizard.h"
#include "printing/RNewLabelDlg.h"
#include "projects/CSelectProjectDialog.h"
#include "projects/RFileNewAction.h"
#include "projects/RProjectPickerDlg.h"
#include "projects/TypeAndPaperRules.h"

#include <filesystem>
#include <string>

namespace
{
// What a stopping step throws once it has shown its alert.
using YStartupStop = std::uint16_t;

const char kPickerLibraryName[] = "Picker.dll";
const char kConfigurationName[] = "Corvane";
// WS_OVERLAPPEDWINDOW with FWS_ADDTOTITLE.
constexpr DWORD kMainFrameStyle = 0x00CF8000;
constexpr std::size_t kRegistryRootLength = 9; // "Software\"

[[noreturn]] void Stop()
{
    // The value carries no meaning: Initialize catches whatever is thrown and answers false.
    throw YStartupStop(0);
}

// A string of a module's own table, or nothing.
std::optional<RMBCString> ModuleString(HINSTANCE module, UINT id)
{
    std::string buffer(4096, '\0');
    // LoadString answers the length without the terminator, or 0 for an id the table lacks. A text
    // longer than 4095 characters is cut to fit the buffer.
    const int length = LoadString(module, id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0)
        return std::nullopt;
    buffer.resize(static_cast<std::size_t>(length));
    return RMBCString(buffer);
}

// The framework's alerts shown through the platform's message box.
YAlertValues ShowAlertInMessageBox(const RMessageBoxRequest& request)
{
    UINT type = MB_OK;
    switch (request.buttons)
    {
    case EAlertButtons::kOk:
        type = MB_OK;
        break;
    case EAlertButtons::kOkCancel:
        type = MB_OKCANCEL;
        break;
    case EAlertButtons::kYesNo:
        type = MB_YESNO;
        break;
    case EAlertButtons::kRetryCancel:
        type = MB_RETRYCANCEL;
        break;
    }
    switch (request.icon)
    {
    case EAlertIcon::kError:
        type |= MB_ICONERROR;
        break;
    case EAlertIcon::kWarning:
        type |= MB_ICONWARNING;
        break;
    case EAlertIcon::kInformation:
        type |= MB_ICONINFORMATION;
        break;
    case EAlertIcon::kQuestion:
        type |= MB_ICONQUESTION;
        break;
    }
    // The box is modal to the thread's active window; when there is none, it has no owner.
    switch (MessageBox(GetActiveWindow(), request.text.c_str(), request.caption.c_str(), type))
    {
    case IDCANCEL:
        return kAlertCancel;
    case IDYES:
        return kAlertYes;
    case IDNO:
        return kAlertNo;
    default: // IDOK, and IDRETRY, which asks to go on
        return kAlertOk;
    }
}

// Gives the project table its path, strings and alerts from the running program. It holds no
// state, so one constant instance serves the whole run.
class RProjInfoTableOfProgram : public RProjInfoTableHost
{
public:
    RMBCString GetApplicationPath() const override { return RStandaloneApplication::GetApplicationPath(); }
    RMBCString GetResourceString(std::uint32_t id) const override
    {
        return RResourceManager::GetResourceManager().GetResourceString(id);
    }
    void AlertUser(std::uint32_t alertId) const override { RAlert::AlertUser(alertId); }
};

// ConnectSeams hands out this object's address and DisconnectSeams takes it back, so it has to
// live as long as the table may use its host.
const RProjInfoTableOfProgram kProjInfoTableHost;

// While it exists, the print manager's notices are kept in notices and the
// flag is set.
class RPrinterNoticeCollector
{
public:
    // The subscription keeps a reference to notices, so the vector must outlive the collector.
    RPrinterNoticeCollector(bool& refreshing, std::vector<std::pair<EPrinterNotice, std::string>>& notices)
        : m_Refreshing(refreshing), m_Token(RPrintManager::GetPrintManager().SubscribeToPrinterNotices(
                                        [&notices](EPrinterNotice notice, const std::string& name)
                                        { notices.emplace_back(notice, name); }))
    {
        // Set only once the subscription has succeeded. If that throws, no destructor runs, and a
        // flag set earlier would stay on and block later refreshes.
        m_Refreshing = true;
    }
    ~RPrinterNoticeCollector()
    {
        RPrintManager::GetPrintManager().UnsubscribeFromPrinterNotices(m_Token);
        m_Refreshing = false;
    }
    // A copy would unsubscribe the same token a second time and clear the flag too early.
    RPrinterNoticeCollector(const RPrinterNoticeCollector&) = delete;
    RPrinterNoticeCollector& operator=(const RPrinterNoticeCollector&) = delete;

private:
    bool& m_Refreshing;
    int m_Token;
};
} // namespace

// Commands 9089 and 9090 lie inside the new-project range: NewProjectFromCommand carries them out,
// while OnUpdateComponentCommand decides whether they are enabled.
const RCorvaneApplication::YCommandMap RCorvaneApplication::m_CommandMap{
    YCommandMap::HandleCommandRange(kFirstNewProjectCommand, kLastNewProjectCommand,
                                    &RCorvaneApplication::NewProjectFromCommand),
    YCommandMap::HandleCommand(kNewCustomLabelCommand, &RCorvaneApplication::OnNewCustomLabel),
    YCommandMap::HandleCommandRange(kEditHeadlinesInPlaceCommand, kEditHeadlinesOnTabsCommand,
                                    &RCorvaneApplication::OnToggleCheckItem),
    YCommandMap::HandleCommand(kStartupDialogModeCommand, &RCorvaneApplication::ToggleStartupDialogMode),
    YCommandMap::HandleCommand(kOpenWebPageCommand, &RCorvaneApplication::OnOpenWebPage),
    YCommandMap::HandleCommand(kConfigureConnectionCommand, &RCorvaneApplication::OnConfigureConnection),
    YCommandMap::UpdateCommandRange(9089, 9090, &RCorvaneApplication::OnUpdateComponentCommand),
    YCommandMap::HandleCommand(kConvertTemplatesCommand, &RCorvaneApplication::ConvertTemplatesToReadyMades),
};

RCorvaneApplication::RCorvaneApplication() : RStandaloneApplication(3, kDocumentResourceId)
{
}

RCorvaneApplication::~RCorvaneApplication()
{
    // Shutdown clears its own flag, so this call does nothing when the program was already shut
    // down or never initialized.
    Shutdown();
}

bool RCorvaneApplication::Initialize(RApplicationGlobals& globals)
{
    // Set before any step can fail, so that Shutdown also cleans up after a startup that stopped
    // halfway.
    m_fInitializeRan = true;
    // Must be known before ConnectSeams, which chooses by it where alerts go. Later steps use it
    // to leave out the startup window and the main window's display.
    m_fShellPrint = AsksForShellPrint(CommandLineArguments());
    ConnectSeams();
    try
    {
        RunStartup(globals);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void RCorvaneApplication::RunStartup(RApplicationGlobals& globals)
{
    RCollectionCDLockManager::UnlockAllDrives();
    // Comes before CheckSystem so that the resource library is attached by the time that step
    // raises alerts by their id.
    LoadResourceLibraries(globals);
    CheckSystem();
    if (!RStandaloneApplication::Initialize(globals))
        Stop();
    // From here the main frame's activation switches between the program's
    // 3D colours and the user's.
    InitializeSystemColorSettings();
    CreateMainFrame();
    // The chooser is given a pointer to a member of this object, so Shutdown has to take it out
    // again.
    RMergeFieldChooser::Install(&m_MergeFieldDialogs);
    // CreateMainFrame either left the frame in m_pMainWnd or threw, so the pointer needs no test
    // here.
    auto* frame = static_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (frame->m_hWndMDIClient && !m_fShellPrint)
        SetForegroundWindow(frame->m_hWndMDIClient);
    // Servers are code: only the program folder's Components/ is read.
    globals.m_pComponentManager->LoadComponentServers();
    globals.m_pfnCreateColorDialog = &CreateColorDialogInterface;
    if (!m_OnlineServices.StartNetwork(m_pMainWnd))
    {
        RAlert::AlertUser(kMissingFileAlert);
        Stop();
    }
    // Waits until the last step that calls Stop is past, so a start given up earlier never gets as
    // far as showing the main window.
    if (!m_fShellPrint)
        PositionAndShowMainWindow();
    std::error_code error;
    // The error code form keeps a folder that cannot be entered from throwing and so ending the
    // start.
    std::filesystem::current_path(GetApplicationPath().ToStdString(), error);
    CheckDefaultFont();
    // Needs the main frame, because restoring the mode may also set a check mark in its menu.
    RestoreStartupDialogMode(globals);
}

void RCorvaneApplication::LoadResourceLibraries(RApplicationGlobals& globals)
{
    // The library is looked up by its bare name, which the loader finds in
    // the program folder only. A program whose own table lacks the name
    // cannot run without resources, so that counts as a missing library.
    const std::optional<RMBCString> name = ModuleString(HINSTANCE(), kResourceLibraryNameString);
    const HMODULE library = name ? LoadLibrary(name->c_str()) : HMODULE();
    if (!library)
    {
        // Read straight from the program's own table, since the library that would supply the text
        // is the one that did not load.
        RAlert::AlertUser(ModuleString(HINSTANCE(), kMissingFileAlert).value_or(RMBCString()));
        Stop();
    }
    // From here the library is also reached through the resource handle: Shutdown frees whatever
    // handle is current and merely clears m_hResourceLibrary.
    AfxSetResourceHandle(library);
    m_hResourceLibrary = library;
    globals.m_pResourceManager->AddResourceFile(library);
    // A library without this string leaves the caption that ConnectSeams set.
    if (const std::optional<RMBCString> caption = ModuleString(library, RCorvaneMainframe::kResourceId))
        RAlert::SetCaption(*caption);

    m_hPickerLibrary = LoadLibrary(kPickerLibraryName);
    if (!m_hPickerLibrary)
    {
        // The resource handle now names the library loaded above, so this text comes from there
        // and not from the program's own table.
        RAlert::AlertUser(ModuleString(AfxGetResourceHandle(), kMissingFileAlert).value_or(RMBCString()));
        Stop();
    }
}

void RCorvaneApplication::CheckSystem()
{
    const RSystemFacts facts = SystemFacts();
    // Major and minor are compared as one number: version 4.0 gives 4 * 256 + 0 = 0x400 and
    // passes, while 3.51 gives 3 * 256 + 51 = 0x333 and stops the start.
    if (facts.majorVersion * 256 + facts.minorVersion < 0x400)
    {
        RAlert::AlertUser(kOldSystemAlert);
        Stop();
    }
    // A warning only; the start goes on.
    if (facts.processorType == PROCESSOR_INTEL_386)
        RAlert::AlertUser(kSlowProcessorAlert);
    // Both findings about the temporary folder only warn. A path or free size that is not known
    // raises no alert, and exactly kLeastTemporaryBytes is enough.
    if (facts.temporaryPath)
    {
        // The free space is that of the temporary folder's own file system.
        if (facts.temporaryPath->find('/') == std::string::npos)
            RAlert::AlertUser(kTemporarySpaceAlert);
        else if (facts.temporaryFreeBytes && *facts.temporaryFreeBytes < kLeastTemporaryBytes)
            RAlert::AlertUser(kTemporarySpaceAlert);
    }
    if (facts.colourDepth < 16)
    {
        RAlert::AlertUser(kColourDepthAlert);
        Stop();
    }
    // Both sides have to reach the limit: 800 by 600 passes, 1024 by 480 stops.
    if (facts.screenWidth < 800 || facts.screenHeight < 600)
    {
        RAlert::AlertUser(kScreenSizeAlert);
        Stop();
    }
}

void RCorvaneApplication::CreateMainFrame()
{
    if (!m_fShellPrint)
        RStartupWnd::RenderStartupWindow();
    auto* frame = new RCorvaneMainframe;
    // Stored before LoadFrame, because a frame that deletes itself clears this pointer. The
    // failure branch compares the two pointers before it touches the frame, and so avoids using or
    // deleting one that is already gone.
    m_pMainWnd = frame;
    if (!frame->LoadFrame(RCorvaneMainframe::kResourceId, kMainFrameStyle))
    {
        // A frame whose window was destroyed deleted itself and left
        // m_pMainWnd; one that never had a window has nobody to delete it.
        if (m_pMainWnd == frame && !frame->GetSafeHwnd())
        {
            m_pMainWnd = nullptr;
            delete frame;
        }
        RAlert::AlertUser(kMainFrameAlert);
        Stop();
    }
    if (!m_fShellPrint)
        RStartupWnd::RenderStartupWindow();
    // The child frame tells the document of its activation, and the
    // document its project.
    RegisterDocument(
        kDocumentResourceId, [] { return new RMdiChildFrame; }, [] { return new RCorvaneView; });
    const RCorvaneConfiguration configuration;
    // The backslash is added first, then the leading nine characters are cut: "Software\Abc"
    // becomes "Software\Abc\" and is passed on as "Abc\". A text of nine characters or fewer
    // leaves nothing to pass on.
    const std::string key = (configuration.GetKeyName() + RMBCString("\\")).ToStdString();
    SetRegistryKey(key.size() > kRegistryRootLength ? key.substr(kRegistryRootLength).c_str() : "");
}

void RCorvaneApplication::CheckDefaultFont()
{
    const RMBCString font = GetDefaultFontName();
    if (RFont::IsFontOnSystem(font))
        return;
    RAlert::InformUser(RAlert::FormatAlertString(kMissingFontInformation, {font}));
}

void RCorvaneApplication::RestoreStartupDialogMode(const RApplicationGlobals& globals)
{
    const RMainframeConfiguration configuration;
    // Only an authoring run restores the saved mode; other runs keep the initial one.
    if (!globals.m_fAuthoring)
        return;
    std::uint32_t value = 0;
    if (!configuration.GetLongValue(RMainframeConfiguration::kPath2Project, value))
        return;
    // Any value but 0 means on. The toggle is used instead of an assignment because it also
    // updates the menu, and it is called only when the two differ: a saved 1 with the mode already
    // on changes nothing.
    if ((value != 0) != m_fStartupDialogMode)
        ToggleStartupDialogMode();
}

void RCorvaneApplication::Shutdown()
{
    if (!m_fInitializeRan)
        return;
    // Cleared before the work starts, so a second call returns at once.
    m_fInitializeRan = false;
    // Takes out only this object's chooser; another one installed in the meantime stays.
    if (RMergeFieldChooser::GetInstalled() == &m_MergeFieldDialogs)
        RMergeFieldChooser::Install(nullptr);
    RCollectionCDLockManager::UnlockAllDrives();
    m_OnlineServices.StopNetwork();
    // The framework's shut-down takes the component servers down with its
    // component manager, then the rest of its services.
    RStandaloneApplication::Shutdown();
    // The order matters: the resource manager forgets the library and the resource handle moves
    // back to the program module before the library is freed, so that no lookup goes to an
    // unloaded module. A null handle or the program module itself is not freed.
    const HMODULE current = AfxGetResourceHandle();
    RResourceManager::GetResourceManager().RemoveResourceFile(current);
    AfxSetResourceHandle(ModuleTable::ProgramModule());
    if (current && current != ModuleTable::ProgramModule())
        FreeLibrary(current);
    m_hResourceLibrary = HMODULE();
    // The exchange empties the member as it hands the handle over, so no stale handle is left
    // behind.
    if (m_hPickerLibrary)
        FreeLibrary(std::exchange(m_hPickerLibrary, HMODULE()));
    // Last, so that alerts raised while the services go down still find the sink they had during
    // the run.
    DisconnectSeams();
}

void RCorvaneApplication::ConnectSeams()
{
    // A print run shows no message box: its alerts go to the error stream.
    if (!m_fShellPrint)
        SetMessageBoxSink(RAlertMessageSink(&ShowAlertInMessageBox));
    RAlert::SetCaption(RMBCString(m_pszAppName));
    RProjInfoTable::SetHost(&kProjInfoTableHost);
}

void RCorvaneApplication::DisconnectSeams()
{
    RProjInfoTable::SetHost(nullptr);
    SetMessageBoxSink(RAlertMessageSink());
}

CDocument* RCorvaneApplication::CreateDocumentObject(int)
{
    return new RCorvaneDocument;
}

// The mode decides which dialog runs: CSelectProjectDialog when it is on, the picker otherwise.
// Only the picker can change the new document and, when cancelled, release a pending command.
void RCorvaneApplication::DoStartupDialog()
{
    if (m_fStartupDialogMode)
    {
        CSelectProjectDialog dialog;
        dialog.DoModal();
        if (dialog.IsProjectChosen())
        {
            RProjectParams params;
            dialog.GetProjectParams(params);
            if (RCorvaneDocument* document = CreateProjectDocument(params))
                document->InitialUpdate();
        }
    }
    else
    {
        RProjectPickerDlg picker(m_pMainWnd, m_fStartupDialogShown);
        if (picker.DoModal() == IDOK)
        {
            const RWaitCursor wait;
            if (picker.IsProjectChosen())
            {
                RProjectParams params;
                picker.GetProjectParams(params);
                RCorvaneDocument* document = CreateProjectDocument(params);
                // Comes before InitialUpdate, so the first update already works with what the
                // picker changed.
                picker.ApplyToDocument(document);
                if (document)
                    document->InitialUpdate();
            }
        }
        else if (m_PendingStartupCommand != 0)
        {
            // Posted, not sent, so the command runs from the message loop after this function has
            // returned. The member is then cleared, with or without a window, so the command is
            // not repeated.
            if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
                m_pMainWnd->PostMessage(WM_COMMAND, m_PendingStartupCommand, 0);
            m_PendingStartupCommand = 0;
            RStartupWnd::CloseStartupWindow();
        }
    }
    // Set whichever dialog ran and however it ended; the next picker is told of it.
    m_fStartupDialogShown = true;
}

void RCorvaneApplication::PositionAndShowMainWindow()
{
    RStandaloneApplication::PositionAndShowMainWindow();
}

bool RCorvaneApplication::ParseParam(RCommandLineInfo& info, const RMBCString& param, bool isSwitch)
{
    if (isSwitch)
        if (const RCommandLineKeyword* keyword = FindCommandLineKeyword(param))
        {
            // The first keyword creates the parameters and later ones add to the same object, so
            // one command line can name a type, an orientation and a paper size in separate
            // switches.
            if (!info.m_pParams)
                info.m_pParams = std::make_shared<RProjectParams>();
            // The slot is untyped: the casts here and in HandleShellCommand hold only while
            // nothing but RProjectParams is stored in it.
            auto& params = *static_cast<RProjectParams*>(info.m_pParams.get());
            switch (keyword->kind)
            {
            case RCommandLineKeyword::kProjectType:
                params.SetProjectType(static_cast<EProjType>(keyword->value));
                break;
            case RCommandLineKeyword::kOrientation:
                params.SetOrientation(static_cast<std::int32_t>(keyword->value));
                break;
            case RCommandLineKeyword::kPaperSize:
                params.SetPaperSize(static_cast<std::int32_t>(keyword->value));
                break;
            }
        }
    // The base gets the parameter even when it matched a keyword.
    return RStandaloneApplication::ParseParam(info, param, isSwitch);
}

bool RCorvaneApplication::HandleShellCommand(RCommandLineInfo& info, bool showWindow)
{
    if (info.m_nShellCommand == CCommandLineInfo::FilePrint ||
        info.m_nShellCommand == CCommandLineInfo::FilePrintTo)
    {
        // A print command ends here: its result becomes the exit status, and the base never
        // handles it.
        EndRunWithStatus(PrintFromShell(info));
        return true;
    }
    // Taken out of info up front, so the base finds no parameters there if it handles the command
    // below.
    const std::shared_ptr<void> slot = std::move(info.m_pParams);
    info.m_pParams.reset();
    bool dealtWith = false;
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && slot)
    {
        try
        {
            RProjectParams& params = *static_cast<RProjectParams*>(slot.get());
            // The keywords set only single values. The type's own record has to be filled in
            // before CreateProjectDocument, which reads the record's flags.
            params.SetProjInfo(*RProjInfoTable::TheProjInfoTable().GetProjInfo(params.GetProjectType()));
            if (RCorvaneDocument* document = CreateProjectDocument(params))
                document->InitialUpdate();
            // Reached also when no document came back. Only an exception leaves it false, and the
            // base then handles the command.
            dealtWith = true;
        }
        catch (...)
        {
        }
    }
    return dealtWith || RStandaloneApplication::HandleShellCommand(info, showWindow);
}

RMBCString RCorvaneApplication::GetConfigurationName() const
{
    return RMBCString(kConfigurationName);
}

std::unique_ptr<RAction> RCorvaneApplication::CreateScriptAction(const RMBCString& actionName,
                                                                 RScript& script)
{
    // A YException from the entry becomes null and does not fall through to the base; an exception
    // of another type goes on to the caller.
    if (actionName == RFileNewAction::kActionName)
        try
        {
            return std::make_unique<RFileNewAction>(script);
        }
        catch (YException)
        {
            // A damaged or invalid entry makes no action; the replay stops there.
            return nullptr;
        }
    return RStandaloneApplication::CreateScriptAction(actionName, script);
}

// Answers a document that still needs InitialUpdate, which is left to the caller so that the
// picker can change the document first. The answer may be null, and the callers test for that.
RCorvaneDocument* RCorvaneApplication::CreateProjectDocument(const RProjectParams& asked)
{
    // Whoever asked for the project, its paper follows the class of its type:
    // A4 labels get A4 also when no paper was named. A record on its own
    // sheet keeps what it was given: its sheet and the paper it prints on
    // are the record's.
    RProjectParams params = asked;
    if ((params.GetProjInfo().m_Flags & RProjInfo::kOwnSheetFlag) == 0)
        params.SetPaperSize(GetPaperForProjectType(params.GetProjectType(), params.GetPaperSize()));
    auto* document = dynamic_cast<RCorvaneDocument*>(CreateNewDocument(0, false, RMBCString()));
    if (document)
    {
        try
        {
            document->CreateProject(params, false, true);
        }
        catch (...)
        {
            // No document lives without a project: the half-made one closes.
            document->OnCloseDocument();
            // Passed on to the caller, which also skips the action below, so a project that could
            // not be made sends none.
            throw;
        }
        document->SetDefaultTitle();
    }
    // Carries the adjusted parameters, not the ones asked for, so the action names the paper the
    // project really got.
    SendAction(std::make_unique<RFileNewAction>(params));
    return document;
}

void RCorvaneApplication::NewProjectFromCommand(YCommandId command)
{
    // The range spans 99 ids but the table has 53 rows; a command without a row runs out of the
    // loop and makes nothing.
    for (const RNewProjectCommand& row : kNewProjectCommandTable)
        if (row.commandId == command)
        {
            const EProjType type = static_cast<EProjType>(row.projectType);
            const RProjectParams params(type, static_cast<std::int32_t>(row.orientation),
                                        static_cast<std::int32_t>(row.paperSize),
                                        *RProjInfoTable::TheProjInfoTable().GetProjInfo(type));
            if (RCorvaneDocument* document = CreateProjectDocument(params))
                document->InitialUpdate();
            return;
        }
}

void RCorvaneApplication::ToggleStartupDialogMode()
{
    m_fStartupDialogMode = !m_fStartupDialogMode;
    // The mode has changed by now in any case; without a window or menu only the check mark is
    // left out.
    if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        if (HMENU menu = ::GetMenu(m_pMainWnd->GetSafeHwnd()))
            CheckMenuItem(menu, kStartupDialogModeCommand,
                          MF_BYCOMMAND | (m_fStartupDialogMode ? MF_CHECKED : MF_UNCHECKED));
}

void RCorvaneApplication::OnOpenWebPage()
{
    m_OnlineServices.OpenWebPage(nullptr, m_pMainWnd);
}

void RCorvaneApplication::OnConfigureConnection()
{
    m_OnlineServices.EnsureConfiguration(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : HWND(),
                                         ROnlineServices::kWebKind, false);
}

void RCorvaneApplication::OnUpdateComponentCommand(RCommandUI& commandUI)
{
    // The command is disabled both when the component is absent and when there is no manager to
    // ask.
    const RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager && manager->IsComponentAvailable(RMBCString("SpecialHeadline")))
        commandUI.Enable();
    else
        commandUI.Disable();
}

void RCorvaneApplication::GetOpenFileFormats(RFileFormatCollection& formats)
{
    formats.Add(std::make_unique<RIkd5FileFormat>(nullptr));
}

void RCorvaneApplication::DoOpenFileDialog(RFileFormatCollection& formats, RMBCString& path)
{
    RFileOpenPreviewDialog dialog(&formats);
    dialog.DoModal(path);
    // An open that began in the startup dialog and ends without a path posts the new-file command,
    // which runs from the message loop later. A chosen path marks the startup dialog as shown
    // instead. The flag counts for one dialog only.
    if (m_fOpenFromStartupDialog)
    {
        if (path.IsEmpty())
        {
            if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
                m_pMainWnd->PostMessage(WM_COMMAND, kFileNewCommand, 0);
        }
        else
            m_fStartupDialogShown = true;
        m_fOpenFromStartupDialog = false;
    }
}

void RCorvaneApplication::RunPrinterCalibration()
{
    PrintCalibrationWizard wizard(PrintCalibrationWizard::kCaptionId, nullptr, 0);
    wizard.DoModal();
}

void RCorvaneApplication::OnNewCustomLabel()
{
    try
    {
        RNewLabelDlg dialog;
        if (dialog.DoModal() != IDOK)
            return;
        // The dialog accepts only a sheet the picker lists.
        const RProjectParams params = MakeCustomLabelParams(dialog);
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
        // Only the pointer is stored, so folder has to live until DoModal returns. Null leaves the
        // choice of the starting folder to the dialog.
        save.m_ofn.lpstrInitialDir = error ? nullptr : folder.c_str();
        if (save.DoModal() != IDOK)
            return;
        const RMBCString path(save.GetPathName().GetString());
        if (path.IsEmpty())
            return;
        // The stream writes beside the file and replaces it only once whole:
        // a failure leaves an earlier file as it was.
        RFileStream stream(path, 1);
        params.Write(stream);
        // Closed inside the try block, so an error in finishing the file reaches the handlers
        // below.
        stream.Close();
    }
    catch (YException code)
    {
        ReportException(code);
    }
    catch (...)
    {
        ReportException(kUnknownError);
    }
}

void RCorvaneApplication::OnToggleCheckItem(YCommandId command)
{
    if (!m_pMainWnd || !m_pMainWnd->GetSafeHwnd())
        return;
    const HMENU menu = ::GetMenu(m_pMainWnd->GetSafeHwnd());
    if (!menu)
        return;
    // The check mark is itself the state; no member keeps it. For an item the menu lacks,
    // GetMenuState answers all bits set, which reads as checked, and CheckMenuItem then finds
    // nothing to change.
    const bool checked = (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
    CheckMenuItem(menu, command, MF_BYCOMMAND | (checked ? MF_UNCHECKED : MF_CHECKED));
}

void RCorvaneApplication::ConvertTemplatesToReadyMades()
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(GetApplicationPath().ToStdString()) / "templates";
    const fs::path destination = fs::path(GetApplicationPath().ToStdString()) / "templates.rdy";
    // An existing folder is accepted. One that cannot be made throws before any template is
    // opened.
    fs::create_directories(destination);
    std::error_code error;
    std::vector<fs::path> entries;
    // The paths are gathered before any file is opened, then sorted, so the order does not depend
    // on the file system. A source folder that is missing sets error and leaves the list empty.
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries)
    {
        // Links are followed; folders, pipes and devices are never opened.
        if (!fs::is_regular_file(entry, error))
            continue;
        CDocument* document = OpenFile(RMBCString(entry.string()));
        auto* project = dynamic_cast<RStandaloneDocument*>(document);
        if (!project)
        {
            if (document)
                document->OnCloseDocument();
            continue;
        }
        // Only the last extension is replaced: "card.a.x" is saved as "card.a.rdy".
        const fs::path readyMade = destination / entry.filename().replace_extension(".rdy");
        RIkd5ReadyMadeFileFormat(project).SaveReadyMade(RMBCString(readyMade.string()));
        // Closed before the next template is opened, so the run does not pile up open documents.
        document->OnCloseDocument();
    }
}

void RCorvaneApplication::PrinterChanged(const RMBCString& printerName, std::uint32_t flags)
{
    RPrinter* printer = RPrintManager::GetPrintManager().FindPrinter(printerName, kChangedPrinterMask);
    // A name for which the manager finds no printer leaves the documents as they are.
    if (!printer)
        return;
    for (CDocument* document : GetDocumentList())
        if (auto* project = dynamic_cast<RCorvaneDocument*>(document))
            project->ChangePrinter(printer, flags);
}

void RCorvaneApplication::OnWinIniChange(const RMBCString& section)
{
    // The section is looked for as "Windows" on the NT platform and as "windows" elsewhere.
    // Sections other than this one and "devices" are ignored.
    const bool nt = SystemFacts().platformId == VER_PLATFORM_WIN32_NT;
    if (section != RMBCString("devices") && section != RMBCString(nt ? "Windows" : "windows"))
        return;
    PassPrinterSetChange(RPrintManager::GetPrintManager().AttachedPrintersChanged(section));
}

void RCorvaneApplication::PassPrinterSetChange(std::uint32_t flags)
{
    // The change is passed on under the default printer's driver name, so without a default
    // printer the documents hear nothing.
    if (RPrinter* printer = RPrintManager::GetPrintManager().GetDefaultPrinter())
        PrinterChanged(printer->GetDriverName(), flags);
}

void RCorvaneApplication::RefreshPrinters()
{
    // Stops re-entry: a call that arrives while the collector below exists returns at once and is
    // not queued.
    if (m_fRefreshingPrinters)
        return;
    std::vector<std::pair<EPrinterNotice, std::string>> notices;
    std::uint32_t flags = 0;
    {
        // The enclosing block ends the collector before the loop below, so the notices are handled
        // with the subscription gone and the flag clear.
        const RPrinterNoticeCollector collector(m_fRefreshingPrinters, notices);
        // The notices are passed on once the manager has taken the new facts in.
        flags = RPrintManager::GetPrintManager().AttachedPrintersChanged(RMBCString());
    }
    // Notices are handled in the order they came. A change of the printer set uses the flags of
    // the whole refresh; any other kind is treated as a new device mode of the named printer.
    for (const auto& [notice, name] : notices)
        if (notice == EPrinterNotice::kPrintersChanged)
            PassPrinterSetChange(flags);
        else
            OnDevModeChange(RMBCString(name));
}
