/*
 * Builds printer records from what Qt tells of the system's CUPS printers. Enumerate() asks afresh
 * on each call, maps Qt's page sizes to the program's papers and picks a starting paper, while
 * MarginsFor() finds one printer again by its queue name. Both take margins from QueryMargins(),
 * which sets up a QPrinter for the paper and orientation. The source keeps nothing between calls.
 */
#include "platform/printing/PrinterSource.h"

#include "platform/printing/PageSizes.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace
{

constexpr double kTwipsPerPoint = 20.0;

LONG PointsToTwips(double points)
{
    // Rounds to the nearest twip: 12.24 points are 244.8 twips, kept as 245.
    return static_cast<LONG>(std::lround(points * kTwipsPerPoint));
}

RPrinterMargins QueryMargins(const QPrinterInfo& info, EPrinterPaper paper, EPrinterOrientation orientation)
{
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(ToPageSize(paper));
    printer.setPageOrientation(ToPageOrientation(orientation));
    QPageLayout layout = printer.pageLayout();
    // The layout is a copy, so the change of units does not touch the printer. It has to come
    // before the margins are read, as PointsToTwips() expects points.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF margins = layout.minimumMargins();
    return RPrinterMargins{PointsToTwips(margins.left()), PointsToTwips(margins.top()),
                           PointsToTwips(margins.right()), PointsToTwips(margins.bottom())};
}

class RCupsPrinterSource final : public RPrinterSource
{
public:
    RPrinterReport Enumerate() override
    {
        RPrinterReport report;
        report.defaultName = QPrinterInfo::defaultPrinterName().toStdString();
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        {
            RPrinterInfo printer;
            printer.name = info.printerName().toStdString();
            printer.driver = info.makeAndModel().isEmpty() ? "CUPS" : info.makeAndModel().toStdString();
            printer.port = printer.name; // the CUPS queue the jobs go to
            printer.kind = EPrinterKind::kSystem;
            for (const QPageSize& size : info.supportedPageSizes())
            {
                const std::optional<EPrinterPaper> paper = PaperOfPageSize(size);
                // Sizes without a matching paper are skipped, and a paper that several sizes map
                // to is listed once.
                if (paper && !printer.Supports(*paper))
                {
                    printer.supportedPapers.push_back(*paper);
                }
            }
            if (printer.supportedPapers.empty())
            {
                // A driver that lists no sizes is offered every paper and left to refuse.
                printer.supportedPapers.assign(kAllPrinterPapers.begin(), kAllPrinterPapers.end());
            }
            const std::optional<EPrinterPaper> defaultPaper = PaperOfPageSize(info.defaultPageSize());
            // The list has at least one paper by now, so front() is valid. It is used when the
            // default size matches no paper or one that is not in the list.
            printer.paper = defaultPaper && printer.Supports(*defaultPaper) ? *defaultPaper
                                                                            : printer.supportedPapers.front();
            // Comes after the paper is settled, since the margins are asked for that paper; the
            // orientation is still the record's initial portrait.
            printer.margins = QueryMargins(info, printer.paper, printer.orientation);
            report.printers.push_back(std::move(printer));
        }
        return report;
    }

    RPrinterMargins MarginsFor(const RPrinterInfo& printer, EPrinterPaper paper,
                               EPrinterOrientation orientation) override
    {
        return QueryMargins(QPrinterInfo::printerInfo(QString::fromStdString(printer.port)), paper,
                            orientation);
    }
};

} // namespace

std::unique_ptr<RPrinterSource> CreateSystemPrinterSource()
{
    return std::make_unique<RCupsPrinterSource>();
}
