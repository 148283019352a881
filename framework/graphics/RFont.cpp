/*
 * Looks a face name up by comparing it with each installed family in turn.
 */
#include "framework/graphics/RFont.h"

#include "platform/gdi/Fonts.h"

bool RFont::IsFontOnSystem(const RMBCString& faceName)
{
    for (const std::string& family : GetInstalledFontFamilies())
        if (RMBCString(family).iCompare(faceName) == 0)
            return true;
    return false;
}
