/*
 * Runs the launcher from start to exit code around one settings record and one modeless dialog.
 * Start-up brings the shared store into the settings file, lets automatic configuration add to it,
 * and then creates the window, whose first message reads the file back into the record. From there
 * the dialog procedure drives everything: connecting, configuring, or handing over to the 16-bit
 * sibling. Destroying the window ends the message loop, and only then does the settings file go
 * back to the shared store.
 */
#include "launchers/webaccess/WebAccessLauncher.h"

#include "launchers/webaccess/AutoConfigure.h"
#include "launchers/webaccess/ConfigurationDialog.h"
#include "launchers/webaccess/ConnectAndBrowse.h"
#include "launchers/webaccess/DialerCheck.h"
#include "launchers/webaccess/LauncherText.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "platform/bitmaps/BitmapResources.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/dialogs/DialogProcedure.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/system/Files.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/Centring.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <unistd.h>

namespace
{
constexpr const char* kInstanceName = "brellin32";

// Shared by the dialog procedure, the message loop and the raise callback. Its mainWindow is set
// in WM_INITDIALOG and cleared in WM_DESTROY, so it also tells whether the window is there.
LauncherSettings gSettings;

void CloseLauncher(HWND window)
{
    // Sends WM_DESTROY before it returns, and that handler posts the quit message.
    DestroyWindow(window);
}

// Hands over when the dialer needs the 16-bit sibling; true when it took over.
bool HandOffWhenNeeded(HWND window, bool tellUser)
{
    if (!IsDialer16Bit(gSettings))
        return false;
    if (tellUser)
        ShowLauncherMessage(gSettings.instance, window, kSiblingTakesOverText);
    // When the sibling does not start, the answer is false and this launcher stays open.
    return HandOffTo16Bit({});
}

void ShowPicture(HWND window)
{
    const HBITMAP picture = LoadBitmap(gSettings.instance, MAKEINTRESOURCE(kPictureBitmap));
    if (picture)
        SendDlgItemMessage(window, kPictureControl, STM_SETIMAGE, IMAGE_BITMAP,
                           static_cast<LPARAM>(picture.id));
}

void AccessTheWeb(HWND window)
{
    // Messages are still handled during the wait for a connection, so an enabled button could
    // start a second attempt inside the first.
    EnableWindow(GetDlgItem(window, kAccessWebButton), FALSE);
    if (const int answer = ConnectAndBrowse(gSettings))
        ShowLauncherError(gSettings.instance, window, answer);
    CloseLauncher(window);
}

INT_PTR MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        gSettings.mainWindow = window;
        CentreWindow(window, HWND());
        ShowPicture(window);
        // Both outcomes are posted, not carried out here: CreateDialogParam has not returned yet,
        // and the window must not be destroyed under it.
        if (!ReadLauncherSettings(gSettings))
            PostMessage(window, kConfigureNowMessage, 0, 0);
        else if (HandOffWhenNeeded(window, false))
            PostMessage(window, WM_CLOSE, 0, 0);
        return TRUE;
    case kConfigureNowMessage:
        // Without usable settings there is nothing to go on with, so a dialog that ends without
        // success closes the launcher. The Configure button ignores that result and keeps the
        // window.
        if (!RunConfigurationDialog(gSettings))
            CloseLauncher(window);
        return TRUE;
    case kLookupDoneMessage:
        OnLookupDone(wParam, lParam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case kAccessWebButton:
            AccessTheWeb(window);
            return TRUE;
        case kConfigureButton:
            RunConfigurationDialog(gSettings);
            if (HandOffWhenNeeded(window, true))
                CloseLauncher(window);
            return TRUE;
        case IDCANCEL:
            CancelConnectionWait();
            CloseLauncher(window);
            return TRUE;
        default:
            return FALSE;
        }
    // When a wait was ended, the window is left alone here; AccessTheWeb closes it once
    // ConnectAndBrowse has returned.
    case WM_CLOSE:
        // A close while waiting for the connection ends the wait first.
        if (!CancelConnectionWait())
            CloseLauncher(window);
        return TRUE;
    case WM_DESTROY:
        gSettings.mainWindow = HWND();
        PostQuitMessage(0);
        return TRUE;
    default:
        return FALSE;
    }
}

void RaiseRunningCopy()
{
    if (!IsWindow(gSettings.mainWindow))
        return;
    // This is the configuration dialog or message box last active over the main window, or the
    // main window itself when none is open. Raising the main window behind an open dialog would
    // leave the user with a disabled window.
    const HWND popup = GetLastActivePopup(gSettings.mainWindow);
    if (IsIconic(popup))
        SendMessage(popup, WM_SYSCOMMAND, SC_RESTORE, 0);
    else
        SetForegroundWindow(popup);
}

int RunMessageLoop()
{
    MSG message;
    // GetMessage gives 0 for the quit message and -1 on failure; both end the loop.
    while (GetMessage(&message, HWND(), 0, 0) > 0)
    {
        // Gives the modeless dialog its Tab, Enter and Escape handling. A message it has used must
        // not be dispatched a second time.
        if (IsWindow(gSettings.mainWindow) && IsDialogMessage(gSettings.mainWindow, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
} // namespace

LauncherSettings& TheLauncherSettings()
{
    return gSettings;
}

bool HandOffTo16Bit(const std::string& argument)
{
    std::vector<std::string> arguments{ProgramFolder() +
                                       LauncherString(gSettings.instance, kSiblingFileNameText, "brellin16")};
    // The whole text goes in as one argument, blanks included; an empty one adds none.
    if (!argument.empty())
        arguments.push_back(argument);
    return RProcess::Start(arguments).IsStarted();
}

void InitializeLauncher(HINSTANCE instance)
{
    gSettings = LauncherSettings();
    gSettings.instance = instance;
    if (::chdir(ProgramFolder().c_str()) != 0)
    {
        // The current folder stays; nothing the launcher reads depends on it.
    }
    gSettings.names = LoadLauncherIniNames(instance);
    gSettings.iniPath = LauncherIniPath(instance);
    // Has to come before automatic configuration: it overwrites Connect, Browse, Steps and
    // ConnectionType in the file, the same keys that are written below.
    ImportSharedConfiguration(instance, gSettings.iniPath.c_str());
    // The results go to the file because ReadLauncherSettings and the export at the end both work
    // from the file.
    if (AutoConfigure(gSettings) != 0)
    {
        const LauncherIniNames& names = gSettings.names;
        WriteLauncherString(gSettings, names.connect, names.connectCommand, gSettings.connectCommand);
        WriteLauncherString(gSettings, names.connect, names.browse, gSettings.browseCommand);
        WriteLauncherInt(gSettings, names.connect, names.steps, gSettings.steps);
        WriteLauncherInt(gSettings, names.connect, names.connectionType, gSettings.connectionType);
    }
}

HWND CreateLauncherWindow(int show)
{
    const HWND window =
        CreateDialogParam(gSettings.instance, MAKEINTRESOURCE(kMainDialog), HWND(), MainProcedure, 0);
    if (window)
        ShowWindow(window, show);
    return window;
}

int RunWebAccessLauncher(HINSTANCE instance, const std::string& commandLine, int show)
{
    OSVERSIONINFO version;
    GetVersionEx(&version);
    if (version.dwPlatformId == VER_PLATFORM_WIN32s)
    {
        // The handover needs only the instance, for the sibling's file name, so the rest of the
        // record is not filled.
        gSettings.instance = instance;
        HandOffTo16Bit(commandLine);
        return 0;
    }
    // Lives until this function returns, so the copy counts as running through the final export
    // too.
    RSingleInstanceToken token(kInstanceName);
    if (token.IsHeldByAnother())
    {
        token.RequestRaise();
        return 0;
    }
    token.OnRaiseRequest(RaiseRunningCopy);
    InitializeLauncher(instance);
    if (!CreateLauncherWindow(show))
        return 0;
    const int exitCode = RunMessageLoop();
    ExportSharedConfiguration(instance, gSettings.iniPath.c_str());
    return exitCode;
}
