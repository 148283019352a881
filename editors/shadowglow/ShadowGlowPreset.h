// The stored form of a ready-made shadow or glow: nine little-endian 16-bit
// words in a resource of type "SHADOW" (ids 4700-4719) or "GLOW" (ids
// 4800-4803). A glow needs only the first seven words. Also the rules by
// which the shadow and glow editor converts, finds and applies them.
#pragma once

#include "framework/components/REffectSettings.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr UINT kShadowPresetFirstId = 4700;
inline constexpr UINT kShadowPresetLastId = 4719;
inline constexpr UINT kGlowPresetFirstId = 4800;
inline constexpr UINT kGlowPresetLastId = 4803;
inline constexpr const char* kShadowPresetType = "SHADOW";
inline constexpr const char* kGlowPresetType = "GLOW";

// Words: 0 kind (0 shadow, 1 glow), 1 on, 2 opacity %, 3-5 red, green, blue,
// 6 softness %, 7 distance %, 8 angle in degrees (7 and 8 shadows only).
struct ShadowGlowPreset
{
    static constexpr std::size_t kWords = 9;
    static constexpr std::size_t kGlowBytes = 14;
    static constexpr std::size_t kShadowBytes = 18;

    std::array<std::int16_t, kWords> words{};

    std::uint16_t Kind() const { return static_cast<std::uint16_t>(words[0]); }
    friend bool operator==(const ShadowGlowPreset&, const ShadowGlowPreset&) = default;
};

// Percent of a fraction by the editor's rounding (0.005 gives 1, -0.5 gives 0).
std::int16_t ToPercent(float fraction);

// Words 7 and 8 of a glow record are left as they were.
void SettingsToPreset(const RSoftShadowSettings& settings, ShadowGlowPreset& preset);
void SettingsToPreset(const RSoftGlowSettings& settings, ShadowGlowPreset& preset);
RSoftShadowSettings PresetToShadow(const ShadowGlowPreset& preset);
// A glow that is off has no softness.
RSoftGlowSettings PresetToGlow(const ShadowGlowPreset& preset);

// Reads a record from the bytes a resource holds: words 7-8 only for a
// shadow and only as far as the bytes reach (the rest stay 0). Fewer bytes
// than a glow needs count as missing: all zeros and false.
bool ReadPreset(std::span<const std::uint8_t> bytes, ShadowGlowPreset& out);
// The record with that id in the module's resources of the mode's type.
bool LoadPreset(HMODULE module, UINT id, bool fShadow, ShadowGlowPreset& out);

// Kinds equal, then words 1-8 (shadow) or 1-6 (glow).
bool PresetsMatch(const ShadowGlowPreset& first, const ShadowGlowPreset& second);
// The number (id less the mode's first id) of the first stored record, in
// the module's enumeration order, that matches current; -1 for none.
int FindMatchingPreset(HMODULE module, bool fShadow, const ShadowGlowPreset& current);

// Whether the edited settings must be applied: always for a mixed
// selection, never when unchanged, else when the effect is on now or was.
template <class TSettings>
bool MustApplyEffect(bool fMixed, const TSettings& edited, const TSettings& initial)
{
    if (fMixed)
        return true;
    if (!(edited != initial))
        return false;
    return edited.on || initial.on;
}
