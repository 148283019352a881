// The pages that show where a printer prints. The test page frames the
// printable area, names the printer, has an inch scale along the top and
// left edges and the calibration scales: at each edge of the printable area
// 32 numbered lines parallel to it, line k lying k - 17 steps inside it, and
// through the sheet's centre fifteen lettered lines either side of each fold
// (aa to pp across, a to p down), value v lying v steps left of or above the
// centre line. It is drawn without any calibration. The verification page,
// drawn with the printer's calibration, frames the corrected area one step
// inside and draws the sheet's centre lines.
#pragma once

#include "framework_templates/RRect.h"

class RPrinter;

// One step of the calibration scales: 1/32 inch in 1/1440 inch.
inline constexpr LONG kCalibrationStep = 45;
// The edge line that lies on the edge, and the number of lines per edge.
inline constexpr LONG kEdgeLineOnEdge = 17;
inline constexpr LONG kEdgeLineCount = 32;

// False when the page could not be printed.
bool PrintPrinterTestPage(RPrinter& printer);
// area is in sheet coordinates; false when the page could not be printed.
bool PrintPrinterVerificationPage(RPrinter& printer, const RIntRect& area);
