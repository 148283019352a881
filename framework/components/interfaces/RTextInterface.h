// Interface 50: the text of a text component, plain or as rich text.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"

// The text in the rich-text subset the rich edit control streams.
inline constexpr std::uint32_t kTextFlagRichText = 1;

class RTextInterface : public RInterface
{
public:
    virtual RMBCString GetText(std::uint32_t flags) const = 0;
    // Rich text that does not parse throws kDataFormatInvalid, changing nothing.
    virtual void SetText(const RMBCString& text, std::uint32_t flags) = 0;
};
