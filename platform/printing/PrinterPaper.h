// The paper codes the program's printers offer and their sizes in twips
// (1/1440 inch, points x 20). B5 is the JIS size, 182 x 257 mm.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <optional>

enum class EPrinterPaper : int
{
    kLetter = 0,
    kLegal = 1,
    kA4 = 2,
    kB5 = 3,
    kTabloid = 4, // 11 x 17 in
    kA3 = 5,
};

inline constexpr std::array<EPrinterPaper, 6> kAllPrinterPapers = {
    EPrinterPaper::kLetter, EPrinterPaper::kLegal,   EPrinterPaper::kA4,
    EPrinterPaper::kB5,     EPrinterPaper::kTabloid, EPrinterPaper::kA3};

enum class EPrinterOrientation : int
{
    kPortrait = 0,
    kLandscape = 1,
};

std::optional<EPrinterPaper> PrinterPaperFromCode(int code);

// Width and height of the sheet as it lies for the orientation.
SIZE PaperSizeTwips(EPrinterPaper paper, EPrinterOrientation orientation);
