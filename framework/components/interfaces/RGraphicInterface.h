// Interface 60: loads a graphic component from a collection's data stream,
// standing at the item's 28-byte record; kind 0-15 says what the data is.
#pragma once

#include "framework/components/interfaces/RInterface.h"

class RArchive;

class RGraphicInterface : public RInterface
{
public:
    // Reads are bounded by the stream; short or damaged data throws
    // kDataFormatInvalid and leaves the graphic as it was.
    virtual void LoadGraphic(RArchive& stream, std::uint32_t graphicKind) = 0;
};
