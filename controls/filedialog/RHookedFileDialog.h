// A file dialog with the caller's template beside the file list, whose
// messages reach the object that runs it. A handler that throws is reported
// and the dialog stays up.
#pragma once

#include "platform/commondlg/CommDlg.h"

class RHookedFileDialog
{
public:
    RHookedFileDialog(const RHookedFileDialog&) = delete;
    RHookedFileDialog& operator=(const RHookedFileDialog&) = delete;

    // While the dialog runs: the panel the template made.
    HWND GetHookWindow() const { return m_hHook; }

protected:
    RHookedFileDialog() = default;
    virtual ~RHookedFileDialog() = default;

    // The open or save dialog of description, its hook this object's Dispatch.
    BOOL Run(OPENFILENAME& description, bool fSave);
    virtual UINT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND m_hHook{};

private:
    static UINT_PTR Hook(HWND hookDialog, UINT message, WPARAM wParam, LPARAM lParam);
};
