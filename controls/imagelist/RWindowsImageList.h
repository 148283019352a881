// A strip of equally wide picture cells loaded from one bitmap resource,
// with an optional transparent colour; a cell draws plain, masked, with a
// focus rectangle or in the embossed disabled look.
#pragma once

#include "platform/WinTypes.h"
#include "platform/resources/ResourceName.h"

// No transparent colour: the strip has no mask.
inline constexpr COLORREF kNoTransparentColor = 0xFF000000;

class RWindowsImageList
{
public:
    enum EDrawFlags : UINT
    {
        kDrawMasked = 1,
        kDrawDisabled = 2,
        kDrawFocus = 4,
    };

    RWindowsImageList() = default;
    virtual ~RWindowsImageList();
    RWindowsImageList(const RWindowsImageList&) = delete;
    RWindowsImageList& operator=(const RWindowsImageList&) = delete;

    // The whole bitmap of the current resource module as one cell; pixels of
    // the transparent colour make the mask. FALSE, holding nothing, when the
    // bitmap is missing or a context cannot be made.
    BOOL Load(LPCSTR name, COLORREF transparent);
    // As Load, cut into cells cellWidth wide (a positive width).
    BOOL Create(UINT bitmapId, int cellWidth, COLORREF transparent);

    // Cell index at (x, y) of dc; flags of EDrawFlags. Masked drawing of a
    // strip without a mask copies the cell. FALSE when nothing is loaded or
    // the disabled look cannot be made.
    BOOL Draw(HDC dc, int x, int y, int index, UINT flags) const;

    SIZE GetCellSize() const { return SIZE{m_nCellWidth, m_nCellHeight}; }
    int GetCellCount() const { return m_nCellCount; }

private:
    // A bitmap held selected in a memory context of its own.
    struct RHeldBitmap
    {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ initial;
    };

    static void Release(RHeldBitmap& held);
    static bool Hold(RHeldBitmap& held, HBITMAP bitmap);
    void ReleaseAll();
    bool MakeDisabledMask() const;
    BOOL DrawDisabled(HDC dc, int x, int y, int sourceX) const;

    RHeldBitmap m_Image{};
    RHeldBitmap m_Mask{};
    mutable RHeldBitmap m_Disabled{};
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    COLORREF m_Transparent = kNoTransparentColor;
    int m_nCellCount = 0;
};
