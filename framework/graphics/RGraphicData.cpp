#include "framework/graphics/RGraphicData.h"

namespace
{
constexpr std::uint32_t kFormVersion = 1;
constexpr std::uint8_t kClosed = 1;
constexpr std::uint8_t kFilled = 2;
constexpr std::uint8_t kStroked = 4;
constexpr std::uint32_t kFigureHeaderSize = 17;
} // namespace

void RGraphicData::Write(RArchive& archive) const
{
    archive << kFormVersion << m_Width << m_Height << static_cast<std::uint32_t>(m_Figures.size());
    for (const RFigure& figure : m_Figures)
    {
        const std::uint8_t flags = static_cast<std::uint8_t>((figure.fClosed ? kClosed : 0) |
                                                             (figure.fFilled ? kFilled : 0) |
                                                             (figure.fStroked ? kStroked : 0));
        archive << flags << figure.fill << figure.stroke << figure.strokeWidth
                << static_cast<std::uint32_t>(figure.points.size());
        for (const RPoint& point : figure.points)
        {
            archive << point.x << point.y;
        }
    }
}

void RGraphicData::Read(RArchive& archive)
{
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    RGraphicData data;
    archive >> version >> data.m_Width >> data.m_Height >> count;
    if (version != kFormVersion || count > kMaxFigures || count > archive.GetBytesLeft() / kFigureHeaderSize)
    {
        ThrowException(kDataFormatInvalid);
    }
    data.m_Figures.resize(count);
    for (RFigure& figure : data.m_Figures)
    {
        std::uint8_t flags = 0;
        std::uint32_t points = 0;
        archive >> flags >> figure.fill >> figure.stroke >> figure.strokeWidth >> points;
        if (points > kMaxPoints || points > archive.GetBytesLeft() / 8)
        {
            ThrowException(kDataFormatInvalid);
        }
        figure.fClosed = (flags & kClosed) != 0;
        figure.fFilled = (flags & kFilled) != 0;
        figure.fStroked = (flags & kStroked) != 0;
        figure.points.resize(points);
        for (RPoint& point : figure.points)
        {
            archive >> point.x >> point.y;
        }
    }
    *this = std::move(data);
}
