// Decoding and encoding of image files over Qt's image I/O. Decoded images
// are plain RGB32, or ARGB32 when they carry alpha. Every failure answers a
// code; nothing throws.
#pragma once

#include "platform/imaging/ImageFormat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

// No image decodes past this many bytes of 32-bit pixels (a 64-megapixel
// photo), whatever its header claims.
inline constexpr std::int64_t kMaxDecodedImageBytes = 256LL * 1024 * 1024;

enum class EKeepAspect
{
    kNo,
    kYes,
};

// A reduced decode for previews; an invalid size decodes at full size.
struct RDecodeSize
{
    QSize size;
    // kYes fits inside size keeping the image's proportions, and keeps the
    // size of an image that fits already; kNo decodes at exactly size.
    EKeepAspect keepAspect = EKeepAspect::kYes;
};

struct RDecodedImage
{
    EImageStatus status = EImageStatus::kOk;
    EImageFormat format = EImageFormat::kBmp; // meaningful once the data was recognised
    QImage image;
};

RDecodedImage DecodeImage(const QByteArray& data, const RDecodeSize& reduced = {});
RDecodedImage DecodeImageFile(const QString& path, const RDecodeSize& reduced = {});

// A key/value text entry carried by a PNG file (for instance "ClipPath").
struct RImageText
{
    QString key;
    QString value;
    friend bool operator==(const RImageText&, const RImageText&) = default;
};

struct REncodeOptions
{
    int quality = -1;              // JPEG and WebP, 0 to 100; -1 keeps the writer's default
    std::vector<RImageText> texts; // PNG only
};

struct REncodedImage
{
    EImageStatus status = EImageStatus::kOk;
    QByteArray data;
};

// Whether this machine has a writer for the format (GIF never has one).
bool CanEncodeImage(EImageFormat format);

REncodedImage EncodeImage(const QImage& image, EImageFormat format, const REncodeOptions& options = {});
// Writes the whole file or leaves whatever stood at path untouched.
EImageStatus EncodeImageFile(const QImage& image, EImageFormat format, const QString& path,
                             const REncodeOptions& options = {});

struct RImageTexts
{
    EImageStatus status = EImageStatus::kOk;
    std::vector<RImageText> texts;
};

// The text entries of PNG data; other formats answer kUnsupported.
RImageTexts ReadImageTexts(const QByteArray& data);
