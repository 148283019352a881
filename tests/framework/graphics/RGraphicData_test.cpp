#include "framework/graphics/RGraphicData.h"

#include "framework/storage/RBufferStream.h"

#include <gtest/gtest.h>

namespace
{
RGraphicData TwoFigures()
{
    RGraphicData data;
    data.m_Width = 100;
    data.m_Height = 50;
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, EPathOperator(2), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (RIntPoint p : {RIntPoint(0, 0), RIntPoint(100, 0), RIntPoint(50, 50)})
        points.Append(p);
    RGraphicData::RFigure filled;
    filled.path.Define(operators, points);
    filled.fill = RSolidColor(10, 20, 30);
    RGraphicData::RFigure stroked = filled;
    stroked.fill.reset();
    stroked.stroke = RSolidColor(10, 20, 30);
    stroked.strokeWidth = 3;
    data.m_Figures = {filled, stroked};
    return data;
}

std::vector<std::uint8_t> Bytes(const RGraphicData& data)
{
    RBufferStream stream;
    data.Write(stream);
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}
} // namespace

TEST(RGraphicData, WritesAndReadsFiguresWithTheirPathsAndColours)
{
    const RGraphicData data = TwoFigures();
    const std::vector<std::uint8_t> bytes = Bytes(data);
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RGraphicData read;
    read.Read(stream);
    EXPECT_EQ(read, data);
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
}

TEST(RGraphicData, TheSingleInkIsTheOneColourOfEveryFillAndStroke)
{
    RGraphicData data = TwoFigures();
    EXPECT_EQ(data.GetSingleInk(), RSolidColor(10, 20, 30));
    data.m_Figures[1].stroke = RSolidColor(1, 1, 1);
    EXPECT_EQ(data.GetSingleInk(), std::nullopt);
    data.SetInk(RSolidColor(9, 9, 9));
    EXPECT_EQ(data.GetSingleInk(), RSolidColor(9, 9, 9));
    EXPECT_FALSE(data.m_Figures[0].stroke.has_value()); // an unstroked figure stays so
    EXPECT_EQ(RGraphicData().GetSingleInk(), std::nullopt);
}

TEST(RGraphicData, DamagedDataThrowsAndLeavesTheDataAsItWas)
{
    const std::vector<std::uint8_t> good = Bytes(TwoFigures());
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
        {"other version", good},
        {"figure count past the bytes", good},
        {"unknown flag", good},
    };
    cases[1].bytes[0] = 1;
    cases[2].bytes[12] = 0xFF;
    cases[3].bytes[16] = 0x80;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RBufferStream stream(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        RGraphicData data = TwoFigures();
        EXPECT_THROW(data.Read(stream), YException);
        EXPECT_EQ(data, TwoFigures());
    }
}
