/*
 * Translates between paper codes and Qt page sizes. The way back compares dimensions with those
 * ToPageSize yields, so a paper added to the switch is recognised once kAllPrinterPapers lists it
 * too.
 */
#include "platform/printing/PageSizes.h"

#include <cmath>

QPageSize ToPageSize(EPrinterPaper paper)
{
    switch (paper)
    {
    case EPrinterPaper::kLetter:
        return QPageSize(QPageSize::Letter);
    case EPrinterPaper::kLegal:
        return QPageSize(QPageSize::Legal);
    case EPrinterPaper::kA4:
        return QPageSize(QPageSize::A4);
    case EPrinterPaper::kB5:
        // The JIS size, 182 x 257 mm, not the smaller ISO B5 of 176 x 250 mm, which therefore
        // finds no code in PaperOfPageSize.
        return QPageSize(QPageSize::JisB5);
    case EPrinterPaper::kTabloid:
        return QPageSize(QPageSize::Tabloid);
    case EPrinterPaper::kA3:
        return QPageSize(QPageSize::A3);
    }
    return QPageSize(QPageSize::Letter);
}

QPageLayout::Orientation ToPageOrientation(EPrinterOrientation orientation)
{
    return orientation == EPrinterOrientation::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::optional<EPrinterPaper> PaperOfPageSize(const QPageSize& size)
{
    // Drivers name sizes their own way; a point of slack absorbs their rounding.
    if (!size.isValid())
    {
        return std::nullopt;
    }
    const QSizeF points = size.size(QPageSize::Point);
    for (const EPrinterPaper paper : kAllPrinterPapers)
    {
        const QSizeF ours = ToPageSize(paper).size(QPageSize::Point);
        // Letter is 612 x 792 points, so 613 x 791 still matches and 614 x 792 does not. Sides are
        // not swapped: 792 x 612 is not Letter.
        if (std::abs(ours.width() - points.width()) < 1.5 && std::abs(ours.height() - points.height()) < 1.5)
        {
            return paper;
        }
    }
    return std::nullopt;
}
