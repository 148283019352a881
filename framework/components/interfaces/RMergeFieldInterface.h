// Interface 56: merge fields of a text or headline. A field stands at a
// marker character in the text the type's text interface answers, so
// typing and Backspace move fields as they move characters.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"

// The character that stands for a field in the text (the object
// replacement character).
inline constexpr char32_t kMergeFieldMarker = U'\uFFFC';

class RMergeFieldInterface : public RInterface
{
public:
    // Appends a field of the numbers (as a merge list's ChooseField gives
    // them) to the end of the text; caption is what it shows while no
    // entry is associated.
    virtual void AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption) = 0;
};
