// The program's printers, one object for all of it: every system printer and
// then the PDF printer "PDF file", always there and last; the application's
// own default printer (the user's system default is never changed); lookup;
// template printers added from project files; the printer database of
// corrected printable areas; the test page; the status display.
#pragma once

#include "framework/printing/RPrinter.h"
#include "framework/printing/RPrinterStatus.h"
#include "platform/printing/PrinterList.h"

#include <cstdint>
#include <memory>
#include <vector>

class RPrinterSource;

class RPrintManager
{
public:
    // AttachedPrintersChanged answer bits.
    static constexpr std::uint32_t kPrinterRemoved = 0x1;
    static constexpr std::uint32_t kSettingsChanged = 0x4;
    static constexpr std::uint32_t kDefaultChanged = 0x8;

    // The setting naming the folder the PDF printer writes into.
    static constexpr const char* kPdfFolderSetting = "PdfFolder";

    // The one manager, over the system's printers on first use.
    static RPrintManager& GetPrintManager();
    // Puts manager in place of the current one (tests); null goes back to the system's on next use.
    static void SetPrintManager(std::unique_ptr<RPrintManager> manager);

    explicit RPrintManager(std::unique_ptr<RPrinterSource> source);
    RPrintManager(const RPrintManager&) = delete;
    RPrintManager& operator=(const RPrintManager&) = delete;

    int GetPrinterCount() const { return static_cast<int>(m_Printers.size()); }
    RPrinter* GetPrinter(int index) const;
    RPrinter* GetDefaultPrinter() const { return m_pDefault; }
    // False for an index out of range.
    bool SetDefaultPrinter(int index);
    // -1 for a printer that is not in the collection.
    int GetPrinterIndex(const RPrinter* printer) const;

    // The first printer whose name fields named by the mask (0x2 name, 0x4 driver,
    // 0x8 port) equal text; null when none does.
    RPrinter* FindPrinter(const RMBCString& text, std::uint32_t mask) const;
    // The first printer similar to printer under the mask.
    RPrinter* FindPrinter(const RPrinter& printer, std::uint32_t mask) const;
    // A copy of printer in the collection, before the PDF printer; the manager owns it.
    RPrinter* AddPrinterA(const RPrinter& printer);

    // Asks the system again. Printer objects stay valid: one that went away is
    // kept out of the collection, one whose settings changed re-reads them.
    std::uint32_t AttachedPrintersChanged(const RMBCString& section);
    // What the system's printers did, as each refresh finds it.
    int SubscribeToPrinterNotices(RPrinterList::RObserver observer)
    {
        return m_List.Subscribe(std::move(observer));
    }
    void UnsubscribeFromPrinterNotices(int token) { m_List.Unsubscribe(token); }

    // The default printer can print a test page: installed, not a template, its paper supported.
    bool CanTestDefaultPrinter() const;
    // A page with the printable area framed, the printer's name, an inch
    // scale along the top and left edges and the calibration scales, drawn
    // without calibration. False when it could not be printed.
    bool PrintTestPage(RPrinter& printer);
    // With the printer's calibration: a frame one step inside area (sheet
    // coordinates) and the sheet's centre lines. False when it could not be printed.
    bool PrintVerificationPage(RPrinter& printer, const RIntRect& area);
    // From the test page's readings (left, top, right, bottom: the lowest
    // edge line printed whole) and the fold letters' offset in steps, the
    // part of the sheet that really prints on the printer's paper and
    // orientation once its shift is undone. The shift becomes the printer's
    // trial calibration for that orientation.
    RIntRect CompensatePrintableArea(const RIntRect& readings, const RIntPoint& offset, RPrinter& printer);

    // The corrected area of printer name and orientation, when the database holds one.
    bool GetDatabaseArea(const RMBCString& printerName, RPrinter::EOrientation orientation,
                         RIntRect& area) const;
    // Back to the system's settings and the stored calibration of the
    // printer (trial papers and calibrations dropped).
    void UpdatePrinterFromDatabase(RPrinter& printer);
    // Stores area, measured on the printer's current paper, with the trial
    // shift of its current orientation, as that orientation's calibration.
    void UpdatePrinterFromDatabase(RPrinter& printer, const RIntRect& area);

    RPrinterStatus* GetStatus() { return &m_Status; }

    // The folder the PDF printer writes into: the setting, else the documents folder.
    static RMBCString GetPdfFolder();

    // For the printers: the margins the system gives for a paper.
    RPrinterMargins MarginsFor(const RPrinterInfo& printer, EPrinterPaper paper,
                               EPrinterOrientation orientation) const;
    // The list's current facts of a printer by name, or null.
    const RPrinterInfo* FindSystemInfo(const RMBCString& name) const;

private:
    void Rebuild(std::uint32_t* changes);

    RPrinterSource* m_pSource; // owned by the list
    RPrinterList m_List;
    // Every printer made; one that went away is kept for whoever still holds it.
    std::vector<std::unique_ptr<RPrinter>> m_Owned;
    std::vector<RPrinter*> m_Installed;   // the list's, in its order, the PDF printer last
    std::vector<RPrinterInfo> m_Reported; // what the list said of each installed printer
    std::vector<RPrinter*> m_Added;       // AddPrinterA's copies
    std::vector<RPrinter*> m_Printers;    // the collection
    RPrinter* m_pDefault = nullptr;
    bool m_bOwnDefault = false; // the application chose its default
    RPrinterStatus m_Status;
};
