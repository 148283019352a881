// Image files to and from plain pixel rows, for the framework's images, which
// hold their own pixels and see no Qt type: words 0xAARRGGBB, top row first.
#pragma once

#include "platform/imaging/ImageFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct RPixelImage
{
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // otherwise the top byte of every word is 0xFF
    std::vector<std::uint32_t> pixels;
};

// A key/value text entry of a PNG file.
struct RPixelText
{
    std::string key;
    std::string value;
};

struct RPixelDecodeResult
{
    EImageStatus status = EImageStatus::kOk;
    EImageFormat format = EImageFormat::kBmp;
    RPixelImage image;
    std::vector<RPixelText> texts; // PNG only
};

// maxWidth and maxHeight, when both positive, ask for a reduced decode that
// fits inside them keeping the proportions (JPEG decodes such a size directly).
RPixelDecodeResult DecodePixels(std::span<const std::byte> data, int maxWidth = 0, int maxHeight = 0);
RPixelDecodeResult DecodePixelsFromFile(const std::string& path, int maxWidth = 0, int maxHeight = 0);

// Where a decode puts its pixels: given the decoded size, the first of height
// rows of 24-bit blue, green, red pixels that the caller keeps, and the bytes
// from one row to the next (at least width x 3). Null refuses the size.
using RBgrRowsRequest = std::function<std::uint8_t*(int width, int height, std::size_t& stride)>;

// As DecodePixels, but the pixels go once, straight into the caller's rows,
// transparent parts blended over white; result.image stays empty. A refused
// size answers kTooLarge.
RPixelDecodeResult DecodePixelsToBgrRows(std::span<const std::byte> data, const RBgrRowsRequest& rows,
                                         int maxWidth = 0, int maxHeight = 0);

struct RPixelEncodeResult
{
    EImageStatus status = EImageStatus::kOk;
    std::vector<std::byte> data;
};

bool CanEncodePixels(EImageFormat format);

// Rows of 24-bit blue, green, red pixels that an encoder reads where they
// lie, top row first, stride bytes apart (at least width x 3).
struct RBgrRowsView
{
    const std::uint8_t* rows = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// quality applies to JPEG and WebP (-1 the writer's default); texts to PNG.
// TPixels is RPixelImage or RBgrRowsView, whose rows are read in place: a
// camera-sized picture is not copied.
template <class TPixels>
RPixelEncodeResult EncodePixels(const TPixels& image, EImageFormat format, int quality = -1,
                                const std::vector<RPixelText>& texts = {});
// Writes the whole file or leaves whatever stood at path untouched.
template <class TPixels>
EImageStatus EncodePixelsToFile(const TPixels& image, EImageFormat format, const std::string& path,
                                int quality = -1, const std::vector<RPixelText>& texts = {});

// Draws an SVG document at width x height on transparent pixels; kDamaged
// when the data is not a readable SVG document.
RPixelDecodeResult RenderSvgPixels(std::span<const std::byte> svg, int width, int height);
