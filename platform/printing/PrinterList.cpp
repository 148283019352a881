/*
 * Keeps the program's copy of the printers in step with what a source reports. The constructor and
 * Refresh() both take a report and hand it to Rebuild(), which merges it with the choices made
 * here; Refresh() notifies observers only once the new list and default are in place. m_LastReport
 * holds the source's raw answer, apart from m_Printers, so that a paper chosen here is not
 * mistaken for a change on the system.
 */
#include "platform/printing/PrinterList.h"

#include <algorithm>

RPrinterList::RPrinterList(std::unique_ptr<RPrinterSource> source) : m_Source(std::move(source))
{
    m_LastReport = m_Source->Enumerate();
    Rebuild({}, m_LastReport);
}

int RPrinterList::FindPrinter(std::string_view name) const
{
    const auto found = std::find_if(m_Printers.begin(), m_Printers.end(),
                                    [&](const RPrinterInfo& printer) { return printer.name == name; });
    return found == m_Printers.end() ? -1 : static_cast<int>(found - m_Printers.begin());
}

bool RPrinterList::SetDefaultPrinter(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Printers.size()))
    {
        return false;
    }
    m_DefaultIndex = index;
    // Kept by name because Rebuild() may give the printer another index.
    m_ChosenDefault = m_Printers[static_cast<std::size_t>(index)].name;
    return true;
}

bool RPrinterList::SetPaper(int index, EPrinterPaper paper, EPrinterOrientation orientation)
{
    if (index < 0 || index >= static_cast<int>(m_Printers.size()))
    {
        return false;
    }
    RPrinterInfo& printer = m_Printers[static_cast<std::size_t>(index)];
    if (!printer.Supports(paper))
    {
        return false;
    }
    if (printer.kind == EPrinterKind::kSystem)
    {
        // The unprintable strips can differ by paper and orientation, so a system printer is asked
        // again for the new pair.
        printer.margins = m_Source->MarginsFor(printer, paper, orientation);
    }
    printer.paper = paper;
    printer.orientation = orientation;
    return true;
}

void RPrinterList::SetPdfOutputFile(std::string path)
{
    // Rebuild() always puts the PDF printer last, so back() is that printer and the list is never
    // empty here.
    m_Printers.back().port = std::move(path);
}

int RPrinterList::Subscribe(RObserver observer)
{
    m_Observers.emplace_back(m_NextToken, std::move(observer));
    // Tokens count up from 1 and are not handed out again, so an old token cannot remove a later
    // observer.
    return m_NextToken++;
}

void RPrinterList::Unsubscribe(int token)
{
    std::erase_if(m_Observers, [&](const auto& entry) { return entry.first == token; });
}

void RPrinterList::Refresh()
{
    const RPrinterReport report = m_Source->Enumerate();
    if (report == m_LastReport)
    {
        return;
    }
    std::vector<std::string> changedSettings;
    // A removal shows as a different count. If one printer goes as another comes, the count is
    // equal, but the loop below does not find the newcomer in the last report.
    bool printersChanged = report.defaultName != m_LastReport.defaultName ||
                           report.printers.size() != m_LastReport.printers.size();
    for (std::size_t i = 0; i < report.printers.size(); ++i)
    {
        const RPrinterInfo& now = report.printers[i];
        const auto before =
            std::find_if(m_LastReport.printers.begin(), m_LastReport.printers.end(),
                         [&](const RPrinterInfo& printer) { return printer.name == now.name; });
        if (before == m_LastReport.printers.end())
        {
            printersChanged = true;
        }
        else if (!(*before == now))
        {
            changedSettings.push_back(now.name);
        }
    }
    // Has to run before m_LastReport is overwritten, because it compares each printer's old report
    // with the new one.
    Rebuild(m_LastReport, report);
    m_LastReport = report;
    if (printersChanged)
    {
        Notify(EPrinterNotice::kPrintersChanged, {});
    }
    for (const std::string& name : changedSettings)
    {
        Notify(EPrinterNotice::kSettingsChanged, name);
    }
}

void RPrinterList::Rebuild(const RPrinterReport& previous, const RPrinterReport& report)
{
    // The program's own choices of paper survive for printers whose system settings did not change.
    std::vector<RPrinterInfo> printers;
    for (const RPrinterInfo& reported : report.printers)
    {
        // Searches the old m_Printers, which is replaced only after the loop.
        const int known = FindPrinter(reported.name);
        const auto before =
            std::find_if(previous.printers.begin(), previous.printers.end(),
                         [&](const RPrinterInfo& printer) { return printer.name == reported.name; });
        // A printer set here from Letter to A4 stays on A4 while both reports of it are equal; if
        // its driver text changes, the reported record replaces it, paper included.
        const bool unchanged = known >= 0 && before != previous.printers.end() && *before == reported;
        printers.push_back(unchanged ? m_Printers[static_cast<std::size_t>(known)] : reported);
    }
    // The old PDF record is carried over with its paper and output file; it is made new only on
    // the first call, when the list is still empty.
    printers.push_back(m_Printers.empty() ? MakePdfPrinter() : m_Printers.back());
    m_Printers = std::move(printers);

    int chosen = m_ChosenDefault.empty() ? -1 : FindPrinter(m_ChosenDefault);
    if (chosen < 0)
    {
        // A chosen printer that has gone is forgotten, so it does not become the default again
        // merely by coming back.
        m_ChosenDefault.clear();
        chosen = report.defaultName.empty() ? -1 : FindPrinter(report.defaultName);
    }
    // With no system default in the list, the PDF printer is the default: index 2 after two system
    // printers.
    m_DefaultIndex = chosen >= 0 ? chosen : static_cast<int>(m_Printers.size()) - 1;
}

void RPrinterList::Notify(EPrinterNotice notice, const std::string& printerName)
{
    // An observer may unsubscribe while it is told, so the list is walked over a copy.
    const auto observers = m_Observers;
    for (const auto& [token, observer] : observers)
    {
        observer(notice, printerName);
    }
}
