#include "platform/system/LargeBuffers.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace
{
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;
// A turn holds two pictures at once; more would only keep memory from the system.
constexpr std::size_t kKeptBuffers = 2;
// A kept buffer serves a request down to this fraction of its size.
constexpr std::size_t kReuseDivisor = 2;

std::size_t Rounded(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

struct RKept
{
    void* buffer = nullptr;
    std::size_t bytes = 0;
};

class RBufferStore
{
public:
    void* Take(std::size_t bytes)
    {
        const std::lock_guard lock(m_Mutex);
        RKept* best = nullptr;
        for (RKept& kept : m_Kept)
            if (kept.buffer && kept.bytes >= bytes && kept.bytes / kReuseDivisor <= bytes &&
                (!best || kept.bytes < best->bytes))
                best = &kept;
        if (!best)
            return nullptr;
        void* buffer = best->buffer;
        *best = RKept();
        return buffer;
    }

    // False when the buffer is not kept; the caller frees it then.
    bool Keep(void* buffer, std::size_t bytes)
    {
        const std::lock_guard lock(m_Mutex);
        RKept* slot = nullptr;
        for (RKept& kept : m_Kept)
            if (!kept.buffer)
                slot = &kept;
        if (!slot)
        {
            // Full: the smallest kept buffer makes room for a larger one.
            for (RKept& kept : m_Kept)
                if (!slot || kept.bytes < slot->bytes)
                    slot = &kept;
            if (slot->bytes >= bytes)
                return false;
            std::free(slot->buffer);
        }
        *slot = RKept{buffer, bytes};
        return true;
    }

private:
    std::mutex m_Mutex;
    std::array<RKept, kKeptBuffers> m_Kept;
};

// Never destroyed: pictures held by static objects are freed after it would be.
RBufferStore& Store()
{
    static RBufferStore* const store = new RBufferStore;
    return *store;
}
} // namespace

void* AllocateLargeBuffer(std::size_t bytes)
{
    const std::size_t rounded = Rounded(bytes);
    if (rounded < bytes)
        throw std::bad_alloc();
    if (void* kept = Store().Take(rounded))
        return kept;
    void* buffer = std::aligned_alloc(kHugePageBytes, rounded);
    if (!buffer)
        throw std::bad_alloc();
    // A hint only: the buffer works the same when the kernel declines.
    madvise(buffer, rounded, MADV_HUGEPAGE);
    return buffer;
}

void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept
{
    if (!buffer)
        return;
    try
    {
        if (Store().Keep(buffer, Rounded(bytes)))
            return;
    }
    catch (...)
    {
        // A lock that cannot be taken: the buffer goes back at once.
    }
    std::free(buffer);
}
