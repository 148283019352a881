/*
 * Keeps the list of printers the program offers, made of installed printers, added ones and the
 * PDF printer in last place, and tracks which is the default. Rebuild merges the facts reported by
 * m_List into the existing RPrinter objects, at construction and whenever the attached printers
 * change. m_Owned holds the objects, while the other lists and m_pDefault only point to them.
 * Calibration goes in two steps: CompensatePrintableArea puts a trial on the printer, and
 * UpdatePrinterFromDatabase with an area stores it in the database.
 */
#include "framework/printing/RPrintManager.h"

#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrinterDatabase.h"
#include "framework/printing/RPrinterTestPage.h"
#include "platform/printing/DocumentsFolder.h"
#include "platform/printing/PrinterSource.h"

#include <algorithm>

namespace
{

// The printing settings under the product's user key.
class RPrintingConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
};

// Shared by GetPrintManager and SetPrintManager, so a manager can be installed before the first
// use. Replacing it destroys the old manager along with the printers it owns; after a null one,
// the next GetPrintManager creates a system manager.
std::unique_ptr<RPrintManager>& TheManager()
{
    static std::unique_ptr<RPrintManager> manager;
    return manager;
}

} // namespace

RPrintManager& RPrintManager::GetPrintManager()
{
    std::unique_ptr<RPrintManager>& manager = TheManager();
    if (!manager)
        manager = std::make_unique<RPrintManager>(CreateSystemPrinterSource());
    return *manager;
}

void RPrintManager::SetPrintManager(std::unique_ptr<RPrintManager> manager)
{
    TheManager() = std::move(manager);
}

// Members are initialized in declaration order, so m_pSource has to be declared before m_List:
// source.get() must run before the move empties source.
RPrintManager::RPrintManager(std::unique_ptr<RPrinterSource> source)
    : m_pSource(source.get()), m_List(std::move(source))
{
    Rebuild(nullptr);
}

RPrinter* RPrintManager::GetPrinter(int index) const
{
    if (index < 0 || index >= GetPrinterCount())
        return nullptr;
    return m_Printers[static_cast<std::size_t>(index)];
}

bool RPrintManager::SetDefaultPrinter(int index)
{
    RPrinter* printer = GetPrinter(index);
    if (!printer)
        return false;
    m_pDefault = printer;
    // Marks the default as chosen here, so that Rebuild keeps it instead of following the list's
    // own default.
    m_bOwnDefault = true;
    return true;
}

int RPrintManager::GetPrinterIndex(const RPrinter* printer) const
{
    const auto found = std::find(m_Printers.begin(), m_Printers.end(), printer);
    return found == m_Printers.end() ? -1 : static_cast<int>(found - m_Printers.begin());
}

RPrinter* RPrintManager::FindPrinter(const RMBCString& text, std::uint32_t mask) const
{
    // One matching property among those in the mask is enough, and the first such printer in list
    // order wins.
    for (RPrinter* printer : m_Printers)
    {
        if (((mask & RPrinter::kCompareName) && printer->GetPrinterName() == text) ||
            ((mask & RPrinter::kCompareDriver) && printer->GetDriverName() == text) ||
            ((mask & RPrinter::kComparePort) && printer->GetPortName() == text))
            return printer;
    }
    return nullptr;
}

RPrinter* RPrintManager::FindPrinter(const RPrinter& wanted, std::uint32_t mask) const
{
    for (RPrinter* printer : m_Printers)
    {
        if (printer->IsSimilar(wanted, mask))
            return printer;
    }
    return nullptr;
}

RPrinter* RPrintManager::AddPrinterA(const RPrinter& printer)
{
    // Added printers go before the PDF printer, which stays last.
    m_Owned.push_back(std::make_unique<RPrinter>(printer));
    // The unique_ptr keeps the printer at a fixed address while m_Owned grows, so the raw pointers
    // in the other lists stay good.
    m_Added.push_back(m_Owned.back().get());
    m_Printers.insert(m_Printers.end() - 1, m_Added.back());
    return m_Added.back();
}

std::uint32_t RPrintManager::AttachedPrintersChanged(const RMBCString&)
{
    // Refreshed first, because Rebuild compares the list's current facts with those remembered
    // from the previous build.
    m_List.Refresh();
    std::uint32_t changes = 0;
    Rebuild(&changes);
    return changes;
}

// Matches reported printers to known ones by name and reuses their objects, so an RPrinter pointer
// stays the same across rebuilds. A removed printer leaves the lists but stays in m_Owned, so a
// pointer still held to it does not dangle. With null changes, as in the constructor, nothing is
// reported.
void RPrintManager::Rebuild(std::uint32_t* changes)
{
    m_List.SetPdfOutputFile(GetPdfFolder().ToStdString());
    const std::vector<RPrinterInfo>& infos = m_List.Printers();
    std::vector<RPrinter*> printers;
    std::vector<RPrinter*> changed;
    std::vector<RPrinterInfo> reported;
    for (const RPrinterInfo& facts : infos)
    {
        const auto known = std::find_if(m_Installed.begin(), m_Installed.end(), [&](RPrinter* printer) {
            return printer->GetPrinterName() == RMBCString(facts.name);
        });
        if (known == m_Installed.end())
        {
            m_Owned.push_back(std::make_unique<RPrinter>(*this, facts));
            printers.push_back(m_Owned.back().get());
        }
        else
        {
            // m_Reported runs parallel to m_Installed: the facts at an index are those last seen
            // for the printer at that index. The two must be replaced together.
            const RPrinterInfo& before = m_Reported[static_cast<std::size_t>(known - m_Installed.begin())];
            if (!(before == facts))
                changed.push_back(*known);
            printers.push_back(*known);
        }
        reported.push_back(facts);
    }
    // Has to run before m_Installed is overwritten, since it looks for old printers missing from
    // the new list.
    for (RPrinter* printer : m_Installed)
    {
        if (std::find(printers.begin(), printers.end(), printer) == printers.end() && changes)
            *changes |= kPrinterRemoved;
    }
    m_Installed = std::move(printers);
    m_Reported = std::move(reported);
    for (RPrinter* printer : changed)
        printer->Update(0, 1);
    if (changes && !changed.empty())
        *changes |= kSettingsChanged;

    // The installed printers in the list's order, the added ones, the PDF printer last.
    m_Printers.assign(m_Installed.begin(), m_Installed.end() - 1);
    // With A, B and PDF installed and X added, the result is A, B, X, PDF. This relies on m_List
    // always reporting at least one printer, with the PDF printer at the end.
    m_Printers.insert(m_Printers.end(), m_Added.begin(), m_Added.end());
    m_Printers.push_back(m_Installed.back());

    RPrinter* const before = m_pDefault;
    // A chosen default lasts while its printer is listed. Once that is gone the flag is cleared
    // too, so the choice does not come back if the printer does.
    if (!m_bOwnDefault || GetPrinterIndex(m_pDefault) < 0)
    {
        m_bOwnDefault = false;
        m_pDefault = m_Installed[static_cast<std::size_t>(m_List.DefaultIndex())];
    }
    // before is null during the first build, which therefore counts as no change.
    if (changes && before && before != m_pDefault)
        *changes |= kDefaultChanged;
}

bool RPrintManager::CanTestDefaultPrinter() const
{
    return m_pDefault && !m_pDefault->IsTemplate() && m_pDefault->IsPaperSupported(m_pDefault->GetPaperSize());
}

bool RPrintManager::PrintTestPage(RPrinter& printer)
{
    return PrintPrinterTestPage(printer);
}

bool RPrintManager::PrintVerificationPage(RPrinter& printer, const RIntRect& area)
{
    return PrintPrinterVerificationPage(printer, area);
}

RIntRect RPrintManager::CompensatePrintableArea(const RIntRect& readings, const RIntPoint& offset, RPrinter& printer)
{
    // Readings count inward from each edge, so they are added at the left and top and subtracted
    // at the right and bottom, while the shift moves all edges the same way. With left and right
    // both read as 20 and offset.x of 1, left becomes P.left + 3s + s and right becomes P.right -
    // 3s + s.
    const LONG s = kCalibrationStep;
    const RIntRect P = printer.GetPrintableArea();
    const RIntSize shift(offset.x * s, offset.y * s);
    // Line k of an edge printed where it was drawn, k - 17 steps inside the
    // edge, moved by the printer's shift.
    RIntRect area(P.left + (readings.left - kEdgeLineOnEdge) * s + shift.width,
                  P.top + (readings.top - kEdgeLineOnEdge) * s + shift.height,
                  P.right - (readings.right - kEdgeLineOnEdge) * s + shift.width,
                  P.bottom - (readings.bottom - kEdgeLineOnEdge) * s + shift.height);
    const RSize<LONG> sheet = printer.GetPaperArea();
    // The shift or a low reading can push an edge off the sheet, so the area is limited to it.
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    area.right = std::min(area.right, sheet.width);
    area.bottom = std::min(area.bottom, sheet.height);
    // Only the printer object gets this trial; the database is not written here. The shift is kept
    // with it for the later save.
    printer.SetTrialCalibration(printer.GetOrientation(), RPrinter::RCalibration{area, printer.GetPaperSize(), shift});
    return area;
}

bool RPrintManager::GetDatabaseArea(const RMBCString& printerName, RPrinter::EOrientation orientation,
                                    RIntRect& area) const
{
    RPrinter::RCalibration calibration;
    // On failure area is left untouched.
    if (!printer_database::GetCalibration(printerName, orientation, calibration))
        return false;
    area = calibration.area;
    return true;
}

void RPrintManager::UpdatePrinterFromDatabase(RPrinter& printer)
{
    // A printer whose name is not in the system list, as an added one may be, is left as it is.
    if (const RPrinterInfo* info = FindSystemInfo(printer.GetPrinterName()))
    {
        RPrinter::EPaperSize paper;
        RPrinter::EOrientation orientation;
        printer.PreferPaper(static_cast<RPrinter::EPaperSize>(info->paper),
                            static_cast<RPrinter::EOrientation>(info->orientation), paper, orientation);
        printer.Update(1, 1);
    }
}

void RPrintManager::UpdatePrinterFromDatabase(RPrinter& printer, const RIntRect& area)
{
    const RPrinter::EOrientation orientation = printer.GetOrientation();
    const std::optional<RPrinter::RCalibration>& trial = printer.GetCalibration(orientation);
    // Takes over the shift from the trial that CompensatePrintableArea set, as the caller passes
    // only the area. It is copied before SetTrialCalibration below replaces the calibration that
    // trial refers to.
    const RPrinter::RCalibration calibration{area, printer.GetPaperSize(), trial ? trial->shift : RIntSize()};
    printer_database::SetCalibration(printer.GetPrinterName(), orientation, calibration);
    printer.SetTrialCalibration(orientation, calibration);
}

RMBCString RPrintManager::GetPdfFolder()
{
    RMBCString folder;
    // An empty setting counts as missing, as back() below needs a character to look at.
    if (!RPrintingConfiguration().GetStringValue(kPdfFolderSetting, folder) || folder.IsEmpty())
        folder = DocumentsFolder();
    // File paths are made by plain joining, so the folder must end in a slash: "/a/pdf" becomes
    // "/a/pdf/".
    if (folder.ToStdString().back() != '/')
        folder += "/";
    return folder;
}

RPrinterMargins RPrintManager::MarginsFor(const RPrinterInfo& printer, EPrinterPaper paper,
                                          EPrinterOrientation orientation) const
{
    // The PDF printer prints on the whole sheet.
    if (printer.kind == EPrinterKind::kPdf)
        return RPrinterMargins{};
    return m_pSource->MarginsFor(printer, paper, orientation);
}

const RPrinterInfo* RPrintManager::FindSystemInfo(const RMBCString& name) const
{
    const int index = m_List.FindPrinter(name.ToStdString());
    // Points into m_List's own vector, so use it at once and do not keep it across a refresh.
    return index < 0 ? nullptr : &m_List.Printers()[static_cast<std::size_t>(index)];
}
