/*
 * Stores and searches the rows of a list, without drawing or notifying. Whether the list has
 * strings is fixed at construction and decides what lParam means, how SortedPlace compares and
 * what CopyText copies. Operations that take an index check it and report a bad one, but At does
 * not, so its callers test with Valid first.
 */
#include "platform/controls/ItemList.h"

#include "platform/controls/ControlBase.h"

#include <cstring>

namespace
{
// More than this many items is refused as the platform's lists refuse what
// their storage cannot hold.
constexpr std::uintptr_t kMostItems = 0x07FFFFFF;
} // namespace

// Binary search for the first place whose item sorts after the new one. Equal items send the
// search to the right: adding "b" to a, b, c tests b, then c, and answers 2.
int RItemList::SortedPlace(const RItem& item, const RCompare& compare) const
{
    std::size_t low = 0;
    std::size_t high = m_items.size();
    while (low < high)
    {
        const std::size_t middle = (low + high) / 2;
        const int order =
            m_hasStrings ? CompareNoCase(m_items[middle].text, item.text) : compare(m_items[middle], item);
        if (order <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return static_cast<int>(low);
}

int RItemList::Insert(int index, RItem item)
{
    // An index equal to Count() is accepted and appends, as -1 does.
    if (index < -1 || index > Count())
        return kErr;
    if (m_items.size() >= kMostItems)
        return kErrSpace;
    if (index == -1)
        index = Count();
    m_items.insert(m_items.begin() + index, std::move(item));
    return index;
}

bool RItemList::Delete(int index)
{
    if (!Valid(index))
        return false;
    m_items.erase(m_items.begin() + index);
    return true;
}

int RItemList::Reserve(std::uintptr_t count)
{
    // Subtracting from the maximum, instead of adding to count, keeps a huge count from wrapping
    // round.
    if (count > kMostItems - m_items.size())
        return kErrSpace;
    m_items.reserve(m_items.size() + count);
    return static_cast<int>(m_items.size() + count);
}

int RItemList::Find(int start, std::string_view text, bool exact) const
{
    const int count = Count();
    if (count == 0)
        return kErr;
    // The start item itself is tried last: with 4 items and start 1 the order is 2, 3, 0, 1.
    const int first = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < count; ++step)
    {
        const int index = (first + step) % count;
        const std::string& item = m_items[static_cast<std::size_t>(index)].text;
        if (exact ? CompareNoCase(item, text) == 0 : StartsWithNoCase(item, text))
            return index;
    }
    return kErr;
}

int RItemList::FindData(int start, std::uintptr_t data) const
{
    const int count = Count();
    const int first = Valid(start) ? start + 1 : 0;
    for (int step = 0; step < count; ++step)
    {
        const int index = (first + step) % count;
        if (m_items[static_cast<std::size_t>(index)].data == data)
            return index;
    }
    return kErr;
}

int RItemList::CopyText(int index, char* buffer) const
{
    if (!Valid(index) || !buffer)
        return kErr;
    const RItem& item = At(index);
    if (!m_hasStrings)
    {
        std::memcpy(buffer, &item.data, sizeof item.data);
        return static_cast<int>(sizeof item.data);
    }
    // The terminator is copied too, but the returned length leaves it out, as TextLength does.
    std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<int>(item.text.size());
}

int RItemList::TextLength(int index) const
{
    if (!Valid(index))
        return kErr;
    return m_hasStrings ? static_cast<int>(At(index).text.size()) : static_cast<int>(sizeof(std::uintptr_t));
}

int RItemList::FindParam(int start, LPARAM lParam, bool exact) const
{
    if (!m_hasStrings)
        return FindData(start, static_cast<std::uintptr_t>(lParam));
    // A null text is searched as the empty text, never dereferenced.
    const char* text = reinterpret_cast<const char*>(lParam);
    return Find(start, text != nullptr ? text : "", exact);
}

RItemList::RItem RItemList::FromParam(LPARAM lParam) const
{
    RItem item;
    if (m_hasStrings)
    {
        const char* text = reinterpret_cast<const char*>(lParam);
        item.text = text ? text : "";
    }
    else
        item.data = static_cast<std::uintptr_t>(lParam);
    return item;
}
