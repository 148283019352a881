/*
 * Packs a PNG behind a four-byte header and unpacks it again, the header being two signed hot spot
 * coordinates or a frame count and delay. The PNG has no length field, so it must come last and
 * runs to the end of the bytes. Decoding looks at the PNG signature only and does not parse the
 * image.
 */
#include "platform/resources/ImageResources.h"

#include "platform/resources/ByteStream.h"

#include <algorithm>
#include <array>

bool HasPngSignature(std::span<const std::byte> bytes)
{
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first so that a short span is never read past its end.
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin(),
                      [](unsigned char expected, std::byte actual) { return std::byte{expected} == actual; });
}

std::vector<std::byte> CursorResource::Encode() const
{
    ByteWriter writer;
    writer.I16(hotX);
    writer.I16(hotY);
    writer.Bytes(png);
    return std::move(writer.Data());
}

std::optional<CursorResource> CursorResource::Decode(std::span<const std::byte> bytes)
{
    ByteReader reader(bytes);
    CursorResource cursor;
    cursor.hotX = reader.I16();
    cursor.hotY = reader.I16();
    const auto png = reader.Rest();
    if (!reader.Ok() || !HasPngSignature(png))
        return std::nullopt;
    // Rest() only views the caller's bytes; the copy lets the cursor outlive them.
    cursor.png.assign(png.begin(), png.end());
    return cursor;
}

std::vector<std::byte> AnimationResource::Encode() const
{
    ByteWriter writer;
    writer.U16(frameCount);
    writer.U16(frameDelayMs);
    writer.Bytes(png);
    return std::move(writer.Data());
}

std::optional<AnimationResource> AnimationResource::Decode(std::span<const std::byte> bytes)
{
    ByteReader reader(bytes);
    AnimationResource animation;
    animation.frameCount = reader.U16();
    animation.frameDelayMs = reader.U16();
    const auto png = reader.Rest();
    // A decoded animation has at least one frame, so the strip's width can be divided by the
    // count. A delay of 0 is accepted.
    if (!reader.Ok() || animation.frameCount == 0 || !HasPngSignature(png))
        return std::nullopt;
    animation.png.assign(png.begin(), png.end());
    return animation;
}
