/*
 * Checks that the paper codes, the sizes in twips and the Qt page sizes describe the same papers.
 * Each table row runs through one parameterised test that goes from code to paper, from paper to
 * size, and to a Qt page size and back. A separate test covers input that matches no paper.
 */
#include "platform/printing/PrinterPaper.h"

#include "platform/printing/PageSizes.h"

#include <gtest/gtest.h>

namespace
{

struct PaperCase
{
    int code;
    EPrinterPaper paper;
    SIZE portraitTwips;
};

class PaperSizes : public testing::TestWithParam<PaperCase>
{
};

} // namespace

TEST_P(PaperSizes, CodesSizesAndPageSizesAgree)
{
    const PaperCase& test = GetParam();
    EXPECT_EQ(PrinterPaperFromCode(test.code), test.paper);
    EXPECT_EQ(PaperSizeTwips(test.paper, EPrinterOrientation::kPortrait), test.portraitTwips);
    EXPECT_EQ(PaperSizeTwips(test.paper, EPrinterOrientation::kLandscape),
              (SIZE{test.portraitTwips.cy, test.portraitTwips.cx}));
    EXPECT_EQ(PaperOfPageSize(ToPageSize(test.paper)), test.paper);
    const QSizeF points = ToPageSize(test.paper).size(QPageSize::Point);
    // A point is 20 twips, so the tolerance of 20 allows one point of rounding. A4 is 595 points
    // wide in Qt, which gives 11900 against 11906.
    EXPECT_NEAR(points.width() * 20, test.portraitTwips.cx, 20);
    EXPECT_NEAR(points.height() * 20, test.portraitTwips.cy, 20);
}

INSTANTIATE_TEST_SUITE_P(EveryCode, PaperSizes,
                         testing::Values(PaperCase{0, EPrinterPaper::kLetter, {12240, 15840}},
                                         PaperCase{1, EPrinterPaper::kLegal, {12240, 20160}},
                                         PaperCase{2, EPrinterPaper::kA4, {11906, 16838}},
                                         PaperCase{3, EPrinterPaper::kB5, {10318, 14570}},
                                         PaperCase{4, EPrinterPaper::kTabloid, {15840, 24480}},
                                         PaperCase{5, EPrinterPaper::kA3, {16838, 23811}}));

TEST(PrinterPaper, UnknownCodesAndForeignSizesAreNotOurs)
{
    // The known codes run from 0 to 5, so these two are the nearest values outside.
    EXPECT_EQ(PrinterPaperFromCode(-1), std::nullopt);
    EXPECT_EQ(PrinterPaperFromCode(6), std::nullopt);
    // The table's B5 is 10318 by 14570 twips, about 182 x 257 mm, so the ISO size must not pass
    // for it.
    EXPECT_EQ(PaperOfPageSize(QPageSize(QPageSize::B5)), std::nullopt);     // the ISO size, 176 x 250 mm
    EXPECT_EQ(PaperOfPageSize(QPageSize(QPageSize::Ledger)), std::nullopt); // Tabloid lying down
    EXPECT_EQ(PaperOfPageSize(QPageSize()), std::nullopt);
}
