/*
 * Decodes and encodes images in memory or in files, and reads the text entries of PNG data.
 * Decoding recognises the format from the bytes, checks the claimed size against the memory limit
 * and the data for completeness, and only then lets Qt read the pixels. The file versions wrap the
 * memory versions: one maps the file for DecodeImage, the other encodes fully before it replaces
 * the file. Outcomes are reported as an EImageStatus.
 */
#include "platform/imaging/ImageCodec.h"

#include "platform/imaging/ImageCompleteness.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string_view>
#include <unistd.h>

namespace
{

constexpr std::int64_t kBytesPerPixel = 4;

const char* FormatName(EImageFormat format)
{
    switch (format)
    {
    case EImageFormat::kBmp:
        return "bmp";
    case EImageFormat::kPng:
        return "png";
    case EImageFormat::kJpeg:
        return "jpeg";
    case EImageFormat::kGif:
        return "gif";
    case EImageFormat::kTiff:
        return "tiff";
    case EImageFormat::kWebp:
        return "webp";
    }
    return "";
}

std::span<const std::byte> Bytes(const QByteArray& data)
{
    // A view without a copy, good only while the array lives and is unchanged.
    return std::as_bytes(std::span(data.constData(), static_cast<std::size_t>(data.size())));
}

bool FitsLimit(QSize size)
{
    // Pixels, not bytes: two 31-bit sides always multiply within 63 bits.
    return std::int64_t{size.width()} * size.height() <= kMaxDecodedImageBytes / kBytesPerPixel;
}

void ApplyAllocationLimit()
{
    // The reader's own limit (in MiB) backs the header check for formats whose size is known only late.
    static std::once_flag once;
    // The limit is a static setting shared by all readers, so it is set once, even with several
    // threads decoding.
    std::call_once(once,
                   [] { QImageReader::setAllocationLimit(int(kMaxDecodedImageBytes / (1024 * 1024))); });
}

bool ReachesEnd(EImageFormat format, const QByteArray& data)
{
    switch (format)
    {
    case EImageFormat::kPng:
        return PngReachesEnd(Bytes(data));
    case EImageFormat::kJpeg:
        return JpegReachesEnd(Bytes(data));
    case EImageFormat::kBmp:
        return BmpHoldsAllRows(Bytes(data));
    // The remaining formats have no check of their own here and rely on the decoder to notice
    // missing data.
    default:
        return true;
    }
}

// The size a header claims where the reader answers another or none: a GIF's
// screen, which its decoder allocates whatever the frames say, and a BMP's
// rows, which its reader declines to report when they overrun the data.
QSize ClaimedSize(EImageFormat format, const QByteArray& data, QSize reported)
{
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended and spoiling
    // the bits they are combined with.
    const auto byte = [&](int index) { return std::uint32_t(static_cast<unsigned char>(data[index])); };
    // Sizes can be negative, as the height of a top-down BMP is: -480 counts as 480. The 64-bit
    // value lets the lowest 32-bit number be negated, and the result is then capped at INT_MAX.
    const auto side = [](std::int64_t value)
    { return int(std::min<std::int64_t>(std::abs(value), INT_MAX)); };
    if (format == EImageFormat::kGif && data.size() >= 10)
    {
        // The sides are stored low byte first: 0x40 0x01 is 64 + 256 = 320. The larger of the
        // reported and the stored value is taken for each side.
        return reported.expandedTo(QSize(int(byte(6) | byte(7) << 8), int(byte(8) | byte(9) << 8)));
    }
    constexpr std::uint32_t kCoreHeaderSize = 12; // 16-bit sizes, too small to overrun the limit
    // The 26 bytes cover the last one read below, index 25. A size the reader does report is taken
    // as it is.
    if (format == EImageFormat::kBmp && !reported.isValid() && data.size() >= 26 &&
        byte(14) != kCoreHeaderSize)
    {
        const auto signed32 = [&](int index) {
            return std::int32_t(byte(index) | byte(index + 1) << 8 | byte(index + 2) << 16 |
                                byte(index + 3) << 24);
        };
        return QSize(side(signed32(18)), side(signed32(22)));
    }
    return reported;
}

QSize TargetSize(QSize full, const RDecodeSize& reduced)
{
    if (!reduced.size.isValid() || reduced.size.isEmpty())
    {
        return full;
    }
    // Without aspect the wanted size is taken exactly, even if it enlarges or distorts. It is also
    // used as it is when the full size is unknown, since there is no ratio to keep.
    if (reduced.keepAspect == EKeepAspect::kNo || !full.isValid())
    {
        return reduced.size;
    }
    // A reduced decode never enlarges: a picture that fits keeps its size.
    if (full.width() <= reduced.size.width() && full.height() <= reduced.size.height())
    {
        return full;
    }
    // A picture of 4000 x 3000 reduced to 800 x 800 becomes 800 x 600. One of 4000 x 1 reduced to
    // 100 x 100 would round to a height of 0, so each side is kept at 1 or more.
    return full.scaled(reduced.size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

RDecodedImage Failure(EImageStatus status, EImageFormat format = EImageFormat::kBmp)
{
    return RDecodedImage{status, format, {}};
}

} // namespace

RDecodedImage DecodeImage(const QByteArray& data, const RDecodeSize& reduced)
{
    const std::optional<EImageFormat> sniffed = SniffImageFormat(Bytes(data));
    if (!sniffed)
    {
        // Empty data counts as damaged; other bytes that match no format count as unknown.
        return Failure(data.isEmpty() ? EImageStatus::kDamaged : EImageStatus::kUnknownFormat);
    }
    const EImageFormat format = *sniffed;
    const QByteArray name = FormatName(format);
    if (!QImageReader::supportedImageFormats().contains(name))
    {
        return Failure(EImageStatus::kUnsupported, format);
    }
    ApplyAllocationLimit();
    QByteArray copy = data; // QBuffer wants a mutable array; the copy shares the bytes
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, name);
    // Keeps the reader to the format found above, which the size and completeness checks also rely
    // on.
    reader.setAutoDetectImageFormat(false);

    const QSize full = reader.size();
    const QSize claimed = ClaimedSize(format, data, full);
    // Checked before any pixels are decoded, and against the full size even when a smaller result
    // is wanted.
    if (claimed.isValid() && !FitsLimit(claimed))
    {
        return Failure(EImageStatus::kTooLarge, format);
    }
    if (!ReachesEnd(format, data))
    {
        return Failure(EImageStatus::kDamaged, format);
    }
    const QSize target = TargetSize(full, reduced);
    // The wanted size needs its own check, because without aspect it may be larger than the
    // picture.
    if (target.isValid() && !FitsLimit(target))
    {
        return Failure(EImageStatus::kTooLarge, format);
    }
    if (target != full)
    {
        reader.setScaledSize(target);
    }

    QImage image;
    if (!reader.read(&image) || image.isNull())
    {
        const bool unsupported = reader.error() == QImageReader::UnsupportedFormatError;
        return Failure(unsupported ? EImageStatus::kUnsupported : EImageStatus::kDamaged, format);
    }
    // Covers a reader that did not deliver the requested size. The target already has the right
    // proportions, so the aspect is ignored here.
    if (target.isValid() && image.size() != target)
    {
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Callers receive just two pixel layouts, with or without alpha, whatever the decoder
    // produced.
    const QImage::Format plain = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return RDecodedImage{EImageStatus::kOk, format, image.convertToFormat(plain)};
}

RDecodedImage DecodeImageFile(const QString& path, const RDecodeSize& reduced)
{
    const int descriptor = OpenRegularFile(path.toStdString(), O_RDONLY);
    QFile file;
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        // The QFile takes over closing the descriptor only when open succeeds, so after a failed
        // open it is closed here.
        if (descriptor >= 0)
        {
            ::close(descriptor);
        }
        return Failure(EImageStatus::kNotFound);
    }
    // A mapped file is read in place, so a large file costs no copy before its header is checked.
    if (file.size() > 0)
    {
        if (const uchar* mapped = file.map(0, file.size()))
        {
            // The array refers to the mapped bytes without owning them. Decoding finishes before
            // the file object is destroyed and the mapping ends.
            const QByteArray view =
                QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
            return DecodeImage(view, reduced);
        }
    }
    // Reached when the file reports no size or cannot be mapped. A file that is really empty then
    // comes back as damaged.
    return DecodeImage(file.readAll(), reduced);
}

bool CanEncodeImage(EImageFormat format)
{
    // GIF is refused even if an installed Qt plugin could write it.
    return format != EImageFormat::kGif && QImageWriter::supportedImageFormats().contains(FormatName(format));
}

REncodedImage EncodeImage(const QImage& image, EImageFormat format, const REncodeOptions& options)
{
    // Text entries are supported for PNG only. Asking for them in another format fails instead of
    // silently dropping them.
    if (!CanEncodeImage(format) || (!options.texts.empty() && format != EImageFormat::kPng))
    {
        return REncodedImage{EImageStatus::kUnsupported, {}};
    }
    if (image.isNull())
    {
        return REncodedImage{EImageStatus::kWriteFailed, {}};
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, FormatName(format));
    // A negative quality leaves the writer's default in place, and values above 100 are lowered to
    // 100.
    if (options.quality >= 0)
    {
        writer.setQuality(std::min(options.quality, 100));
    }
    for (const RImageText& text : options.texts)
    {
        writer.setText(text.key, text.value);
    }
    if (!writer.write(image))
    {
        return REncodedImage{EImageStatus::kWriteFailed, {}};
    }
    return REncodedImage{EImageStatus::kOk, data};
}

EImageStatus EncodeImageFile(const QImage& image, EImageFormat format, const QString& path,
                             const REncodeOptions& options)
{
    // The whole image is encoded in memory first, so a failed encoding leaves an existing file at
    // the path untouched.
    const REncodedImage encoded = EncodeImage(image, format, options);
    if (encoded.status != EImageStatus::kOk)
    {
        return encoded.status;
    }
    const std::string_view bytes(encoded.data.constData(), std::size_t(encoded.data.size()));
    return ReplaceFileContents(path.toStdString(), bytes) ? EImageStatus::kOk : EImageStatus::kWriteFailed;
}

RImageTexts ReadImageTexts(const QByteArray& data)
{
    const std::optional<EImageFormat> format = SniffImageFormat(Bytes(data));
    if (!format)
    {
        return RImageTexts{EImageStatus::kUnknownFormat, {}};
    }
    if (*format != EImageFormat::kPng)
    {
        return RImageTexts{EImageStatus::kUnsupported, {}};
    }
    // PNG text may follow the pixel data, so a cut file could lose entries without notice. Such
    // data is reported as damaged instead of giving a partial list.
    if (!PngReachesEnd(Bytes(data)))
    {
        return RImageTexts{EImageStatus::kDamaged, {}};
    }
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
    {
        return RImageTexts{EImageStatus::kDamaged, {}};
    }
    RImageTexts result;
    for (const QString& key : reader.textKeys())
    {
        result.texts.push_back(RImageText{key, reader.text(key)});
    }
    return result;
}
