// RList<T>: the circular doubly linked list of the system. The sentinel that
// closes the chain lives inside the list object, so End() is always the same
// node and an iterator stays valid until its own node is removed.
#pragma once

#include <cassert>
#include <optional>
#include <type_traits>

// The links of a node; the sentinel is just these, so it holds no value.
struct RListLink
{
    RListLink* prev;
    RListLink* next;
};

template <class T>
struct RListNode : RListLink
{
    explicit RListNode(const T& source) : RListLink{nullptr, nullptr}, value(source) {}
    T value;
};

template <class T>
class RList;

// A position in an RList: one node. At End() (the sentinel) it has no element.
template <class T>
class RListIterator
{
public:
    RListIterator() = default;

    // A position of a mutable list is also a position for reading.
    template <class U>
    requires std::is_same_v<const U, T> RListIterator(const RListIterator<U>& other) : m_Node(other.m_Node) {}

    T& operator*() const { return static_cast<RListNode<std::remove_const_t<T>>*>(m_Node)->value; }
    T* operator->() const { return &**this; }

    RListIterator& operator++()
    {
        m_Node = m_Node->next;
        return *this;
    }
    RListIterator operator++(int)
    {
        RListIterator before = *this;
        m_Node = m_Node->next;
        return before;
    }

    // Walks n nodes forward (n >= 0) or back; the walk goes through the
    // sentinel, so one step past the last element is End() and the next is
    // the first element again.
    RListIterator& operator+=(int n)
    {
        for (; n > 0; --n)
            m_Node = m_Node->next;
        for (; n < 0; ++n)
            m_Node = m_Node->prev;
        return *this;
    }

    friend bool operator==(const RListIterator&, const RListIterator&) = default;

private:
    template <class>
    friend class RList;
    template <class>
    friend class RListIterator;

    explicit RListIterator(RListLink* node) : m_Node(node) {}

    RListLink* m_Node = nullptr;
};

template <class T>
class RList
{
public:
    using RListIterator = ::RListIterator<T>;
    using RListConstIterator = ::RListIterator<const T>;

    RList() = default;
    RList(const RList& source) { Assign(source); }
    RList& operator=(const RList& source)
    {
        Assign(source);
        return *this;
    }
    virtual ~RList() { Empty(); }

    int Count() const { return m_Count; }

    RListIterator Start() { return RListIterator(m_Sentinel.next); }
    RListIterator End() { return RListIterator(&m_Sentinel); }
    RListConstIterator Start() const { return RListConstIterator(m_Sentinel.next); }
    RListConstIterator End() const { return RListConstIterator(const_cast<RListLink*>(&m_Sentinel)); }

    // Inserts a copy of value in a new node before position (End() appends).
    void InsertAt(RListIterator position, const T& value)
    {
        RListLink* at = position.m_Node;
        RListLink* node = new RListNode<T>(value);
        node->next = at;
        node->prev = at->prev;
        at->prev->next = node;
        at->prev = node;
        ++m_Count;
    }

    void Append(const T& value) { InsertAt(End(), value); }

    // Removes and destroys the element at position, which must not be End().
    void RemoveAt(RListIterator position)
    {
        RListLink* node = position.m_Node;
        assert(node != &m_Sentinel);
        node->prev->next = node->next;
        node->next->prev = node->prev;
        delete static_cast<RListNode<T>*>(node);
        --m_Count;
    }

    // Removes every element, from the last to the first.
    void Empty()
    {
        while (m_Sentinel.next != &m_Sentinel)
            RemoveAt(RListIterator(m_Sentinel.prev));
    }

    void Assign(const RList& source)
    {
        if (&source == this)
            return;
        Empty();
        for (RListConstIterator it = source.Start(); it != source.End(); ++it)
            Append(*it);
    }

private:
    RListLink m_Sentinel{&m_Sentinel, &m_Sentinel};
    int m_Count = 0;
};

// Deletes the object of every non-null element (a list holds pointers but does
// not own their objects; this is how an owner lets them go), then empties it.
template <class T>
void DeleteAllItems(RList<T*>& list)
{
    for (typename RList<T*>::RListIterator it = list.Start(); it != list.End(); ++it)
    {
        if (*it != nullptr)
            delete *it;
    }
    list.Empty();
}

// The 0-based position of the first element equal to *value, or nothing.
template <class T>
std::optional<int> TryFindListIndex(const RList<T>& list, const T* value)
{
    assert(value != nullptr);
    int index = 0;
    for (typename RList<T>::RListConstIterator it = list.Start(); it != list.End(); ++it, ++index)
    {
        if (*it == *value)
            return index;
    }
    return std::nullopt;
}

// As TryFindListIndex, but answers 0 when nothing is equal, the same as for
// the first element; callers that must tell the two apart use TryFindListIndex.
template <class T>
int FindListIndex(const RList<T>& list, const T* value)
{
    return TryFindListIndex(list, value).value_or(0);
}

// Writes the element at index to *result and answers true; an index outside
// the list leaves *result as it was and answers false. Indexed access that
// must come out empty past the end (a current item kept by its index) goes
// through here, not through +=, whose walk would stop on the sentinel.
template <class T>
bool GetListItem(const RList<T>& list, int index, T* result)
{
    assert(result != nullptr);
    if (index < 0)
        return false;
    for (typename RList<T>::RListConstIterator it = list.Start(); it != list.End(); ++it, --index)
    {
        if (index == 0)
        {
            *result = *it;
            return true;
        }
    }
    return false;
}
