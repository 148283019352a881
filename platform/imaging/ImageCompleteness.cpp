/*
 * Judges from raw bytes whether an image is all there, without decoding a pixel. The PNG and JPEG
 * walks hop from one length field to the next until they meet the end mark, while the BMP check
 * works out from the header where the last row must end. The byte readers do no bounds check, so a
 * position is compared with the data size before it is read.
 */
#include "platform/imaging/ImageCompleteness.h"

#include <cstdint>
#include <cstdlib>

namespace
{

std::uint8_t At(std::span<const std::byte> data, std::size_t index)
{
    return static_cast<std::uint8_t>(data[index]);
}

// Needs index + 3 inside the data. Each byte is widened to 32 unsigned bits first, so a high top
// byte does not shift into an int's sign.
std::uint32_t BigEndian32(std::span<const std::byte> data, std::size_t index)
{
    return (std::uint32_t{At(data, index)} << 24) | (std::uint32_t{At(data, index + 1)} << 16) |
           (std::uint32_t{At(data, index + 2)} << 8) | std::uint32_t{At(data, index + 3)};
}

std::uint32_t LittleEndian(std::span<const std::byte> data, std::size_t index, int bytes)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down to the lowest: 36 00 00 00 gives 0x36.
    for (int i = bytes - 1; i >= 0; --i)
    {
        value = (value << 8) | At(data, index + static_cast<std::size_t>(i));
    }
    return value;
}

} // namespace

// Lengths and the IEND type alone steer the walk; the signature and the CRCs are not looked at.
bool PngReachesEnd(std::span<const std::byte> data)
{
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kChunkOverhead = 12; // length, type and CRC
    constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
    std::size_t position = kSignatureSize;
    while (position + kChunkOverhead <= data.size())
    {
        const std::uint32_t length = BigEndian32(data, position);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (length > kMaxChunkLength || length > data.size() - position - kChunkOverhead)
        {
            return false;
        }
        const bool isEnd = At(data, position + 4) == 'I' && At(data, position + 5) == 'E' &&
                           At(data, position + 6) == 'N' && At(data, position + 7) == 'D';
        if (isEnd)
        {
            return true;
        }
        // An IHDR chunk with 13 data bytes moves position from 8 to 33.
        position += kChunkOverhead + length;
    }
    return false;
}

bool JpegReachesEnd(std::span<const std::byte> data)
{
    constexpr std::uint8_t kEndOfImage = 0xD9;
    constexpr std::uint8_t kStartOfScan = 0xDA;
    std::size_t position = 2; // past the start-of-image marker
    while (position < data.size())
    {
        // Decoders skip stray bytes before a marker; so does this walk.
        while (position < data.size() && At(data, position) != 0xFF)
        {
            ++position;
        }
        // A marker may be preceded by several 0xFF fill bytes; the first other byte is its code.
        while (position < data.size() && At(data, position) == 0xFF)
        {
            ++position;
        }
        if (position >= data.size())
        {
            return false;
        }
        const std::uint8_t marker = At(data, position++);
        if (marker == kEndOfImage)
        {
            return true;
        }
        // These markers carry no length field, so reading one would misplace the walk.
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone)
        {
            continue;
        }
        if (position + 2 > data.size())
        {
            return false;
        }
        const std::size_t length = (std::size_t{At(data, position)} << 8) | At(data, position + 1);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (length < 2 || length > data.size() - position)
        {
            return false;
        }
        position += length;
        if (marker != kStartOfScan)
        {
            continue;
        }
        // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
        while (position + 1 < data.size())
        {
            if (At(data, position) == 0xFF)
            {
                const std::uint8_t next = At(data, position + 1);
                // Stops with position on the 0xFF, where the outer loop picks the marker up; a
                // progressive file has more scans to walk this way.
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
                {
                    break;
                }
            }
            ++position;
        }
        if (position + 1 >= data.size())
        {
            return false;
        }
    }
    return false;
}

bool BmpHoldsAllRows(std::span<const std::byte> data)
{
    constexpr std::size_t kFileHeaderSize = 14;
    constexpr std::size_t kCoreHeaderSize = 12; // the oldest header, with 16-bit sizes
    if (data.size() < kFileHeaderSize + kCoreHeaderSize)
    {
        return false;
    }
    const std::uint64_t pixelOffset = LittleEndian(data, 10, 4);
    const std::uint32_t headerSize = LittleEndian(data, 14, 4);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == kCoreHeaderSize)
    {
        width = LittleEndian(data, 18, 2);
        height = LittleEndian(data, 20, 2);
        bitsPerPixel = LittleEndian(data, 24, 2);
    }
    else
    {
        // The fields read below end at byte 34, past the 26 checked so far.
        if (data.size() < kFileHeaderSize + 20)
        {
            return false;
        }
        // A negative height marks rows stored top-down.
        const auto side = [&](std::size_t index)
        {
            // Widening to 64 bits before abs keeps the most negative 32-bit value defined.
            return static_cast<std::uint64_t>(
                std::abs(std::int64_t{static_cast<std::int32_t>(LittleEndian(data, index, 4))}));
        };
        width = side(18);
        height = side(22);
        bitsPerPixel = LittleEndian(data, 28, 2);
        compression = LittleEndian(data, 30, 4);
    }
    constexpr std::uint32_t kUncompressed = 0;
    constexpr std::uint32_t kBitFields = 3;
    if (compression != kUncompressed && compression != kBitFields)
    {
        // The size of coded rows is not known from the header, so only their start is checked.
        return pixelOffset < data.size();
    }
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which round up to 12 bytes.
    const std::uint64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelOffset + rowBytes * height <= data.size();
}
