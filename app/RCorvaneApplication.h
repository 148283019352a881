// The program's one application object: start-up with its system checks and
// resource libraries, shut-down, the start-up dialog, new projects from
// commands, the command line and scripts, and the commands it answers.
#pragma once

#include "app/RProjectParams.h"
#include "framework/application/RStandaloneApplication.h"
#include "online/ROnlineServices.h"
#include "platform/WinTypes.h"
#include "printing/RMergeFieldDialogs.h"

class RCommandUI;
class RCorvaneDocument;

class RCorvaneApplication : public RStandaloneApplication
{
public:
    static constexpr std::uint16_t kDocumentResourceId = 201;
    static constexpr std::uint32_t kResourceLibraryNameString = 7821;
    static constexpr std::uint32_t kMissingFileAlert = 10345;
    static constexpr std::uint32_t kMainFrameAlert = 10346;
    static constexpr std::uint32_t kOldSystemAlert = 6507;
    static constexpr std::uint32_t kSlowProcessorAlert = 6508;
    static constexpr std::uint32_t kTemporarySpaceAlert = 6509;
    static constexpr std::uint32_t kColourDepthAlert = 6510;
    static constexpr std::uint32_t kScreenSizeAlert = 6512;
    static constexpr std::uint32_t kMissingFontInformation = 6526;
    static constexpr std::uint64_t kLeastTemporaryBytes = 15'728'640;
    static constexpr YCommandId kStartupDialogModeCommand = 8956;
    static constexpr YCommandId kOpenCommand = 8001;
    static constexpr YCommandId kOpenWebPageCommand = 8654;
    static constexpr YCommandId kConfigureConnectionCommand = 8660;
    static constexpr YCommandId kNewCustomLabelCommand = 8951;
    static constexpr YCommandId kEditHeadlinesInPlaceCommand = 8957;
    static constexpr YCommandId kEditHeadlinesOnTabsCommand = 8958;
    static constexpr YCommandId kConvertTemplatesCommand = 40290;
    // What FindPrinter compares when a printer changed.
    static constexpr std::uint32_t kChangedPrinterMask = 1038;

    RCorvaneApplication();
    ~RCorvaneApplication() override;

    bool Initialize(RApplicationGlobals& globals) override;
    void Shutdown() override;

    CDocument* CreateDocumentObject(int documentKind) override;
    void DoStartupDialog() override;
    void PositionAndShowMainWindow() override;
    bool ParseParam(RCommandLineInfo& info, const RMBCString& param, bool isSwitch) override;
    bool HandleShellCommand(RCommandLineInfo& info, bool showWindow) override;
    RMBCString GetConfigurationName() const override;
    // Project files, through a native format of no document.
    void GetOpenFileFormats(RFileFormatCollection& formats) override;
    // The open dialog with its preview pane; a cancel asked for by the
    // start-up page goes back to it.
    void DoOpenFileDialog(RFileFormatCollection& formats, RMBCString& path) override;
    // Tells every open project document of the printer the name finds.
    void RunPrinterCalibration() override;
    void PrinterChanged(const RMBCString& printerName, std::uint32_t flags) override;
    // "devices" (and "Windows" on NT, "windows" elsewhere) re-reads the printers.
    void OnWinIniChange(const RMBCString& section) override;
    // Asks the system for its printers again and passes what changed on as
    // the system's notices would: a changed set of printers to every
    // project, one printer's settings with the flags 4. A refresh while one
    // runs does nothing.
    void RefreshPrinters();
    std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script) override;
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    // A new project document of the params, on the paper of its type's
    // class, or null when the framework made none; the caller runs its
    // initial update. The new-project action, with the paper given, is
    // handed to the framework either way.
    RCorvaneDocument* CreateProjectDocument(const RProjectParams& asked);
    // The new-project commands 9001 to 9099; a command without a row does nothing.
    void NewProjectFromCommand(YCommandId command);
    // Flips between the picker and the simple list, with the check mark of 8956.
    void ToggleStartupDialogMode();
    // The online services' web page, and their connection settings.
    void OnOpenWebPage();
    void OnConfigureConnection();
    // Asks for a label sheet's measures and a file name, and writes the
    // sheet there as a custom label definition.
    void OnNewCustomLabel();
    // Flips the check mark of an option item: headlines are edited in place
    // (8957) or in the tabbed editor (8958) while it shows.
    void OnToggleCheckItem(YCommandId command);
    // Saves each project of the program folder's templates/ as a ready-made
    // of the same name in templates.rdy/.
    void ConvertTemplatesToReadyMades();

    ROnlineServices& GetOnlineServices() { return m_OnlineServices; }
    void SetOpenFromStartupDialog(bool open) { m_fOpenFromStartupDialog = open; }
    bool IsOpenFromStartupDialog() const { return m_fOpenFromStartupDialog; }
    // true: the simple project list; false: the picker.
    bool GetStartupDialogMode() const { return m_fStartupDialogMode; }
    // The command the picker leaves to be posted when it closes without a project.
    void SetPendingStartupCommand(YCommandId command) { m_PendingStartupCommand = command; }
    YCommandId GetPendingStartupCommand() const { return m_PendingStartupCommand; }
    bool WasStartupDialogShown() const { return m_fStartupDialogShown; }
    void SetStartupDialogShown() { m_fStartupDialogShown = true; }
    HMODULE GetPickerLibrary() const { return m_hPickerLibrary; }
    HMODULE GetResourceLibrary() const { return m_hResourceLibrary; }

private:
    void RunStartup(RApplicationGlobals& globals);
    void LoadResourceLibraries(RApplicationGlobals& globals);
    void CheckSystem();
    void CreateMainFrame();
    void CheckDefaultFont();
    void RestoreStartupDialogMode(const RApplicationGlobals& globals);
    void ConnectSeams();
    void DisconnectSeams();
    void OnUpdateComponentCommand(RCommandUI& commandUI);
    // The default printer's change with the flags, to every project.
    void PassPrinterSetChange(std::uint32_t flags);

    using YCommandMap = RCommandMap<RCorvaneApplication, RStandaloneApplication>;
    static const YCommandMap m_CommandMap;

    bool m_fStartupDialogMode = false;
    YCommandId m_PendingStartupCommand = 0;
    ROnlineServices m_OnlineServices;
    // The merge lists' field chooser while the program runs.
    RMergeFieldDialogs m_MergeFieldDialogs;
    HMODULE m_hPickerLibrary{};
    HMODULE m_hResourceLibrary{};
    bool m_fStartupDialogShown = false;
    bool m_fOpenFromStartupDialog = false;
    bool m_fInitializeRan = false;
    // The command line asks for a print run: nothing is shown.
    bool m_fShellPrint = false;
    bool m_fRefreshingPrinters = false;
};
