// A strip of equally sized picture cells, in rows and columns, held as one
// device-independent bitmap with an optional mask; a cell draws through a
// drawing surface, plainly or through the mask.
#pragma once

#include "framework/images/RBitmapImage.h"

#include <cstdint>

// No transparent colour: the strip has no mask.
inline constexpr std::uint32_t kNoMaskColor = 0xFFFFFFFF;

class RBitmapImageList : public RBitmapImage
{
public:
    enum EMaskMode : int
    {
        kPlain = 0,
        kMasked = 1,
    };

    RBitmapImageList() = default;

    // One row of cells cellWidth wide from a bitmap resource; pixels of the
    // transparent colour are left out of masked drawing. False, holding
    // nothing, when the bitmap is missing or a cell size is zero.
    bool Load(UINT bitmapId, std::uint32_t cellWidth, std::uint32_t unused, COLORREF transparent);
    // As Load, in rows cellHeight high.
    bool Create(UINT bitmapId, std::uint32_t cellWidth, std::uint32_t cellHeight, std::uint32_t unused,
                COLORREF transparent);

    // Cell index, counted along the rows, into destination. Mask mode
    // kMasked draws through the mask when there is one; another mode of a
    // masked strip draws nothing. False for an index outside the strip.
    bool RenderCell(RDrawingSurface& surface, int index, const RIntRect& destination, int maskMode);

    SIZE GetCellSize() const { return SIZE{LONG(m_CellWidth), LONG(m_CellHeight)}; }
    std::uint32_t GetCellCount() const { return m_CellCount; }
    bool HasMask() const { return m_fHasMask; }

private:
    void Clear();
    void BuildMask(COLORREF transparent);

    RBitmapImage m_Mask;
    std::uint32_t m_CellWidth = 0;
    std::uint32_t m_CellHeight = 0;
    bool m_fHasMask = false;
    std::uint32_t m_CellCount = 0;
};
