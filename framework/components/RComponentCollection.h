// The components of a document in z order, back to front; the collection
// owns them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class RComponentDocument;

class RComponentCollection
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    RComponentCollection();
    ~RComponentCollection();
    RComponentCollection(RComponentCollection&&) noexcept;
    RComponentCollection& operator=(RComponentCollection&&) noexcept;

    std::size_t Count() const { return m_Components.size(); }
    bool IsEmpty() const { return m_Components.empty(); }
    RComponentDocument* GetAt(std::size_t index) const { return m_Components.at(index).get(); }
    // The position from the back, npos when the component is not here.
    std::size_t IndexOf(const RComponentDocument* component) const;
    // At index, or in front of all with npos (or an index past the end).
    void Insert(std::unique_ptr<RComponentDocument> component, std::size_t index = npos);
    // Null when the component is not here.
    std::unique_ptr<RComponentDocument> Remove(const RComponentDocument* component);
    // Moves a component to another position; false when it is not here.
    bool Move(const RComponentDocument* component, std::size_t index);
    void Clear();

    auto begin() const { return m_Components.begin(); }
    auto end() const { return m_Components.end(); }

private:
    std::vector<std::unique_ptr<RComponentDocument>> m_Components;
};
