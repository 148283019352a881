/*
 * Tests that PngReachesEnd and JpegReachesEnd tell whole image data from data that is cut short.
 * EncodeImage and Jpeg supply real encoded pictures, Bytes views them as the byte spans the
 * checkers take, and the tests then cut or damage them. Short hex strings cover an end marker that
 * sits inside a segment.
 */
#include "platform/imaging/ImageCompleteness.h"

#include "platform/imaging/ImageCodec.h"
#include "tests/platform/imaging/ImageFixtures.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace
{

// The span borrows the array's bytes, so the array must outlive the call that reads them.
std::span<const std::byte> Bytes(const QByteArray& data)
{
    return std::as_bytes(std::span(data.constData(), static_cast<std::size_t>(data.size())));
}

QByteArray Jpeg(bool progressive)
{
    QImage picture = MakePicture(40, 30);
    QByteArray data = EncodeImage(picture, EImageFormat::kJpeg).data;
    if (!progressive)
    {
        return data;
    }
    // Qt writes baseline JPEG; a restart-free second scan is spliced in to show multi-scan walks.
    const int end = int(data.size()) - 2;
    const QByteArray secondScan =
        QByteArray::fromHex("FFDA0008010100003F00") + QByteArray::fromHex("12FF0034");
    return data.left(end) + secondScan + data.mid(end);
}

} // namespace

TEST(ImageCompleteness, PngWalksToTheEndChunk)
{
    const QByteArray png = EncodeImage(MakePicture(10, 10), EImageFormat::kPng).data;
    EXPECT_TRUE(PngReachesEnd(Bytes(png)));
    EXPECT_FALSE(PngReachesEnd(Bytes(png.left(png.size() - 1))));
    EXPECT_FALSE(PngReachesEnd(Bytes(png.left(8))));
    QByteArray hugeChunk = png;
    // Offset 8 is the first chunk's length, right after the signature. Summed in 32 bits, 8 + 12 +
    // 0xFFFFFFF0 wraps to 4 and would point back into the data.
    PutBigEndian(hugeChunk, 8, 0xFFFFFFF0, 4);
    EXPECT_FALSE(PngReachesEnd(Bytes(hugeChunk)));
}

TEST(ImageCompleteness, JpegWalksSegmentsAndScansToTheEndMarker)
{
    for (const bool progressive : {false, true})
    {
        const QByteArray jpeg = Jpeg(progressive);
        EXPECT_TRUE(JpegReachesEnd(Bytes(jpeg))) << progressive;
        EXPECT_FALSE(JpegReachesEnd(Bytes(jpeg.left(jpeg.size() - 1)))) << progressive;
        // With the spliced scan, the six bytes are 12 FF 00 34 and the end marker, so the data
        // stops right after the scan header.
        EXPECT_FALSE(JpegReachesEnd(Bytes(jpeg.left(jpeg.size() - 6)))) << progressive;
    }
    // An end marker inside a segment's length is not the end.
    EXPECT_FALSE(JpegReachesEnd(Bytes(QByteArray::fromHex("FFD8FFE00006FFD90000"))));
    EXPECT_TRUE(JpegReachesEnd(Bytes(QByteArray::fromHex("FFD8FFE00006FFD90000FFD9"))));
}
