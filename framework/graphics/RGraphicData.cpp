/*
 * Finds and replaces the colours of a graphic's figures and moves the whole graphic to and from
 * its archive form. Writing turns the presence of each optional paint into a flag bit, and reading
 * turns the bits back into presence. The form has no tags to find a field by, so both sides must
 * keep the same field order.
 */
#include "framework/graphics/RGraphicData.h"

namespace
{
constexpr std::uint32_t kFormVersion = 3;
constexpr std::uint32_t kFormWithoutGradients = 2;
constexpr std::uint8_t kFilled = 1;
constexpr std::uint8_t kStroked = 2;
constexpr std::uint8_t kGradientFilled = 4;
// Flags, two colours and the width, then a path's sizes, counts and end.
constexpr std::uint32_t kMinFigureSize = 13 + 20;
} // namespace

std::optional<RSolidColor> RGraphicData::GetSingleInk() const
{
    std::optional<RSolidColor> ink;
    for (const RFigure& figure : m_Figures)
    {
        if (figure.gradient)
            return std::nullopt;
        for (const std::optional<RSolidColor>& color : {figure.fill, figure.stroke})
        {
            if (!color)
                continue;
            if (ink && *ink != *color)
                return std::nullopt;
            ink = color;
        }
    }
    return ink;
}

void RGraphicData::SetInk(const RSolidColor& color)
{
    for (RFigure& figure : m_Figures)
    {
        // Tested before the reset below, so that a figure painted only by a gradient still gets a
        // solid fill; an unpainted figure stays unpainted.
        if (figure.fill || figure.gradient)
            figure.fill = color;
        figure.gradient.reset();
        if (figure.stroke)
            figure.stroke = color;
    }
}

void RGraphicData::Write(RArchive& archive) const
{
    archive << kFormVersion << m_Width << m_Height << static_cast<std::uint32_t>(m_Figures.size());
    for (const RFigure& figure : m_Figures)
    {
        const std::uint8_t flags = static_cast<std::uint8_t>(
            (figure.fill ? kFilled : 0) | (figure.stroke ? kStroked : 0) | (figure.gradient ? kGradientFilled : 0));
        // Absent colours are written as black to keep the fields before the path at a fixed size;
        // only the flags tell them from a real black.
        archive << flags << figure.fill.value_or(RSolidColor()) << figure.stroke.value_or(RSolidColor())
                << figure.strokeWidth << figure.path;
        if (figure.gradient)
            archive << *figure.gradient;
    }
}

void RGraphicData::Read(RArchive& archive)
{
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    RGraphicData data;
    archive >> version >> data.m_Width >> data.m_Height >> count;
    // The division bounds the count before resize allocates: with 330 bytes left, at most 330 / 33
    // = 10 figures pass.
    if ((version != kFormVersion && version != kFormWithoutGradients) || count > kMaxFigures || count > archive.GetBytesLeft() / kMinFigureSize)
        ThrowException(kDataFormatInvalid);
    data.m_Figures.resize(count);
    for (RFigure& figure : data.m_Figures)
    {
        std::uint8_t flags = 0;
        RSolidColor fill;
        RSolidColor stroke;
        archive >> flags >> fill >> stroke >> figure.strokeWidth >> figure.path;
        const std::uint8_t known = version == kFormVersion ? (kFilled | kStroked | kGradientFilled) : (kFilled | kStroked);
        if ((flags & ~known) != 0)
            ThrowException(kDataFormatInvalid);
        // The gradient follows the path only when its flag is set, so the flags must be checked
        // first.
        if (flags & kGradientFilled)
            archive >> figure.gradient.emplace();
        if (flags & kFilled)
            figure.fill = fill;
        if (flags & kStroked)
            figure.stroke = stroke;
    }
    *this = std::move(data);
}
