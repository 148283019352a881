/*
 * Shows the status model's progress in a modeless dialog and keeps it responsive during a run. The
 * constructor installs the window as the model's display, and the model then calls Show, Changed
 * and Hide. A click on Cancel is delivered by the message loop in Changed, goes through OnCancel
 * to the model, and the model calls Changed again from inside that loop, so Changed must stand
 * being re-entered.
 */
#include "framework/printing/RPrinterStatusWindow.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <string>

namespace
{

DialogTemplate StatusTemplate()
{
    DialogTemplate dialog;
    // Without WS_VISIBLE the dialog stays hidden until Show has filled in its texts.
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 80;
    dialog.caption = "Printing";
    dialog.pointSize = 9;
    dialog.faceName = "DejaVu Sans";
    dialog.items = {
        MakeChildItem("Static", RPrinterStatusWindow::kDocumentText, 7, 7, 186, 20, SS_LEFT),
        MakeChildItem("Static", RPrinterStatusWindow::kPageText, 7, 29, 186, 10, SS_LEFT),
        MakeChildItem("msctls_progress32", RPrinterStatusWindow::kProgress, 7, 41, 186, 10, 0),
        MakeChildItem("Button", IDCANCEL, 75, 58, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, "Cancel"),
    };
    return dialog;
}

} // namespace

RPrinterStatusWindow::RPrinterStatusWindow(RPrinterStatus& status, CWnd* parent)
    : m_Status(status), m_pPrevious(status.GetDisplay()), m_pParent(parent)
{
    status.SetDisplay(this);
}

RPrinterStatusWindow::~RPrinterStatusWindow()
{
    // The earlier display goes back before the window is destroyed, so the model no longer points
    // here. Stacked windows must therefore be destroyed in reverse order of creation.
    m_Status.SetDisplay(m_pPrevious);
    if (m_hWnd)
        DestroyWindow();
}

void RPrinterStatusWindow::Show(const RPrinterStatus& status)
{
    // The dialog is created on the first Show and reused later. If that fails, the parent has not
    // been disabled yet.
    if (!m_hWnd && !CreateIndirect(StatusTemplate(), m_pParent))
        return;
    const std::string text =
        "Printing \"" + status.GetTitle().ToStdString() + "\" on " + status.GetPrinterName().ToStdString();
    SetDlgItemText(kDocumentText, text.c_str());
    SendDlgItemMessage(kProgress, PBM_SETRANGE32, 0, status.GetPageCount());
    ShowCounts(status);
    // Input reaches the program while the window is up: the rest of it waits, so no second run starts.
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd())
        ::EnableWindow(m_pParent->GetSafeHwnd(), FALSE);
    ShowWindow(SW_SHOW);
}

void RPrinterStatusWindow::Changed(const RPrinterStatus& status)
{
    if (!m_hWnd)
        return;
    ShowCounts(status);
    // The run holds the UI thread: let the queued input (a click on Cancel) through now.
    MSG message{};
    // The null window handle takes messages for all windows of this thread, so the others can
    // repaint too.
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        if (!IsDialogMessage(&message))
        {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

void RPrinterStatusWindow::Hide()
{
    // The parent is enabled before the dialog hides, since a disabled window could not take the
    // activation back.
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd())
        ::EnableWindow(m_pParent->GetSafeHwnd(), TRUE);
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void RPrinterStatusWindow::OnCancel()
{
    m_Status.Cancel();
    SetDlgItemText(kPageText, "Cancelling...");
    if (const HWND button = ::GetDlgItem(m_hWnd, IDCANCEL))
        ::EnableWindow(button, FALSE);
}

void RPrinterStatusWindow::ShowCounts(const RPrinterStatus& status)
{
    // Leaves the "Cancelling..." text of OnCancel standing when later counts arrive.
    if (status.IsCancelled())
        return;
    // The text names the sheet in progress, the bar the sheets finished. Of 3 sheets with 2 done
    // it reads "Sheet 3 of 3" with the bar at 2; with all 3 done the minimum keeps it from reading
    // 4.
    const int done = status.GetPagesPrinted();
    const std::string text = "Sheet " +
                             std::to_string(std::min(done + 1, std::max(1, status.GetPageCount()))) + " of " +
                             std::to_string(status.GetPageCount());
    SetDlgItemText(kPageText, text.c_str());
    SendDlgItemMessage(kProgress, PBM_SETPOS, static_cast<WPARAM>(done));
}
