/*
 * Bridges plain pixel buffers and the Qt-based image codec. A decode wraps the input bytes, runs
 * them through one shared step that fills in status, format and texts, and then copies the pixels
 * out as packed words or as 24-bit rows in the caller's memory. An encode checks the buffer's
 * shape, lays a QImage over it without copying and hands that to the codec. SVG documents take
 * their own path through Qt's renderer and end in the same pixel copy.
 */
#include "platform/imaging/PixelCodec.h"

#include "platform/imaging/ImageCodec.h"
#include "platform/system/RegularFile.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
QByteArray ToByteArray(std::span<const std::byte> data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

// The caller's bytes read in place: the decoders only read them.
QByteArray ViewOf(std::span<const std::byte> data)
{
    // fromRawData keeps only the pointer, so the array must not be used after the caller's bytes
    // are gone.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                   static_cast<qsizetype>(data.size()));
}

// Blends a channel that is not premultiplied, with 127 added to round to nearest. Alpha 255 gives
// the channel back and alpha 0 gives 255; black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
std::uint8_t OverWhite(std::uint32_t channel, std::uint32_t alpha)
{
    return std::uint8_t((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

// RGB32 or ARGB32 rows into 24-bit blue, green, red ones; the padding after
// each row is white, as a new bitmap's is.
void WriteBgrRows(const QImage& image, std::uint8_t* rows, std::size_t stride)
{
    const int width = image.width();
    const bool alpha = image.hasAlphaChannel();
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint8_t* out = rows + std::size_t(y) * stride;
        if (alpha)
        {
            for (int x = 0; x < width; ++x)
            {
                const std::uint32_t word = in[x];
                const std::uint32_t a = word >> 24;
                out[x * 3] = OverWhite(word & 0xFF, a);
                out[x * 3 + 1] = OverWhite((word >> 8) & 0xFF, a);
                out[x * 3 + 2] = OverWhite((word >> 16) & 0xFF, a);
            }
        }
        else
        {
            for (int x = 0; x < width; ++x)
            {
                const std::uint32_t word = in[x];
                out[x * 3] = std::uint8_t(word);
                out[x * 3 + 1] = std::uint8_t(word >> 8);
                out[x * 3 + 2] = std::uint8_t(word >> 16);
            }
        }
        // For 3 pixels in a stride of 12, bytes 9 to 11 are filled.
        std::memset(out + std::size_t(width) * 3, 0xFF, stride - std::size_t(width) * 3);
    }
}

// Copies the pixels into packed rows of width words, so the result keeps no tie to the QImage.
RPixelImage FromQImage(const QImage& decoded)
{
    RPixelImage out;
    const bool alpha = decoded.hasAlphaChannel();
    // Brings the image to one 32-bit word per pixel, which the row copy below relies on.
    const QImage image = decoded.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    out.width = image.width();
    out.height = image.height();
    out.hasAlpha = alpha;
    out.pixels.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y)
    {
        // Goes row by row because a QImage's rows are reached through its own scan lines.
        std::memcpy(out.pixels.data() + std::size_t(y) * std::size_t(out.width), image.constScanLine(y),
                    std::size_t(out.width) * 4);
    }
    // RGB32 words carry 0xFF in their top byte already.
    return out;
}

// A read-only view of the pixels, not a copy: it must not outlive image.
QImage ViewAsQImage(const RPixelImage& image)
{
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  qsizetype(image.width) * 4, image.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Read in place as well; Qt's writers take these rows as they stand.
QImage ViewAsQImage(const RBgrRowsView& image)
{
    return QImage(image.rows, image.width, image.height, qsizetype(image.stride), QImage::Format_BGR888);
}

// Checked before a view is made: a QImage over too few words would read past the vector.
bool IsWellFormed(const RPixelImage& image)
{
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == std::size_t(image.width) * std::size_t(image.height);
}

// The view does not carry the length of its memory, so the caller must vouch that height rows of
// stride bytes exist.
bool IsWellFormed(const RBgrRowsView& image)
{
    return image.rows != nullptr && image.width > 0 && image.height > 0 &&
           image.stride >= std::size_t(image.width) * 3;
}

// The decoded image, with the status, format and texts of the result.
QImage DecodeInto(RPixelDecodeResult& result, const QByteArray& data, int maxWidth, int maxHeight)
{
    RDecodeSize reduced;
    // Both limits must be positive. With 200 and 0 the size stays invalid, and the image decodes
    // at full size.
    if (maxWidth > 0 && maxHeight > 0)
        reduced.size = QSize(maxWidth, maxHeight);
    RDecodedImage decoded = DecodeImage(data, reduced);
    result.status = decoded.status;
    result.format = decoded.format;
    // The empty image returned here means nothing by itself; callers test result.status before
    // they touch it.
    if (decoded.status != EImageStatus::kOk)
        return {};
    if (decoded.format == EImageFormat::kPng)
    {
        // Text entries are an extra: the status of this read is not looked at, and the decode
        // stays kOk without them.
        for (const RImageText& text : ReadImageTexts(data).texts)
            result.texts.push_back({text.key.toStdString(), text.value.toStdString()});
    }
    // A member is not moved implicitly on return, hence the explicit move.
    return std::move(decoded.image);
}

RPixelDecodeResult Decode(const QByteArray& data, int maxWidth, int maxHeight)
{
    RPixelDecodeResult result;
    const QImage image = DecodeInto(result, data, maxWidth, maxHeight);
    if (result.status == EImageStatus::kOk)
        result.image = FromQImage(image);
    return result;
}

REncodeOptions Options(int quality, const std::vector<RPixelText>& texts)
{
    REncodeOptions options;
    options.quality = quality;
    for (const RPixelText& text : texts)
        options.texts.push_back({QString::fromStdString(text.key), QString::fromStdString(text.value)});
    return options;
}
} // namespace

RPixelDecodeResult DecodePixels(std::span<const std::byte> data, int maxWidth, int maxHeight)
{
    // The view lives only for this call, and the result holds copies of its own.
    return Decode(ViewOf(data), maxWidth, maxHeight);
}

RPixelDecodeResult DecodePixelsToBgrRows(std::span<const std::byte> data, const RBgrRowsRequest& rows,
                                         int maxWidth, int maxHeight)
{
    RPixelDecodeResult result;
    // The rows are requested only after a successful decode, so a failed one never calls the
    // caller back. The size passed is the decoded one, already reduced when limits were given.
    const QImage image = DecodeInto(result, ViewOf(data), maxWidth, maxHeight);
    if (result.status != EImageStatus::kOk)
        return result;
    std::size_t stride = 0;
    std::uint8_t* target = rows(image.width(), image.height(), stride);
    // stride starts at 0, so a callback that leaves it unset is refused too. Format and texts stay
    // filled in on refusal.
    if (!target || stride < std::size_t(image.width()) * 3)
    {
        result.status = EImageStatus::kTooLarge;
        return result;
    }
    WriteBgrRows(image, target, stride);
    return result;
}

RPixelDecodeResult DecodePixelsFromFile(const std::string& path, int maxWidth, int maxHeight)
{
    const int descriptor = OpenRegularFile(path, O_RDONLY);
    if (descriptor < 0)
    {
        // errno is read straight after the open, before another call can change it.
        const EImageStatus status = errno == ENOENT ? EImageStatus::kNotFound : EImageStatus::kWriteFailed;
        return RPixelDecodeResult{status, EImageFormat::kBmp, {}, {}};
    }
    QFile file;
    // Once open succeeds, AutoCloseHandle makes the QFile close the descriptor; when it fails, the
    // descriptor is still ours to close.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        ::close(descriptor);
        return RPixelDecodeResult{EImageStatus::kWriteFailed, EImageFormat::kBmp, {}, {}};
    }
    return Decode(file.readAll(), maxWidth, maxHeight);
}

bool CanEncodePixels(EImageFormat format)
{
    return CanEncodeImage(format);
}

// The pixel type picks the matching IsWellFormed and ViewAsQImage overloads. The QImage borrows
// the caller's memory, which must stay unchanged until EncodeImage returns.
template <class TPixels>
RPixelEncodeResult EncodePixels(const TPixels& image, EImageFormat format, int quality,
                                const std::vector<RPixelText>& texts)
{
    if (!IsWellFormed(image))
        return RPixelEncodeResult{EImageStatus::kWriteFailed, {}};
    REncodedImage encoded = EncodeImage(ViewAsQImage(image), format, Options(quality, texts));
    RPixelEncodeResult result;
    result.status = encoded.status;
    const auto* bytes = reinterpret_cast<const std::byte*>(encoded.data.constData());
    result.data.assign(bytes, bytes + encoded.data.size());
    return result;
}

template <class TPixels>
EImageStatus EncodePixelsToFile(const TPixels& image, EImageFormat format, const std::string& path, int quality,
                                const std::vector<RPixelText>& texts)
{
    if (!IsWellFormed(image))
        return EImageStatus::kWriteFailed;
    return EncodeImageFile(ViewAsQImage(image), format, QString::fromStdString(path), Options(quality, texts));
}

// The template bodies live in this file, so other files can link only to the types instantiated
// here. A new pixel type needs both overloads and its own lines below.
template RPixelEncodeResult EncodePixels(const RPixelImage&, EImageFormat, int, const std::vector<RPixelText>&);
template RPixelEncodeResult EncodePixels(const RBgrRowsView&, EImageFormat, int, const std::vector<RPixelText>&);
template EImageStatus EncodePixelsToFile(const RPixelImage&, EImageFormat, const std::string&, int,
                                         const std::vector<RPixelText>&);
template EImageStatus EncodePixelsToFile(const RBgrRowsView&, EImageFormat, const std::string&, int,
                                         const std::vector<RPixelText>&);

RPixelDecodeResult RenderSvgPixels(std::span<const std::byte> svg, int width, int height)
{
    RPixelDecodeResult result;
    QSvgRenderer renderer(ToByteArray(svg));
    if (!renderer.isValid() || width <= 0 || height <= 0)
    {
        result.status = EImageStatus::kDamaged;
        return result;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage's memory is uninitialised, and the renderer paints only where the drawing has
    // content.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must let go of the image before its pixels are read.
    painter.end();
    result.image = FromQImage(image);
    return result;
}
