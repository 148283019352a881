/*
 * Turns raw preset records into small structs and compares these with a page's current state. Each
 * reader copies its record into a zero-filled array of fixed size and picks little-endian fields
 * out of that, so a short record is not read past its end. A matcher may compare only the fields
 * that count for the type, kind or style at hand, and MatchDepthPreset also writes to the state.
 * The last two functions convert between an offset and its depths along an angle.
 */
#include "editors/headline/HeadlinePresets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
// The first size bytes of the record, zeros where it is shorter.
template <std::size_t N>
std::array<std::byte, N> Bytes(std::span<const std::byte> record, std::size_t size = N)
{
    // The array starts as zeros and the copy stops at the shortest of the three limits: a 6-byte
    // record read as 18 bytes leaves the last 12 at zero.
    std::array<std::byte, N> bytes{};
    std::copy_n(record.begin(), std::min({record.size(), size, N}), bytes.begin());
    return bytes;
}

template <std::size_t N>
std::int16_t Int16At(const std::array<std::byte, N>& bytes, std::size_t offset)
{
    // The bytes are joined as unsigned and only then made signed, so D3 FF becomes 0xFFD3, which
    // is -45.
    return std::int16_t(std::uint16_t(bytes[offset]) | std::uint16_t(std::uint16_t(bytes[offset + 1]) << 8));
}

template <std::size_t N>
float FloatAt(const std::array<std::byte, N>& bytes, std::size_t offset)
{
    // Built by shifts and copied bit for bit, so neither the offset's alignment nor the machine's
    // byte order matters to the reading of the four bytes.
    const std::uint32_t raw = std::uint32_t(bytes[offset]) | (std::uint32_t(bytes[offset + 1]) << 8) |
                              (std::uint32_t(bytes[offset + 2]) << 16) | (std::uint32_t(bytes[offset + 3]) << 24);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

constexpr double kNear = 0.00001;
} // namespace

int RoundPresetValue(double value)
{
    // The cast cuts toward zero, hence the added half. An opacity of 0.7f times 100 is slightly
    // below 70 and still gives 70, where the cast alone would give 69.
    return int(value >= 0 ? value + 0.5001 : value - 0.4999);
}

RFacePreset ReadFacePreset(std::span<const std::byte> record)
{
    const auto bytes = Bytes<4>(record);
    return RFacePreset{Int16At(bytes, 0), Int16At(bytes, 2)};
}

bool MatchFacePreset(const RFacePreset& preset, int type, double angleRadians)
{
    if (type != preset.type)
        return false;
    // The angle counts only for the linear types; the others match on type alone.
    if (type != 3 && type != 4)
        return true;
    // For type 4, 135 degrees folds to -45, so it matches a preset of -45; type 3 is compared
    // unfolded.
    double degrees = angleRadians * 180.0 / std::numbers::pi;
    if (type == 4)
    {
        // A mirrored gradient looks the same turned half round.
        while (degrees > 90.0)
            degrees -= 180.0;
        while (degrees < -90.0)
            degrees += 180.0;
    }
    return std::lround(degrees) == preset.angle;
}

RPositionPreset ReadPositionPreset(std::span<const std::byte> record)
{
    const auto bytes = Bytes<12>(record);
    return RPositionPreset{Int16At(bytes, 0), Int16At(bytes, 2), Int16At(bytes, 4),
                           Int16At(bytes, 6), Int16At(bytes, 8), Int16At(bytes, 10)};
}

bool MatchPositionPreset(const RPositionPreset& preset, const RPositionPreset& state)
{
    if (preset.mode != state.mode)
        return false;
    // The state's shape kind picks the parameters to compare. For kinds other than 3, 4 and 5 an
    // equal mode is enough, whatever the preset's shape kind.
    switch (state.shapeKind)
    {
    case 3:
        return preset.shapeKind == 3 && preset.param3 == state.param3;
    case 4:
        return preset.shapeKind == 4 && preset.param1 == state.param1;
    case 5:
        return preset.shapeKind == 5 && preset.param1 == state.param1 && preset.param2 == state.param2;
    default:
        return true;
    }
}

ROutlinePreset ReadOutlinePreset(std::span<const std::byte> record)
{
    const auto bytes = Bytes<4>(record);
    return ROutlinePreset{Int16At(bytes, 0), Int16At(bytes, 2)};
}

bool MatchOutlinePreset(const ROutlinePreset& preset, int style, int width)
{
    return preset.style == style && (style == 1 || preset.width == width);
}

RDepthPreset ReadDepthPreset(std::span<const std::byte> record)
{
    // The kind has to be read first because it decides how many bytes count; fields beyond them
    // stay zero even if the record is longer.
    const std::int16_t kind = Int16At(Bytes<2>(record), 0);
    const std::size_t size = kind == 1 ? 4 : kind == 2 ? 8 : kDepthRecordSize;
    const auto bytes = Bytes<kDepthRecordSize>(record, size);
    return RDepthPreset{Int16At(bytes, 0),  Int16At(bytes, 2),  Int16At(bytes, 4),  Int16At(bytes, 6),
                        FloatAt(bytes, 8),  Int16At(bytes, 12), Int16At(bytes, 14), Int16At(bytes, 16)};
}

bool MatchDepthPreset(const RDepthPreset& preset, RDepthPreset& state)
{
    if (preset.kind != state.kind)
        return false;
    bool match = false;
    if (preset.kind == 1)
        match = preset.value1 == state.value1;
    else if (preset.kind == 2)
        match = preset.value1 == state.value1 && preset.value2 == state.value2 && preset.value3 == state.value3;
    else if (state.value1 == 0 && state.value2 == 0)
        match = true;
    else
        match = preset.value1 == state.value1 && preset.value2 == state.value2 && preset.value3 == state.value3 &&
                preset.scale == state.scale && preset.gradient == state.gradient;
    // The depths take no part in the comparison, so the state takes over the preset's.
    if (match && preset.kind != 1 && preset.kind != 2)
    {
        state.xDepth = preset.xDepth;
        state.yDepth = preset.yDepth;
    }
    return match;
}

RProportionPreset ReadProportionPreset(std::span<const std::byte> record)
{
    const auto bytes = Bytes<6>(record);
    return RProportionPreset{Int16At(bytes, 0), Int16At(bytes, 2), Int16At(bytes, 4)};
}

bool MatchProportionPreset(const RProportionPreset& preset, const RProportionPreset& state)
{
    return preset == state;
}

RDepthAlongAngle DepthsFromOffset(double x, double y)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    RDepthAlongAngle depths;
    double angle = std::fmod(std::atan2(y, x), kTurn);
    if (angle < 0)
        angle += kTurn;
    depths.angle = angle;
    const auto near = [angle](double at) { return std::abs(angle - at) < kNear; };
    // Dividing by a cosine or sine near zero would blow up, so that depth stays 0. Offset (3, 4)
    // gives depths 5 and 5; offset (0, 7) gives 0 and 7.
    if (!near(std::numbers::pi / 2) && !near(3 * std::numbers::pi / 2))
        depths.xDepth = RoundPresetValue(x / std::cos(angle));
    if (!near(0) && !near(std::numbers::pi) && !near(kTurn))
        depths.yDepth = RoundPresetValue(y / std::sin(angle));
    return depths;
}

void OffsetFromDepths(int xDepth, int yDepth, double angle, int& x, int& y)
{
    x = RoundPresetValue(xDepth * std::cos(angle));
    y = RoundPresetValue(yDepth * std::sin(angle));
}
