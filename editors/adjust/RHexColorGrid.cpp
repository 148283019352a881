/*
 * Keeps a position as three counts of which at least one is zero, because opposing steps cancel
 * before new ones are added. Move picks which counts play p, q and r. GetHueAndStrength relies on
 * that zero when it reads the angle from the largest count and one neighbour.
 */
#include "editors/adjust/RHexColorGrid.h"

#include <algorithm>

namespace {

unsigned UsableLimit(unsigned limit)
{
    return limit == 0 ? 1 : limit;
}

} // namespace

RHexColorGrid::RHexColorGrid(unsigned stepLimit) : m_StepLimit(UsableLimit(stepLimit)) {}

RHexColorGrid::RHexColorGrid(const RHexColorGrid& other)
    : m_Red(other.m_Red), m_Green(other.m_Green), m_Blue(other.m_Blue),
      m_StepLimit(UsableLimit(other.m_StepLimit))
{
}

RHexColorGrid& RHexColorGrid::operator=(const RHexColorGrid& other)
{
    m_Red = other.m_Red;
    m_Green = other.m_Green;
    m_Blue = other.m_Blue;
    m_StepLimit = UsableLimit(other.m_StepLimit);
    return *this;
}

void RHexColorGrid::Reset()
{
    m_Red = m_Green = m_Blue = 0;
}

void RHexColorGrid::TowardsPrimary(unsigned& p, unsigned& q, unsigned& r) const
{
    // Equal parts of q and r point away from p, so they go first: (0,1,1) becomes (0,0,0), then
    // (1,0,0). With p at a limit of 3 and q at 1, q drops to 0, which slides along the edge.
    if (q > 0 && r > 0) {
        --q;
        --r;
    } else if (p < m_StepLimit) {
        ++p;
    } else {
        if (q > 0)
            --q;
        if (r > 0)
            --r;
    }
}

void RHexColorGrid::TowardsSecondary(unsigned& p, unsigned& q, unsigned& r) const
{
    // The hue lies opposite p, so p is used up before q and r rise.
    if (p > 0) {
        --p;
        return;
    }
    if (q < m_StepLimit)
        ++q;
    if (r < m_StepLimit)
        ++r;
}

void RHexColorGrid::Move(unsigned direction)
{
    switch (direction) {
    case kRed: TowardsPrimary(m_Red, m_Green, m_Blue); break;
    case kGreen: TowardsPrimary(m_Green, m_Red, m_Blue); break;
    case kBlue: TowardsPrimary(m_Blue, m_Red, m_Green); break;
    case kYellow: TowardsSecondary(m_Blue, m_Red, m_Green); break;
    case kCyan: TowardsSecondary(m_Red, m_Blue, m_Green); break;
    case kMagenta: TowardsSecondary(m_Green, m_Red, m_Blue); break;
    default: break;
    }
}

void RHexColorGrid::GetHueAndStrength(int* hue, float* strength) const
{
    const unsigned most = std::max({m_Red, m_Green, m_Blue});
    if (most == 0) {
        *hue = 0;
        *strength = 0.0f;
        return;
    }
    *strength = static_cast<float>(most) / static_cast<float>(m_StepLimit);

    int base = 240;
    unsigned x = m_Red;
    unsigned y = m_Green;
    if (m_Red == most) {
        base = 0;
        x = m_Green;
        y = m_Blue;
    } else if (m_Green == most) {
        base = 120;
        x = m_Blue;
        y = m_Red;
    }
    int offset = 0;
    // Red 2 and green 1 give 30; red 2 and blue 1 give -30, which wraps to 330 below. A tie of red
    // and green gives 60.
    if (x > 0)
        offset = static_cast<int>(static_cast<double>(x) / most * 60.0);
    else if (y > 0)
        offset = static_cast<int>(static_cast<double>(y) / most * -60.0);
    *hue = base + offset;
    if (*hue < 0)
        *hue += 360;
}
