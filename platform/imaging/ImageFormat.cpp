/*
 * Names an image format by comparing the first bytes of the data with known signatures, in turn,
 * and answers none when no signature fits. Data too short for a signature simply does not match
 * it, so empty input is fine.
 */
#include "platform/imaging/ImageFormat.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{

// The size test comes first because std::equal reads as many bytes as the signature has, without
// looking at where the data ends.
bool StartsWith(std::span<const std::byte> data, std::size_t offset, std::string_view signature)
{
    if (data.size() < offset + signature.size())
    {
        return false;
    }
    return std::equal(signature.begin(), signature.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char expected, std::byte actual)
                      { return static_cast<std::byte>(expected) == actual; });
}

} // namespace

std::optional<EImageFormat> SniffImageFormat(std::span<const std::byte> head)
{
    using namespace std::string_view_literals;
    if (StartsWith(head, 0, "\x89PNG\r\n\x1a\n"sv))
    {
        return EImageFormat::kPng;
    }
    if (StartsWith(head, 0, "\xFF\xD8\xFF"sv))
    {
        return EImageFormat::kJpeg;
    }
    if (StartsWith(head, 0, "GIF87a"sv) || StartsWith(head, 0, "GIF89a"sv))
    {
        return EImageFormat::kGif;
    }
    // The sv suffix keeps the embedded zero in the signature; a plain C string would end there.
    if (StartsWith(head, 0, "II*\0"sv) || StartsWith(head, 0, "MM\0*"sv))
    {
        return EImageFormat::kTiff;
    }
    // Bytes 4 to 7 hold the RIFF size, which varies, so they are skipped.
    if (StartsWith(head, 0, "RIFF"sv) && StartsWith(head, 8, "WEBP"sv))
    {
        return EImageFormat::kWebp;
    }
    // "BM" alone is a weak mark; a real file header follows with the pixel offset past the 14-byte header.
    if (StartsWith(head, 0, "BM"sv) && head.size() >= 26)
    {
        return EImageFormat::kBmp;
    }
    return std::nullopt;
}
