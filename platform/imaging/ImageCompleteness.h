// Structure checks that tell whether a PNG, JPEG or BMP stream holds all of
// its image. The decoders fill a truncated stream with blank pixels and call
// it a success, so a cut-off file is caught here before it is decoded.
#pragma once

#include <cstddef>
#include <span>

// True when every chunk lies inside the data and an IEND chunk is reached.
bool PngReachesEnd(std::span<const std::byte> data);

// True when the segments and scans lead to an EOI marker inside the data.
bool JpegReachesEnd(std::span<const std::byte> data);

// True when an uncompressed bitmap's rows all lie inside the data (run-length
// coded bitmaps end where their codes say and are left to the decoder).
bool BmpHoldsAllRows(std::span<const std::byte> data);
