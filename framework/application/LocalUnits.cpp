/*
 * Converts lengths between inches and the user's unit, so 2 inches become 5.08 where centimetres
 * are used.
 */
#include "framework/application/LocalUnits.h"

#include "framework/application/RApplicationGlobals.h"

namespace
{
constexpr float kCentimetresPerInch = 2.54f;
} // namespace

bool UsesInchUnits()
{
    // Tests bit 1: set 1 has it, while 2 and 6 do not and give centimetres.
    return (RApplication::m_gsApplicationGlobals.m_uFlags & kPaperSetLetter) != 0;
}

float InchesToLocalUnits(float inches)
{
    return UsesInchUnits() ? inches : inches * kCentimetresPerInch;
}

float LocalUnitsToInches(float units)
{
    return UsesInchUnits() ? units : units / kCentimetresPerInch;
}
