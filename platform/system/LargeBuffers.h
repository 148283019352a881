// Memory for large pixel buffers: aligned to the kernel's huge pages and
// marked for them, so that first touching a picture of many megapixels takes
// a few page faults rather than thousands. The last buffers freed are kept
// for the next ones: a picture turned, undone or exported again would
// otherwise have the kernel clear fresh memory every time.
#pragma once

#include <cstddef>

// Buffers from this size on are worth huge pages.
inline constexpr std::size_t kLargeBufferBytes = std::size_t(4) << 20;

// At least bytes of memory, contents undefined; throws std::bad_alloc.
void* AllocateLargeBuffer(std::size_t bytes);
// Gives back a buffer of AllocateLargeBuffer with the size it was asked for;
// null is ignored.
void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept;
