// The edge effects editor's rules, apart from its windows: the vignette
// presets, where the editor starts, and whether a choice must be applied.
#pragma once

#include <array>
#include <cstdint>

// Effect kinds: a soft vignette, an edge outline, an edge mask (collection
// type 9), a full mask (type 10), none; -1 is nothing chosen.
inline constexpr int kEdgeEffectVignette = 0;
inline constexpr int kEdgeEffectOutline = 1;
inline constexpr int kEdgeEffectEdgeMask = 2;
inline constexpr int kEdgeEffectFullMask = 3;
inline constexpr int kEdgeEffectNone = 4;
inline constexpr int kEdgeEffectNotChosen = -1;

inline constexpr int kEdgePresetCount = 8;
inline constexpr std::array<float, kEdgePresetCount> kVignetteLevels{0.13f, 0.25f, 0.38f, 0.5f,
                                                                    0.63f, 0.75f, 0.88f, 1.0f};

// The preset whose level is exactly level; -1 for none.
int VignettePresetOf(float level);

// What the component's effects make the editor show first.
enum class EEdgeStart
{
    kVignette,    // the vignette is on
    kEdgeMask,    // an edge mask
    kOutline,     // the outline is on
    kFullMask,    // a full mask
    kUnknownMask, // a mask of no known collection: looked for in both
    kNothing,
};
EEdgeStart ChooseEdgeStart(bool vignetteOn, bool hasMask, std::uint32_t maskKind, bool outlineOn);

// Whether the chosen effect differs from the component's: another kind
// (except none for a component that had nothing), another preset, or for
// an outline another colour.
bool EdgeEffectChanged(int chosenKind, int initialKind, int currentValue, int initialValue,
                       bool outlineColorChanged);
