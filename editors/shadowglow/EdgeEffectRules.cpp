/*
 * Ranks the effects a component may have at once and compares choices with the starting state,
 * keeping no state itself.
 */
#include "editors/shadowglow/EdgeEffectRules.h"

#include <algorithm>

int VignettePresetOf(float level)
{
    // The match is exact: 0.5f gives 3, 0.51f gives -1.
    const auto found = std::find(kVignetteLevels.begin(), kVignetteLevels.end(), level);
    return found == kVignetteLevels.end() ? -1 : static_cast<int>(found - kVignetteLevels.begin());
}

EEdgeStart ChooseEdgeStart(bool vignetteOn, bool hasMask, std::uint32_t maskKind, bool outlineOn)
{
    if (vignetteOn)
        return EEdgeStart::kVignette;
    // The mask kind decides its rank: an edge mask beats the outline, a full mask yields to it.
    if (hasMask && maskKind == kEdgeEffectEdgeMask)
        return EEdgeStart::kEdgeMask;
    if (outlineOn)
        return EEdgeStart::kOutline;
    if (hasMask && maskKind == kEdgeEffectFullMask)
        return EEdgeStart::kFullMask;
    if (hasMask && maskKind == 0)
        return EEdgeStart::kUnknownMask;
    return EEdgeStart::kNothing;
}

bool EdgeEffectChanged(int chosenKind, int initialKind, int currentValue, int initialValue,
                       bool outlineColorChanged)
{
    // Going from -1 to 4 is no change, from 0 to 4 is.
    if (chosenKind != initialKind)
        return !(initialKind == kEdgeEffectNotChosen && chosenKind == kEdgeEffectNone);
    if (currentValue != initialValue)
        return true;
    return chosenKind == kEdgeEffectOutline && outlineColorChanged;
}
