// Where the printer list learns of the system's printers. The real source
// asks CUPS through Qt; tests give a scripted one.
#pragma once

#include "platform/printing/PrinterInfo.h"

#include <memory>
#include <string>
#include <vector>

struct RPrinterReport
{
    std::vector<RPrinterInfo> printers; // system printers only
    std::string defaultName;            // empty when the system has no default
    friend bool operator==(const RPrinterReport&, const RPrinterReport&) = default;
};

class RPrinterSource
{
public:
    virtual ~RPrinterSource() = default;
    virtual RPrinterReport Enumerate() = 0;
    // The unprintable strips of a system printer for another paper or orientation.
    virtual RPrinterMargins MarginsFor(const RPrinterInfo& printer, EPrinterPaper paper,
                                       EPrinterOrientation orientation) = 0;
};

std::unique_ptr<RPrinterSource> CreateSystemPrinterSource();
