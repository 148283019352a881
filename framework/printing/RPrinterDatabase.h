// The printer database: a corrected printable area per printer name and
// orientation, kept in the settings store.
#pragma once

#include "framework/printing/RPrinter.h"

namespace printer_database
{

bool GetArea(const RMBCString& printerName, RPrinter::EOrientation orientation, RIntRect& area);
bool SetArea(const RMBCString& printerName, RPrinter::EOrientation orientation, const RIntRect& area);

} // namespace printer_database
