// A context over an SVG generator: drawing stays vector, reading fails.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QBuffer>
#include <QSvgGenerator>

namespace
{
TEST(VectorTarget, SvgPagesKeepShapesAndTextAndRefuseReads)
{
    // The buffer writes into this array, so the array is declared first and outlives it.
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(200, 100));
    generator.setViewBox(QRect(0, 0, 200, 100));
    RDeviceFacts facts;
    facts.technology = DT_METAFILE;
    // With zero here the size comes from the paint device: HORZRES below answers 200, the
    // generator's width.
    facts.width = facts.height = 0;
    const HDC dc = CreatePaintDeviceDC(&generator, facts);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 200);
    const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, brush);
    EXPECT_TRUE(Rectangle(dc, 10, 10, 60, 40));
    EXPECT_TRUE(Ellipse(dc, 70, 10, 120, 40));
    SetBkMode(dc, TRANSPARENT);
    EXPECT_TRUE(TextOut(dc, 10, 60, "Vector words", 12));
    // Inverting depends on the pixels already there, which a vector page cannot give back. The
    // call must report failure, as must the focus rectangle and the flood fill below.
    EXPECT_FALSE(PatBlt(dc, 0, 0, 10, 10, DSTINVERT));
    SetROP2(dc, R2_XORPEN);
    MoveToEx(dc, 0, 0, nullptr);
    EXPECT_FALSE(LineTo(dc, 50, 50)); // needs the destination's pixels
    const RECT focus{0, 0, 10, 10};
    EXPECT_FALSE(DrawFocusRect(dc, &focus));
    EXPECT_FALSE(FloodFill(dc, 5, 5, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    ASSERT_TRUE(DeleteDC(dc)); // ends the painter: the generator writes its file
    // Read only after DeleteDC, because the document is complete only once painting has ended.
    const QString text = QString::fromUtf8(svg);
    EXPECT_TRUE(text.contains(QLatin1String("<svg")));
    EXPECT_TRUE(text.contains(QLatin1String("Vector words")));
    EXPECT_TRUE(text.contains(QLatin1String("#ff0000")));
}
} // namespace
