/*
 * Checks solid colours and gradients: their byte layout, their round trip through a stream, the
 * refusal of damaged bytes, and blending between stops. BytesOf and Read are the two halves of the
 * round trip. The damage cases start from valid bytes, or from short handwritten ones, and alter
 * chosen offsets, so they depend on the layout that the size table confirms. Changing the stored
 * form means changing both.
 */
#include "framework/graphics/RColor.h"

#include "framework/storage/RBufferStream.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
std::vector<std::uint8_t> BytesOf(const RColor& color)
{
    RBufferStream stream;
    stream << color;
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize()};
}

RColor Read(const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Starting from white means that reading "none" has to overwrite a colour instead of finding
    // the right value already there.
    RColor color(kColorWhite);
    stream >> color;
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
    return color;
}

// Red sits in the lowest byte: FF + 80 << 8 + 10 << 16 makes 0x1080FF. The stream holds the value
// lowest byte first, so red comes first and a zero byte last.
TEST(RSolidColorTest, NamedColoursAndRedInTheLowestByte)
{
    EXPECT_EQ(RSolidColor(kColorBlack).GetValue(), 0x000000u);
    EXPECT_EQ(RSolidColor(kColorWhite).GetValue(), 0xFFFFFFu);
    EXPECT_EQ(RSolidColor(kColorDefaultGlow).GetValue(), 0xA0F2FFu);
    const RSolidColor orange(0xFF, 0x80, 0x10);
    EXPECT_EQ(orange.GetValue(), 0x1080FFu);
    EXPECT_EQ(orange.GetRed(), 0xFF);
    EXPECT_EQ(orange.GetBlue(), 0x10);

    RBufferStream stream;
    stream << orange;
    EXPECT_EQ(std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + 4),
              (std::vector<std::uint8_t>{0xFF, 0x80, 0x10, 0x00}));
}

TEST(RColorTest, EveryKindRoundTripsThroughItsArchiveForm)
{
    const struct
    {
        const char* name;
        RColor color;
        // A solid colour takes a kind byte and four colour bytes. A gradient takes 10 bytes (kind,
        // type, four for the angle, four for the stop count) plus 8 per stop, so two stops make
        // 26.
        std::size_t size;
    } cases[] = {
        {"none", RColor(), 1},
        {"black", RColor(kColorBlack), 5},
        {"glow", RColor(kColorDefaultGlow), 5},
        {"linear", RColor::Gradient(EGradientType::kLinear, 0.5f, {{0.0f, kColorBlack}, {1.0f, kColorWhite}}),
         26},
        {"radial, one stop", RColor::Gradient(EGradientType::kRadial, -1.25f, {{0.3f, RSolidColor(1, 2, 3)}}),
         18},
        {"no stops", RColor::Gradient(EGradientType::kLinear, 0.0f, {}), 10},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::vector<std::uint8_t> bytes = BytesOf(test.color);
        EXPECT_EQ(bytes.size(), test.size);
        EXPECT_EQ(bytes[0], static_cast<std::uint8_t>(test.color.GetKind()));
        EXPECT_EQ(Read(bytes), test.color);
    }
    EXPECT_EQ(BytesOf(RColor(RSolidColor(0x11, 0x22, 0x33))),
              (std::vector<std::uint8_t>{1, 0x11, 0x22, 0x33, 0x00}));
}

TEST(RColorTest, DamagedFormsGiveTheDamageCode)
{
    std::vector<std::uint8_t> hugeCount = BytesOf(RColor::Gradient(EGradientType::kLinear, 0.0f, {}));
    hugeCount[6] = hugeCount[7] = hugeCount[8] = hugeCount[9] = 0xFF;
    std::vector<std::uint8_t> pastLimit = BytesOf(RColor::Gradient(EGradientType::kLinear, 0.0f, {}));
    pastLimit[6] = 0x01; // 257 stops claimed
    pastLimit[7] = 0x01;
    // The bytes for all 257 claimed stops are really supplied, so the refusal has to come from the
    // limit on the count and not from running out of data.
    pastLimit.resize(pastLimit.size() + 257 * 8, 0);
    std::vector<std::uint8_t> descending =
        BytesOf(RColor::Gradient(EGradientType::kLinear, 0.0f, {{0.25f, kColorBlack}, {0.75f, kColorWhite}}));
    // The stops start at bytes 10 and 18, each with its four-byte position first. Swapping just
    // the positions gives 0.75 followed by 0.25 and leaves the colours in place.
    std::swap_ranges(descending.begin() + 10, descending.begin() + 14, descending.begin() + 18);
    std::vector<std::uint8_t> nanAngle = BytesOf(RColor::Gradient(EGradientType::kLinear, 0.0f, {}));
    // Bytes 2 to 5 hold the angle, lowest byte first; these four spell 0x7FC00000, a float that is
    // not a number.
    nanAngle[2] = 0x00;
    nanAngle[3] = 0x00;
    nanAngle[4] = 0xC0;
    nanAngle[5] = 0x7F;
    std::vector<std::uint8_t> truncated = BytesOf(RColor(kColorWhite));
    truncated.pop_back();

    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"unknown kind", {2, 0, 0, 0, 0}}, {"unknown gradient type", {5, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"huge stop count", hugeCount},    {"stop count past the limit", pastLimit},
        {"descending stops", descending},  {"angle not a number", nanAngle},
        {"truncated solid", truncated},    {"empty", {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RBufferStream stream(test.bytes.data(), static_cast<std::uint32_t>(test.bytes.size()));
        RColor color;
        EXPECT_EQ(CodeOf([&] { stream >> color; }), kDataFormatInvalid);
    }
}

TEST(RColorTest, AGradientBlendsBetweenItsStops)
{
    // The stops are given out of order and one lies beyond 1. The gradient sorts them and pulls
    // 1.5 back to 1, which the check of the last stop relies on.
    const RColor gradient = RColor::Gradient(
        EGradientType::kLinear, 0.0f,
        {{1.5f, RSolidColor(0, 0, 200)}, {0.0f, RSolidColor(0, 0, 0)}, {0.5f, RSolidColor(100, 0, 0)}});
    ASSERT_EQ(gradient.GetGradientStops().size(), 3u);
    EXPECT_EQ(gradient.GetGradientStops().back().position, 1.0f);
    const struct
    {
        float position;
        RSolidColor expected;
    } cases[] = {
        {-1.0f, RSolidColor(0, 0, 0)},  {0.0f, RSolidColor(0, 0, 0)},     {0.25f, RSolidColor(50, 0, 0)},
        {0.5f, RSolidColor(100, 0, 0)}, {0.75f, RSolidColor(50, 0, 100)}, {1.0f, RSolidColor(0, 0, 200)},
        {2.0f, RSolidColor(0, 0, 200)},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.position);
        // At 0.75, halfway between the stops at 0.5 and 1, (100, 0, 0) and (0, 0, 200) blend to
        // (50, 0, 100). Positions outside 0 to 1 take the nearest end stop.
        EXPECT_EQ(gradient.GetSolidColor(test.position), test.expected);
    }
    // Without a gradient the position does not matter: no colour reads as black, and a solid
    // colour is returned as it is.
    EXPECT_EQ(RColor().GetSolidColor(), RSolidColor(kColorBlack));
    EXPECT_EQ(RColor(kColorDefaultGlow).GetSolidColor(0.7f), RSolidColor(kColorDefaultGlow));
}
} // namespace
