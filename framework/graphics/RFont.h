// The framework's fonts: what the program asks of the installed families.
#pragma once

#include "framework/text/RMBCString.h"

class RFont
{
public:
    // Whether a family of that name is installed, ignoring case; the
    // substitutes that stand in for missing families do not count.
    static bool IsFontOnSystem(const RMBCString& faceName);
};
