#include "platform/system/LargeBuffers.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace
{
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;
} // namespace

void* AllocateLargeBuffer(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (rounded < bytes)
        throw std::bad_alloc();
    void* buffer = std::aligned_alloc(kHugePageBytes, rounded);
    if (!buffer)
        throw std::bad_alloc();
    // A hint only: the buffer works the same when the kernel declines.
    madvise(buffer, rounded, MADV_HUGEPAGE);
    return buffer;
}

void FreeLargeBuffer(void* buffer)
{
    std::free(buffer);
}
