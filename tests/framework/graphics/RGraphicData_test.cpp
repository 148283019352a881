/*
 * Checks the stored form of vector graphics made of figures, each with a path and an optional
 * fill, gradient and stroke, and the operations that find or set one ink for the whole graphic.
 * TwoFigures and WithGradient build the samples, and Bytes turns them into a stream's content.
 * Tests read those bytes back unchanged, or patch single offsets to imitate older or damaged data.
 * A failed read must leave its target as it was.
 */
#include "framework/graphics/RGraphicData.h"

#include "framework/storage/RBufferStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// Both figures share one path and one colour, the first as a fill and the second as a stroke, so
// the graphic has a single ink until a test changes one of them.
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

// The two figures with a radial gradient in place of the first one's fill.
RGraphicData WithGradient()
{
    RGraphicData data = TwoFigures();
    RGradientFill gradient;
    gradient.type = EGradientType::kRadial;
    gradient.spread = EGradientSpread::kReflect;
    gradient.start = RRealPoint(50, 25);
    gradient.end = RRealPoint(40, 20);
    gradient.radius = 30;
    // The six values all differ, so a reader that swapped two of them would fail the comparison.
    gradient.transform = R2dTransform(1, 0.5f, 0, 2, 3, 4);
    gradient.stops = {{0.0f, RSolidColor(255, 0, 0)}, {1.0f, RSolidColor(0, 0, 255)}};
    data.m_Figures[0].fill.reset();
    data.m_Figures[0].gradient = gradient;
    return data;
}

std::vector<std::uint8_t> Bytes(const RGraphicData& data)
{
    RBufferStream stream;
    data.Write(stream);
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}
} // namespace

TEST(RGraphicData, WritesAndReadsFiguresWithTheirPathsColoursAndGradients)
{
    for (const RGraphicData& data : {TwoFigures(), WithGradient()})
    {
        const std::vector<std::uint8_t> bytes = Bytes(data);
        RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        RGraphicData read;
        read.Read(stream);
        EXPECT_EQ(read, data);
        EXPECT_EQ(stream.GetBytesLeft(), 0u);
    }
}

TEST(RGraphicData, OlderDataStaysReadableAndOneInkEndsTheGradients)
{
    // Data stored before gradients: version 2, the same figures otherwise.
    std::vector<std::uint8_t> older = Bytes(TwoFigures());
    // The version number starts at byte 0. Figures without a gradient are stored alike in version
    // 2 and the current version, so patching this byte is enough to make older data.
    older[0] = 2;
    RBufferStream olderStream(older.data(), static_cast<std::uint32_t>(older.size()));
    RGraphicData read;
    read.Read(olderStream);
    EXPECT_EQ(read, TwoFigures());

    // A gradient is more than one ink; one ink makes it a solid fill.
    RGraphicData inked = WithGradient();
    EXPECT_EQ(inked.GetSingleInk(), std::nullopt);
    // Setting an ink replaces the gradient with a solid fill, so the figure stays filled and the
    // graphic has a single ink again.
    inked.SetInk(RSolidColor(9, 9, 9));
    EXPECT_EQ(inked.GetSingleInk(), RSolidColor(9, 9, 9));
    EXPECT_FALSE(inked.m_Figures[0].gradient.has_value());
}

TEST(RGraphicData, TheSingleInkIsTheOneColourOfEveryFillAndStroke)
{
    RGraphicData data = TwoFigures();
    EXPECT_EQ(data.GetSingleInk(), RSolidColor(10, 20, 30));
    data.m_Figures[1].stroke = RSolidColor(1, 1, 1);
    // One differing stroke is enough for there to be no single ink. A graphic without figures has
    // none either, as the last check shows.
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
    // Byte 12 belongs to the figure count and byte 16 to the first figure's flags. The count now
    // claims far more figures than the two whose bytes follow.
    cases[2].bytes[12] = 0xFF;
    cases[3].bytes[16] = 0x80;
    // Version 2 knows no gradient flag.
    const std::vector<std::uint8_t> gradient = Bytes(WithGradient());
    cases.push_back({"gradient in version 2", gradient});
    // The bytes stay those of a valid graphic with a gradient; only the version changes, so the
    // flag itself must be refused.
    cases.back().bytes[0] = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RBufferStream stream(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
        // The target starts with figures of its own, so a read that cleared or filled it before
        // failing would show in the comparison.
        RGraphicData data = TwoFigures();
        EXPECT_THROW(data.Read(stream), YException);
        EXPECT_EQ(data, TwoFigures());
    }
}

TEST(RGradientFill, AnUnknownSpreadOrAValueThatIsNotFiniteIsDamage)
{
    RBufferStream written;
    written << *WithGradient().m_Figures[0].gradient;
    const std::vector<std::uint8_t> good(written.GetBuffer(), written.GetBuffer() + written.GetSize());
    // The two-stop colour takes 26 bytes; the spread, five values and the
    // transform follow.
    constexpr std::size_t kSpread = 26;
    // After the spread byte come the start and end points and the radius, five floats of four
    // bytes, so the transform begins at 26 + 1 + 20 = 47.
    constexpr std::size_t kTransformA = kSpread + 1 + 5 * 4;
    std::vector<std::uint8_t> spread = good;
    spread[kSpread] = 3;
    std::vector<std::uint8_t> infinite = good;
    const float inf = std::numeric_limits<float>::infinity();
    std::memcpy(infinite.data() + kTransformA, &inf, 4);
    std::vector<std::uint8_t> solid = good;
    solid[0] = 1; // a solid colour where the gradient's colour belongs
    for (const std::vector<std::uint8_t>* bytes : {&spread, &infinite, &solid})
    {
        RBufferStream stream(bytes->data(), static_cast<std::uint32_t>(bytes->size()));
        RGradientFill read;
        EXPECT_THROW(stream >> read, YException);
    }
    // The untouched bytes still read back correctly, so the three refusals above come from the
    // altered bytes alone.
    RBufferStream stream(good.data(), static_cast<std::uint32_t>(good.size()));
    RGradientFill read;
    stream >> read;
    EXPECT_EQ(read, *WithGradient().m_Figures[0].gradient);
}
