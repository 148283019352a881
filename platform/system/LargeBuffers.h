// Memory for large pixel buffers: aligned to the kernel's huge pages and
// marked for them, so that first touching a picture of many megapixels takes
// a few page faults rather than thousands.
#pragma once

#include <cstddef>

// Buffers from this size on are worth huge pages.
inline constexpr std::size_t kLargeBufferBytes = std::size_t(4) << 20;

// At least bytes of uninitialised memory; throws std::bad_alloc.
void* AllocateLargeBuffer(std::size_t bytes);
// Frees a buffer from AllocateLargeBuffer; null is ignored.
void FreeLargeBuffer(void* buffer);
