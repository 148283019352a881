// The items of a list box or a combo box's list: text (or only data, for
// owner-drawn lists without strings), item data and, for variable owner-draw,
// a height each. Indices answer -1 (LB_ERR and CB_ERR alike) when bad.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class RItemList
{
public:
    struct RItem
    {
        std::string text;
        std::uintptr_t data = 0;
        UINT height = 0;
        bool selected = false;
    };
    // Orders two items of a sorted list without strings (the owner's
    // WM_COMPAREITEM): negative, 0 or positive.
    using RCompare = std::function<int(const RItem&, const RItem&)>;

    static constexpr int kErr = -1;
    static constexpr int kErrSpace = -2;

    explicit RItemList(bool hasStrings) : m_hasStrings(hasStrings) {}

    bool HasStrings() const { return m_hasStrings; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(std::intptr_t index) const { return index >= 0 && index < Count(); }
    RItem& At(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const RItem& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }

    // Where a sorted add puts item: after the last item not greater.
    int SortedPlace(const RItem& item, const RCompare& compare) const;
    // index -1 appends; answers the index or kErr.
    int Insert(int index, RItem item);
    bool Delete(int index);
    void Reset() { m_items.clear(); }
    // Reserves room for count more items: the total, or kErrSpace.
    int Reserve(std::uintptr_t count);

    // Searches after start (-1: from the first), wrapping, case-insensitive;
    // without strings an item matches by its data.
    int Find(int start, std::string_view text, bool exact) const;
    int FindData(int start, std::uintptr_t data) const;
    // A find message's search: lParam is the text, or the data for a list
    // without strings.
    int FindParam(int start, LPARAM lParam, bool exact) const;
    // The item an add message carries in lParam: its text, or its data for
    // a list without strings.
    RItem FromParam(LPARAM lParam) const;

    // LB_GETTEXT's copy: the text with its terminator, or the data's bytes
    // for a list without strings. The caller sized buffer by TextLength.
    int CopyText(int index, char* buffer) const;
    int TextLength(int index) const;

private:
    bool m_hasStrings;
    std::vector<RItem> m_items;
};
