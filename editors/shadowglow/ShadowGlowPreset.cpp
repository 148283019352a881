/*
 * Converts effect settings to records of whole numbers and back, reads such records from a
 * module's resources and searches them for one equal to the current settings. LoadPreset finds the
 * resource and leaves the decoding to ReadPreset. FindMatchingPreset enumerates the resources and,
 * through the callback MatchOne, loads each candidate and compares it until one fits. Settings are
 * compared in their rounded form, so small differences in the fractions do not prevent a match.
 */
#include "editors/shadowglow/ShadowGlowPreset.h"

#include "framework_templates/Rounding.h"
#include "platform/resources/Resources.h"

#include <cmath>

namespace
{
// 2 pi and pi as the editor computes them, in single precision.
const float kTwoPi = static_cast<float>(4.0 * std::asin(1.0));
const float kPi = static_cast<float>(2.0 * std::asin(1.0));
constexpr float kPercent = 0.01f;

// The cast to unsigned comes first so that a negative word gives its plain low byte: -1 becomes
// 255.
std::int16_t LowByte(std::int16_t word)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word) & 0xFF);
}

void ColorToWords(const RSolidColor& color, ShadowGlowPreset& preset)
{
    // A COLORREF holds red in its lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255.
    const COLORREF value = color.GetValue();
    preset.words[3] = static_cast<std::int16_t>(value & 0xFF);
    preset.words[4] = static_cast<std::int16_t>((value >> 8) & 0xFF);
    preset.words[5] = static_cast<std::int16_t>((value >> 16) & 0xFF);
}

RSolidColor WordsToColor(const ShadowGlowPreset& preset)
{
    return RSolidColor(static_cast<std::uint8_t>(LowByte(preset.words[3])),
                       static_cast<std::uint8_t>(LowByte(preset.words[4])),
                       static_cast<std::uint8_t>(LowByte(preset.words[5])));
}

// Words 0-6, which shadows and glows share.
template <class TSettings>
void CommonToPreset(std::int16_t kind, const TSettings& settings, ShadowGlowPreset& preset)
{
    preset.words[0] = kind;
    preset.words[1] = settings.on ? 1 : 0;
    preset.words[2] = ToPercent(settings.opacity);
    ColorToWords(settings.color, preset);
    preset.words[6] = ToPercent(settings.softness);
}

// Carries the search through the single LONG_PTR that the enumeration hands to its callback. It
// can live on the caller's stack because the enumeration ends before FindMatchingPreset returns.
struct MatchSearch
{
    const ShadowGlowPreset* current;
    HMODULE module;
    bool fShadow;
    UINT firstId;
    int found = -1;
};

// Returning TRUE continues the enumeration and FALSE ends it, so the first match wins. Resources
// named by a string have no number and are passed over.
BOOL MatchOne(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto& search = *reinterpret_cast<MatchSearch*>(param);
    if (!IS_INTRESOURCE(name))
        return TRUE;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    ShadowGlowPreset stored;
    LoadPreset(search.module, id, search.fShadow, stored);
    if (!PresetsMatch(stored, *search.current))
        return TRUE;
    // Id 4703 in a search that starts at 4700 gives 3.
    search.found = static_cast<int>(id) - static_cast<int>(search.firstId);
    return FALSE;
}
} // namespace

std::int16_t ToPercent(float fraction)
{
    return static_cast<std::int16_t>(RoundToLong(double(fraction * 100.0f)));
}

void SettingsToPreset(const RSoftShadowSettings& settings, ShadowGlowPreset& preset)
{
    CommonToPreset(0, settings, preset);
    preset.words[7] = ToPercent(settings.distance);
    // Radians become whole degrees: pi/2 gives 90, and a full turn gives 360, not 0.
    preset.words[8] = static_cast<std::int16_t>(RoundToLong(double(settings.angle * (360.0f / kTwoPi))));
}

void SettingsToPreset(const RSoftGlowSettings& settings, ShadowGlowPreset& preset)
{
    CommonToPreset(1, settings, preset);
}

// Reverses SettingsToPreset up to rounding: an opacity of 0.504 is stored as 50 and comes back as
// 0.5.
RSoftShadowSettings PresetToShadow(const ShadowGlowPreset& preset)
{
    RSoftShadowSettings settings;
    settings.on = LowByte(preset.words[1]) != 0;
    settings.opacity = float(preset.words[2]) * kPercent;
    settings.color = WordsToColor(preset);
    settings.softness = float(preset.words[6]) * kPercent;
    settings.distance = float(preset.words[7]) * kPercent;
    settings.angle = float(preset.words[8]) * kPi * (1.0f / 180.0f);
    return settings;
}

RSoftGlowSettings PresetToGlow(const ShadowGlowPreset& preset)
{
    RSoftGlowSettings settings;
    settings.on = LowByte(preset.words[1]) != 0;
    settings.opacity = float(preset.words[2]) * kPercent;
    settings.color = WordsToColor(preset);
    settings.softness = settings.on ? float(preset.words[6]) * kPercent : 0.0f;
    return settings;
}

bool ReadPreset(std::span<const std::uint8_t> bytes, ShadowGlowPreset& out)
{
    out = ShadowGlowPreset();
    if (bytes.size() < ShadowGlowPreset::kGlowBytes)
        return false;
    // The low byte comes first: the bytes 0x2C 0x01 give 0x012C, which is 300.
    const auto word = [&](std::size_t index)
    { return static_cast<std::int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8)); };
    ShadowGlowPreset read;
    for (std::size_t index = 0; index < 7; ++index)
        read.words[index] = word(index);
    // The bound asks for both bytes of a word. With 17 bytes, word 7 is read (16 <= 17) but word 8
    // is not (18 > 17).
    if (read.words[0] == 0)
        for (std::size_t index = 7; index < ShadowGlowPreset::kWords && 2 * index + 2 <= bytes.size(); ++index)
            read.words[index] = word(index);
    out = read;
    return true;
}

bool LoadPreset(HMODULE module, UINT id, bool fShadow, ShadowGlowPreset& out)
{
    out = ShadowGlowPreset();
    const LPCSTR type = fShadow ? kShadowPresetType : kGlowPresetType;
    HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), type);
    if (resource == nullptr)
        return false;
    // The bytes belong to the loaded module and need no release. If LoadResource fails,
    // LockResource passes its null on, and the test below catches it.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, resource)));
    if (bytes == nullptr)
        return false;
    return ReadPreset(std::span(bytes, SizeofResource(module, resource)), out);
}

bool PresetsMatch(const ShadowGlowPreset& first, const ShadowGlowPreset& second)
{
    if (first.words[0] != second.words[0])
        return false;
    // A glow stops at word 6, so leftovers in words 7 and 8 do not spoil a match, as they would
    // with operator==.
    const std::size_t last = first.words[0] == 0 ? 8 : 6;
    for (std::size_t index = 1; index <= last; ++index)
        if (first.words[index] != second.words[index])
            return false;
    return true;
}

int FindMatchingPreset(HMODULE module, bool fShadow, const ShadowGlowPreset& current)
{
    MatchSearch search{&current, module, fShadow, fShadow ? kShadowPresetFirstId : kGlowPresetFirstId};
    // The return value is no guide here: the call also reports FALSE when the callback stops it at
    // a match. Only search.found tells the outcome.
    EnumResourceNames(module, fShadow ? kShadowPresetType : kGlowPresetType, &MatchOne,
                      reinterpret_cast<LONG_PTR>(&search));
    return search.found;
}
