/*
 * Picks the font face from the user's stored preference, falling back to a resource string.
 */
#include "framework/config/DefaultFont.h"

#include "framework/config/ProgramConfigurations.h"
#include "framework/resources/RResourceManager.h"

RMBCString GetDefaultFontName()
{
    RMBCString font;
    const RCorvaneUserPreferences preferences;
    // A stored but empty name counts as unset.
    if (!preferences.GetStringValue(RCorvaneUserPreferences::kDefaultFont, font) || font.IsEmpty())
        font = RResourceManager::GetResourceManager().GetResourceString(kDefaultFontString);
    return font;
}
