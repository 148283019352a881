/*
 * Derives a printer's printable rectangle from its sheet size and margins, checks a paper against
 * its list, and builds the PDF printer's record, whose margins stay zero so that its printable
 * area is the whole sheet.
 */
#include "platform/printing/PrinterInfo.h"

#include <algorithm>

RECT RPrinterInfo::PrintableArea() const
{
    const SIZE paperSize = PaperSize();
    return RECT{margins.left, margins.top, paperSize.cx - margins.right, paperSize.cy - margins.bottom};
}

bool RPrinterInfo::Supports(EPrinterPaper candidate) const
{
    return std::find(supportedPapers.begin(), supportedPapers.end(), candidate) != supportedPapers.end();
}

RPrinterInfo MakePdfPrinter()
{
    RPrinterInfo printer;
    printer.name = kPdfPrinterName;
    printer.driver = "PDF";
    printer.kind = EPrinterKind::kPdf;
    printer.supportedPapers.assign(kAllPrinterPapers.begin(), kAllPrinterPapers.end());
    return printer;
}
