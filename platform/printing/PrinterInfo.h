// What the program knows of one printer: its names, its paper and the part
// of the sheet it can print on. Lengths are in twips (1/1440 inch).
#pragma once

#include "platform/WinTypes.h"
#include "platform/printing/PrinterPaper.h"

#include <string>
#include <vector>

enum class EPrinterKind
{
    kSystem,    // a CUPS queue
    kPdf,       // the PDF printer that is always there
    kRecording, // a test printer that keeps what it was sent
};

// The unprintable strips along each edge of the sheet.
struct RPrinterMargins
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RPrinterMargins&, const RPrinterMargins&) = default;
};

struct RPrinterInfo
{
    std::string name;
    std::string driver;
    std::string port; // the CUPS queue, or the PDF printer's output file
    EPrinterKind kind = EPrinterKind::kSystem;
    EPrinterPaper paper = EPrinterPaper::kLetter;
    EPrinterOrientation orientation = EPrinterOrientation::kPortrait;
    std::vector<EPrinterPaper> supportedPapers;
    RPrinterMargins margins;

    SIZE PaperSize() const { return PaperSizeTwips(paper, orientation); }
    // Relative to the sheet's top-left corner.
    RECT PrintableArea() const;
    bool Supports(EPrinterPaper candidate) const;

    friend bool operator==(const RPrinterInfo&, const RPrinterInfo&) = default;
};

inline constexpr const char* kPdfPrinterName = "PDF file";

// The PDF printer: every paper, printing on the whole sheet.
RPrinterInfo MakePdfPrinter();
