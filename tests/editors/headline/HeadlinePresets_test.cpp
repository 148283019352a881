/*
 * Checks the functions that read preset records from raw bytes, match a preset against the current
 * state and turn an offset into depths along an angle and back. Two helpers build the records byte
 * by byte, so a test decides both the values and the length. Matching compares different fields
 * depending on the kind, style or type, so many cases differ in one field that must count or must
 * be ignored.
 */
#include "editors/headline/HeadlinePresets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

namespace
{
// Packs each number as a 16-bit word, low byte first. Negative numbers keep their two's complement
// form, so -3 becomes FD FF; bits above the sixteenth are dropped.
std::vector<std::byte> Record(std::initializer_list<int> words)
{
    std::vector<std::byte> bytes;
    for (const int word : words)
    {
        bytes.push_back(std::byte(word & 0xFF));
        bytes.push_back(std::byte((word >> 8) & 0xFF));
    }
    return bytes;
}

// A whole 18-byte depth record.
std::vector<std::byte> DepthRecord(int kind, int v1, int v2, int v3, float scale, int x, int y, int gradient)
{
    // Four words take bytes 0 to 7, the float bytes 8 to 11 and three words bytes 12 to 17. The
    // float goes through its raw bits, low byte first: 1.5 is 3FC00000 and is stored as 00 00 C0
    // 3F.
    std::vector<std::byte> bytes = Record({kind, v1, v2, v3});
    std::uint32_t raw;
    std::memcpy(&raw, &scale, sizeof raw);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::byte((raw >> (8 * i)) & 0xFF));
    for (const std::byte b : Record({x, y, gradient}))
        bytes.push_back(b);
    return bytes;
}

// The records for kinds 1 and 2 are full length with other values behind the part that counts, so
// reading too far would show as a value where zero is expected. An empty record comes out as kind
// 0 with zeros.
TEST(HeadlinePresets, DepthRecordsReadOnlyWhatTheirKindHolds)
{
    const struct
    {
        const char* what;
        std::vector<std::byte> record;
        RDepthPreset read;
    } cases[] = {
        {"kind 0 reads all 18 bytes", DepthRecord(0, 3, 4, 5, 1.5f, -3, 7, 1), {0, 3, 4, 5, 1.5f, -3, 7, 1}},
        {"kind 1 reads 4", DepthRecord(1, 3, 4, 5, 1.5f, -3, 7, 1), {1, 3, 0, 0, 0, 0, 0, 0}},
        {"kind 2 reads 8", DepthRecord(2, 50, 19, 10, 1.5f, -3, 7, 1), {2, 50, 19, 10, 0, 0, 0, 0}},
        {"a 6-byte record reads zeros past its end", Record({0, 9, 8}), {0, 9, 8, 0, 0, 0, 0, 0}},
        {"a missing record reads zeros", {}, {}},
        {"a longer record is read to 18 bytes", [] {
             auto bytes = DepthRecord(0, 1, 2, 3, 0.5f, 4, 5, 0);
             bytes.resize(40, std::byte(0x7F));
             return bytes;
         }(), {0, 1, 2, 3, 0.5f, 4, 5, 0}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ReadDepthPreset(test.record), test.read) << test.what;
}

TEST(HeadlinePresets, DepthMatchingByKind)
{
    // The third value and the scale differ from the preset's and must not prevent the match. The
    // state is also an output: its depths 9, 9 are overwritten with 4, 6.
    RDepthPreset state{0, 0, 0, 2, 1.0f, 9, 9, 0};
    // Kind 0 without effects matches the first kind 0 preset and takes its depths.
    EXPECT_TRUE(MatchDepthPreset({0, 0, 0, 0, 0, 4, 6, 0}, state));
    EXPECT_EQ(state.xDepth, 4);
    EXPECT_EQ(state.yDepth, 6);
    // With an effect set, differing depths still match, but the gradient flag has to agree.
    RDepthPreset shadowed{0, 3, 0, 2, 1.0f, 0, 0, 1};
    EXPECT_FALSE(MatchDepthPreset({0, 3, 0, 2, 1.0f, 5, 5, 0}, shadowed)); // gradient differs
    EXPECT_TRUE(MatchDepthPreset({0, 3, 0, 2, 1.0f, 5, 5, 1}, shadowed));
    // Kind 1 compares the kind and the first value; the 1s after them are ignored.
    RDepthPreset effectOnly{1, 7, 1, 1, 0, 0, 0, 0};
    EXPECT_TRUE(MatchDepthPreset({1, 7, 0, 0, 0, 0, 0, 0}, effectOnly));
    EXPECT_FALSE(MatchDepthPreset({0, 7, 0, 0, 0, 0, 0, 0}, effectOnly));
    RDepthPreset soft{2, 50, 19, 10, 0, 0, 0, 0};
    EXPECT_TRUE(MatchDepthPreset({2, 50, 19, 10, 0, 0, 0, 0}, soft));
    EXPECT_FALSE(MatchDepthPreset({2, 50, 19, 11, 0, 0, 0, 0}, soft));
}

// Type 4 folds the state's angle by half a turn: 100 becomes -80 and -100 becomes 80. The preset's
// own angle is not folded, so a type 4 preset of 100 does not match 100, while type 3 matches it
// directly. Halves round away from zero, 29.5 to 30 and -29.5 to -30.
TEST(HeadlinePresets, FaceMatchingFoldsMirroredAnglesAndRoundsHalvesAway)
{
    const double degree = std::numbers::pi / 180;
    const struct
    {
        RFacePreset preset;
        int type;
        double degrees;
        bool match;
    } cases[] = {
        {{0, 0}, 0, 37, true},     {{0, 0}, 1, 0, false},    {{1, 45}, 1, 10, true},  // radial: no angle
        {{3, 30}, 3, 30.4, true},  {{3, 30}, 3, 29.5, true}, {{3, 30}, 3, 30.5, false},
        {{4, -80}, 4, 100, true},  {{4, 80}, 4, -100, true}, {{4, 100}, 4, 100, false},
        {{3, 100}, 3, 100, true},  {{4, -30}, 4, -29.5, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(MatchFacePreset(test.preset, test.type, test.degrees * degree), test.match)
            << test.preset.type << " " << test.preset.angle << " vs " << test.type << " " << test.degrees;
    EXPECT_EQ(ReadFacePreset(Record({4, -80})).angle, -80);
}

// The mode must agree throughout. After it, kind 3 compares the fifth value, kind 4 the third, and
// kind 5 the third and fourth; differences elsewhere are ignored.
TEST(HeadlinePresets, PositionMatchingByTheStatesShapeKind)
{
    const RPositionPreset state3{1, 3, 0, 0, 50, 0};
    const RPositionPreset state4{1, 4, 12, 0, 0, 0};
    const RPositionPreset state5{1, 5, 12, 7, 0, 0};
    const RPositionPreset straight{2, 0, 0, 0, 0, 1};
    EXPECT_TRUE(MatchPositionPreset({1, 3, 9, 9, 50, 1}, state3));
    EXPECT_FALSE(MatchPositionPreset({1, 3, 0, 0, 51, 0}, state3));
    EXPECT_FALSE(MatchPositionPreset({1, 4, 0, 0, 50, 0}, state3));
    EXPECT_TRUE(MatchPositionPreset({1, 4, 12, 3, 3, 0}, state4));
    EXPECT_FALSE(MatchPositionPreset({1, 4, 13, 0, 0, 0}, state4));
    EXPECT_TRUE(MatchPositionPreset({1, 5, 12, 7, 99, 0}, state5));
    EXPECT_FALSE(MatchPositionPreset({1, 5, 12, 8, 0, 0}, state5));
    EXPECT_FALSE(MatchPositionPreset({0, 5, 12, 7, 0, 0}, state5));
    // Other kinds match on the mode alone.
    EXPECT_TRUE(MatchPositionPreset({2, 4, 1, 2, 3, 0}, straight));
    EXPECT_FALSE(MatchPositionPreset({1, 0, 0, 0, 0, 1}, straight));
    EXPECT_EQ(ReadPositionPreset(Record({1, 5, 12, 7, -3, 1})), (RPositionPreset{1, 5, 12, 7, -3, 1}));
    EXPECT_EQ(ReadPositionPreset(Record({1, 5})), (RPositionPreset{1, 5, 0, 0, 0, 0}));
}

TEST(HeadlinePresets, OutlineAndProportionMatching)
{
    EXPECT_TRUE(MatchOutlinePreset({1, 40}, 1, 0)); // style 1 ignores the width
    EXPECT_TRUE(MatchOutlinePreset({2, 40}, 2, 40));
    EXPECT_FALSE(MatchOutlinePreset({2, 40}, 2, 41));
    EXPECT_FALSE(MatchOutlinePreset({3, 40}, 2, 40));
    EXPECT_TRUE(MatchProportionPreset({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(MatchProportionPreset({1, 2, 3}, {1, 2, 4}));
    // The record ends after two words, so the third value reads as 0, and -6 keeps its sign.
    EXPECT_EQ(ReadProportionPreset(Record({5, -6})), (RProportionPreset{5, -6, 0}));
}

TEST(HeadlinePresets, OffsetsSurviveAReadAndWriteOfTheirDepths)
{
    const struct
    {
        int x;
        int y;
    } offsets[] = {{-3, 0}, {3, 4}, {0, -5}, {-7, -7}, {12, -1}, {0, 0}};
    for (const auto& offset : offsets)
    {
        const RDepthAlongAngle depths = DepthsFromOffset(offset.x, offset.y);
        // The 99s are in none of the offsets, so an output left unwritten would show.
        int x = 99, y = 99;
        OffsetFromDepths(depths.xDepth, depths.yDepth, depths.angle, x, y);
        EXPECT_EQ(x, offset.x) << offset.x << "," << offset.y;
        EXPECT_EQ(y, offset.y) << offset.x << "," << offset.y;
    }
    // Straight up: no x depth, the y depth kept.
    const RDepthAlongAngle up = DepthsFromOffset(0, 6);
    EXPECT_DOUBLE_EQ(up.angle, std::numbers::pi / 2);
    EXPECT_EQ(up.xDepth, 0);
    EXPECT_EQ(up.yDepth, 6);
    EXPECT_EQ(RoundPresetValue(4.9999), 5);
    // Halves go up here, not away from zero as in face matching: -2.5 gives -2 and 2.5 gives 3.
    EXPECT_EQ(RoundPresetValue(-2.5), -2);
    EXPECT_EQ(RoundPresetValue(-2.6), -3);
    EXPECT_EQ(RoundPresetValue(2.5), 3);
    EXPECT_EQ(RoundPresetValue(2.4), 2);
}
} // namespace
