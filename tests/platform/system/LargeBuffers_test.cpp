#include "platform/system/LargeBuffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr std::size_t kMegabyte = std::size_t(1) << 20;

TEST(LargeBuffers, BuffersAreWholeAndAlignedForHugePages)
{
    for (std::size_t bytes : {kLargeBufferBytes, 5 * kMegabyte + 17, 37 * kMegabyte})
    {
        auto* buffer = static_cast<std::uint8_t*>(AllocateLargeBuffer(bytes));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % (2 * kMegabyte), 0u) << bytes;
        std::memset(buffer, 0x5A, bytes);
        EXPECT_EQ(buffer[bytes - 1], 0x5A);
        FreeLargeBuffer(buffer, bytes);
    }
    FreeLargeBuffer(nullptr, kLargeBufferBytes);
}

TEST(LargeBuffers, AFreedBufferServesTheNextOfItsSizeOnly)
{
    // Sizes no other test asks for, so that buffers kept by others stay out of the way.
    const std::size_t large = 61 * kMegabyte;
    void* first = AllocateLargeBuffer(large);
    FreeLargeBuffer(first, large);
    // Far smaller: a fresh buffer, the large one stays kept.
    void* small = AllocateLargeBuffer(9 * kMegabyte);
    EXPECT_NE(small, first);
    // The same size again: the kept one.
    void* again = AllocateLargeBuffer(large - 12345);
    EXPECT_EQ(again, first);
    FreeLargeBuffer(again, large - 12345);
    FreeLargeBuffer(small, 9 * kMegabyte);
}

TEST(LargeBuffers, OnlyAFewBuffersAreKept)
{
    const std::size_t sizes[] = {71 * kMegabyte, 73 * kMegabyte, 79 * kMegabyte};
    std::vector<void*> freed;
    for (std::size_t bytes : sizes)
        freed.push_back(AllocateLargeBuffer(bytes));
    for (std::size_t i = 0; i < 3; ++i)
        FreeLargeBuffer(freed[i], sizes[i]);
    // The two largest are kept; the smallest went back to the system.
    int reused = 0;
    std::vector<void*> taken;
    for (std::size_t bytes : sizes)
    {
        taken.push_back(AllocateLargeBuffer(bytes));
        for (void* old : freed)
            reused += taken.back() == old ? 1 : 0;
    }
    EXPECT_EQ(reused, 2);
    for (std::size_t i = 0; i < 3; ++i)
        FreeLargeBuffer(taken[i], sizes[i]);
}
} // namespace
