// Bitmap resources decoded from PNG bytes, with the system-colour mappings.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QBuffer>

namespace
{
// The buffer writes straight into the byte array, which is declared first and so outlives it. The
// result is a copy that the caller owns.
std::vector<BYTE> Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Four pixels: the three 3D greys and red.
std::vector<BYTE> GreysPng()
{
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(128, 128, 128));
    image.setPixel(1, 0, qRgb(192, 192, 192));
    image.setPixel(2, 0, qRgb(223, 223, 223));
    image.setPixel(3, 0, qRgb(255, 0, 0));
    return Png(image);
}

// QRgb keeps red in the high colour byte and COLORREF in the low one, so the channels are taken
// apart and repacked instead of comparing raw values.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    const QRgb pixel = BitmapToImage(bitmap).pixel(x, y);
    return RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel)));
}

int DepthOf(HBITMAP bitmap)
{
    BITMAP info;
    GetObject(bitmap, sizeof(info), &info);
    return info.bmBitsPixel;
}

// Distinct colours for the three system colours, restored afterwards.
class BitmapLoad : public testing::Test
{
protected:
    // The saved and the changed colours run parallel to this array, so the order must agree in all
    // three.
    const int indices_[4] = {COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT};
    COLORREF saved_[4] = {};

    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            saved_[i] = GetSysColor(indices_[i]);
        // The four values differ from each other and from the greys in the pictures, so a result
        // names its source: (4, 5, 6) can only be COLOR_BTNFACE.
        const COLORREF changed[] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
        SetSysColors(4, indices_, changed);
    }
    // Runs after a failed ASSERT as well, so later tests do not inherit the changed colours.
    void TearDown() override { SetSysColors(4, indices_, saved_); }
};

TEST_F(BitmapLoad, DecodesToThirtyTwoBitsAndMapsThe3dGreysOnRequest)
{
    const std::vector<BYTE> png = GreysPng();
    const HBITMAP plain = CreateBitmapFromPng(png.data(), png.size(), LR_DEFAULTCOLOR);
    ASSERT_TRUE(plain);
    EXPECT_EQ(DepthOf(plain), 32);
    // Without the mapping flag the grey stays as stored, although COLOR_BTNFACE is now (4, 5, 6).
    EXPECT_EQ(PixelOf(plain, 1, 0), RGB(192, 192, 192));

    const HBITMAP mapped = CreateBitmapFromPng(png.data(), png.size(), LR_LOADMAP3DCOLORS);
    ASSERT_TRUE(mapped);
    // 128 maps to the shadow colour, 192 to the face and 223 to the light one. Red is no 3D grey
    // and passes through.
    EXPECT_EQ(PixelOf(mapped, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(PixelOf(mapped, 1, 0), RGB(4, 5, 6));
    EXPECT_EQ(PixelOf(mapped, 2, 0), RGB(7, 8, 9));
    EXPECT_EQ(PixelOf(mapped, 3, 0), RGB(255, 0, 0));
    DeleteObject(plain);
    DeleteObject(mapped);
}

TEST_F(BitmapLoad, ScalesToTheAskedSize)
{
    const std::vector<BYTE> png = GreysPng();
    // Four columns become eight, so source column 3 covers columns 6 and 7. The red expected at
    // (7, 14) is therefore the far corner of the scaled picture.
    const HBITMAP bitmap = CreateBitmapFromPng(png.data(), png.size(), LR_LOADMAP3DCOLORS, 8, 15);
    BITMAP info;
    GetObject(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 15);
    EXPECT_EQ(PixelOf(bitmap, 7, 14), RGB(255, 0, 0));
    DeleteObject(bitmap);
}

TEST_F(BitmapLoad, MappedBitmapsApplyTheCallersMapOrTheStandardOne)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(192, 192, 192));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    image.setPixel(2, 0, qRgb(0, 255, 0));
    const std::vector<BYTE> png = Png(image);
    // GetSysColor runs after SetUp, so the first entry maps 192 grey to (4, 5, 6).
    const COLORMAP map[] = {{RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)}, {RGB(0, 255, 0), RGB(9, 9, 9)}};
    const HBITMAP custom = CreateMappedBitmapFromPng(png.data(), png.size(), 0, map, 2);
    EXPECT_EQ(PixelOf(custom, 0, 0), RGB(4, 5, 6));
    EXPECT_EQ(PixelOf(custom, 1, 0), RGB(255, 255, 255)); // not in the caller's map
    EXPECT_EQ(PixelOf(custom, 2, 0), RGB(9, 9, 9));
    // A null map with a count of zero selects the standard mapping, which turns white into
    // COLOR_BTNHIGHLIGHT.
    const HBITMAP standard = CreateMappedBitmapFromPng(png.data(), png.size(), 0, nullptr, 0);
    EXPECT_EQ(PixelOf(standard, 1, 0), RGB(10, 11, 12));
    DeleteObject(custom);
    DeleteObject(standard);
}

TEST(BitmapLoadSources, OneBitSourcesLoadAsMonoAndDamageFails)
{
    QImage mono(10, 2, QImage::Format_Mono);
    // Index 0 is black and 1 is white. For this format fill and setPixel take such an index, not a
    // colour.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(0);
    mono.setPixel(3, 1, 1);
    const std::vector<BYTE> png = Png(mono);
    // The mapping flag does not widen a one-bit source: the depth stays 1.
    const HBITMAP bitmap = CreateBitmapFromPng(png.data(), png.size(), LR_LOADMAP3DCOLORS);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(DepthOf(bitmap), 1);
    EXPECT_EQ(PixelOf(bitmap, 3, 1), kWhite);
    EXPECT_EQ(PixelOf(bitmap, 2, 1), kBlack);
    DeleteObject(bitmap);

    std::vector<BYTE> truncated = GreysPng();
    // Half of the file still begins with the PNG signature, so a check of the signature alone
    // would not reject it.
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(CreateBitmapFromPng(truncated.data(), truncated.size(), 0));
    const BYTE notPng[] = {'B', 'M', 0, 0};
    EXPECT_FALSE(CreateBitmapFromPng(notPng, sizeof(notPng), 0));
    EXPECT_FALSE(CreateBitmapFromPng(nullptr, 0, 0));
}

TEST(BitmapLoadSources, PaletteCallsAnswerSuccess)
{
    const HDC dc = CreateCompatibleDC(HDC());
    const HPALETTE palette = CreateHalftonePalette(dc);
    const HPALETTE previous = SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(HGDIOBJ(previous), GetStockObject(DEFAULT_PALETTE));
    // RealizePalette returns a count of entries, and zero is a valid one, so only GDI_ERROR means
    // failure.
    EXPECT_NE(RealizePalette(dc), GDI_ERROR);
    // The palette has to leave the context before it is deleted.
    SelectPalette(dc, previous, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    DeleteDC(dc);
}
} // namespace
