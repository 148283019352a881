// The printer database: per printer name and orientation, the calibration
// found for it (the area that really prints, the paper it was measured on,
// the printer's shift), kept in the settings store.
#pragma once

#include "framework/printing/RPrinter.h"

namespace printer_database
{

// False when the store holds no whole, sound entry.
bool GetCalibration(const RMBCString& printerName, RPrinter::EOrientation orientation,
                    RPrinter::RCalibration& calibration);
bool SetCalibration(const RMBCString& printerName, RPrinter::EOrientation orientation,
                    const RPrinter::RCalibration& calibration);

} // namespace printer_database
