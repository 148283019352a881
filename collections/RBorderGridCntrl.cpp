/*
 * Draws border thumbnails with the current option by adjusting each component that the base grid
 * makes. A changed option empties the cache, since the components and snapshots in it carry the
 * old one.
 */
#include "collections/RBorderGridCntrl.h"

#include "framework/components/interfaces/RBorderOptionInterface.h"

void ApplyBorderOption(RComponentDocument& border, std::uint8_t option)
{
    if (std::unique_ptr<RInterface> options = border.GetInterface(kBorderOptionInterfaceId))
    {
        static_cast<RBorderOptionInterface&>(*options).SetBorderOption(option);
    }
}

void RBorderGridCntrl::SetBorderOption(std::uint32_t option)
{
    if (option == m_BorderOption)
    {
        return;
    }
    m_BorderOption = option;
    ClearCache();
    // The option may be set before the window exists, when there is nothing to repaint.
    if (m_hWnd != HWND())
    {
        Invalidate();
    }
}

std::unique_ptr<RComponentDocument> RBorderGridCntrl::CreateComponent(int index, std::uint8_t fThumbnail)
{
    std::unique_ptr<RComponentDocument> component = RBackdropGridCntrl::CreateComponent(index, fThumbnail);
    if (component && fThumbnail)
    {
        ApplyBorderOption(*component, m_BorderOption == 1 ? 1 : 0);
        const RRealRect bounds = component->GetBoundingRect();
        // A border 300 wide and 200 high gets a 200 by 200 frame at the same top-left corner.
        const float side = bounds.Height();
        component->SetFrame(RRealVectorRect(RRealRect(bounds.left, bounds.top, bounds.left + side,
                                                      bounds.top + side)));
    }
    return component;
}
