// The printers the program offers: the system's, then the PDF printer, which
// is always there and last. Choosing a default or a paper changes the
// program's own records, never the system's. Refresh() asks the system again
// and tells subscribers what changed.
#pragma once

#include "platform/printing/PrinterInfo.h"
#include "platform/printing/PrinterSource.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class EPrinterNotice
{
    kPrintersChanged, // printers came or went, or the system's default moved
    kSettingsChanged, // one printer's settings changed on the system
};

class RPrinterList
{
public:
    using RObserver = std::function<void(EPrinterNotice notice, const std::string& printerName)>;

    explicit RPrinterList(std::unique_ptr<RPrinterSource> source);

    const std::vector<RPrinterInfo>& Printers() const { return m_Printers; }
    int FindPrinter(std::string_view name) const; // -1 when there is none
    int DefaultIndex() const { return m_DefaultIndex; }
    const RPrinterInfo& DefaultPrinter() const
    {
        return m_Printers[static_cast<std::size_t>(m_DefaultIndex)];
    }

    bool SetDefaultPrinter(int index);
    // False for a paper the printer does not offer.
    bool SetPaper(int index, EPrinterPaper paper, EPrinterOrientation orientation);
    void SetPdfOutputFile(std::string path);

    int Subscribe(RObserver observer);
    void Unsubscribe(int token);
    void Refresh();

private:
    void Rebuild(const RPrinterReport& previous, const RPrinterReport& report);
    void Notify(EPrinterNotice notice, const std::string& printerName);

    std::unique_ptr<RPrinterSource> m_Source;
    RPrinterReport m_LastReport;
    std::vector<RPrinterInfo> m_Printers;
    int m_DefaultIndex = 0;
    std::string m_ChosenDefault; // empty while the program follows the system's default
    std::vector<std::pair<int, RObserver>> m_Observers;
    int m_NextToken = 1;
};
