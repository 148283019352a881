/*
 * Builds, samples, tints and archives colours of the three kinds. Gradient puts the stops into the
 * state the rest relies on: finite positions within [0, 1], in ascending order. GetSolidColor
 * walks them in that order, and the reading operator checks the stored data first and then builds
 * its gradient through the same function.
 */
#include "framework/graphics/RColor.h"

#include <algorithm>
#include <cmath>

// Archive form after the u8 kind:
//   none      nothing
//   solid     u32 colour, red lowest
//   gradient  u8 type (0 linear, 1 radial), f32 angle in radians, u32 stop
//             count, then per stop f32 position and u32 colour
namespace
{
constexpr std::uint32_t kStopBytes = 8;

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t)
{
    // Works in float so that a falling channel gives a negative difference instead of wrapping; 10
    // to 20 at t 0.25 is 12.5, which lround takes to 13.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
} // namespace

RColor RColor::Gradient(EGradientType type, float angle, std::vector<RGradientStop> stops)
{
    // The cut comes before the sort, so the stops dropped are the last ones given, not those with
    // the highest positions.
    if (stops.size() > kMaxGradientStops)
        stops.resize(kMaxGradientStops);
    // Replacing NaN here also matters to the sort below, whose comparison needs a consistent
    // order.
    for (RGradientStop& stop : stops)
        stop.position = std::isfinite(stop.position) ? std::clamp(stop.position, 0.0f, 1.0f) : 0.0f;
    // Stable, so stops at the same position keep their given order; two such stops make a hard
    // edge, and swapping them would swap its sides.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const RGradientStop& a, const RGradientStop& b) { return a.position < b.position; });
    RColor color;
    color.m_Kind = EColorKind::kGradient;
    color.m_GradientType = type;
    color.m_GradientAngle = std::isfinite(angle) ? angle : 0.0f;
    color.m_Stops = std::move(stops);
    return color;
}

RColor RColor::Tinted(unsigned percent) const
{
    RColor tinted = *this;
    tinted.m_Solid = m_Solid.Tinted(percent);
    for (RGradientStop& stop : tinted.m_Stops)
        stop.color = stop.color.Tinted(percent);
    return tinted;
}

RSolidColor RColor::GetSolidColor(float position) const
{
    switch (m_Kind)
    {
    case EColorKind::kSolid:
        return m_Solid;
    case EColorKind::kGradient:
        break;
    case EColorKind::kNone:
        return RSolidColor();
    }
    if (m_Stops.empty())
        return RSolidColor();
    // Written as a negation so that a NaN position also gets the first stop's colour.
    if (!(position > m_Stops.front().position))
        return m_Stops.front().color;
    for (std::size_t i = 1; i < m_Stops.size(); ++i)
    {
        const RGradientStop& before = m_Stops[i - 1];
        const RGradientStop& after = m_Stops[i];
        // The first stop at or past the position ends the search. With stops at 0.2 and 0.6,
        // position 0.3 gives t = 0.1 / 0.4 = 0.25, so a red of 0 to 200 becomes 50. Where two
        // stops share a position, that exact position takes the earlier one's colour.
        if (position <= after.position)
        {
            const float span = after.position - before.position;
            const float t = span > 0.0f ? (position - before.position) / span : 1.0f;
            return RSolidColor(Blend(before.color.GetRed(), after.color.GetRed(), t),
                               Blend(before.color.GetGreen(), after.color.GetGreen(), t),
                               Blend(before.color.GetBlue(), after.color.GetBlue(), t));
        }
    }
    return m_Stops.back().color;
}

RArchive& operator<<(RArchive& archive, const RColor& color)
{
    archive << static_cast<std::uint8_t>(color.GetKind());
    switch (color.GetKind())
    {
    case EColorKind::kNone:
        break;
    case EColorKind::kSolid:
        archive << color.GetSolidColor();
        break;
    case EColorKind::kGradient:
        archive << static_cast<std::uint8_t>(color.GetGradientType()) << color.GetGradientAngle()
                << static_cast<std::uint32_t>(color.GetGradientStops().size());
        for (const RGradientStop& stop : color.GetGradientStops())
            archive << stop.position << stop.color;
        break;
    }
    return archive;
}

RArchive& operator>>(RArchive& archive, RColor& color)
{
    std::uint8_t kind = 0;
    archive >> kind;
    switch (static_cast<EColorKind>(kind))
    {
    case EColorKind::kNone:
        color = RColor();
        return archive;
    case EColorKind::kSolid:
    {
        RSolidColor solid;
        archive >> solid;
        color = RColor(solid);
        return archive;
    }
    case EColorKind::kGradient:
        break;
    default:
        ThrowException(kDataFormatInvalid);
    }
    std::uint8_t type = 0;
    float angle = 0.0f;
    std::uint32_t count = 0;
    archive >> type >> angle >> count;
    // The count is checked before the vector is sized, so a damaged count cannot cause a huge
    // allocation. Dividing the bytes left avoids the overflow that multiplying the count could
    // bring.
    if (type > static_cast<std::uint8_t>(EGradientType::kRadial) || !std::isfinite(angle) ||
        count > kMaxGradientStops || count > archive.GetBytesLeft() / kStopBytes)
        ThrowException(kDataFormatInvalid);
    std::vector<RGradientStop> stops(count);
    float previous = 0.0f;
    for (RGradientStop& stop : stops)
    {
        archive >> stop.position >> stop.color;
        // The negation refuses NaN too; equal neighbours pass, and starting previous at 0 refuses
        // negative positions.
        if (!(stop.position >= previous && stop.position <= 1.0f))
            ThrowException(kDataFormatInvalid);
        previous = stop.position;
    }
    // The target is assigned only after every stop has been read, so a refused gradient leaves it
    // unchanged.
    color = RColor::Gradient(static_cast<EGradientType>(type), angle, std::move(stops));
    return archive;
}
