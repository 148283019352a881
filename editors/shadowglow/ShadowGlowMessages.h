// What the shadow and glow editor's pages post to the editor.
#pragma once

#include "platform/window/Messages.h"

// wParam: the preset number chosen on the preset page, -1 for none.
inline constexpr UINT UM_SHADOWGLOW_PRESET = WM_USER + 110;
// A preset was double-clicked: the editor closes as with OK.
inline constexpr UINT UM_SHADOWGLOW_PRESET_OK = WM_USER + 111;
// wParam: 1004 opacity, 1006 softness (lParam the percent) or 1007 colour
// (lParam the colour value, red in the low byte).
inline constexpr UINT UM_SHADOWGLOW_CUSTOM = WM_USER + 120;

// Controls shared by the editor and its pages.
inline constexpr int kShadowGlowNoneButton = 2000;
inline constexpr int kShadowGlowCustomButton = 1222;
inline constexpr int kShadowGlowPresetButton = 1223;
inline constexpr int kShadowGlowPresetGrid = 1001;
inline constexpr int kShadowGlowOpacitySlider = 1004;
inline constexpr int kShadowGlowSoftnessSlider = 1006;
inline constexpr int kShadowGlowColorButton = 1007;
