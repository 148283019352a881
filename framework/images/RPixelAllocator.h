// The allocator of a bitmap image's rows: large rows come from the
// platform's huge-page buffers, small ones from the ordinary heap.
#pragma once

#include "platform/system/LargeBuffers.h"

#include <memory>
#include <utility>

template <class T>
struct RPixelAllocator
{
    using value_type = T;

    RPixelAllocator() = default;
    template <class U>
    RPixelAllocator(const RPixelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count * sizeof(T) >= kLargeBufferBytes)
            return static_cast<T*>(AllocateLargeBuffer(count * sizeof(T)));
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* pointer, std::size_t count) noexcept
    {
        if (count * sizeof(T) >= kLargeBufferBytes)
            FreeLargeBuffer(pointer, count * sizeof(T));
        else
            std::allocator<T>().deallocate(pointer, count);
    }

    // Growing the rows leaves the new bytes as they are: every user of the
    // rows writes them before reading them.
    template <class U>
    void construct(U* pointer) noexcept
    {
        ::new (static_cast<void*>(pointer)) U;
    }
    template <class U, class... Args>
    void construct(U* pointer, Args&&... args)
    {
        ::new (static_cast<void*>(pointer)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const RPixelAllocator&, const RPixelAllocator&) { return true; }
};
