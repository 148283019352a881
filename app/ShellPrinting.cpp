/*
 * Prints project files from the command line without opening a window here, and answers with an
 * exit code. PrintFromShell picks the printer, then hands the files one by one to PrintFile, which
 * loads each into a fresh document and prints it. Two scoped objects surround that loop: one
 * diverts message boxes to the terminal and remembers errors, the other lets signals cancel the
 * job. One cancel signal serves the whole run.
 */
#include "app/ShellPrinting.h"

#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/ReportException.h"
#include "framework/printing/RCancelPrintingSignal.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RChunkStorage.h"
#include "projects/RProject.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
const char kUsage[] = "usage: designer --print FILE... | designer --print-to PRINTER FILE...\n";

// Kept apart from the cancel signal so that PrintFromShell can answer kShellPrintSignalled for a
// stop by signal. A handler may portably write a volatile sig_atomic_t.
volatile std::sig_atomic_t g_Signalled = 0;
RCancelPrintingSignal* volatile g_pCancel = nullptr;

extern "C" void OnStopSignal(int)
{
    // Anything added to this handler must be async-signal-safe: no allocation, no stream output.
    g_Signalled = 1;
    if (RCancelPrintingSignal* cancel = g_pCancel)
        cancel->SetCancelled();
}

// While it exists, SIGINT and SIGTERM cancel the print job in progress.
class RStopSignals
{
public:
    explicit RStopSignals(RCancelPrintingSignal& cancel)
    {
        // Both globals are set before the handlers go in, so a signal that arrives at once already
        // finds its target.
        g_Signalled = 0;
        g_pCancel = &cancel;
        struct sigaction action
        {
        };
        // The flags stay zero, without SA_RESTART, so a blocking system call may end with EINTR
        // instead of resuming.
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_Interrupt);
        ::sigaction(SIGTERM, &action, &m_Terminate);
    }
    // The earlier handlers return first; the pointer is cleared once OnStopSignal is no longer
    // installed by this object.
    ~RStopSignals()
    {
        ::sigaction(SIGINT, &m_Interrupt, nullptr);
        ::sigaction(SIGTERM, &m_Terminate, nullptr);
        g_pCancel = nullptr;
    }
    RStopSignals(const RStopSignals&) = delete;
    RStopSignals& operator=(const RStopSignals&) = delete;

private:
    struct sigaction m_Interrupt
    {
    };
    struct sigaction m_Terminate
    {
    };
};

// A question to whoever runs the print at a terminal (turn the paper over):
// an empty line goes on, "q" cancels.
YAlertValues AskAtTheTerminal(const RMessageBoxRequest& request)
{
    std::cerr << request.text.c_str() << "\n[Enter: go on, q: cancel] " << std::flush;
    std::string answer;
    // End of input counts as cancel, since nobody is there to confirm.
    if (!std::getline(std::cin, answer))
        return kAlertCancel;
    // Only the exact line cancels: "quit" or " q" goes on.
    return answer == "q" || answer == "Q" ? kAlertCancel : kAlertOk;
}

// Alerts and reports to the standard error stream, questions at a terminal
// to the user there; an error among them fails the run.
class RErrorWatch
{
public:
    // The sink holds this object's address, so copying is barred and the destructor puts the
    // previous sink back.
    RErrorWatch()
        : m_Previous(SetMessageBoxSink(
              [this](const RMessageBoxRequest& request)
              {
                  if (request.icon == EAlertIcon::kError)
                      m_fErrorShown = true;
                  // Without a terminal on standard input the question is handled like the other
                  // messages and waits for no answer here.
                  if (request.icon == EAlertIcon::kQuestion && request.buttons == EAlertButtons::kOkCancel &&
                      ::isatty(STDIN_FILENO))
                      return AskAtTheTerminal(request);
                  return StandardErrorMessageBox(request);
              }))
    {
    }
    ~RErrorWatch() { SetMessageBoxSink(std::move(m_Previous)); }
    RErrorWatch(const RErrorWatch&) = delete;
    RErrorWatch& operator=(const RErrorWatch&) = delete;

    bool ErrorShown() const { return m_fErrorShown; }

private:
    // Declared before m_Previous, whose initialiser installs the sink: the flag is already false
    // when the first message can come.
    bool m_fErrorShown = false;
    RAlertMessageSink m_Previous;
};

// Reads the project quietly: no printer question, no font notice.
bool ReadProject(RCorvaneDocument& document, const std::string& path)
{
    try
    {
        RIkd5FileFormat format(&document);
        RChunkStorage storage(RMBCString(path), 0);
        // The qualified name bypasses virtual dispatch and runs the base class's Read on the open
        // storage, with the quiet flag.
        format.RNativeFileFormat::Read(document, storage, kReadQuiet);
        // Titled as an opened file is, so the PDF printer names its file after it.
        document.SetPathName(path.c_str());
        return document.GetProject() != nullptr;
    }
    catch (YException code)
    {
        std::cerr << path << ": ";
        std::cerr.flush();
        ReportException(code);
    }
    catch (...)
    {
        ReportException(kUnknownError);
    }
    return false;
}

bool PrintFile(const std::string& path, RPrinter& printer, RCancelPrintingSignal& cancel)
{
    RCorvaneDocument document;
    if (!ReadProject(document, path))
        return false;
    // The printer is set before the project prepares itself, because the preparation is for
    // printing on it.
    document.ChangePrinter(&printer, RCorvaneDocument::kPickedPrinterFlags);
    RProject& project = *document.GetProject();
    if (!project.PrepareUnattendedPrinting())
    {
        std::cerr << path << ": this project cannot be printed on " << printer.GetPrinterName().c_str()
                  << "\n";
        return false;
    }
    project.Print(&cancel);
    // Only a cancel shows up in this result; errors reported through message boxes are counted by
    // RErrorWatch.
    return !cancel.IsCancelled();
}
} // namespace

bool AsksForShellPrint(const std::vector<std::string>& arguments)
{
    // Matches whole arguments at any position, so "--print=x" does not count.
    for (const std::string& argument : arguments)
        if (argument == "--print" || argument == "-print" || argument == "--print-to" ||
            argument == "-print-to")
            return true;
    return false;
}

int PrintFromShell(const RCommandLineInfo& info)
{
    if (info.IsIncomplete())
    {
        std::cerr << kUsage;
        return kShellPrintUsage;
    }
    // Installed before the printer lookup, so an error box shown there also fails the run.
    const RErrorWatch errors;
    RPrintManager& manager = RPrintManager::GetPrintManager();
    RPrinter* printer =
        info.m_nShellCommand == CCommandLineInfo::FilePrintTo
            ? manager.FindPrinter(RMBCString(info.m_strPrinterName.GetString()), RPrinter::kCompareName)
            : manager.GetDefaultPrinter();
    if (!printer)
    {
        std::cerr << "designer: no printer named \"" << info.m_strPrinterName.GetString() << "\"\n";
        return kShellPrintFailed;
    }
    // The printer is set as the print dialog sets a changed one.
    manager.SetDefaultPrinter(manager.GetPrinterIndex(printer));
    RCancelPrintingSignal cancel;
    // Declared after the cancel signal and so destroyed before it, which keeps the handler's
    // pointer from outliving its target.
    const RStopSignals signals(cancel);
    bool allPrinted = true;
    for (const CString& file : info.m_FileNames)
    {
        // PrintFile stands left of && so that it runs even after a failure: if the second of three
        // files cannot be read, the third is still tried and the run ends as failed.
        allPrinted = PrintFile(file.GetString(), *printer, cancel) && allPrinted;
        // After a signal the remaining files are not opened.
        if (g_Signalled)
            return kShellPrintSignalled;
    }
    return allPrinted && !errors.ErrorShown() ? kShellPrintDone : kShellPrintFailed;
}
