/*
 * Holds components in a vector of owning pointers whose index is the z position, 0 being the back.
 * Remove hands ownership to the caller, Insert takes it, and Move is the two in sequence.
 */
#include "framework/components/RComponentCollection.h"

#include "framework/components/RComponentDocument.h"

#include <algorithm>

// Defined here because destroying the owned pointers needs the full RComponentDocument, which the
// header only declares.
RComponentCollection::RComponentCollection() = default;
RComponentCollection::~RComponentCollection() = default;
RComponentCollection::RComponentCollection(RComponentCollection&&) noexcept = default;
RComponentCollection& RComponentCollection::operator=(RComponentCollection&&) noexcept = default;

std::size_t RComponentCollection::IndexOf(const RComponentDocument* component) const
{
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].get() == component)
            return i;
    return npos;
}

void RComponentCollection::Insert(std::unique_ptr<RComponentDocument> component, std::size_t index)
{
    // npos is the largest size_t, so the clamp turns it into an append at the front of the z
    // order.
    index = std::min(index, m_Components.size());
    m_Components.insert(m_Components.begin() + static_cast<std::ptrdiff_t>(index), std::move(component));
}

std::unique_ptr<RComponentDocument> RComponentCollection::Remove(const RComponentDocument* component)
{
    const std::size_t index = IndexOf(component);
    if (index == npos)
        return nullptr;
    std::unique_ptr<RComponentDocument> removed = std::move(m_Components[index]);
    m_Components.erase(m_Components.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

bool RComponentCollection::Move(const RComponentDocument* component, std::size_t index)
{
    std::unique_ptr<RComponentDocument> removed = Remove(component);
    if (removed == nullptr)
        return false;
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    Insert(std::move(removed), index);
    return true;
}

void RComponentCollection::Clear()
{
    m_Components.clear();
}
