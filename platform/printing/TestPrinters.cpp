/*
 * Gives tests printers of their own. Each RTestPrinter enters itself by name in one shared map and
 * owns an RRecordingPrinter; Prepare() loads a printer record into that recorder, and the page
 * queries read its finished pages. An RTestPrinterSet lists such printers, and its source reports
 * their records as they stand at each Enumerate(), so a test changes a printer or the set and then
 * has the printer list refresh.
 */
#include "platform/printing/TestPrinters.h"

#include "platform/printing/RecordingPrinter.h"

#include <algorithm>
#include <map>

namespace
{

std::map<std::string, RTestPrinter*>& Registered()
{
    // Built on first use, so it is ready even for a test printer constructed before main().
    static std::map<std::string, RTestPrinter*> printers;
    return printers;
}

RPrinterMargins MarginsOf(const RECT& area, SIZE sheet)
{
    // The right and bottom edges become distances from the far side: on a sheet 12240 wide, an
    // area ending at 11880 leaves 360.
    return RPrinterMargins{area.left, area.top, sheet.cx - area.right, sheet.cy - area.bottom};
}

} // namespace

RTestPrinter::RTestPrinter(std::string name, const RECT& tallArea, const RECT& wideArea, EPrinterPaper paper)
    : m_Tall(MarginsOf(tallArea, PaperSizeTwips(paper, EPrinterOrientation::kPortrait))),
      m_Wide(MarginsOf(wideArea, PaperSizeTwips(paper, EPrinterOrientation::kLandscape))),
      m_Recorder(std::make_unique<RRecordingPrinter>())
{
    m_Info.name = std::move(name);
    m_Info.driver = "Recording";
    m_Info.port = "test:" + m_Info.name;
    m_Info.kind = EPrinterKind::kRecording;
    m_Info.paper = paper;
    m_Info.supportedPapers.assign(kAllPrinterPapers.begin(), kAllPrinterPapers.end());
    // The record starts in portrait, so it takes the tall margins.
    m_Info.margins = m_Tall;
    m_Recorder->SetName(m_Info.name);
    m_Recorder->SetResolution(kDotsPerInch);
    Registered()[m_Info.name] = this;
}

RTestPrinter::~RTestPrinter()
{
    const auto found = Registered().find(m_Info.name);
    // A later printer of the same name takes over the map entry, and that entry must survive the
    // end of the earlier one.
    if (found != Registered().end() && found->second == this)
    {
        Registered().erase(found);
    }
}

RPrinterMargins RTestPrinter::MarginsFor(EPrinterOrientation orientation) const
{
    return orientation == EPrinterOrientation::kLandscape ? m_Wide : m_Tall;
}

void RTestPrinter::SetSupportedPapers(std::vector<EPrinterPaper> papers)
{
    m_Info.supportedPapers = std::move(papers);
}

void RTestPrinter::FailCall(EPrintCall call, int occurrence)
{
    m_Recorder->FailCall(call, occurrence);
}

const std::vector<RRecordedCall>& RTestPrinter::Calls() const
{
    return m_Recorder->Calls();
}

std::size_t RTestPrinter::PageCount() const
{
    return m_Recorder->Pages().size();
}

SIZE RTestPrinter::SheetSize(std::size_t page) const
{
    if (page >= PageCount())
    {
        // A page that is not there has a 0 x 0 sheet.
        return SIZE{};
    }
    const QImage& sheet = m_Recorder->Pages()[page].sheet;
    return SIZE{sheet.width(), sheet.height()};
}

COLORREF RTestPrinter::SheetPixel(std::size_t page, int x, int y) const
{
    if (page >= PageCount())
    {
        return RGB(0, 0, 0);
    }
    const QImage& sheet = m_Recorder->Pages()[page].sheet;
    if (!sheet.valid(x, y))
    {
        return RGB(0, 0, 0);
    }
    const QRgb pixel = sheet.pixel(x, y);
    // QRgb and COLORREF keep red and blue in opposite places, so the colour is put together again
    // channel by channel.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

const std::vector<RDrawReport>& RTestPrinter::Draws(std::size_t page) const
{
    // The method returns a reference, so the empty answer has to live on after the call.
    static const std::vector<RDrawReport> none;
    return page < PageCount() ? m_Recorder->Pages()[page].draws : none;
}

RTestPrinter* RTestPrinter::Find(const std::string& name)
{
    const auto found = Registered().find(name);
    return found == Registered().end() ? nullptr : found->second;
}

void RTestPrinter::SetMisprint(SIZE shift, const RECT& tallInk, const RECT& wideInk)
{
    m_bMisprint = true;
    m_Shift = shift;
    m_Ink[0] = tallInk;
    m_Ink[1] = wideInk;
}

RRecordingPrinter& RTestPrinter::Prepare(const RPrinterInfo& printer)
{
    // The recorder holds a single ink area, so the one for this orientation is handed over at each
    // call: index 0 for tall, 1 for wide.
    if (m_bMisprint)
        m_Recorder->SetMisprint(m_Shift, m_Ink[printer.orientation == EPrinterOrientation::kLandscape ? 1 : 0]);
    // The paper goes first: setting it clears the recorder's margins, and the printable area is
    // checked against the new sheet.
    m_Recorder->SetPaper(printer.paper, printer.orientation);
    const SIZE sheet = printer.PaperSize();
    // Turns margins back into a rectangle: on portrait Letter, a right margin of 360 puts the
    // right edge at 11880.
    m_Recorder->SetPrintableArea(RECT{printer.margins.left, printer.margins.top,
                                      sheet.cx - printer.margins.right, sheet.cy - printer.margins.bottom});
    return *m_Recorder;
}

void RTestPrinterSet::Add(const RTestPrinter& printer)
{
    // Only the address is kept, so the printer has to stay alive while it is in the set.
    m_Printers.push_back(&printer);
}

void RTestPrinterSet::Remove(const std::string& name)
{
    std::erase_if(m_Printers, [&](const RTestPrinter* printer) { return printer->Info().name == name; });
}

class RTestPrinterSource final : public RPrinterSource
{
public:
    explicit RTestPrinterSource(const RTestPrinterSet& set) : m_Set(set) {}

    RPrinterReport Enumerate() override
    {
        RPrinterReport report;
        for (const RTestPrinter* printer : m_Set.m_Printers)
        {
            // Copies the record as it is now, so a driver set since the last call makes the two
            // reports differ.
            report.printers.push_back(printer->Info());
        }
        report.defaultName = m_Set.m_Default;
        return report;
    }

    RPrinterMargins MarginsFor(const RPrinterInfo& printer, EPrinterPaper, EPrinterOrientation orientation) override
    {
        // Looks in the shared map and not in the set, so a printer removed from the set is still
        // found while it exists; an unknown name gets zero margins.
        const RTestPrinter* test = RTestPrinter::Find(printer.name);
        return test ? test->MarginsFor(orientation) : RPrinterMargins{};
    }

private:
    const RTestPrinterSet& m_Set;
};

std::unique_ptr<RPrinterSource> RTestPrinterSet::CreateSource()
{
    return std::make_unique<RTestPrinterSource>(*this);
}
