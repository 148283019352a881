// The image file formats the program reads and writes, and the codes its
// image codecs answer. Formats are told apart by their content, never by a
// file's extension.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

enum class EImageFormat : int
{
    kBmp,
    kPng,
    kJpeg,
    kGif,
    kTiff,
    kWebp,
};

enum class EImageStatus : int
{
    kOk,
    kNotFound,
    kUnknownFormat,
    kDamaged, // damaged or truncated data
    kTooLarge,
    kUnsupported,
    kWriteFailed,
};

// The format whose signature the data starts with, or none.
std::optional<EImageFormat> SniffImageFormat(std::span<const std::byte> head);
