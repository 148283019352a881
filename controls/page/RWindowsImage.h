// A strip of equally sized picture cells in a memory bitmap, filled one
// bitmap resource after another and drawn by cell.
#pragma once

#include "platform/WinTypes.h"

class RWindowsImage
{
public:
    RWindowsImage() = default;
    ~RWindowsImage();
    RWindowsImage(const RWindowsImage&) = delete;
    RWindowsImage& operator=(const RWindowsImage&) = delete;

    // The cell size is the bitmap's; FALSE when it does not load or count
    // is not positive. A new strip replaces the old one.
    BOOL Create(int count, UINT bitmapId);
    // Stretches the bitmap into the next cell on white; FALSE when the strip
    // is full or the bitmap does not load (the cell stays white).
    BOOL AddBitmap(UINT bitmapId);
    void Draw(HDC dc, int x, int y, int cell) const;

    SIZE GetCellSize() const { return m_CellSize; }
    int GetCellCount() const { return m_nCellCount; }
    int GetNextCell() const { return m_nNextCell; }

private:
    void Free();

    HDC m_hMemoryDC;
    HBITMAP m_hStrip;
    HGDIOBJ m_hPrevious;
    SIZE m_CellSize{0, 0};
    int m_nCellCount = 0;
    int m_nNextCell = 0;
};
