/*
 * Reads picture files into bitmap images, writes images out as raster, SVG or palette files, and
 * turns, recolours or converts their pixels. An import from a path loads the file whole and then
 * joins the buffer imports in Decode, where the decoder writes straight into the image's rows.
 * Raster exports share PrepareRasterExport and EncodeBitmap and differ in where the encoder
 * writes. Public calls start with Reset, directly or through the overload they use, and report
 * trouble through Fail with a code; Decode, ChangeBitDepth and Rotate also turn a thrown
 * YException into such a code.
 */
#include "framework/images/RImageLibrary.h"

#include "framework/images/ClipPathText.h"
#include "framework/images/GreyLevel.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RVectorImage.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace
{
// Turns the codec's status into a code for Fail. The switch has no default, so a compiler can warn
// about a status without a case; at run time such a value gives kUnknownError.
YException CodeOf(EImageStatus status)
{
    switch (status)
    {
    case EImageStatus::kOk:
        return kNoError;
    case EImageStatus::kNotFound:
        return kNotFound;
    case EImageStatus::kUnknownFormat:
        return kUnknownFormat;
    case EImageStatus::kDamaged:
        return kDataFormatInvalid;
    case EImageStatus::kTooLarge:
        return kImageTooLarge;
    case EImageStatus::kUnsupported:
        return kUnsupportedVariant;
    case EImageStatus::kWriteFailed:
        return kCannotOpenOrWrite;
    }
    return kUnknownError;
}

// Both PNG numbers lead to the same encoder. SVG gives nullopt just like an unknown number, so
// callers must deal with SVG before they ask here.
std::optional<::EImageFormat> RasterFormat(int format)
{
    switch (format)
    {
    case RImageLibrary::kImageFormatBmp:
        return ::EImageFormat::kBmp;
    case RImageLibrary::kImageFormatPngBuffer:
    case RImageLibrary::kImageFormatPng:
        return ::EImageFormat::kPng;
    case RImageLibrary::kImageFormatJpeg:
        return ::EImageFormat::kJpeg;
    case RImageLibrary::kImageFormatTiff:
        return ::EImageFormat::kTiff;
    case RImageLibrary::kImageFormatWebp:
        return ::EImageFormat::kWebp;
    default:
        return std::nullopt;
    }
}

// 1- and 8-bit pictures as words; 24-bit ones are read from their rows.
RPixelImage ToPixelImage(const RBitmapImage& image)
{
    RPixelImage pixels;
    pixels.width = int(image.GetWidthInPixels());
    pixels.height = int(image.GetHeightInPixels());
    pixels.pixels.reserve(std::size_t(pixels.width) * std::size_t(pixels.height));
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
        {
            // GetPixelColor resolves the palette. The word holds alpha, red, green and blue from
            // the top byte down, with alpha full: red 255, green 128, blue 0 gives 0xFFFF8000.
            const RSolidColor color = image.GetPixelColor(x, y);
            pixels.pixels.push_back(0xFF000000u | std::uint32_t(color.GetRed()) << 16 |
                                    std::uint32_t(color.GetGreen()) << 8 | color.GetBlue());
        }
    return pixels;
}

// Borrows the rows without copying them, so the view holds only while the image lives and its rows
// stay put. The const image selects the const GetImageData, which gives the image no new pixel
// stamp.
RBgrRowsView RowsOf(const RBitmapImage& image)
{
    return RBgrRowsView{image.GetImageData(), int(image.GetWidthInPixels()), int(image.GetHeightInPixels()),
                        std::size_t(image.GetBytesPerRow())};
}

// What a raster export encodes: the bitmap, its encoder's format and the
// texts that ride along.
struct RRasterExport
{
    const RBitmapImage* bitmap = nullptr;
    ::EImageFormat raster{};
    std::vector<RPixelText> texts;
};

// Fills job, or answers why the image cannot be exported and leaves job alone. It runs before
// anything is encoded, so a refused export changes neither the buffer nor the file.
YException PrepareRasterExport(const RImage& image, int format, RRasterExport& job)
{
    const std::optional<::EImageFormat> raster = RasterFormat(format);
    if (!raster)
        return kUnknownFormat;
    const auto* bitmap = dynamic_cast<const RBitmapImage*>(&image);
    if (!bitmap || bitmap->IsEmpty() || !CanEncodePixels(*raster))
        return kUnsupportedVariant;
    job.bitmap = bitmap;
    job.raster = *raster;
    // Only PNG carries the clipping path, under the same key that Decode looks for when it reads
    // the path back.
    if (*raster == ::EImageFormat::kPng && bitmap->GetClippingPath())
        job.texts.push_back({kClipPathTextKey, ClipPathToText(*bitmap->GetClippingPath())});
    return kNoError;
}

// The export's encoder on the bitmap's pixels: to a buffer or, with a path,
// straight to the file.
template <class TWrite>
auto EncodeBitmap(const RBitmapImage& image, const TWrite& write)
{
    // write must accept both pixel forms and return the same type for each, or the two returns
    // could not share one deduced type. The copy in words lives just for the call, so write may
    // not keep a reference to it.
    if (image.GetBitDepth() == 24)
        return write(RowsOf(image));
    return write(ToPixelImage(image));
}

// A picture file named by a path, opened only when it is a regular file: a
// stored path may name a FIFO or a device.
class RPictureFile
{
public:
    // errno is saved right after the open, before another call can change it. This relies on
    // m_Descriptor being declared before m_Error, since members are initialised in that order.
    // m_Error has a meaning only when the open failed.
    explicit RPictureFile(const RMBCString& path)
        : m_Descriptor(OpenRegularFile(path.ToStdString(), O_RDONLY)), m_Error(errno)
    {
    }
    ~RPictureFile()
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }
    RPictureFile(const RPictureFile&) = delete;
    RPictureFile& operator=(const RPictureFile&) = delete;

    bool IsOpen() const { return m_Descriptor >= 0; }
    // ENOTDIR counts as missing too: a path such as a/b, where a is a plain file, names nothing.
    bool IsMissing() const { return m_Descriptor < 0 && (m_Error == ENOENT || m_Error == ENOTDIR); }
    // The size in bytes, -1 when unknown.
    std::int64_t GetSize() const
    {
        struct stat status;
        return ::fstat(m_Descriptor, &status) == 0 ? std::int64_t(status.st_size) : -1;
    }
    // Reads from the start until count bytes or the end; answers the bytes read, -1 on an error.
    std::int64_t Read(std::uint8_t* buffer, std::size_t count) const
    {
        std::size_t done = 0;
        while (done < count)
        {
            // pread takes its offset from done and leaves the file position alone, so each Read
            // starts at the first byte. It may give fewer bytes than asked, hence the loop, and an
            // interrupted call is tried again.
            const ssize_t got = ::pread(m_Descriptor, buffer + done, count - done, off_t(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += std::size_t(got);
        }
        return std::int64_t(done);
    }

private:
    int m_Descriptor;
    int m_Error;
};

// Where destination pixel (x, y) of a quarter-turned image comes from.
struct RQuarterTurn
{
    int turns;           // 1: a quarter turn taking the x axis to the y axis; 2 a half; 3 the other way
    std::uint32_t width; // source size
    std::uint32_t height;

    // Works backwards from destination to source, so each destination pixel gets one value and no
    // holes appear. For a source 3 wide and 2 high with turns 1, the result is 2 wide and 3 high;
    // its top right pixel (1, 0) gives sx = 0 and sy = 2 - 1 - 1 = 0, the source's top left. x and
    // y must lie inside the turned size, or the unsigned subtractions wrap.
    void Source(std::uint32_t x, std::uint32_t y, std::uint32_t& sx, std::uint32_t& sy) const
    {
        switch (turns)
        {
        case 1:
            sx = y;
            sy = height - 1 - x;
            break;
        case 2:
            sx = width - 1 - x;
            sy = height - 1 - y;
            break;
        case 3:
            sx = width - 1 - y;
            sy = x;
            break;
        default:
            sx = x;
            sy = y;
            break;
        }
    }
};

// Copies one pixel between images of the same depth, raw.
template <std::uint32_t Depth>
void CopyPixel(const std::uint8_t* from, std::uint32_t fromRow, std::uint32_t sx, std::uint32_t sy,
               std::uint8_t* to, std::uint32_t toRow, std::uint32_t dx, std::uint32_t dy)
{
    const std::uint8_t* in = from + std::size_t(sy) * fromRow;
    std::uint8_t* out = to + std::size_t(dy) * toRow;
    if constexpr (Depth == 24)
    {
        out[dx * 3] = in[sx * 3];
        out[dx * 3 + 1] = in[sx * 3 + 1];
        out[dx * 3 + 2] = in[sx * 3 + 2];
    }
    else if constexpr (Depth == 8)
        out[dx] = in[sx];
    else
    {
        // For sx = 10 this reads byte 1 shifted right by 5. The destination bit is cleared as well
        // as set, because a fresh image starts white, with its bits on.
        const bool on = (in[sx / 8] >> (7 - sx % 8)) & 1;
        const std::uint8_t bit = std::uint8_t(0x80u >> (dx % 8));
        out[dx / 8] = on ? (out[dx / 8] | bit) : (out[dx / 8] & ~bit);
    }
}

// Picks the depth for each pixel, for the free angles in Rotate, where the source does not move by
// a fixed step. A depth other than 24 or 8 is treated as 1 bit.
void CopyPixel(const std::uint8_t* from, std::uint32_t fromRow, std::uint32_t sx, std::uint32_t sy,
               std::uint8_t* to, std::uint32_t toRow, std::uint32_t dx, std::uint32_t dy, std::uint32_t depth)
{
    if (depth == 24)
        CopyPixel<24>(from, fromRow, sx, sy, to, toRow, dx, dy);
    else if (depth == 8)
        CopyPixel<8>(from, fromRow, sx, sy, to, toRow, dx, dy);
    else
        CopyPixel<1>(from, fromRow, sx, sy, to, toRow, dx, dy);
}

// A quarter turn reads the source down its columns; square tiles keep the
// rows in use of both images in the cache. A multiple of 8 keeps each 1-bit
// destination byte inside one tile.
constexpr std::uint32_t kTurnTile = 32;

// Bytes from one source pixel to the next along a destination row.
std::ptrdiff_t SourceStep(const RQuarterTurn& turn, std::uint32_t fromRow, std::uint32_t pixelBytes)
{
    // Follows from RQuarterTurn::Source: with turns 1, one pixel to the right in the destination
    // is one row up in the source, so rows of 300 bytes give -300. The cast comes before the minus
    // because negating the unsigned value would wrap.
    switch (turn.turns)
    {
    case 1:
        return -std::ptrdiff_t(fromRow);
    case 2:
        return -std::ptrdiff_t(pixelBytes);
    case 3:
        return std::ptrdiff_t(fromRow);
    default:
        return std::ptrdiff_t(pixelBytes);
    }
}

// Fills turned tile by tile. The caller must have given it the source's depth and the size after
// the turn, with width and height exchanged for odd turns. The two must be separate images, or
// pixels already overwritten would be read as source. Depth is a template argument so that the
// inner loops need no test of it.
template <std::uint32_t Depth>
void TurnPixels(const RQuarterTurn& turn, const RBitmapImage& source, RBitmapImage& turned)
{
    constexpr std::uint32_t kPixelBytes = Depth == 24 ? 3 : 1;
    const std::uint8_t* from = source.GetImageData();
    const std::uint32_t fromRow = source.GetBytesPerRow();
    std::uint8_t* to = turned.GetImageData();
    const std::uint32_t toRow = turned.GetBytesPerRow();
    const std::uint32_t outWidth = turned.GetWidthInPixels();
    const std::uint32_t outHeight = turned.GetHeightInPixels();
    const std::ptrdiff_t step = SourceStep(turn, fromRow, kPixelBytes);
    for (std::uint32_t top = 0; top < outHeight; top += kTurnTile)
    {
        const std::uint32_t bottom = std::min(outHeight, top + kTurnTile);
        for (std::uint32_t left = 0; left < outWidth; left += kTurnTile)
        {
            // The last tile is cut at the image's edge: a width of 70 gives tiles from 0, 32 and
            // 64, the last one 6 pixels wide.
            const std::uint32_t right = std::min(outWidth, left + kTurnTile);
            // The next tile's lines are asked for while this one copies: both
            // pictures are walked in short runs the processor does not foresee.
            if constexpr (Depth != 1)
                if (right < outWidth)
                {
                    const std::uint32_t nextRight = std::min(outWidth, right + kTurnTile);
                    // A quarter turn takes each column of a tile from one run of
                    // a source row: its two ends and its middle.
                    for (std::uint32_t x = right; x < nextRight; ++x)
                        for (std::uint32_t y : {top, (top + bottom) / 2, bottom - 1})
                        {
                            std::uint32_t px = 0;
                            std::uint32_t py = 0;
                            turn.Source(x, y, px, py);
                            __builtin_prefetch(from + std::size_t(py) * fromRow +
                                               std::size_t(px) * kPixelBytes);
                        }
                    // Each row's piece of the destination, to be written.
                    const std::size_t first = std::size_t(right) * kPixelBytes;
                    const std::size_t last = std::size_t(nextRight) * kPixelBytes - 1;
                    // Clamping to the last byte makes sure the end of the piece is asked for
                    // wherever it starts. At 24 bits with right = 32 and a full tile, the piece is
                    // bytes 96 to 191 and the offsets are 96, 160 and 191. Prefetches are hints
                    // and change no result.
                    for (std::uint32_t y = top; y < bottom; ++y)
                        for (std::size_t at = first; at < last + 64; at += 64)
                            __builtin_prefetch(to + std::size_t(y) * toRow + std::min(at, last), 1);
                }
            for (std::uint32_t y = top; y < bottom; ++y)
            {
                std::uint32_t sx = 0;
                std::uint32_t sy = 0;
                if constexpr (Depth == 1)
                {
                    for (std::uint32_t x = left; x < right; ++x)
                    {
                        turn.Source(x, y, sx, sy);
                        CopyPixel<1>(from, fromRow, sx, sy, to, toRow, x, y);
                    }
                }
                else
                {
                    // Along a destination row the source moves by a fixed step.
                    turn.Source(left, y, sx, sy);
                    // Source is needed only for the tile's first pixel in each row; a negative
                    // step then walks the source up or to the left.
                    const std::uint8_t* in = from + std::size_t(sy) * fromRow + std::size_t(sx) * kPixelBytes;
                    std::uint8_t* out = to + std::size_t(y) * toRow + std::size_t(left) * kPixelBytes;
                    for (std::uint32_t x = left; x < right; ++x, in += step, out += kPixelBytes)
                        for (std::uint32_t b = 0; b < kPixelBytes; ++b)
                            out[b] = in[b];
                }
            }
        }
    }
}
} // namespace

bool RImageLibrary::IsFormatSupported(int format)
{
    Reset();
    if (format == kImageFormatSvg)
        return true;
    const std::optional<::EImageFormat> raster = RasterFormat(format);
    if (!raster)
        return Fail(kUnknownFormat);
    if (!CanEncodePixels(*raster))
        return Fail(kUnsupportedVariant);
    return true;
}

bool RImageLibrary::IsFileSupported(const RMBCString& path)
{
    Reset();
    const RPictureFile file(path);
    // Unlike the import by path, this gives kNotFound for every failed open, a denied one
    // included.
    if (!file.IsOpen())
        return Fail(kNotFound);
    // The content decides, not the file's name. A shorter file is judged by the bytes it has; got
    // is tested for an error first because the cast would turn -1 into a huge length.
    std::uint8_t head[32] = {};
    const std::int64_t got = file.Read(head, sizeof head);
    if (got < 0 || !SniffImageFormat(std::as_bytes(std::span<const std::uint8_t>(head, std::size_t(got)))))
        return Fail(kUnknownFormat);
    return true;
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const RBuffer& buffer, std::uint32_t options)
{
    Reset();
    return Decode(buffer, RIntSize(), options);
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const RBuffer& buffer, const RIntSize& maxSize,
                                                         std::uint32_t options)
{
    Reset();
    return Decode(buffer, maxSize, options);
}

std::unique_ptr<RBitmapImage> RImageLibrary::Decode(const RBuffer& buffer, const RIntSize& maxSize,
                                                    std::uint32_t options)
{
    const auto* bytes = reinterpret_cast<const std::byte*>(buffer.GetBuffer());
    const bool reduced = maxSize.width > 0 && maxSize.height > 0;
    try
    {
        // The decoder writes straight into the image's own rows.
        auto image = std::make_unique<RBitmapImage>();
        // Gives the decoder the first row and the distance between rows for the size it names.
        // InitializeForDecode throws for a size past the limit, and the handler below turns that
        // into a failed import.
        const RBgrRowsRequest rows = [&image](int width, int height, std::size_t& stride)
        {
            std::uint8_t* first = image->InitializeForDecode(std::uint32_t(width), std::uint32_t(height));
            stride = image->GetBytesPerRow();
            return first;
        };
        const RPixelDecodeResult decoded =
            DecodePixelsToBgrRows(std::span<const std::byte>(bytes, buffer.GetBufferSize()), rows,
                                  reduced ? maxSize.width : 0, reduced ? maxSize.height : 0);
        if (decoded.status != EImageStatus::kOk)
        {
            Fail(CodeOf(decoded.status));
            return nullptr;
        }
        image->SetFromLossyFile(decoded.format == ::EImageFormat::kJpeg);
        // A reduced picture no longer matches the path's pixels.
        if ((options & kImportClipPath) && !reduced)
        {
            for (const RPixelText& text : decoded.texts)
            {
                if (text.key != kClipPathTextKey)
                    continue;
                // A text that does not parse is passed over and the import still succeeds. If
                // several texts carry the key, the last one that parses decides.
                if (const std::optional<RClippingPath> path = ClipPathFromText(text.value))
                {
                    image->SetRPath(&*path);
                    // SetRPath drops an undefined path, so the flag follows what the image holds
                    // now, not the fact that a text was found.
                    image->SetPathFromImport(image->GetClippingPath() != nullptr);
                }
            }
        }
        return image;
    }
    catch (YException code)
    {
        Fail(code);
    }
    catch (const std::bad_alloc&)
    {
        Fail(kMemory);
    }
    return nullptr;
}

std::unique_ptr<RBitmapImage> RImageLibrary::ImportImage(const RMBCString& path, const RIntSize& maxSize,
                                                         std::uint32_t options)
{
    Reset();
    const RPictureFile file(path);
    if (!file.IsOpen())
    {
        Fail(file.IsMissing() ? kNotFound : kCannotOpenOrWrite);
        return nullptr;
    }
    const std::int64_t size = file.GetSize();
    // A file no decoder could take whole is refused before it is read.
    if (size < 0 || std::uint64_t(size) > kMaxBitmapImageBytes)
    {
        Fail(size < 0 ? kCannotOpenOrWrite : kImageTooLarge);
        return nullptr;
    }
    RBuffer bytes;
    bytes.Resize(std::uint32_t(size));
    // A read error or a file that has shrunk since its size was taken fails the import; bytes
    // added since then are not read.
    if (file.Read(bytes.GetBuffer(), std::size_t(size)) != size)
    {
        Fail(kCannotOpenOrWrite);
        return nullptr;
    }
    return Decode(bytes, maxSize, options);
}

bool RImageLibrary::ExportImage(const RImage& image, RBuffer& buffer, int format)
{
    Reset();
    if (format == kImageFormatSvg)
    {
        const auto* vector = dynamic_cast<const RVectorImage*>(&image);
        if (!vector)
            return Fail(kUnsupportedVariant);
        const std::vector<std::byte> svg = vector->WriteSvg();
        buffer = RBuffer(svg.data(), std::uint32_t(svg.size()));
        return true;
    }
    RRasterExport job;
    if (const YException code = PrepareRasterExport(image, format, job); code != kNoError)
        return Fail(code);
    const int quality = format == kImageFormatJpeg ? kJpegQuality : -1;
    const RPixelEncodeResult encoded = EncodeBitmap(
        *job.bitmap, [&](const auto& pixels) { return EncodePixels(pixels, job.raster, quality, job.texts); });
    if (encoded.status != EImageStatus::kOk)
        return Fail(CodeOf(encoded.status));
    buffer = RBuffer(encoded.data.data(), std::uint32_t(encoded.data.size()));
    return true;
}

bool RImageLibrary::ExportImage(const RImage& image, const RMBCString& path, int format)
{
    if (format == kImageFormatSvg)
    {
        RBuffer buffer;
        // The overload calls Reset and reports its own failure, so neither is repeated here. The
        // SVG is complete in memory before the file is touched.
        if (!ExportImage(image, buffer, format))
            return false;
        if (!ReplaceFileContents(path.ToStdString(), std::string_view(reinterpret_cast<const char*>(buffer.GetBuffer()),
                                                                      buffer.GetBufferSize())))
            return Fail(kCannotOpenOrWrite);
        return true;
    }
    Reset();
    RRasterExport job;
    if (const YException code = PrepareRasterExport(image, format, job); code != kNoError)
        return Fail(code);
    // The encoded file goes to the disk as the encoder made it, not through
    // copies of it.
    const int quality = format == kImageFormatJpeg ? kJpegQuality : -1;
    const EImageStatus status = EncodeBitmap(*job.bitmap, [&](const auto& pixels) {
        return EncodePixelsToFile(pixels, job.raster, path.ToStdString(), quality, job.texts);
    });
    return status == EImageStatus::kOk || Fail(CodeOf(status));
}

bool RImageLibrary::ChangeBitDepth(RBitmapImage& image, std::uint32_t bitDepth)
{
    Reset();
    if (bitDepth != 1 && bitDepth != 8 && bitDepth != 24)
        return Fail(kUnsupportedVariant);
    if (bitDepth == image.GetBitDepth())
        return true;
    try
    {
        // The new pixels go into a separate image that replaces the original only when complete,
        // so a throw from Initialize leaves image unchanged.
        RBitmapImage converted;
        const RIntSize dpi = image.GetDpi();
        converted.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), bitDepth, 0,
                             std::uint32_t(dpi.width), std::uint32_t(dpi.height));
        // Pixels are carried over as colours: at 8 bits they become grey levels, at 1 bit black or
        // white, and raising the depth again does not bring the lost colour back.
        for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
            for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
                converted.SetPixelColor(x, y, image.GetPixelColor(x, y));
        converted.SetRPath(image.GetClippingPath());
        converted.SetPathFromImport(image.PathFromImport() != 0);
        converted.SetRestricted(image.IsRestricted());
        image = converted;
        return true;
    }
    catch (YException code)
    {
        return Fail(code);
    }
}

// Turns source by angle in radians, clockwise on screen when positive. mask becomes a 1-bit image
// of the result's size, white where destination holds source pixels, as RenderWithMask expects.
// Angles at a multiple of 90 degrees move whole pixels through TurnPixels; others take the nearest
// source pixel without blending, which works at every depth.
bool RImageLibrary::Rotate(const RBitmapImage& source, RBitmapImage& destination, RBitmapImage& mask,
                           float angle)
{
    Reset();
    if (source.IsEmpty() || !std::isfinite(angle))
        return Fail(kUnsupportedVariant);
    const double quarter = std::numbers::pi / 2.0;
    const double turns = double(angle) / quarter;
    const double nearest = std::round(turns);
    const std::uint32_t width = source.GetWidthInPixels();
    const std::uint32_t height = source.GetHeightInPixels();
    const std::uint32_t depth = source.GetBitDepth();
    const RIntSize dpi = source.GetDpi();
    try
    {
        RBitmapImage turned;
        RBitmapImage cover;
        // Single precision keeps a quarter turn within a few millionths.
        if (std::abs(turns - nearest) < 1e-4)
        {
            // Brings the count into 0 to 3; % keeps the sign in C++, so -1 gives (-1 + 4) % 4 = 3,
            // while 5 gives 1.
            const int quarterTurns = int(((long long)(nearest) % 4 + 4) % 4);
            const bool swapped = quarterTurns % 2 == 1;
            const std::uint32_t outWidth = swapped ? height : width;
            const std::uint32_t outHeight = swapped ? width : height;
            // The resolution turns with the picture, so an image whose horizontal and vertical
            // dots per inch differ keeps its shape.
            turned.Initialize(outWidth, outHeight, depth, 0, std::uint32_t(swapped ? dpi.height : dpi.width),
                              std::uint32_t(swapped ? dpi.width : dpi.height));
            const RQuarterTurn turn{quarterTurns, width, height};
            if (depth == 24)
                TurnPixels<24>(turn, source, turned);
            else if (depth == 8)
                TurnPixels<8>(turn, source, turned);
            else
                TurnPixels<1>(turn, source, turned);
            // Initialize leaves the mask white, which is already right here: a quarter turn fills
            // the whole result.
            cover.Initialize(outWidth, outHeight, 1);
        }
        else
        {
            const double c = std::cos(double(angle));
            const double s = std::sin(double(angle));
            // The upright box around the turned picture: 100 by 50 pixels at 45 degrees need 150 *
            // 0.7071 = 106.07 each way, so 107 by 107.
            const double outW = std::abs(width * c) + std::abs(height * s);
            const double outH = std::abs(width * s) + std::abs(height * c);
            // The small amount taken off keeps rounding noise from adding an empty row or column:
            // 50.0000000001 stays 50 and does not become 51.
            const auto outWidth = std::uint32_t(std::max(1.0, std::ceil(outW - 1e-6)));
            const auto outHeight = std::uint32_t(std::max(1.0, std::ceil(outH - 1e-6)));
            turned.Initialize(outWidth, outHeight, depth, 0, std::uint32_t(dpi.width),
                              std::uint32_t(dpi.height));
            cover.Initialize(outWidth, outHeight, 1);
            std::uint8_t* coverData = cover.GetImageData();
            // The mask starts black here and gets a white bit for each pixel found in the source.
            // The corners left over stay black in the mask and white in turned.
            std::fill(coverData, coverData + cover.GetImageDataSize(), 0);
            const std::uint8_t* from = source.GetImageData();
            std::uint8_t* to = turned.GetImageData();
            const double scx = width / 2.0;
            const double scy = height / 2.0;
            const double dcx = outWidth / 2.0;
            const double dcy = outHeight / 2.0;
            for (std::uint32_t y = 0; y < outHeight; ++y)
                for (std::uint32_t x = 0; x < outWidth; ++x)
                {
                    // Back through the turn to the source pixel under this one's centre.
                    const double px = x + 0.5 - dcx;
                    const double py = y + 0.5 - dcy;
                    // The inverse of the turn, about both centres. In the 45 degree example, pixel
                    // (53, 53) has px = py = 0 and lands on the source's centre (50, 25); pixel
                    // (0, 0) has px = py = -53 and gives sx = -24.95, outside.
                    const double sx = c * px + s * py + scx;
                    const double sy = -s * px + c * py + scy;
                    // Tested before the cast to whole numbers, which would cut -0.5 to 0 and
                    // repeat the edge pixels outside the picture.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                        continue;
                    CopyPixel(from, source.GetBytesPerRow(), std::uint32_t(sx), std::uint32_t(sy), to,
                              turned.GetBytesPerRow(), x, y, depth);
                    coverData[std::size_t(y) * cover.GetBytesPerRow() + x / 8] |=
                        std::uint8_t(0x80u >> (x % 8));
                }
        }
        turned.SetRestricted(source.IsRestricted());
        // Both results are handed over only when complete, so a throw from Initialize leaves
        // destination and mask alone, and destination may be the source image itself.
        destination = std::move(turned);
        mask = std::move(cover);
        return true;
    }
    catch (YException code)
    {
        return Fail(code);
    }
}

bool RImageLibrary::Tint(RBitmapImage& image, std::uint32_t percent)
{
    Reset();
    // A byte of a 1-bit image holds eight pixels, not a level that could be tinted.
    if (image.GetBitDepth() == 1)
        return Fail(kUnsupportedVariant);
    percent = std::min<std::uint32_t>(percent, 100);
    std::uint8_t* data = image.GetImageData();
    const std::uint32_t rowBytes = image.GetBytesPerRow();
    // Counts only the bytes that hold pixels, which keeps the padding out: 5 pixels at 24 bits are
    // 15 samples in a row of 16 bytes.
    const std::uint32_t samples = image.GetWidthInPixels() * (image.GetBitDepth() / 8);
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
    {
        std::uint8_t* row = data + std::size_t(y) * rowBytes;
        for (std::uint32_t i = 0; i < samples; ++i)
            row[i] = RSolidColor::TintChannel(row[i], percent);
    }
    return true;
}

bool RImageLibrary::ApplyLUTsRGB(RBitmapImage& image, const std::uint8_t* red, const std::uint8_t* green,
                                 const std::uint8_t* blue)
{
    Reset();
    // Each table is indexed by a whole byte, so it must have 256 entries.
    if (!red || !green || !blue)
        return Fail(kRequiredDataMissing);
    if (image.GetBitDepth() == 1)
        return Fail(kUnsupportedVariant);
    std::uint8_t* data = image.GetImageData();
    const std::uint32_t rowBytes = image.GetBytesPerRow();
    const std::uint32_t width = image.GetWidthInPixels();
    const bool grey = image.GetBitDepth() == 8;
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
    {
        std::uint8_t* row = data + std::size_t(y) * rowBytes;
        if (grey)
        {
            // A grey level stands for equal red, green and blue, so it is looked up in all three
            // tables and the results are folded back into one grey. Tables that differ therefore
            // cannot colour an 8-bit image.
            for (std::uint32_t x = 0; x < width; ++x)
                row[x] = GreyOf(red[row[x]], green[row[x]], blue[row[x]]);
            continue;
        }
        for (std::uint8_t* pixel = row; pixel < row + std::size_t(width) * 3; pixel += 3)
        {
            pixel[0] = blue[pixel[0]];
            pixel[1] = green[pixel[1]];
            pixel[2] = red[pixel[2]];
        }
    }
    return true;
}

bool RImageLibrary::MakeGrayscale(RBitmapImage& image)
{
    Reset();
    if (image.GetBitDepth() != 24)
        return true; // 1- and 8-bit images hold grey levels only
    std::uint8_t* data = image.GetImageData();
    const std::uint32_t rowBytes = image.GetBytesPerRow();
    for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
    {
        std::uint8_t* row = data + std::size_t(y) * rowBytes;
        for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
        {
            // The image stays at 24 bits with three equal channels; ChangeBitDepth is what makes
            // it 8.
            const std::uint8_t grey = GreyOf(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = grey;
        }
    }
    return true;
}

bool RImageLibrary::WritePlttData(const RBitmapImage& image, const RMBCString& path)
{
    Reset();
    if (image.IsEmpty())
        return Fail(kRequiredDataMissing);
    // 1- and 8-bit images write their whole palette, whether or not a pixel uses each entry; for
    // 24 bits the colours are counted from the pixels.
    std::vector<RSolidColor> colors = image.GetPalette();
    if (image.GetBitDepth() == 24)
    {
        std::unordered_map<COLORREF, std::uint64_t> counts;
        for (std::uint32_t y = 0; y < image.GetHeightInPixels(); ++y)
            for (std::uint32_t x = 0; x < image.GetWidthInPixels(); ++x)
                ++counts[image.GetPixelColor(x, y).GetValue()];
        std::vector<std::pair<COLORREF, std::uint64_t>> ranked(counts.begin(), counts.end());
        // Most frequent first; equal counts by colour value, so the file is the same every time.
        std::sort(ranked.begin(), ranked.end(),
                  [](const auto& a, const auto& b)
                  { return a.second != b.second ? a.second > b.second : a.first < b.first; });
        // Cutting after the sort drops the rarest colours.
        if (ranked.size() > 256)
            ranked.resize(256);
        for (const auto& entry : ranked)
            colors.push_back(RSolidColor(entry.first));
    }
    // The palette is named after the file without folder or extension: maps/warm.gpl gives warm.
    const std::string stem = std::filesystem::path(path.ToStdString()).stem().string();
    std::string text = "GIMP Palette\nName: " + stem + "\nColumns: 16\n#\n";
    for (const RSolidColor& color : colors)
    {
        // The longest line, three values of 255 with the tab, name and line end, takes 21
        // characters and a terminator.
        char line[32];
        std::snprintf(line, sizeof line, "%3u %3u %3u\tUntitled\n", unsigned(color.GetRed()),
                      unsigned(color.GetGreen()), unsigned(color.GetBlue()));
        text += line;
    }
    if (!ReplaceFileContents(path.ToStdString(), text))
        return Fail(kCannotOpenOrWrite);
    return true;
}
