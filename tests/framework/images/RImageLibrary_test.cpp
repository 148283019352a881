/*
 * Tests RImageLibrary on bitmaps drawn in code, whose pixel values are known in advance: writing
 * and reading formats, clipping paths stored with a picture, turns, colour and depth changes, SVG
 * output and palette files. Calls report failure by returning false or null and leave a code in
 * GetLastException, which the next call overwrites, so it has to be read straight after the call
 * it belongs to. The last tests cover RBitmapImage itself: its limits, its row layout, and how
 * copies and moves behave while a drawing surface is attached.
 */
#include "framework/images/RImageLibrary.h"

#include "framework/images/ClipPathText.h"
#include "framework/images/RVectorImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/imaging/PixelCodec.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sys/stat.h>
#include <utility>

namespace
{
// A picture with a different colour in every pixel, so a moved pixel shows.
RBitmapImage Pattern(std::uint32_t width, std::uint32_t height)
{
    // Blue numbers the pixels row by row, which keeps every colour distinct up to 256 pixels; a
    // larger picture would repeat values.
    RBitmapImage image;
    image.Initialize(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            image.SetPixelColor(
                x, y, RSolidColor(std::uint8_t(x * 40), std::uint8_t(y * 40), std::uint8_t(x + y * width)));
    return image;
}

// Large flat areas, which a lossy writer keeps nearly as they are.
RBitmapImage Blocks()
{
    RBitmapImage image;
    image.Initialize(32, 16, 24);
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 32; ++x)
            image.SetPixelColor(x, y, x < 16 ? RSolidColor(200, 30, 30) : RSolidColor(20, 60, 220));
    return image;
}

// Columns within skipEdge of x = 16 are left out (lossy writers blur the
// edge between the two blocks).
int LargestDifference(const RBitmapImage& a, const RBitmapImage& b, std::uint32_t skipEdge = 0)
{
    // Reads b at the coordinates of a, so b must be at least as large; callers check the sizes
    // first where they could differ.
    int largest = 0;
    for (std::uint32_t y = 0; y < a.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < a.GetWidthInPixels(); ++x)
        {
            // With skipEdge 4 the columns 12 to 19 are skipped. Adding on both sides, rather than
            // computing 16 − skipEdge, keeps the unsigned arithmetic from wrapping for larger
            // values.
            if (skipEdge && x + skipEdge >= 16 && x < 16 + skipEdge)
                continue;
            const RSolidColor p = a.GetPixelColor(x, y);
            const RSolidColor q = b.GetPixelColor(x, y);
            largest = std::max({largest, std::abs(p.GetRed() - q.GetRed()),
                                std::abs(p.GetGreen() - q.GetGreen()), std::abs(p.GetBlue() - q.GetBlue())});
        }
    return largest;
}

RPath Triangle()
{
    RArray<EPathOperator> ops;
    for (int op : {0, 2, 2, 1, 4})
        ops.Append(EPathOperator(op));
    RArray<RIntPoint> points;
    for (const RIntPoint& point : {RIntPoint(1, 1), RIntPoint(30, 2), RIntPoint(4, 14)})
        points.Append(point);
    RPath path;
    path.Define(ops, points);
    // The same size as the picture from Blocks, to which the path is attached.
    path.SetPathSize(32, 16);
    return path;
}

TEST(RImageLibrary, PicturesRoundTripThroughEachWrittenFormat)
{
    struct Case
    {
        int format;
        int tolerance; // lossy writers
    };
    const Case cases[] = {
        {RImageLibrary::kImageFormatBmp, 0},   {RImageLibrary::kImageFormatPngBuffer, 0},
        {RImageLibrary::kImageFormatJpeg, 24}, {RImageLibrary::kImageFormatTiff, 0},
        {RImageLibrary::kImageFormatPng, 0},   {RImageLibrary::kImageFormatWebp, 24},
    };
    const RBitmapImage original = Blocks();
    for (const Case& c : cases)
    {
        RImageLibrary library;
        // Only TIFF and WebP may be missing from a build; any other unsupported format fails the
        // test. The query itself also sets the last exception.
        if (!library.IsFormatSupported(c.format))
        {
            EXPECT_TRUE(c.format == RImageLibrary::kImageFormatTiff ||
                        c.format == RImageLibrary::kImageFormatWebp);
            EXPECT_EQ(library.GetLastException(), kUnsupportedVariant);
            continue;
        }
        RBuffer buffer;
        ASSERT_TRUE(library.ExportImage(original, buffer, c.format)) << c.format;
        EXPECT_EQ(library.GetLastException(), kNoError);
        // No format is passed in, so the importer has to recognise it from the bytes.
        const std::unique_ptr<RBitmapImage> back = library.ImportImage(buffer);
        ASSERT_TRUE(back) << c.format << " " << std::hex << library.GetLastException();
        ASSERT_EQ(back->GetWidthInPixels(), 32u);
        ASSERT_EQ(back->GetHeightInPixels(), 16u);
        // A lossy format is compared away from the colour edge only, with 24 levels of slack; an
        // exact one is compared over all columns and must match fully.
        EXPECT_LE(LargestDifference(original, *back, c.tolerance ? 4 : 0), c.tolerance) << c.format;
    }
}

TEST(RImageLibrary, ExactFormatsKeepEveryPixelThroughFiles)
{
    TempFolder folder;
    const RBitmapImage original = Pattern(5, 3);
    for (int format : {RImageLibrary::kImageFormatBmp, RImageLibrary::kImageFormatPng})
    {
        RImageLibrary library;
        // The file name has no extension, so here too the format can only come from the content.
        const RMBCString path(folder.File("picture" + std::to_string(format)));
        ASSERT_TRUE(library.ExportImage(original, path, format));
        EXPECT_TRUE(library.IsFileSupported(path));
        const std::unique_ptr<RBitmapImage> back = library.ImportImage(path);
        ASSERT_TRUE(back);
        EXPECT_EQ(LargestDifference(original, *back), 0);
    }
}

TEST(RImageLibrary, ClipPathRidesInAPngTextEntry)
{
    RBitmapImage picture = Blocks();
    const RClippingPath path(Triangle());
    picture.SetRPath(&path);
    RImageLibrary library;
    RBuffer buffer;
    ASSERT_TRUE(library.ExportImage(picture, buffer, RImageLibrary::kImageFormatPngBuffer));
    // The same buffer is imported twice. The path is in it both times, and only the option decides
    // whether it reaches the picture.
    const std::unique_ptr<RBitmapImage> back = library.ImportImage(buffer, RImageLibrary::kImportClipPath);
    ASSERT_TRUE(back && back->GetClippingPath());
    EXPECT_EQ(*back->GetClippingPath(), path);
    EXPECT_EQ(back->PathFromImport(), 1);
    // Without the option only the pixels come in.
    const std::unique_ptr<RBitmapImage> plain = library.ImportImage(buffer, RImageLibrary::kImportPixelsOnly);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetClippingPath(), nullptr);
    EXPECT_EQ(plain->PathFromImport(), 0);
}

TEST(RImageLibrary, DamagedClipPathTextGivesNoPath)
{
    // The text has three parts separated by semicolons: width and height, the operator stream, and
    // the coordinates in pairs. Most entries are the triangle's text with a single thing wrong, so
    // each failure has one cause.
    const char* damaged[] = {
        "",                              // no parts
        "32 16;0 2 2 1 4",               // no points part
        "32 16;0 2 2 1 4;1 1 30 2",      // too few points for the stream
        "32 16;0 2 9 1 4;1 1 30 2 4 14", // a count past the points
        "32;0 2 2 1 4;1 1 30 2 4 14",    // no height
        "32 16;0 2 x 1 4;1 1 30 2 4 14", // not a number
        "32 16;0 2 2 1 4;1 1 30 2 4 nan",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(ClipPathFromText(text)) << text;
    // The counterpart to the failures: the writer's own text for the same triangle must be
    // accepted, which shows that the parser does not simply refuse everything.
    EXPECT_TRUE(ClipPathFromText(ClipPathToText(Triangle())));
}

// The CRC-32 that PNG uses, computed bit by bit from the low end: it starts from all ones and is
// inverted at the end. The test needs its own so that it can alter a header and still leave a
// valid checksum.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(RImageLibrary, ImportFailuresAnswerTheirCodes)
{
    RImageLibrary library;
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        YException code;
    };
    // A real PNG whose header claims 100000 x 100000 pixels, past the decoding limit.
    RBuffer encoded;
    ASSERT_TRUE(library.ExportImage(Blocks(), encoded, RImageLibrary::kImageFormatPng));
    std::vector<std::uint8_t> huge(encoded.GetBuffer(), encoded.GetBuffer() + encoded.GetBufferSize());
    // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
    // 4-byte length and type. The bytes 00 01 86 A0 are 100000.
    for (int at : {16, 20})
    {
        huge[at] = 0;
        huge[at + 1] = 0x01;
        huge[at + 2] = 0x86;
        huge[at + 3] = 0xA0;
    }
    // The checksum covers the 4 type bytes and 13 data bytes of the header chunk, offsets 12 to
    // 28, and is stored big-endian at 29. Left stale, it could get the file refused as damaged
    // before its size is considered.
    const std::uint32_t crc = Crc32(huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    const Case cases[] = {
        {huge, kImageTooLarge},
        {{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, kUnknownFormat},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0}, kDataFormatInvalid},
    };
    // The library is shared by all cases, so each code also has to replace the one before. The
    // last case has a full PNG signature: it is recognised as PNG and then found incomplete, which
    // gives a different code from unknown bytes.
    for (const Case& c : cases)
    {
        const RBuffer buffer(c.bytes.data(), std::uint32_t(c.bytes.size()));
        EXPECT_FALSE(library.ImportImage(buffer));
        EXPECT_EQ(library.GetLastException(), c.code);
    }
    EXPECT_FALSE(library.ImportImage(RMBCString("/nonexistent/picture.png")));
    EXPECT_EQ(library.GetLastException(), kNotFound);
}

// A picture's path comes from a project: a FIFO there would hold the open for ever.
TEST(RImageLibrary, APathThatIsNoRegularFileIsRefusedAtOnce)
{
    const TempFolder folder;
    const std::string fifo = folder.File("picture.png");
    // The mode lets the owner read and write, so a refusal cannot come from missing permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, folder.File("")})
    {
        RImageLibrary library;
        EXPECT_FALSE(library.ImportImage(RMBCString(path.c_str()))) << path;
        EXPECT_EQ(library.GetLastException(), kCannotOpenOrWrite) << path;
        // The support query needs the same care as the import, because a blocking open of a FIFO
        // with no writer would hang it as well.
        EXPECT_FALSE(library.IsFileSupported(RMBCString(path.c_str()))) << path;
    }
}

TEST(RImageLibrary, EachCallResetsTheLastException)
{
    RImageLibrary library;
    const RBuffer junk("junk", 4);
    EXPECT_FALSE(library.ImportImage(junk));
    ASSERT_NE(library.GetLastException(), kNoError);
    RBuffer out;
    EXPECT_TRUE(library.ExportImage(Blocks(), out, RImageLibrary::kImageFormatPng));
    EXPECT_EQ(library.GetLastException(), kNoError);
    // Three different failures or successes follow: a format number that is not known, a known
    // format that cannot hold this picture, and a plain query about that same format, which
    // succeeds since it does not depend on the picture.
    EXPECT_FALSE(library.ExportImage(Blocks(), out, 2));
    EXPECT_EQ(library.GetLastException(), kUnknownFormat);
    EXPECT_FALSE(library.ExportImage(Blocks(), out, RImageLibrary::kImageFormatSvg)); // not a vector image
    EXPECT_EQ(library.GetLastException(), kUnsupportedVariant);
    EXPECT_TRUE(library.IsFormatSupported(RImageLibrary::kImageFormatSvg));
    EXPECT_EQ(library.GetLastException(), kNoError);
}

TEST(RImageLibrary, FourQuarterTurnsRestoreEveryPixel)
{
    for (std::uint32_t depth : {1u, 8u, 24u})
    {
        RImageLibrary library;
        RBitmapImage picture = Pattern(7, 3);
        ASSERT_TRUE(library.ChangeBitDepth(picture, depth));
        RBitmapImage current = picture;
        // asin(1) is π / 2, so this is a turn by −π / 2.
        const float quarter = float(2.0 * std::asin(1.0)) * -0.5f;
        for (int turn = 0; turn < 4; ++turn)
        {
            RBitmapImage turned;
            RBitmapImage mask;
            ASSERT_TRUE(library.Rotate(current, turned, mask, quarter));
            EXPECT_EQ(turned.GetWidthInPixels(), current.GetHeightInPixels());
            EXPECT_EQ(mask.GetBitDepth(), 1u);
            // Each turn starts from the result of the last, so the sides alternate between 7 × 3
            // and 3 × 7 and an error in one turn carries through to the final comparison.
            current = turned;
        }
        ASSERT_EQ(current.GetWidthInPixels(), 7u);
        // Compares whole buffers, including whatever fills up the end of a row, so those bytes
        // must come out the same too and not hold leftovers.
        EXPECT_EQ(std::vector<std::uint8_t>(current.GetImageData(),
                                            current.GetImageData() + current.GetImageDataSize()),
                  std::vector<std::uint8_t>(picture.GetImageData(),
                                            picture.GetImageData() + picture.GetImageDataSize()))
            << depth;
    }
}

TEST(RImageLibrary, QuarterTurnsMovePixelsTheWayTheAngleTurns)
{
    RImageLibrary library;
    const RBitmapImage picture = Pattern(3, 2);
    // The float is only close to π / 2, yet the pixels have to move exactly, without blending.
    // Rotate must therefore accept an angle this close as a quarter turn.
    const float half = float(std::numbers::pi / 2);
    struct Case
    {
        float angle;
        std::uint32_t x, y;   // destination pixel
        std::uint32_t sx, sy; // where it comes from
    };
    // The picture is 3 × 2 and becomes 2 × 3 after a quarter turn, so (1, 2) is the last pixel of
    // the turned picture. For a positive turn it comes from (2, 0), the top right corner, which
    // moves to the bottom right.
    const Case cases[] = {
        {half, 0, 0, 0, 1}, // the x axis turns towards the y axis
        {half, 1, 2, 2, 0}, {-half, 0, 0, 2, 0}, {-half, 1, 2, 0, 1}, {2 * half, 0, 0, 2, 1},
    };
    for (const Case& c : cases)
    {
        RBitmapImage turned;
        RBitmapImage mask;
        ASSERT_TRUE(library.Rotate(picture, turned, mask, c.angle));
        EXPECT_EQ(turned.GetPixelColor(c.x, c.y), picture.GetPixelColor(c.sx, c.sy)) << c.angle;
    }
    // A turn and its opposite give the picture back.
    RBitmapImage there, back, mask;
    ASSERT_TRUE(library.Rotate(picture, there, mask, half));
    ASSERT_TRUE(library.Rotate(there, back, mask, -half));
    EXPECT_EQ(LargestDifference(picture, back), 0);
}

TEST(RImageLibrary, QuarterTurnsOfLargerPicturesMoveEveryPixel)
{
    // Sizes that are no multiple of anything a turn might work in pieces of.
    const std::uint32_t width = 75;
    const std::uint32_t height = 41;
    const float half = float(std::numbers::pi / 2);
    struct Case
    {
        // Sources are plain function pointers, which only lambdas without captures convert to. The
        // lambdas below can still use width and height because these are constants initialised
        // with literals; computing them at run time would stop this from compiling.
        float angle;
        // Where destination pixel (x, y) comes from.
        std::uint32_t (*sx)(std::uint32_t x, std::uint32_t y);
        std::uint32_t (*sy)(std::uint32_t x, std::uint32_t y);
    };
    const Case cases[] = {
        {half, [](std::uint32_t, std::uint32_t y) { return y; },
         [](std::uint32_t x, std::uint32_t) { return height - 1 - x; }},
        {-half, [](std::uint32_t, std::uint32_t y) { return width - 1 - y; },
         [](std::uint32_t x, std::uint32_t) { return x; }},
        {2 * half, [](std::uint32_t x, std::uint32_t) { return width - 1 - x; },
         [](std::uint32_t, std::uint32_t y) { return height - 1 - y; }},
    };
    for (std::uint32_t depth : {1u, 8u, 24u})
    {
        // Scattered colours, so that at one bit a misplaced pixel shows too.
        RBitmapImage picture;
        picture.Initialize(width, height, depth);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
            {
                // The multiplications wrap modulo 2³² on purpose, and the upper three bytes, which
                // are mixed best, become the colour.
                const std::uint32_t hash = (x * 2654435761u) ^ (y * 2246822519u);
                picture.SetPixelColor(
                    x, y,
                    RSolidColor(std::uint8_t(hash >> 24), std::uint8_t(hash >> 16), std::uint8_t(hash >> 8)));
            }
        RImageLibrary library;
        for (const Case& c : cases)
        {
            RBitmapImage turned;
            RBitmapImage mask;
            ASSERT_TRUE(library.Rotate(picture, turned, mask, c.angle));
            // Counts mismatches and checks once, as one expectation per pixel could print 75 × 41
            // = 3075 failures for a single wrong turn.
            int wrong = 0;
            for (std::uint32_t y = 0; y < turned.GetHeightInPixels(); ++y)
                for (std::uint32_t x = 0; x < turned.GetWidthInPixels(); ++x)
                    wrong += !(turned.GetPixelColor(x, y) == picture.GetPixelColor(c.sx(x, y), c.sy(x, y)));
            EXPECT_EQ(wrong, 0) << "depth " << depth << " angle " << c.angle;
        }
    }
}

TEST(RImageLibrary, TurnsByOtherAnglesMaskTheCornersOut)
{
    RImageLibrary library;
    RBitmapImage turned, mask;
    ASSERT_TRUE(library.Rotate(Blocks(), turned, mask, float(std::numbers::pi / 4)));
    // At 45 degrees the frame has to hold (32 + 16) × 0.707, about 34 pixels in width.
    EXPECT_GT(turned.GetWidthInPixels(), 32u);
    // The mask is black where the turned frame lies outside the picture and white where it is
    // covered. The uncovered pixels of the picture itself are filled with white.
    EXPECT_EQ(mask.GetPixelColor(0, 0), RSolidColor(kColorBlack));
    EXPECT_EQ(mask.GetPixelColor(turned.GetWidthInPixels() / 2, turned.GetHeightInPixels() / 2),
              RSolidColor(kColorWhite));
    EXPECT_EQ(turned.GetPixelColor(0, 0), RSolidColor(kColorWhite));
}

TEST(RImageLibrary, TintDepthsAndTables)
{
    RImageLibrary library;
    RBitmapImage picture;
    picture.Initialize(1, 1, 24);
    picture.SetPixelColor(0, 0, RSolidColor(0, 100, 255));
    // Keeps 30 percent of each channel's distance from white: 0 becomes 255 − 76.5, cut to 178,
    // and 100 becomes 255 − 46.5, cut to 208, while 255 stays.
    ASSERT_TRUE(library.Tint(picture, 30));
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(178, 208, 255));
    // At 100 percent the full distance is kept, so the tinted values from above must not change
    // again.
    ASSERT_TRUE(library.Tint(picture, 100));
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(178, 208, 255));

    // One entry for every value a channel can take, as the channel is used as the index. Applied
    // to the tinted pixel it gives 255 − 178 = 77, 255 − 208 = 47 and 0.
    std::uint8_t invert[256];
    for (int i = 0; i < 256; ++i)
        invert[i] = std::uint8_t(255 - i);
    ASSERT_TRUE(library.ApplyLUTsRGB(picture, invert, invert, invert));
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(77, 47, 0));
    ASSERT_TRUE(library.MakeGrayscale(picture));
    const RSolidColor grey = picture.GetPixelColor(0, 0);
    EXPECT_EQ(grey.GetRed(), grey.GetGreen());
    EXPECT_EQ(grey.GetGreen(), grey.GetBlue());

    ASSERT_TRUE(library.ChangeBitDepth(picture, 1));
    EXPECT_EQ(picture.GetBitDepth(), 1u);
    // The same call worked at 24 bits; what is refused now is the depth of 1, not the amount.
    EXPECT_FALSE(library.Tint(picture, 50));
    EXPECT_EQ(library.GetLastException(), kUnsupportedVariant);
    EXPECT_FALSE(library.ChangeBitDepth(picture, 16));
}

TEST(RImageLibrary, VectorImagesExportAsSvgThatReadsBack)
{
    RVectorImage drawing;
    // One by half an inch makes 96 × 48 units at 96 to the inch, which is the size the drawing and
    // the checks below assume.
    drawing.SetSuggestedWidthInInches(1.0f);
    drawing.SetSuggestedHeightInInches(0.5f);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&drawing);
        surface.SetFillColor(RColor(RSolidColor(255, 0, 0)));
        surface.FillRectangle(RIntRect(0, 0, 48, 48)); // the left half of 96 x 48
        // Releasing hands back the image that was set, and the block ends the surface before the
        // drawing is exported.
        EXPECT_EQ(surface.ReleaseImage(), &drawing);
    }
    RImageLibrary library;
    RBuffer svg;
    ASSERT_TRUE(library.ExportImage(drawing, svg, RImageLibrary::kImageFormatSvg));
    const RPixelDecodeResult drawn = RenderSvgPixels(
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(svg.GetBuffer()), svg.GetBufferSize()),
        96, 48);
    ASSERT_EQ(drawn.status, EImageStatus::kOk);
    // Pixels are stored row by row as alpha, red, green, blue from the top byte down: this is row
    // 24, column 10, in opaque red. Column 80 lies in the right half, where the alpha must be
    // zero.
    EXPECT_EQ(drawn.image.pixels[24 * 96 + 10], 0xFFFF0000u);
    EXPECT_EQ(drawn.image.pixels[24 * 96 + 80] >> 24, 0u); // nothing drawn there

    // Rendered again at twice the size onto a bitmap.
    RBitmapImage bitmap;
    bitmap.Initialize(192, 96, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&bitmap);
    drawing.Render(surface, RIntRect(0, 0, 192, 96));
    surface.ReleaseImage();
    // At twice the size the edge of the red half moves from 48 to 96, so 90 is inside it and 100
    // outside, where the white of the new bitmap remains.
    EXPECT_EQ(bitmap.GetPixelColor(90, 50), RSolidColor(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixelColor(100, 50), RSolidColor(kColorWhite));
}

TEST(RImageLibrary, PaletteFileListsTheMostFrequentColours)
{
    TempFolder folder;
    RBitmapImage picture = Blocks();
    // Breaks the tie between the two blocks. Each has 16 × 16 = 256 pixels; this one is taken from
    // the red block, which leaves blue 256, red 255 and the new colour 1, so the order is fixed.
    picture.SetPixelColor(0, 0, RSolidColor(1, 2, 3));
    RImageLibrary library;
    const std::string path = folder.File("colours.gpl");
    ASSERT_TRUE(library.WritePlttData(picture, RMBCString(path)));
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    // The palette takes its name from the file name without the extension, and the numbers are
    // padded to three places.
    EXPECT_EQ(text, "GIMP Palette\nName: colours\nColumns: 16\n#\n"
                    " 20  60 220\tUntitled\n"
                    "200  30  30\tUntitled\n"
                    "  1   2   3\tUntitled\n");
}

TEST(RBitmapImage, InitializeChecksDepthAndSize)
{
    RBitmapImage image;
    EXPECT_THROW(image.Initialize(10, 10, 16), YException);
    try
    {
        // At 24 bits this would take 30,000,000,000 bytes, more than 32 bits can count, so a size
        // check in 32-bit arithmetic could wrap round and let it through.
        image.Initialize(100000, 100000, 24);
        FAIL();
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kImageTooLarge);
    }
    // At 144 and 72 pixels per inch, 3 pixels are 1/48 inch and 2 pixels 1/36 inch; with 1440
    // logical units to the inch that is 30 and 40. The three 8-bit pixels of a row are padded to
    // four bytes.
    image.Initialize(3, 2, 8, 0, 144, 72);
    EXPECT_EQ(image.GetBytesPerRow(), 4u);
    EXPECT_EQ(image.GetSizeInLogicalUnits(), RRealSize(30.0f, 40.0f));
    EXPECT_EQ(image.GetPixelColor(2, 1), RSolidColor(kColorWhite));
}

TEST(RBitmapImage, MoveAssignmentTakesTheRowsAndKeepsSurfacesInStep)
{
    const RClippingPath path(Triangle());
    const RSolidColor red(200, 0, 0);
    const RSolidColor white(kColorWhite);
    const RSolidColor black(kColorBlack);
    auto redPicture = [&](std::uint32_t width, std::uint32_t height)
    {
        RBitmapImage image;
        image.Initialize(width, height, 24);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                image.SetPixelColor(x, y, red);
        return image;
    };

    // Into a plain image: everything comes along, the source is left empty.
    {
        RBitmapImage source = redPicture(5, 3);
        source.SetRPath(&path);
        source.SetRestricted(true);
        RBitmapImage target;
        target.Initialize(2, 2, 8);
        target = std::move(source);
        EXPECT_EQ(target.GetWidthInPixels(), 5u);
        EXPECT_EQ(target.GetBitDepth(), 24u);
        EXPECT_EQ(target.GetPixelColor(4, 2), red);
        ASSERT_NE(target.GetClippingPath(), nullptr);
        EXPECT_EQ(*target.GetClippingPath(), path);
        EXPECT_TRUE(target.IsRestricted());
        // Reading the source after the move is intended: the class promises an empty image without
        // a path, not just some valid state.
        EXPECT_TRUE(source.IsEmpty());
        EXPECT_EQ(source.GetClippingPath(), nullptr);
    }
    // Into an image a surface draws on: the surface draws on the new rows.
    {
        RBitmapImage target;
        target.Initialize(4, 4, 24);
        ROffscreenDrawingSurface surface;
        surface.SetImage(&target);
        surface.SetFillColor(RColor(kColorBlack));
        surface.FillRectangle(RIntRect(0, 0, 4, 4));
        // The right side is a temporary, so this is a move. The surface is still attached and has
        // to be pointed at the new rows, or the next fill would draw into the old ones.
        target = redPicture(4, 4);
        surface.FillRectangle(RIntRect(0, 0, 1, 1));
        surface.ReleaseImage();
        EXPECT_EQ(target.GetPixelColor(0, 0), black);
        // This pixel was black before the assignment; red shows that the new content arrived and
        // that the small fill touched only its own corner.
        EXPECT_EQ(target.GetPixelColor(3, 3), red);
    }
    // Out of an image a surface draws on: a copy, with what was drawn.
    {
        RBitmapImage source;
        source.Initialize(4, 4, 24);
        ROffscreenDrawingSurface surface;
        surface.SetImage(&source);
        surface.SetFillColor(RColor(kColorBlack));
        surface.FillRectangle(RIntRect(0, 0, 2, 4));
        RBitmapImage target;
        // Taking the rows away would leave the surface drawing on memory that belongs to another
        // image, so with a surface attached the move has to fall back to a copy.
        target = std::move(source);
        EXPECT_EQ(target.GetPixelColor(0, 0), black);
        EXPECT_EQ(target.GetPixelColor(3, 0), white);
        EXPECT_EQ(source.GetWidthInPixels(), 4u);
        // Drawn after the assignment, and so visible in the source alone: the target keeps white
        // at (3, 0), which shows that the two do not share rows.
        surface.FillRectangle(RIntRect(2, 0, 4, 4));
        surface.ReleaseImage();
        EXPECT_EQ(source.GetPixelColor(3, 0), black);
        EXPECT_EQ(target.GetPixelColor(3, 0), white);
    }
}

TEST(RBitmapImage, LargeImagesCopyAndMoveWhole)
{
    // Rows past the size that takes the large-buffer allocation.
    const std::uint32_t side = 1400;
    RBitmapImage image;
    image.Initialize(side, side, 24);
    // 1400 × 1400 × 3 is 5,880,000 bytes. If the threshold is ever raised above that, this stops
    // the test instead of letting it pass on the ordinary allocation.
    ASSERT_GE(image.GetImageDataSize(), kLargeBufferBytes);
    image.SetPixelColor(side - 1, side - 1, RSolidColor(1, 2, 3));
    // The copy has to come before the move, which empties the image.
    const RBitmapImage copy = image;
    RBitmapImage moved;
    moved = std::move(image);
    // The cast gives both list entries the same type, without which the loop's list could not be
    // deduced. Checking the first and the last pixel shows that the whole buffer came across.
    for (const RBitmapImage* result : {&copy, static_cast<const RBitmapImage*>(&moved)})
    {
        EXPECT_EQ(result->GetPixelColor(side - 1, side - 1), RSolidColor(1, 2, 3));
        EXPECT_EQ(result->GetPixelColor(0, 0), RSolidColor(kColorWhite));
    }
}
} // namespace
