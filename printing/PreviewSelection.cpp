/*
 * Reads and flips the selected state directly in the item records. The functions that change it
 * skip items that cannot change and report the index of each item that really flipped. Those
 * indexes are positions in the list passed in, so they hold only for that list.
 */
#include "printing/PreviewSelection.h"

#include "printing/PreviewGeometry.h"
#include "projects/RIInfo.h"

#include <algorithm>

namespace
{
bool CanChange(const RIInfo& info)
{
    return info.IsActive() && !info.IsExcluded();
}

void SetSelected(RIInfo& info, bool selected)
{
    info.m_State = selected ? RIInfo::kSelected : RIInfo::kNotSelected;
}
} // namespace

std::vector<std::uint8_t> SaveSelection(const std::vector<RShownItem>& items)
{
    std::vector<std::uint8_t> saved;
    saved.reserve(items.size());
    for (const RShownItem& item : items)
        saved.push_back(item.info->IsSelected() ? 1 : 0);
    return saved;
}

RSelectionChange SelectItemsInRect(const std::vector<RShownItem>& items, const RIntRect& drag, bool ctrl)
{
    RSelectionChange change;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        RIInfo& info = *items[i].info;
        if (CanChange(info))
        {
            const bool hit = IsItemHit(items[i].screen, drag);
            const bool selected = info.IsSelected();
            // Say A is selected and B is not, and the drag hits both. With Ctrl, A turns off and B
            // on, and both are reported; without it both end selected and only B is reported. A
            // missed item stays selected only with Ctrl.
            const bool select = hit ? !(selected && ctrl) : selected && ctrl;
            if (select != selected)
            {
                SetSelected(info, select);
                change.changed.push_back(static_cast<int>(i));
            }
        }
        // Asked after the change and also of items that cannot change, so a selected one among
        // them still counts.
        if (info.IsSelected())
            change.noneSelected = false;
    }
    return change;
}

std::vector<int> RestoreSelection(const std::vector<RShownItem>& items, const std::vector<std::uint8_t>& saved)
{
    std::vector<int> changed;
    // Equal sizes also keep saved[i] in range below; on a mismatch nothing changes and the answer
    // is empty.
    if (saved.size() != items.size())
        return changed;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        RIInfo& info = *items[i].info;
        const bool select = saved[i] != 0;
        if (CanChange(info) && info.IsSelected() != select)
        {
            SetSelected(info, select);
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

std::vector<int> SelectAllItems(const std::vector<RShownItem>& items)
{
    std::vector<int> changed;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        RIInfo& info = *items[i].info;
        if (CanChange(info) && !info.IsSelected())
        {
            SetSelected(info, true);
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

bool NeedsSelectAll(const std::vector<RShownItem>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const RShownItem& item) { return item.info->IsActive() && !item.info->IsSelected(); });
}
