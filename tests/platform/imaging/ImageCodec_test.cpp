/*
 * Checks the image codec by encoding generated pictures, decoding the bytes again and comparing
 * pixels, sizes and status codes. Many tests go through Encoded, which turns a picture into file
 * bytes, and then decode those bytes as they are or after cutting, altering or extending them.
 * Parameterised suites run one body over a table of formats, target sizes, false header sizes or
 * kinds of damage. Tests that need files write them into a temporary folder of their own, so no
 * state passes from one test to another.
 */
#include "platform/imaging/ImageCodec.h"

#include "tests/platform/imaging/ImageFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace imaging_test;

namespace
{

// Averages the absolute red, green and blue differences over all pixels, on the 0 to 255 scale,
// and leaves alpha out. One channel off by 30 in a picture of 10 pixels gives 30 / (3 * 10) = 1.
// Both images must have the same size and must not be empty.
double MeanChannelDifference(const QImage& a, const QImage& b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * a.width() * a.height());
}

// Gives the worst difference in any channel, alpha included, so 0 means that every pixel is equal.
// The loops follow the size of the first image, so the caller must compare sizes first where they
// could differ.
int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// Uses EXPECT because gtest's fatal assertions cannot be used in a function that returns a value.
// After a failed encode the test goes on with whatever data came back.
QByteArray Encoded(const QImage& image, EImageFormat format, const REncodeOptions& options = {})
{
    const REncodedImage encoded = EncodeImage(image, format, options);
    EXPECT_EQ(encoded.status, EImageStatus::kOk);
    return encoded.data;
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // A short write counts as failure too. The file is closed when the object goes out of scope,
    // so it can be read as soon as this returns.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

struct RoundTripCase
{
    EImageFormat format;
    int quality;
    double tolerance; // mean channel difference a lossy codec may leave; lossless ones leave none
};

class ImageRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

} // namespace

TEST_P(ImageRoundTrip, DecodesWhatItEncoded)
{
    const RoundTripCase& test = GetParam();
    ASSERT_TRUE(CanEncodeImage(test.format));
    // A tolerance of 0 marks a lossless format and selects both the source picture here and the
    // exact comparison below. Lossy formats get the other picture and may differ by the given
    // mean.
    const QImage original = test.tolerance == 0 ? MakePicture(64, 48) : MakeSmoothPicture(64, 48);

    const RDecodedImage decoded = DecodeImage(Encoded(original, test.format, {test.quality, {}}));

    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    EXPECT_EQ(decoded.format, test.format);
    EXPECT_EQ(decoded.image.format(), QImage::Format_RGB32);
    // This must hold before any pixels are compared, since the helpers read the same coordinates
    // from both images.
    ASSERT_EQ(decoded.image.size(), original.size());
    if (test.tolerance == 0)
    {
        EXPECT_EQ(LargestChannelDifference(decoded.image, original), 0);
    }
    else
    {
        EXPECT_LE(MeanChannelDifference(decoded.image, original), test.tolerance);
    }
}

// GIF has no row because the codec cannot write it. A tolerance of 2 allows a mean error of 2
// steps out of 255.
INSTANTIATE_TEST_SUITE_P(EveryWriter, ImageRoundTrip,
                         testing::Values(RoundTripCase{EImageFormat::kBmp, -1, 0},
                                         RoundTripCase{EImageFormat::kPng, -1, 0},
                                         RoundTripCase{EImageFormat::kTiff, -1, 0},
                                         RoundTripCase{EImageFormat::kJpeg, 95, 2},
                                         RoundTripCase{EImageFormat::kWebp, 90, 2}));

TEST(ImageCodec, AlphaSurvivesPngAndComesBackAsPlainArgb)
{
    const QImage original = MakePicture(20, 10, true);
    const RDecodedImage decoded = DecodeImage(Encoded(original, EImageFormat::kPng));
    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    // The format is the plain one and not the premultiplied one, where colours are scaled by alpha
    // and rounded, so that the exact comparison below could fail.
    EXPECT_EQ(decoded.image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(LargestChannelDifference(decoded.image, original), 0);
}

TEST(ImageCodec, DecodesGifFirstFrame)
{
    const RDecodedImage decoded = DecodeImage(SmallGif());
    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    EXPECT_EQ(decoded.format, EImageFormat::kGif);
    ASSERT_EQ(decoded.image.size(), QSize(4, 2));
    EXPECT_EQ(decoded.image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(decoded.image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(decoded.image.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(decoded.image.pixel(3, 0), qRgb(255, 255, 255));
    // The second row starts white and ends red, the opposite of the first, so a repeated or
    // swapped row would be noticed.
    EXPECT_EQ(decoded.image.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(decoded.image.pixel(3, 1), qRgb(255, 0, 0));
}

TEST(ImageCodec, GifHasNoWriterAndSaysSo)
{
    EXPECT_FALSE(CanEncodeImage(EImageFormat::kGif));
    EXPECT_EQ(EncodeImage(MakePicture(4, 4), EImageFormat::kGif).status, EImageStatus::kUnsupported);
}

TEST(ImageCodec, FilesAreKnownByContentNotByName)
{
    QTemporaryDir folder;
    // Both names contradict their content: PNG bytes are called .jpg, and plain text is called
    // .png.
    const QString pngNamedJpeg = folder.filePath("photo.jpg");
    const QString textNamedPng = folder.filePath("picture.png");
    ASSERT_TRUE(WriteFile(pngNamedJpeg, Encoded(MakePicture(8, 8), EImageFormat::kPng)));
    ASSERT_TRUE(WriteFile(textNamedPng, "this is not an image at all"));

    const RDecodedImage png = DecodeImageFile(pngNamedJpeg);
    EXPECT_EQ(png.status, EImageStatus::kOk);
    EXPECT_EQ(png.format, EImageFormat::kPng);
    EXPECT_EQ(DecodeImageFile(textNamedPng).status, EImageStatus::kUnknownFormat);
    // A file that is absent has its own code, distinct from one that exists but holds no known
    // format.
    EXPECT_EQ(DecodeImageFile(folder.filePath("missing.png")).status, EImageStatus::kNotFound);
}

TEST(ImageCodec, EmptyDataIsDamaged)
{
    // Empty data has no signature to recognise, yet it counts as damaged and not as an unknown
    // format, in memory and from a file alike.
    EXPECT_EQ(DecodeImage(QByteArray()).status, EImageStatus::kDamaged);
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFile(folder.filePath("empty.png"), QByteArray()));
    EXPECT_EQ(DecodeImageFile(folder.filePath("empty.png")).status, EImageStatus::kDamaged);
}

// With kYes the asked size is a box that the picture must fit into; with kNo it is the exact
// result.
struct ReducedCase
{
    EImageFormat format;
    QSize asked;
    EKeepAspect keepAspect;
    QSize expected;
};

class ReducedDecode : public testing::TestWithParam<ReducedCase>
{
};

TEST_P(ReducedDecode, GivesTheAskedSize)
{
    const ReducedCase& test = GetParam();
    const QByteArray data = Encoded(MakePicture(400, 200), test.format, {90, {}});
    const RDecodedImage decoded = DecodeImage(data, {test.asked, test.keepAspect});
    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    EXPECT_EQ(decoded.image.size(), test.expected);
    EXPECT_EQ(decoded.image.format(), QImage::Format_RGB32);
}

// The source is 400 by 200. Fitting it into 200 by 10 takes the smaller of the factors 0.5 and
// 0.05, which gives 20 by 10. With kYes a picture is not enlarged, so asking for 800 by 800 still
// gives 400 by 200.
INSTANTIATE_TEST_SUITE_P(
    PreviewSizes, ReducedDecode,
    testing::Values(ReducedCase{EImageFormat::kPng, {100, 100}, EKeepAspect::kYes, {100, 50}},
                    ReducedCase{EImageFormat::kPng, {100, 100}, EKeepAspect::kNo, {100, 100}},
                    ReducedCase{EImageFormat::kJpeg, {50, 100}, EKeepAspect::kYes, {50, 25}},
                    ReducedCase{EImageFormat::kJpeg, {64, 48}, EKeepAspect::kNo, {64, 48}},
                    ReducedCase{EImageFormat::kBmp, {40, 40}, EKeepAspect::kYes, {40, 20}},
                    ReducedCase{EImageFormat::kTiff, {200, 10}, EKeepAspect::kYes, {20, 10}},
                    ReducedCase{EImageFormat::kWebp, {80, 80}, EKeepAspect::kYes, {80, 40}},
                    ReducedCase{EImageFormat::kPng, {800, 800}, EKeepAspect::kYes, {400, 200}},
                    ReducedCase{EImageFormat::kJpeg, {400, 300}, EKeepAspect::kYes, {400, 200}}));

TEST(ImageCodec, ReducedFileDecodeGivesTheAskedSize)
{
    QTemporaryDir folder;
    // The name has no extension, so the format can be found only from the content.
    const QString path = folder.filePath("photo");
    ASSERT_EQ(EncodeImageFile(MakePicture(300, 300), EImageFormat::kJpeg, path), EImageStatus::kOk);
    const RDecodedImage decoded = DecodeImageFile(path, {{96, 96}, EKeepAspect::kYes});
    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    EXPECT_EQ(decoded.image.size(), QSize(96, 96));
}

TEST(ImageCodec, EnlargingPastTheLimitIsRefused)
{
    const QByteArray png = Encoded(MakePicture(4, 4), EImageFormat::kPng);
    // 20000 x 20000 is 400 million pixels, far past the limit of 64 megapixels, although the
    // source has only 16. The asked size is therefore checked as well as the size in the header.
    EXPECT_EQ(DecodeImage(png, {{20000, 20000}, EKeepAspect::kNo}).status, EImageStatus::kTooLarge);
    // Sides whose byte count passes 64 bits.
    EXPECT_EQ(DecodeImage(png, {{2147483647, 2147483647}, EKeepAspect::kNo}).status, EImageStatus::kTooLarge);
}

// Holds a function instead of finished bytes, so the image is encoded while the test runs and not
// while the table of cases is set up. Lambdas without captures convert to this plain pointer.
struct HeaderClaimCase
{
    const char* name;
    QByteArray (*make)();
};

class HugeHeader : public testing::TestWithParam<HeaderClaimCase>
{
};

TEST_P(HugeHeader, FailsWithTooLarge)
{
    const QByteArray data = GetParam().make();
    EXPECT_EQ(DecodeImage(data).status, EImageStatus::kTooLarge);
    // Asking for a small result must not get past the limit: the claimed source size is what
    // counts.
    EXPECT_EQ(DecodeImage(data, {{32, 32}, EKeepAspect::kYes}).status, EImageStatus::kTooLarge);
}

// The limit is 8192 x 8192 = 67108864 pixels, and 8193 x 8193 = 67125249 is just above it. JPEG
// and GIF store each side in 16 bits, so their claims stay at or below 65535. The last lambda
// names the tests, and gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    ClaimedSizes, HugeHeader,
    testing::Values(
        HeaderClaimCase{
            "png_100000x100000",
            [] { return PngClaimingSize(Encoded(MakePicture(8, 8), EImageFormat::kPng), 100000, 100000); }},
        HeaderClaimCase{
            "png_8193x8193", // one row and column past 64 megapixels
            [] { return PngClaimingSize(Encoded(MakePicture(8, 8), EImageFormat::kPng), 8193, 8193); }},
        HeaderClaimCase{
            "bmp_100000x100000",
            [] { return BmpClaimingSize(Encoded(MakePicture(8, 8), EImageFormat::kBmp), 100000, 100000); }},
        HeaderClaimCase{
            "jpeg_65000x65000",
            [] { return JpegClaimingSize(Encoded(MakePicture(8, 8), EImageFormat::kJpeg), 65000, 65000); }},
        HeaderClaimCase{"gif_65535x65535", [] { return SmallGif(65535, 65535); }}),
    [](const testing::TestParamInfo<HeaderClaimCase>& info) { return std::string(info.param.name); });

TEST(ImageCodec, ExactlySixtyFourMegapixelsIsAllowedByTheHeaderCheck)
{
    // 8192 x 8192 is the limit itself; the header passes and the bogus pixel data then fails.
    const QByteArray png = PngClaimingSize(Encoded(MakePicture(8, 8), EImageFormat::kPng), 8192, 8192);
    // Getting kDamaged and not kTooLarge shows that the limit itself is still allowed.
    EXPECT_EQ(DecodeImage(png).status, EImageStatus::kDamaged);
}

// The function takes its bytes by value and returns the changed copy, so the good data stays as it
// was.
struct DamageCase
{
    const char* name;
    EImageFormat format;
    QByteArray (*damage)(QByteArray);
};

class DamagedData : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedData, FailsWithDamaged)
{
    const DamageCase& test = GetParam();
    const QByteArray good = Encoded(MakePicture(120, 80), test.format, {80, {}});
    const QByteArray damaged = test.damage(good);
    EXPECT_EQ(DecodeImage(damaged).status, EImageStatus::kDamaged);

    // The same bytes go through the file path too, because both ways in must give the same answer.
    QTemporaryDir folder;
    ASSERT_TRUE(WriteFile(folder.filePath("damaged"), damaged));
    EXPECT_EQ(DecodeImageFile(folder.filePath("damaged")).status, EImageStatus::kDamaged);
}

// A PNG cut to 20 bytes ends inside its header, right after the width: 8 bytes of signature, 8 of
// chunk length and type, 4 of width. The end chunk is 12 bytes and the JPEG end marker 2, so those
// cases keep all pixel data and lack only the proof that the file is complete.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedData,
    testing::Values(
        DamageCase{"png_truncated_in_header", EImageFormat::kPng, [](QByteArray d) { return d.left(20); }},
        DamageCase{"png_truncated_in_pixels", EImageFormat::kPng,
                   [](QByteArray d) { return d.left(d.size() / 2); }},
        DamageCase{"png_missing_end_chunk", EImageFormat::kPng,
                   [](QByteArray d) { return d.left(d.size() - 12); }},
        DamageCase{"png_bad_pixel_crc", EImageFormat::kPng,
                   [](QByteArray d)
                   {
                       // The chunk's data begins right after its four-letter type.
                       const int data = int(d.indexOf("IDAT")) + 4;
                       // An XOR with a nonzero value is certain to change the byte, so the
                       // checksum stored after the data no longer matches.
                       d[data + 10] = char(d[data + 10] ^ 0x5A);
                       return d;
                   }},
        DamageCase{"jpeg_truncated_in_header", EImageFormat::kJpeg, [](QByteArray d) { return d.left(100); }},
        DamageCase{"jpeg_truncated_in_scan", EImageFormat::kJpeg,
                   [](QByteArray d) { return d.left(d.size() / 2); }},
        DamageCase{"jpeg_missing_end_marker", EImageFormat::kJpeg,
                   [](QByteArray d) { return d.left(d.size() - 2); }},
        DamageCase{"bmp_truncated", EImageFormat::kBmp, [](QByteArray d) { return d.left(d.size() / 2); }},
        DamageCase{"tiff_truncated", EImageFormat::kTiff, [](QByteArray d) { return d.left(d.size() / 3); }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(ImageCodec, BytesAfterTheEndMarkerAreHarmless)
{
    for (const EImageFormat format : {EImageFormat::kPng, EImageFormat::kJpeg})
    {
        // This is the counterpart of the missing end marker: the end must be present, but what
        // follows it is ignored.
        const QByteArray data = Encoded(MakePicture(16, 16), format) + QByteArray(64, '\x7F');
        EXPECT_EQ(DecodeImage(data).status, EImageStatus::kOk) << int(format);
    }
}

TEST(ImageCodec, JpegQualityIsHonoured)
{
    const QImage picture = MakePicture(128, 128);
    // Sizes are compared with each other and not with fixed numbers, which would depend on the
    // encoder. The factor of 2 leaves no doubt that the quality took effect.
    EXPECT_LT(Encoded(picture, EImageFormat::kJpeg, {10, {}}).size(),
              Encoded(picture, EImageFormat::kJpeg, {95, {}}).size() / 2);
}

TEST(ImageCodec, PngTextEntriesRoundTrip)
{
    // The entries cover plain ASCII, letters outside ASCII and a long value of 5000 characters.
    const std::vector<RImageText> texts = {{"ClipPath", "M 0 0 L 10 0 L 10 10 Z"},
                                           {"Caption", QString::fromUtf8("Grüße, ünïcode")},
                                           {"Long", QString(5000, QChar('x'))}};
    const QByteArray png = Encoded(MakePicture(8, 8), EImageFormat::kPng, {-1, texts});

    const RImageTexts read = ReadImageTexts(png);
    ASSERT_EQ(read.status, EImageStatus::kOk);
    // Each entry is searched for by key and value together, so the order in which they are read
    // back does not matter.
    for (const RImageText& text : texts)
    {
        EXPECT_NE(std::find(read.texts.begin(), read.texts.end(), text), read.texts.end())
            << text.key.toStdString();
    }
    EXPECT_EQ(DecodeImage(png).status, EImageStatus::kOk);
}

TEST(ImageCodec, TextEntriesBelongToPngOnly)
{
    // A format that cannot hold text entries must refuse them, because dropping them silently
    // would lose data.
    const REncodeOptions withText{-1, {{"ClipPath", "M 0 0"}}};
    EXPECT_EQ(EncodeImage(MakePicture(8, 8), EImageFormat::kJpeg, withText).status,
              EImageStatus::kUnsupported);
    EXPECT_EQ(ReadImageTexts(Encoded(MakePicture(8, 8), EImageFormat::kBmp)).status,
              EImageStatus::kUnsupported);
    // Bytes of no known format get a different code from a known format that has no text entries.
    EXPECT_EQ(ReadImageTexts("plain words").status, EImageStatus::kUnknownFormat);
    const QByteArray png = Encoded(MakePicture(8, 8), EImageFormat::kPng, withText);
    // Without its 12-byte end chunk the PNG counts as damaged, even though the text was written in
    // full.
    EXPECT_EQ(ReadImageTexts(png.left(png.size() - 12)).status, EImageStatus::kDamaged);
}

TEST(ImageCodec, EncodeFailuresAnswerCodes)
{
    // A null image has nothing to encode and answers with the same code as a path whose folder
    // does not exist.
    EXPECT_EQ(EncodeImage(QImage(), EImageFormat::kPng).status, EImageStatus::kWriteFailed);
    QTemporaryDir folder;
    EXPECT_EQ(EncodeImageFile(MakePicture(4, 4), EImageFormat::kPng, folder.filePath("no/such/folder/x.png")),
              EImageStatus::kWriteFailed);
}

TEST(ImageCodec, FileEncodeRoundTrips)
{
    QTemporaryDir folder;
    // The name says BMP while PNG is asked for: the format argument decides what is written, and
    // the content decides how it is read.
    const QString path = folder.filePath("picture.bmp");
    const QImage original = MakePicture(33, 17);
    ASSERT_EQ(EncodeImageFile(original, EImageFormat::kPng, path), EImageStatus::kOk);
    const RDecodedImage decoded = DecodeImageFile(path);
    ASSERT_EQ(decoded.status, EImageStatus::kOk);
    EXPECT_EQ(decoded.format, EImageFormat::kPng);
    EXPECT_EQ(LargestChannelDifference(decoded.image, original), 0);
}
