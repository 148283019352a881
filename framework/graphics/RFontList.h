// The process's list of font substitutions: each face a reader asked for
// that is not installed, with the face drawn in its place. Readers of
// documents empty it first and look at it when done.
#pragma once

#include "framework/text/RMBCString.h"

#include <utility>
#include <vector>

class RFontList
{
public:
    using YSubstitution = std::pair<RMBCString, RMBCString>; // asked for, used

    static void ClearFontSubstitutionList();
    // A face already listed is not listed again.
    static void AddFontSubstitution(const RMBCString& asked, const RMBCString& used);
    static std::vector<YSubstitution> GetFontSubstitutionList();
};
