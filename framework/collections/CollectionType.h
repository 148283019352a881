// The kinds of installed collection; a collection file's header holds its
// kind in the u32 at byte 4.
#pragma once

#include <cstdint>

enum CollectionType : std::uint32_t
{
    kGraphicCollection = 0,
    kBackdropCollection = 1,
    kReadyMadeCollection = 3,
    kLineCollection = 4,
    kBorderCollection = 5,
    kEdgeMaskCollection = 9,
    kFullMaskCollection = 10,
    kFrameCollection = 11,
};
