#include "app/RProjInfo.h"

#include <algorithm>
#include <cmath>

const RProjInfo kDefaultProjInfo;

namespace
{
// No paper the program prints on is ten times Letter: a larger scale, or one
// that is not a number, would push a panel's size past the integer range.
constexpr float kMaxPaperScale = 10.0f;

bool IsPaperScale(const YFloatPair& scale)
{
    return std::abs(scale.x) <= kMaxPaperScale && std::abs(scale.y) <= kMaxPaperScale && scale.x * scale.y > 0.0f;
}

// Products are taken in float, as the layout multiplies them.
bool HasExactProduct(const YFloatPair& scale)
{
    return scale.x * scale.y == 1.0f;
}

bool IsRightAngleMultiple(float angle)
{
    for (float allowed : {180.0f, 0.0f, -90.0f, 90.0f})
        if (std::fabs(angle - allowed) < 0.01f)
            return true;
    return false;
}
} // namespace

bool RProjInfo::IsValid() const
{
    if (m_SecondName.IsEmpty())
        return false;
    if (m_Category < 0 || m_Category >= 18 || m_ProjectType < 0 || m_ProjectType >= 255)
        return false;
    if (m_DefaultOrientation < 0 || m_DefaultOrientation >= 2 || m_PaperScaling < 0 || m_PaperScaling >= 3)
        return false;
    if ((m_Flags & ~kValidFlags) != 0)
        return false;
    if (m_PanelCount == 0 || m_PanelCount >= 36 || m_PanelsPerSide >= 36)
        return false;
    if (m_Reserved != 0 || std::any_of(m_ReservedWords.begin(), m_ReservedWords.end(), [](auto w) { return w != 0; }))
        return false;
    if (!m_Layout.IsValid())
        return false;
    if (!IsLengthBelow(m_Panel1Size.x, 20.0f) || !IsLengthBelow(m_Panel1Size.y, 11.0f) ||
        !IsLengthBelow(m_Panel2Size.x, 20.0f) || !IsLengthBelow(m_Panel2Size.y, 11.0f))
        return false;
    const std::array<const YFloatPair*, 5> paperScales{&m_LegalScale, &m_TabloidScale, &m_A4Scale, &m_B5Scale,
                                                       &m_A3Scale};
    if (m_PaperScaling == 1 && !std::all_of(paperScales.begin(), paperScales.end(),
                                            [](const YFloatPair* scale) { return HasExactProduct(*scale); }))
        return false;
    if (!std::all_of(paperScales.begin(), paperScales.end(),
                     [](const YFloatPair* scale) { return IsPaperScale(*scale); }))
        return false;
    if (!HasExactProduct(m_SpareScale1) || !HasExactProduct(m_SpareScale2) || !IsPaperScale(m_LetterScale))
        return false;
    if (!std::all_of(m_PanelAngles.begin(), m_PanelAngles.end(), IsRightAngleMultiple))
        return false;
    // Each item takes a slot as the project opens: no more than a grid holds.
    if (m_MaxItemCount > RSheetLayout::kMaxCells)
        return false;
    if (m_AlignCode < 0 || m_AlignCode >= 14 || m_ItemMode < 0 || m_ItemMode >= 4 || m_ScaleMode < 0 ||
        m_ScaleMode >= 3)
        return false;
    if (!std::all_of(m_PanelSlots.begin(), m_PanelSlots.end(), [](const RIInfo& slot) { return slot.IsValid(); }))
        return false;
    return IsLengthBelow(m_Bleed.x, 1.0f) && IsLengthBelow(m_Bleed.y, 1.0f);
}
