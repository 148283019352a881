/*
 * Runs a modal dialog that repeats the disc search on OK and on activation changes. The caller's
 * state travels through the creation parameter into the window's user data, where later messages
 * fetch it. A successful search has already updated exePath when the dialog ends with 1.
 */
#include "launchers/disc/InsertDiscDialog.h"

#include "launchers/disc/FindDisc.h"
#include "platform/dialogs/DialogProcedure.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/resources/Resources.h"
#include "platform/window/Centring.h"
#include "platform/window/Window.h"

namespace
{
// LoadString returns 0 when the string is absent, and the fallback caption is used.
void SetButtonText(HWND dialog, int id, HINSTANCE instance, UINT stringId, const char* fallback)
{
    char text[64];
    SetWindowText(GetDlgItem(dialog, id),
                  LoadString(instance, stringId, text, sizeof text) > 0 ? text : fallback);
}

// Valid only after WM_INITDIALOG has stored the pointer. The state outlives the dialog because
// DialogBoxParam returns only once it has closed.
DiscLauncherState& StateOf(HWND dialog)
{
    return *reinterpret_cast<DiscLauncherState*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

INT_PTR InsertDiscProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        const DiscLauncherState& state = StateOf(dialog);
        SetWindowText(GetDlgItem(dialog, kInsertDiscMessage), state.message.c_str());
        SetWindowText(dialog, state.title.c_str());
        CentreWindow(dialog, HWND());
        SetButtonText(dialog, IDOK, state.instance, kOkText, "&Ok");
        SetButtonText(dialog, IDCANCEL, state.instance, kCancelText, "&Annuleren");
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            // A failed search only beeps, leaving the dialog open for another try.
            if (FindDisc(StateOf(dialog)))
                EndDialog(dialog, 1);
            else
                MessageBeep(0);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    case WM_ACTIVATE:
        // The search runs on activation as well and may update exePath then, but only losing
        // activation closes the dialog.
        if (FindDisc(StateOf(dialog)) && LOWORD(wParam) == WA_INACTIVE)
            EndDialog(dialog, 1);
        return FALSE;
    default:
        return FALSE;
    }
}
} // namespace

int RunInsertDiscDialog(DiscLauncherState& state)
{
    return static_cast<int>(DialogBoxParam(state.instance, MAKEINTRESOURCE(kInsertDiscDialog), HWND(),
                                           InsertDiscProcedure, reinterpret_cast<LPARAM>(&state)));
}
