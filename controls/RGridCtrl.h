// A grid whose items are plain values (bitmap handles, resource ids), kept
// in insertion order or, with the window's sorted style, in ascending order
// compared as unsigned 32-bit values; equal items keep the order in which
// they came. Concrete grids draw and measure items read with GetItem.
#pragma once

#include "framework/controls/RGridCtrlBase.h"
#include "platform/controls/ControlDefs.h"

#include <cstdint>
#include <new>
#include <vector>

inline constexpr int kGridErrSpace = -2; // out of memory, as a list box answers

template <class T>
class RGridCtrl : public RGridCtrlBase
{
public:
    explicit RGridCtrl(UINT gridStyle) : RGridCtrlBase(gridStyle) {}

    int InitStorage(int count) override
    {
        try
        {
            m_Items.resize(static_cast<std::size_t>(std::max(count, 0)));
        }
        catch (const std::bad_alloc&)
        {
            return kGridErrSpace;
        }
        return RGridCtrlBase::InitStorage(count);
    }

    int GetCount() const override { return static_cast<int>(m_Items.size()); }

    // The index the item went to, or kGridErrSpace.
    int AddItem(const T& item)
    {
        int position = GetCount();
        if (m_hWnd && (GetStyle() & LBS_SORT))
        {
            BOOL found = FALSE;
            position = FindSortedPosition(-1, item, &found);
            while (found)
                position = FindSortedPosition(position, item, &found);
        }
        try
        {
            m_Items.insert(m_Items.begin() + position, item);
        }
        catch (const std::bad_alloc&)
        {
            return kGridErrSpace;
        }
        OnItemAdded(position);
        return position;
    }

    // The first index after startAfter whose item is not less than item (the
    // count when none is); found tells whether an equal item was met.
    int FindSortedPosition(int startAfter, const T& item, BOOL* found) const
    {
        int high = GetCount() - 1;
        int low = startAfter + 1;
        *found = FALSE;
        const std::uint32_t value = Key(item);
        while (low <= high)
        {
            const int middle = (low + high) / 2;
            const std::uint32_t probe = Key(m_Items[static_cast<std::size_t>(middle)]);
            if (value > probe)
                low = middle + 1;
            else
            {
                high = middle - 1;
                if (value == probe)
                    *found = TRUE;
            }
        }
        return low;
    }

    // The item at index; the caller checks index against GetCount.
    const T& GetItem(int index) const { return m_Items[static_cast<std::size_t>(index)]; }

private:
    static std::uint32_t Key(const T& item)
    {
        if constexpr (requires { item.id; })
            return static_cast<std::uint32_t>(item.id);
        else
            return static_cast<std::uint32_t>(item);
    }

    std::vector<T> m_Items;
};
