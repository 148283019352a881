/*
 * Turns paper codes into sheet sizes in twips. Sizes are written down for portrait only, and
 * landscape swaps width and height.
 */
#include "platform/printing/PrinterPaper.h"

#include <cmath>
#include <utility>

namespace
{

constexpr LONG kTwipsPerInch = 1440;

LONG MillimetresToTwips(double millimetres)
{
    // Rounds to the nearest twip: 210 mm is 11905.51 twips, kept as 11906.
    return static_cast<LONG>(std::lround(millimetres * kTwipsPerInch / 25.4));
}

SIZE PortraitTwips(EPrinterPaper paper)
{
    switch (paper)
    {
    case EPrinterPaper::kLetter:
        return {8 * kTwipsPerInch + kTwipsPerInch / 2, 11 * kTwipsPerInch};
    case EPrinterPaper::kLegal:
        return {8 * kTwipsPerInch + kTwipsPerInch / 2, 14 * kTwipsPerInch};
    case EPrinterPaper::kA4:
        return {MillimetresToTwips(210), MillimetresToTwips(297)};
    case EPrinterPaper::kB5:
        return {MillimetresToTwips(182), MillimetresToTwips(257)};
    case EPrinterPaper::kTabloid:
        return {11 * kTwipsPerInch, 17 * kTwipsPerInch};
    case EPrinterPaper::kA3:
        return {MillimetresToTwips(297), MillimetresToTwips(420)};
    }
    // Reached only by a value that is none of the enumerators; the sheet is then 0 x 0.
    return {};
}

} // namespace

std::optional<EPrinterPaper> PrinterPaperFromCode(int code)
{
    // Compares with the known papers before anything is returned, so a code such as 6 or -1 gives
    // nullopt and not an enum value without a name.
    for (const EPrinterPaper paper : kAllPrinterPapers)
    {
        if (static_cast<int>(paper) == code)
        {
            return paper;
        }
    }
    return std::nullopt;
}

SIZE PaperSizeTwips(EPrinterPaper paper, EPrinterOrientation orientation)
{
    SIZE size = PortraitTwips(paper);
    if (orientation == EPrinterOrientation::kLandscape)
    {
        std::swap(size.cx, size.cy);
    }
    return size;
}
