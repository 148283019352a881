// The user's measurement unit for lengths a dialog shows: inches with the
// Letter paper set, centimetres otherwise.
#pragma once

bool UsesInchUnits();
float InchesToLocalUnits(float inches);
float LocalUnitsToInches(float units);
