/*
 * Checks a sheet layout and moves it to and from its fixed byte form. Read stores whatever the
 * archive gives, so the bounds hold only once IsValid has been asked.
 */
#include "app/RSheetLayout.h"

#include "framework/storage/RArchive.h"

#include <cmath>

namespace
{
bool RectFits(const RRect<float>& rect)
{
    // The differences alone would let an infinite left through: with right at 0 the width is minus
    // infinity, which is below 20.
    return std::isfinite(rect.left) && std::isfinite(rect.top) && std::isfinite(rect.right) &&
           std::isfinite(rect.bottom) && rect.right - rect.left < 20.0f && rect.bottom - rect.top < 20.0f;
}

void ReadPair(RArchive& archive, YFloatPair& pair)
{
    archive >> pair.x >> pair.y;
}

void WritePair(RArchive& archive, const YFloatPair& pair)
{
    archive << pair.x << pair.y;
}

void ReadRect(RArchive& archive, RRect<float>& rect)
{
    archive >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

void WriteRect(RArchive& archive, const RRect<float>& rect)
{
    archive << rect.left << rect.top << rect.right << rect.bottom;
}
} // namespace

bool IsLengthBelow(float value, float bound)
{
    return value >= 0.0f && value < bound;
}

bool RSheetLayout::IsValid() const
{
    // Columns and rows of 1 to 99 are what keep a grid within kMaxCells.
    return IsLengthBelow(m_PanelSize.x, 20.0f) && IsLengthBelow(m_PanelSize.y, 20.0f) && m_Columns > 0 &&
           m_Columns < 100 && m_Rows > 0 && m_Rows < 100 && IsLengthBelow(m_Pitch.x, 20.0f) &&
           IsLengthBelow(m_Pitch.y, 11.0f) && IsLengthBelow(m_Margins.x, 16.0f) && IsLengthBelow(m_Margins.y, 10.0f) &&
           IsLengthBelow(m_CardSize.x, 20.0f) && IsLengthBelow(m_CardSize.y, 20.0f) && RectFits(m_Guide1) &&
           RectFits(m_Guide2);
}

// Fills the members directly, so a throw midway leaves a mixed layout; RProjectParams::Read avoids
// that by reading into a copy.
void RSheetLayout::Read(RArchive& archive)
{
    ReadPair(archive, m_PanelSize);
    archive >> m_Columns >> m_Rows;
    ReadPair(archive, m_Pitch);
    ReadPair(archive, m_Margins);
    ReadPair(archive, m_CardSize);
    ReadRect(archive, m_Guide1);
    ReadRect(archive, m_Guide2);
}

void RSheetLayout::Write(RArchive& archive) const
{
    // Same order as Read: the pitch starts at byte 16, the first guide at byte 40.
    WritePair(archive, m_PanelSize);
    archive << m_Columns << m_Rows;
    WritePair(archive, m_Pitch);
    WritePair(archive, m_Margins);
    WritePair(archive, m_CardSize);
    WriteRect(archive, m_Guide1);
    WriteRect(archive, m_Guide2);
}
