// The command line's project keywords: switches that name a project type,
// an orientation or a paper size. Matching ignores case; the first match wins.
#pragma once

#include "framework/text/RMBCString.h"

#include <array>
#include <cstdint>

struct RCommandLineKeyword
{
    enum EKind : std::uint32_t
    {
        kProjectType = 0,
        kOrientation = 1,
        kPaperSize = 2,
    };

    RMBCString keyword;
    std::uint32_t kind;
    std::uint32_t value;
};

extern const std::array<RCommandLineKeyword, 109> kCommandLineKeywordTable;

// The first keyword equal to the text, ignoring case, or null.
const RCommandLineKeyword* FindCommandLineKeyword(const RMBCString& text);
