// RArray<T>: the growable contiguous array of the system. Its block grows by a
// fixed step given at construction (never by doubling) and never shrinks, so
// owners that know their size pass a step that fits it. The free range
// functions below do the copying the array needs, per element kind.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Element types whose ranges move as one block of bytes (and whose Empty takes
// constant time). Every other type is copied element by element through its
// own copy construction and assignment. A header that introduces such a value
// type specialises this for it.
template <class T>
struct RArrayBlockCopy : std::false_type
{
};

template <>
struct RArrayBlockCopy<unsigned char> : std::true_type
{
};

template <>
struct RArrayBlockCopy<long> : std::true_type
{
};

template <class T>
inline constexpr bool kRArrayBlockCopy = RArrayBlockCopy<std::remove_const_t<T>>::value;

// A position in an RArray: one element pointer. Valid from Start() to End()
// inclusive; an insertion that reallocates invalidates every position.
template <class T>
class RArrayIterator
{
public:
    using element_type = T;

    RArrayIterator() = default;
    explicit RArrayIterator(T* element) : m_Element(element) {}

    // A position of a mutable array is also a position for reading.
    template <class U>
    requires std::is_same_v<const U, T> RArrayIterator(const RArrayIterator<U>& other)
        : m_Element(other.operator->())
    {
    }

    T& operator*() const { return *m_Element; }
    T* operator->() const { return m_Element; }

    RArrayIterator& operator++()
    {
        ++m_Element;
        return *this;
    }
    RArrayIterator operator++(int)
    {
        RArrayIterator before = *this;
        ++m_Element;
        return before;
    }

    RArrayIterator operator+(std::ptrdiff_t n) const { return RArrayIterator(m_Element + n); }
    RArrayIterator operator-(std::ptrdiff_t n) const { return RArrayIterator(m_Element - n); }
    std::ptrdiff_t operator-(const RArrayIterator& other) const { return m_Element - other.m_Element; }

    friend bool operator==(const RArrayIterator&, const RArrayIterator&) = default;

private:
    T* m_Element = nullptr;
};

namespace rarray_detail
{
template <class T>
void BlockMove(const T* first, const T* last, T* destination)
{
    if (first != last)
        std::memmove(static_cast<void*>(destination), first,
                     static_cast<std::size_t>(last - first) * sizeof(T));
}

template <class T>
void DestroyRange(T* first, T* last)
{
    if constexpr (!std::is_trivially_destructible_v<T>)
    {
        for (; first != last; ++first)
            first->~T();
    }
}
} // namespace rarray_detail

// Copy-constructs [first, last) in ascending order into the raw slots that
// begin at destination. Should a copy throw, the slots already built are
// destroyed again before the exception goes on.
template <class T>
void UninitializedCopy(std::type_identity_t<RArrayIterator<const T>> first,
                       std::type_identity_t<RArrayIterator<const T>> last, RArrayIterator<T> destination)
{
    const T* source = std::to_address(first);
    const T* sourceEnd = std::to_address(last);
    T* target = std::to_address(destination);
    if constexpr (kRArrayBlockCopy<T>)
    {
        rarray_detail::BlockMove(source, sourceEnd, target);
    }
    else
    {
        T* const targetStart = target;
        try
        {
            for (; source != sourceEnd; ++source, ++target)
                ::new (static_cast<void*>(target)) T(*source);
        }
        catch (...)
        {
            rarray_detail::DestroyRange(targetStart, target);
            throw;
        }
    }
}

// Assigns [first, last) in ascending order to the live slots from destination;
// safe for a shift down (destination before first).
template <class T>
void CopyRange(std::type_identity_t<RArrayIterator<const T>> first,
               std::type_identity_t<RArrayIterator<const T>> last, RArrayIterator<T> destination)
{
    const T* source = std::to_address(first);
    const T* sourceEnd = std::to_address(last);
    T* target = std::to_address(destination);
    if constexpr (kRArrayBlockCopy<T>)
    {
        rarray_detail::BlockMove(source, sourceEnd, target);
    }
    else
    {
        for (; source != sourceEnd; ++source, ++target)
            *target = *source;
    }
}

// Assigns [first, last) from the last element backwards so that the copy ends
// just before destinationEnd; safe for a shift up. The argument order (source
// end, destination end, source start) is the one the callers use.
template <class T>
void CopyBackward(std::type_identity_t<RArrayIterator<const T>> last, RArrayIterator<T> destinationEnd,
                  std::type_identity_t<RArrayIterator<const T>> first)
{
    const T* source = std::to_address(first);
    const T* sourceEnd = std::to_address(last);
    T* targetEnd = std::to_address(destinationEnd);
    if constexpr (kRArrayBlockCopy<T>)
    {
        rarray_detail::BlockMove(source, sourceEnd, targetEnd - (sourceEnd - source));
    }
    else
    {
        while (sourceEnd != source)
            *--targetEnd = *--sourceEnd;
    }
}

// Stable in-place sort of [first, last). compare(a, b) > 0 means a must come
// after b; it is always called with the earlier element first and the element
// being placed second.
template <class T, class Compare>
void InsertionSort(RArrayIterator<T> first, RArrayIterator<T> last, Compare compare)
{
    if (first == last)
        return;
    for (RArrayIterator<T> j = first + 1; j != last; ++j)
    {
        if (compare(*(j - 1), *j) <= 0)
            continue;
        RArrayIterator<T> p = j - 1;
        while (p != first && compare(*(p - 1), *j) > 0)
            p = p - 1;
        T value(*j);
        CopyBackward<T>(j, j + 1, p);
        *p = std::move(value);
    }
}

template <class T>
class RArray
{
    static_assert(!kRArrayBlockCopy<T> || std::is_trivially_copyable_v<T>, "only plain bytes move as blocks");

public:
    using RArrayIterator = ::RArrayIterator<T>;
    using RArrayConstIterator = ::RArrayIterator<const T>;

    // growBy is the number of slots an insertion adds when the block is full.
    explicit RArray(int growBy = 64) : m_GrowBy(std::max(growBy, 1)) { assert(growBy >= 1); }

    // A copy grows by its source's step.
    RArray(const RArray& source) : m_GrowBy(source.m_GrowBy) { Assign(source); }

    // Keeps this array's own step.
    RArray& operator=(const RArray& source)
    {
        Assign(source);
        return *this;
    }

    virtual ~RArray()
    {
        Empty();
        Release();
    }

    int Count() const { return m_Count; }
    int Capacity() const { return static_cast<int>(m_EndOfStorage - m_First); }

    RArrayIterator Start() { return RArrayIterator(m_First); }
    RArrayIterator End() { return RArrayIterator(m_Last); }
    RArrayConstIterator Start() const { return RArrayConstIterator(m_First); }
    RArrayConstIterator End() const { return RArrayConstIterator(m_Last); }

    T* GetData() { return m_First; }
    const T* GetData() const { return m_First; }

    T& operator[](int index)
    {
        assert(index >= 0 && index < m_Count);
        return m_First[index];
    }
    const T& operator[](int index) const
    {
        assert(index >= 0 && index < m_Count);
        return m_First[index];
    }

    // Inserts a copy of value before position (Start() to End()). value may be
    // an element of this array.
    void InsertAt(RArrayIterator position, const T& value)
    {
        T* at = std::to_address(position);
        assert(at >= m_First && at <= m_Last);
        if (m_Last != m_EndOfStorage)
        {
            if (m_First == m_Last)
            {
                ::new (static_cast<void*>(m_Last)) T(value);
            }
            else if (at == m_Last)
            {
                ::new (static_cast<void*>(m_Last)) T(m_Last[-1]);
                *at = value;
            }
            else
            {
                // The shift below may overwrite value when it lies in this array.
                T copy(value);
                ::new (static_cast<void*>(m_Last)) T(m_Last[-1]);
                CopyBackward<T>(RArrayIterator(m_Last - 1), RArrayIterator(m_Last), position);
                *at = std::move(copy);
            }
            ++m_Last;
        }
        else
        {
            Reallocate(at, value);
        }
        ++m_Count;
    }

    void Append(const T& value) { InsertAt(End(), value); }

    // Removes the element at position; the block keeps its size.
    void RemoveAt(RArrayIterator position)
    {
        T* at = std::to_address(position);
        assert(at >= m_First && at < m_Last);
        if (at != m_Last - 1)
            CopyRange<T>(position + 1, End(), position);
        --m_Last;
        rarray_detail::DestroyRange(m_Last, m_Last + 1);
        --m_Count;
    }

    // Removes every element and keeps the block.
    void Empty()
    {
        if constexpr (kRArrayBlockCopy<T>)
        {
            m_Last = m_First;
            m_Count = 0;
        }
        else
        {
            while (m_First != m_Last)
                RemoveAt(End() - 1);
        }
    }

    // Makes this array an element-by-element copy of source, keeping its own step.
    void Assign(const RArray& source)
    {
        if (&source == this)
            return;
        Empty();
        if constexpr (kRArrayBlockCopy<T>)
        {
            AppendRange(source.Start(), source.End());
        }
        else
        {
            for (RArrayConstIterator it = source.Start(); it != source.End(); ++it)
                InsertAt(End(), *it);
        }
    }

    // Appends [first, last) of another array, growing to the smallest multiple
    // of the step that holds everything.
    void AppendRange(RArrayConstIterator first, RArrayConstIterator last) requires kRArrayBlockCopy<T>
    {
        const T* source = std::to_address(first);
        const T* sourceEnd = std::to_address(last);
        assert(source <= sourceEnd);
        assert(std::less<const T*>()(source, m_First) || !std::less<const T*>()(source, m_EndOfStorage) ||
               source == sourceEnd);
        const std::size_t n = static_cast<std::size_t>(sourceEnd - source);
        if (n == 0)
            return;
        if (n > static_cast<std::size_t>(m_EndOfStorage - m_Last))
        {
            const std::size_t step = static_cast<std::size_t>(m_GrowBy);
            const std::size_t capacity = (step + static_cast<std::size_t>(m_Count) + n - 1) / step * step;
            T* block = Allocate(capacity);
            rarray_detail::BlockMove(m_First, m_Last, block);
            Release();
            m_First = block;
            m_Last = block + m_Count;
            m_EndOfStorage = block + capacity;
        }
        rarray_detail::BlockMove(source, sourceEnd, m_Last);
        m_Last += n;
        m_Count += static_cast<int>(n);
    }

private:
    static T* Allocate(std::size_t slots) { return std::allocator<T>().allocate(slots); }

    void Release()
    {
        if (m_First != nullptr)
            std::allocator<T>().deallocate(m_First, static_cast<std::size_t>(m_EndOfStorage - m_First));
    }

    // Moves everything into a block of count + grow-by slots with value at `at`.
    // Nothing changes until the new block is complete.
    void Reallocate(T* at, const T& value)
    {
        const std::size_t capacity = static_cast<std::size_t>(m_Count) + static_cast<std::size_t>(m_GrowBy);
        T* block = Allocate(capacity);
        T* built = block;
        try
        {
            UninitializedCopy<T>(Start(), RArrayIterator(at), RArrayIterator(built));
            built += at - m_First;
            ::new (static_cast<void*>(built)) T(value);
            ++built;
            UninitializedCopy<T>(RArrayIterator(at), End(), RArrayIterator(built));
            built += m_Last - at;
        }
        catch (...)
        {
            rarray_detail::DestroyRange(block, built);
            std::allocator<T>().deallocate(block, capacity);
            throw;
        }
        rarray_detail::DestroyRange(m_First, m_Last);
        Release();
        m_First = block;
        m_Last = built;
        m_EndOfStorage = block + capacity;
    }

    T* m_First = nullptr;
    T* m_Last = nullptr;
    T* m_EndOfStorage = nullptr;
    int m_Count = 0;
    int m_GrowBy;
};

// Deletes the object of every non-null element (an array holds pointers but
// does not own their objects; this is how an owner lets them go), then empties
// the array and keeps its block.
template <class T>
void DeleteAllItems(RArray<T*>& array)
{
    const typename RArray<T*>::RArrayIterator end = array.End();
    for (typename RArray<T*>::RArrayIterator it = array.Start(); it != end; ++it)
    {
        if (*it != nullptr)
            delete *it;
    }
    array.Empty();
}
