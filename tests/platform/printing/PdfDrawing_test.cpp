// Drawing on a PDF printer's page: fills, shapes and text stay vector with
// their exact colours, and pictures go in once each at their own pixels.
#include "platform/gdi/Gdi.h"
#include "platform/printing/PrintChannel.h"
#include "tests/support/PdfImages.h"
#include "tests/support/PdfPage.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

class PdfDrawing : public RPdfPageTest
{
};

// A 300 x 200 picture of smooth colour.
HBITMAP MakePhoto()
{
    // The colour follows from the position, so a rendered pixel can be traced to its source: (75,
    // 100) holds (75, 100, 175). Red wraps to 0 at x 256.
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return CreateBitmapFromImage(photo);
}

// Stretches a whole 300 x 200 bitmap, the size MakePhoto gives, onto the page. The bitmap stays
// the caller's: it is selected out again before the memory DC goes, so the caller can use it again
// or delete it.
void Blit(HDC page, HBITMAP bitmap, int x, int y, int width, int height)
{
    const HDC memory = CreateCompatibleDC(page);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    StretchBlt(page, x, y, width, height, memory, 0, 0, 300, 200, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

TEST_F(PdfDrawing, FillsShapesLinesAndTextHoldNoImageAndKeepTheirColours)
{
    const std::string pdf = Print(
        "vector.pdf",
        [](HDC page)
        {
            // One inch is 600 device pixels, 72 points.
            const HBRUSH red = CreateSolidBrush(RGB(200, 30, 40));
            // Device units times 72 / 600 give the render's pixels, so this cell covers 72 up to,
            // but not including, 144 on both axes.
            const RECT cell{600, 600, 1200, 1200};
            FillRect(page, &cell, red);
            const HGDIOBJ previousBrush = SelectObject(page, CreateSolidBrush(RGB(20, 120, 220)));
            PatBlt(page, 1800, 600, 600, 600, PATCOPY);
            // Lands on x 228 to 240 and y 84 to 96, inside the blue square's 216 to 288 by 72 to
            // 144. The check at (234, 90) reads its middle.
            PatBlt(page, 1900, 700, 100, 100, WHITENESS);
            SelectObject(page, red);
            Rectangle(page, 3000, 600, 3600, 1200);
            Ellipse(page, 600, 1800, 1200, 2400);
            MoveToEx(page, 1800, 2100, nullptr);
            LineTo(page, 2400, 2100);
            SetBkMode(page, TRANSPARENT);
            TextOut(page, 3000, 1800, "Vector words", 12);
            DeleteObject(SelectObject(page, previousBrush));
            DeleteObject(red);
        });
    const std::string bytes = ReadPdfFile(pdf);
    // Without this check, a missing or broken file would also list no images and the next line
    // would prove nothing.
    ASSERT_TRUE(bytes.starts_with("%PDF"));
    EXPECT_TRUE(ListPdfImages(bytes).empty());

    // The checks on the file's bytes come first, so they run even where the renderer is missing
    // and the rest is skipped.
    const QImage page = Render(pdf);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(page.size(), QSize(612, 792));
    EXPECT_EQ(page.pixel(100, 100), qRgb(200, 30, 40));
    EXPECT_EQ(page.pixel(72, 72), qRgb(200, 30, 40)); // the cell's first pixel
    EXPECT_EQ(page.pixel(71, 100), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(144, 100), qRgb(255, 255, 255)); // right is exclusive
    EXPECT_EQ(page.pixel(280, 130), qRgb(20, 120, 220));
    EXPECT_EQ(page.pixel(234, 90), qRgb(255, 255, 255)); // the white square inside it
    EXPECT_EQ(page.pixel(400, 100), qRgb(200, 30, 40));
    // The ellipse's centre, (900, 2100) in device units, is (108, 252) here.
    EXPECT_EQ(page.pixel(108, 252), qRgb(200, 30, 40));
}

TEST_F(PdfDrawing, GradientFillsAreShadingsNotPictures)
{
    const std::string pdf = Print(
        "gradient.pdf",
        [](HDC page)
        {
            const GRADIENTSTOP stops[] = {{0.0f, RGB(220, 20, 30)}, {1.0f, RGB(20, 40, 220)}};
            LOGGRADIENT linear;
            linear.x1 = 600;
            linear.y1 = 600;
            linear.x2 = 3000;
            linear.y2 = 600;
            linear.stops = stops;
            linear.stopCount = 2;
            // The copy keeps the two stops. Both of its points fall on (1800, 3000) with radius
            // 1200, which matches the circle drawn below: centre (216, 360) and radius 144 in the
            // render.
            LOGGRADIENT radial = linear;
            radial.type = GRADIENT_RADIAL;
            radial.x1 = radial.x2 = 1800;
            radial.y1 = radial.y2 = 3000;
            radial.radius = 1200;
            // With no pen the circle gets no outline, so the gradient alone colours its edge.
            const HGDIOBJ previousPen = SelectObject(page, GetStockObject(NULL_PEN));
            const HGDIOBJ previousBrush = SelectObject(page, CreateGradientBrush(&linear));
            PatBlt(page, 600, 600, 2400, 1200, PATCOPY);
            // Selecting the radial brush hands back the linear one, which can be deleted now that
            // the page no longer holds it.
            DeleteObject(SelectObject(page, CreateGradientBrush(&radial)));
            Ellipse(page, 600, 1800, 3000, 4200);
            DeleteObject(SelectObject(page, previousBrush));
            SelectObject(page, previousPen);
        });
    const std::string bytes = ReadPdfFile(pdf);
    ASSERT_TRUE(bytes.starts_with("%PDF"));
    EXPECT_TRUE(ListPdfImages(bytes).empty());
    EXPECT_NE(bytes.find("/ShadingType 2"), std::string::npos); // axial
    EXPECT_NE(bytes.find("/ShadingType 3"), std::string::npos); // radial

    const QImage page = Render(pdf);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    // One inch is 72 pixels here: the strip runs from x 72 to 360.
    auto near = [](QRgb pixel, QRgb expected)
    {
        return std::abs(qRed(pixel) - qRed(expected)) <= 6 && std::abs(qGreen(pixel) - qGreen(expected)) <= 6 &&
               std::abs(qBlue(pixel) - qBlue(expected)) <= 6;
    };
    EXPECT_TRUE(near(page.pixel(73, 140), qRgb(220, 20, 30)));
    // Halfway along the strip, (216 - 72) / 288 = 0.5, each channel is the mean of the two stops:
    // red (220 + 20) / 2 = 120, green 30, blue 125.
    EXPECT_TRUE(near(page.pixel(216, 140), qRgb(120, 30, 125)));
    EXPECT_TRUE(near(page.pixel(358, 140), qRgb(20, 40, 220)));
    EXPECT_TRUE(near(page.pixel(216, 360), qRgb(220, 20, 30))); // the circle's centre
    // 140 of 144 pixels out from the centre is 0.972 of the way, so red is 220 - 200 * 0.972,
    // about 26.
    EXPECT_TRUE(near(page.pixel(216, 220), qRgb(26, 39, 215))); // near its edge
    // This point is inside the circle's bounding box but about 191 pixels from the centre, so
    // white here shows that the fill kept to the round shape.
    EXPECT_EQ(page.pixel(80, 226), qRgb(255, 255, 255));        // outside the circle
}

TEST_F(PdfDrawing, APictureGoesInOnceAtItsOwnPixelsWhereverItIsPlacedLosslessUnlessItCameLossy)
{
    // Two bitmaps with equal pixels: only the lossy mark set on the second can explain a different
    // filter in the file.
    const HBITMAP exact = MakePhoto();
    const HBITMAP photo = MakePhoto();
    ASSERT_TRUE(SetBitmapLossyOrigin(photo, TRUE));
    const std::string pdf = Print("pictures.pdf",
                                  [&](HDC page)
                                  {
                                      Blit(page, exact, 600, 600, 1200, 800);
                                      // Its right half clipped away, it is still the one picture.
                                      const int saved = SaveDC(page);
                                      // The clip ends at device x 900, which is 108 in the render,
                                      // while the picture below runs from 72 to 144.
                                      IntersectClipRect(page, 0, 0, 900, 6600);
                                      Blit(page, exact, 600, 2000, 600, 400);
                                      RestoreDC(page, saved);
                                      Blit(page, photo, 2400, 600, 2400, 1600);
                                  });
    const std::vector<RPdfImage> images = ListPdfImages(ReadPdfFile(pdf));
    // Three placements give two images, because both uses of exact share one.
    ASSERT_EQ(images.size(), 2u);
    int lossless = 0;
    int jpeg = 0;
    for (const RPdfImage& image : images)
    {
        EXPECT_EQ(image.width, 300);
        EXPECT_EQ(image.height, 200);
        // Counting by filter keeps the test free of the order in which the file lists its images.
        lossless += image.filter == "FlateDecode" ? 1 : 0;
        jpeg += image.filter == "DCTDecode" ? 1 : 0;
    }
    EXPECT_EQ(lossless, 1);
    EXPECT_EQ(jpeg, 1);
    DeleteObject(exact);
    DeleteObject(photo);

    const QImage page = Render(pdf);
    if (page.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    // The first placement spans 144 x 96 points from (72, 72): its corner
    // pixels show the picture's corners, the paper lies around it (the
    // renderer may widen a picture's far edges by a pixel).
    EXPECT_LT(qGray(page.pixel(73, 73)), 40);
    EXPECT_EQ(page.pixel(70, 73), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(218, 100), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(100, 170), qRgb(255, 255, 255));
    auto near = [](QRgb pixel, QRgb expected)
    {
        return std::abs(qRed(pixel) - qRed(expected)) <= 8 && std::abs(qGreen(pixel) - qGreen(expected)) <= 8 &&
               std::abs(qBlue(pixel) - qBlue(expected)) <= 8;
    };
    // Both placements show the picture's pixel (75, 100); the second only left of its clip.
    EXPECT_TRUE(near(page.pixel(108, 120), qRgb(75, 100, 175)));
    // The second placement has 2 device units, or 0.24 pixel, to each picture pixel: 72 + 75 *
    // 0.24 = 90 and 240 + 100 * 0.24 = 264. The first has 0.48, which gives (108, 120).
    EXPECT_TRUE(near(page.pixel(90, 264), qRgb(75, 100, 175)));
    EXPECT_EQ(page.pixel(130, 264), qRgb(255, 255, 255)) << "clipped away";
}

} // namespace
