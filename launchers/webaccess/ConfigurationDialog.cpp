/*
 * Lets the user choose how the browser is reached and saves the choice in the settings file. The
 * caller's settings object travels as the dialog's creation parameter, is kept in the window's
 * user data by Remember and is fetched again by SettingsOf, so the handlers work on that one
 * object. A button press goes through ConfigureProcedure to OnConfigureCommand, which runs the
 * choosers, writes the keys and ends the dialog with the button's id. The settings are then read
 * back from the file, so only what was written lasts.
 */
#include "launchers/webaccess/ConfigurationDialog.h"

#include "launchers/webaccess/CommandFromFile.h"
#include "launchers/webaccess/LauncherText.h"
#include "launchers/webaccess/ServiceDetection.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogItems.h"
#include "platform/dialogs/DialogProcedure.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Files.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "platform/window/Centring.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <cstring>

namespace
{
constexpr const char* kDialUpAddressesKey = "RemoteAccess\\Addresses";
// Pairs of label and pattern, each ended by a null; the literal's own terminator adds the second
// null that closes the list.
constexpr char kProgramFilter[] = "Programs (*.exe)\0*\0All files (*.*)\0*\0";

// Usable only once WM_INITDIALOG has run Remember, which stores the pointer.
LauncherSettings& SettingsOf(HWND dialog)
{
    return *reinterpret_cast<LauncherSettings*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

// Stores the pointer and not a copy, so the settings must outlive the dialog; the callers ensure
// this by running it modally.
void Remember(HWND dialog, LPARAM settings)
{
    SetWindowLongPtr(dialog, GWLP_USERDATA, settings);
    CentreWindow(dialog, GetWindow(dialog, GW_OWNER));
}

// The open-file chooser over dialog, starting at the current command's
// program. nullopt when cancelled.
std::optional<std::string> ChooseFile(HWND dialog, UINT titleId, const char* titleFallback,
                                      const std::string& command)
{
    const LauncherSettings& settings = SettingsOf(dialog);
    const std::string title = LauncherString(settings.instance, titleId, titleFallback);
    const std::vector<std::string> arguments = CommandLineToArgv(command);
    // The chooser takes its starting name from this buffer and puts its answer in the same place.
    // A program path that does not fit with its terminator is left out, and the chooser then
    // starts empty.
    char file[MAX_PATH] = {};
    if (!arguments.empty() && arguments.front().size() < sizeof file)
        std::strcpy(file, arguments.front().c_str());
    // The second round runs only after the starting name was refused. A cancel gives a different
    // error code and returns from the first round.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        OPENFILENAME description;
        description.hwndOwner = dialog;
        description.lpstrFilter = kProgramFilter;
        description.lpstrFile = file;
        description.nMaxFile = sizeof file;
        description.lpstrTitle = title.c_str();
        description.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
        if (GetOpenFileName(&description))
            return std::string(file);
        // A starting name the chooser refuses is dropped once.
        if (CommDlgExtendedError() != FNERR_INVALIDFILENAME)
            return std::nullopt;
        file[0] = '\0';
    }
    return std::nullopt;
}

// False means that no file was picked. The key is written only when a command could be made, so
// otherwise the saved browser stays as it was.
bool ChooseBrowser(HWND dialog)
{
    LauncherSettings& settings = SettingsOf(dialog);
    const std::optional<std::string> file =
        ChooseFile(dialog, kBrowserChooserTitle, "Choose Your Web Browser", settings.browseCommand);
    if (!file)
        return false;
    if (MakeCommandFromFile(*file, settings.browseCommand))
        WriteLauncherString(settings, settings.names.connect, settings.names.browse, settings.browseCommand);
    return true;
}

INT_PTR DialUpProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        Remember(dialog, lParam);
        HKEY key;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kDialUpAddressesKey, 0, KEY_READ, &key) == ERROR_SUCCESS)
        {
            char name[MAX_PATH + 1];
            // Each value name under the key is one connection; its data is not read. RegEnumValue
            // replaces length with the name's length, so it must be set to the full buffer size
            // again on every round.
            for (DWORD index = 0;; ++index)
            {
                DWORD length = sizeof name;
                if (RegEnumValue(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                    ERROR_SUCCESS)
                    break;
                SendDlgItemMessage(dialog, kConnectionList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
            }
            RegCloseKey(key);
        }
        return TRUE;
    }
    case WM_COMMAND:
    {
        // A double click on a connection counts as OK.
        const bool chosen =
            LOWORD(wParam) == IDOK || (LOWORD(wParam) == kConnectionList && HIWORD(wParam) == LBN_DBLCLK);
        if (chosen)
        {
            const LRESULT selected = SendDlgItemMessage(dialog, kConnectionList, LB_GETCURSEL, 0, 0);
            // OK with nothing selected leaves the dialog open.
            if (selected == LB_ERR)
                return TRUE;
            char name[MAX_PATH + 1] = {};
            SendDlgItemMessage(dialog, kConnectionList, LB_GETTEXT, static_cast<WPARAM>(selected),
                               reinterpret_cast<LPARAM>(name));
            // Only the object in memory changes here; ChooseDialer writes the command after the
            // dialog has ended with TRUE.
            SettingsOf(dialog).connectCommand = MakeDialUpCommand(name);
            EndDialog(dialog, TRUE);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, FALSE);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// Dial-Up Networking's connection when it is there and one is picked, else
// a dialer program.
bool ChooseDialer(HWND dialog)
{
    LauncherSettings& settings = SettingsOf(dialog);
    // Both a cancelled list and a dialog that could not be shown give something other than TRUE,
    // and so lead on to the file chooser.
    if (IsDialUpNetworkingInstalled() &&
        DialogBoxParam(settings.instance, MAKEINTRESOURCE(kDialUpDialog), dialog, DialUpProcedure,
                       reinterpret_cast<LPARAM>(&settings)) == TRUE)
    {
        settings.connectionType = kConnectionDialUpNetworking;
        WriteLauncherString(settings, settings.names.connect, settings.names.connectCommand,
                            settings.connectCommand);
        return true;
    }
    const std::optional<std::string> file =
        ChooseFile(dialog, kDialerChooserTitle, "Choose Your Dialer", settings.connectCommand);
    if (!file)
        return false;
    if (MakeCommandFromFile(*file, settings.connectCommand))
        WriteLauncherString(settings, settings.names.connect, settings.names.connectCommand,
                            settings.connectCommand);
    settings.connectionType = kConnectionOtherDialer;
    return true;
}

// The connection type comes from the settings, so it must be set there before this call, while
// steps is passed in.
void WriteChoice(const LauncherSettings& settings, int steps)
{
    WriteLauncherInt(settings, settings.names.connect, settings.names.steps, steps);
    WriteLauncherInt(settings, settings.names.connect, settings.names.connectionType,
                     settings.connectionType);
}

// Expects the locating function to have filled in the browser command and the winsock name. No
// dialer command is written, because ReadLauncherSettings reads one only for two steps.
void WriteServiceChoice(LauncherSettings& settings)
{
    WriteLauncherString(settings, settings.names.connect, settings.names.browse, settings.browseCommand);
    WriteLauncherString(settings, settings.names.tcpip, settings.names.winsock, settings.winsockName);
    settings.steps = 1;
    WriteChoice(settings, 1);
}

INT_PTR HelpProcedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message)
    {
    case WM_INITDIALOG:
        CentreWindow(dialog, GetWindow(dialog, GW_OWNER));
        return TRUE;
    case WM_COMMAND:
    // A click on the dialog's own surface closes the help just as a button does.
    case WM_LBUTTONDOWN:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

void OnConfigureCommand(HWND dialog, int id)
{
    LauncherSettings& settings = SettingsOf(dialog);
    switch (id)
    {
    // Returns without EndDialog, so the configuration dialog stays open behind the help.
    case kConfigureHelpButton:
        DialogBoxParam(settings.instance, MAKEINTRESOURCE(kConfigureHelpDialog), dialog, HelpProcedure, 0);
        return;
    case kOneStepButton:
        if (!ChooseBrowser(dialog))
            return;
        settings.connectionType = kConnectionOneStep;
        settings.steps = 1;
        WriteChoice(settings, 1);
        EndDialog(dialog, id);
        return;
    case kTwoStepButton:
        // Cancelling the dialer choice is accepted when a dialer command is already held, so that
        // a user can go on to change just the browser.
        if (!ChooseDialer(dialog) && settings.connectCommand.empty())
            return;
        if (!ChooseBrowser(dialog))
            return;
        // Written last, so that giving up in the browser chooser leaves the saved number of steps
        // unchanged.
        settings.steps = 2;
        WriteChoice(settings, 2);
        EndDialog(dialog, id);
        return;
    case kAmericaOnlineButton:
        if (!LocateAmericaOnline(settings))
        {
            ShowLauncherMessage(settings.instance, settings.mainWindow, kAmericaOnlineMissingText, dialog);
            return;
        }
        WriteServiceChoice(settings);
        EndDialog(dialog, id);
        return;
    case kCompuServeButton:
        // Version 3 is tried first. Its browser still needs a dialer, so the user is passed on to
        // Two Step, where this command becomes the browser chooser's starting program.
        if (const std::optional<std::string> browser = FindCompuServe3Browser())
        {
            settings.browseCommand = *browser;
            ShowLauncherMessage(settings.instance, settings.mainWindow, kCompuServe3FoundText, dialog);
            // Posted rather than called, so this handler returns first. The high word of the bare
            // id is 0, which equals BN_CLICKED, so ConfigureProcedure takes it for a real click.
            PostMessage(dialog, WM_COMMAND, kTwoStepButton, 0);
            return;
        }
        if (!LocateCompuServe2(settings))
        {
            ShowLauncherMessage(settings.instance, settings.mainWindow, kCompuServeMissingText, dialog);
            return;
        }
        WriteServiceChoice(settings);
        EndDialog(dialog, id);
        return;
    // IDCANCEL ends up here too; its id becomes the dialog's result, which RunConfigurationDialog
    // compares.
    default:
        EndDialog(dialog, id);
        return;
    }
}

INT_PTR ConfigureProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        Remember(dialog, lParam);
        return TRUE;
    case WM_COMMAND:
        // The Escape key's IDCANCEL has a high word of 0 as well and therefore passes this test.
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        OnConfigureCommand(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

bool RunConfigurationDialog(LauncherSettings& settings)
{
    const INT_PTR result =
        DialogBoxParam(settings.instance, MAKEINTRESOURCE(kConfigureDialog), settings.mainWindow,
                       ConfigureProcedure, reinterpret_cast<LPARAM>(&settings));
    // Done after a cancel too: changes held only in memory are dropped, and whatever the choosers
    // already wrote is picked up.
    ReadLauncherSettings(settings);
    return result != IDCANCEL;
}
