// The whole program as a user meets it, headless: the application object
// started as the program starts it, with the PDF printer writing into a
// scratch folder, and commands sent to the main window as menus send them.
#pragma once

#include "app/RCorvaneApplication.h"
#include "app/RCorvaneMainframe.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrintManager.h"
#include "platform/controls/ControlDefs.h"
#include "printing/RGenericPrintDialog.h"
#include "tests/app/StartupTestSupport.h"

#include <algorithm>
#include <filesystem>

class EndToEndTest : public StartupTest
{
protected:
    EndToEndTest()
    {
        class RPrintingSettings : public TConfiguration<RCorvaneUserConfiguration>
        {
        };
        RPrintingSettings().SetStringValue(RPrintManager::kPdfFolderSetting, PdfFolder());
        // The print manager outlives a test: its PDF printer learns the folder.
        RPrintManager::GetPrintManager().AttachedPrintersChanged(RMBCString());
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
        m_pFrame = dynamic_cast<RCorvaneMainframe*>(m_Application.m_pMainWnd);
    }
    ~EndToEndTest() override
    {
        DiscardChanges(m_Application);
        if (m_pFrame)
            m_pFrame->CloseAllDocuments();
        m_Application.ExitInstance();
    }

    std::string PdfFolder() const { return m_Scratch.Path() + "pdf/"; }

    // A command as a menu or a bar's button sends it to the main window.
    void SendCommand(YCommandId id) { m_pFrame->SendMessage(WM_COMMAND, id, 0); }

    // The PDF files printed so far, by name.
    std::vector<std::string> PrintedFiles() const
    {
        std::vector<std::string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(PdfFolder(), error))
            if (entry.path().extension() == ".pdf")
                files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // A print dialog's script step that picks the PDF printer, as a user
    // picks it in the printer list.
    static RDialogScript::RStep ChoosePdfPrinter()
    {
        return [](CDialog& dialog)
        {
            RPrinter* pdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
            ASSERT_NE(pdf, nullptr);
            const int pdfIndex = RPrintManager::GetPrintManager().GetPrinterIndex(pdf);
            dialog.SendDlgItemMessage(RGenericPrintDialog::kPrinterList, CB_SETCURSEL,
                                      static_cast<WPARAM>(pdfIndex));
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RGenericPrintDialog::kPrinterList, CBN_SELCHANGE),
                               static_cast<LPARAM>(
                                   ::GetDlgItem(dialog.GetSafeHwnd(), RGenericPrintDialog::kPrinterList).id));
        };
    }

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
    RCorvaneMainframe* m_pFrame = nullptr;
};
