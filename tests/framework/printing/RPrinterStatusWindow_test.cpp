/*
 * Runs a printer status window through a print run held by an RPrinterStatus and reads the outcome
 * from the window's own controls. Constructing the window makes it the status's display;
 * StartStatus then shows it, PrintPage updates it and EndStatus hides it. The owner window is
 * disabled for as long as the run lasts. The second test posts its click rather than sending it,
 * so the click waits in the queue until the run lets messages through.
 */
#include "framework/printing/RPrinterStatusWindow.h"

#include "framework/printing/RCancelPrintingSignal.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Text(const RPrinterStatusWindow& window, int id)
{
    char text[256] = {};
    window.GetDlgItemText(id, text, static_cast<int>(sizeof text));
    return text;
}

TEST(PrinterStatusWindowTest, ShowsTheRunAndItsSheetsAndHidesAtTheEnd)
{
    RegisterControlClasses();
    RPrinterStatus status;
    RCancelPrintingSignal signal;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, "Static", "Main", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU()));
    {
        RPrinterStatusWindow window(status, &main);
        EXPECT_EQ(status.GetDisplay(), &window);
        status.StartStatus("Office", "Sign", &signal, 3, 3);
        ASSERT_TRUE(window.GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(window.GetSafeHwnd()));
        EXPECT_FALSE(::IsWindowEnabled(main.GetSafeHwnd())) << "no second run starts from the main window";
        EXPECT_EQ(Text(window, RPrinterStatusWindow::kDocumentText), "Printing \"Sign\" on Office");
        // The text names the sheet in progress, one more than the sheets printed. With none
        // printed it says 1 of 3; after one PrintPage it says 2 while the progress bar stands at
        // 1.
        EXPECT_EQ(Text(window, RPrinterStatusWindow::kPageText), "Sheet 1 of 3");
        status.PrintPage();
        EXPECT_EQ(Text(window, RPrinterStatusWindow::kPageText), "Sheet 2 of 3");
        EXPECT_EQ(window.SendDlgItemMessage(RPrinterStatusWindow::kProgress, PBM_GETPOS), 1);
        status.EndStatus();
        EXPECT_FALSE(::IsWindowVisible(window.GetSafeHwnd()));
        EXPECT_TRUE(::IsWindowEnabled(main.GetSafeHwnd()));
    }
    // The inner block has ended the status window before its owner goes, and the status outlives
    // both, so its display pointer can still be read.
    main.DestroyWindow();
    EXPECT_EQ(status.GetDisplay(), nullptr) << "the window gives the display back";
}

TEST(PrinterStatusWindowTest, AClickOnCancelQueuedDuringTheRunSetsTheRunsSignal)
{
    RegisterControlClasses();
    RPrinterStatus status;
    RCancelPrintingSignal signal;
    RPrinterStatusWindow window(status, nullptr);
    status.StartStatus("Office", "Sign", &signal, 3, 3);
    const HWND cancel = ::GetDlgItem(window.GetSafeHwnd(), IDCANCEL);
    ::PostMessage(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  static_cast<LPARAM>(cancel.id));
    EXPECT_FALSE(signal.IsCancelled());
    // The busy run's next sheet lets the click through.
    status.PrintPage();
    EXPECT_TRUE(signal.IsCancelled());
    // The first click also disables the button, so the same run cannot be cancelled twice from the
    // window.
    EXPECT_FALSE(::IsWindowEnabled(cancel));
    status.EndStatus();
}

} // namespace
