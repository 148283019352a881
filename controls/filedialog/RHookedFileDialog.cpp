/*
 * Connects the hook of the system's file dialog to the object that runs it. Run puts the object
 * both in lCustData and in g_pRunning, and Hook passes messages on to its Dispatch.
 */
#include "controls/filedialog/RHookedFileDialog.h"

#include "framework/core/ReportException.h"
#include "platform/dialogs/MessageBox.h"

#include <utility>

namespace
{
constexpr YException kHookFailure = 61457;

// The dialog being run; the hook's messages before WM_INITDIALOG find it here.
thread_local RHookedFileDialog* g_pRunning = nullptr;
} // namespace

BOOL RHookedFileDialog::Run(OPENFILENAME& description, bool fSave)
{
    description.Flags |= OFN_ENABLEHOOK;
    description.lCustData = reinterpret_cast<LPARAM>(this);
    description.lpfnHook = &RHookedFileDialog::Hook;
    // The previous pointer is put back afterwards, so a dialog opened from another one's handler
    // leaves the outer one reachable.
    RHookedFileDialog* const outer = std::exchange(g_pRunning, this);
    const BOOL chosen = fSave ? ::GetSaveFileName(&description) : ::GetOpenFileName(&description);
    g_pRunning = outer;
    m_hHook = HWND();
    return chosen;
}

UINT_PTR RHookedFileDialog::Hook(HWND hookDialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    RHookedFileDialog* self = g_pRunning;
    if (message == WM_INITDIALOG)
    {
        self = reinterpret_cast<RHookedFileDialog*>(reinterpret_cast<OPENFILENAME*>(lParam)->lCustData);
        self->m_hHook = hookDialog;
    }
    if (self == nullptr)
        return 0;
    // An exception must not travel through the system's dialog code that called the hook.
    try
    {
        return self->Dispatch(message, wParam, lParam);
    }
    catch (...)
    {
        ReportException(kHookFailure);
        return 0;
    }
}
