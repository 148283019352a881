// The 28-byte record at an item's data position: u32 id, i16 item type, the
// item kind byte at 17, u32 main data length at 20, u32 preview length at 24.
// Image items follow it with the preview, 24 bytes, then the main data (or,
// for referenced images, the file's name); backdrops not of a default-sized
// kind follow it with 14 bytes holding their own width and height (i16 at 10
// and 12, in 1/1440 inch).
#pragma once

#include "framework/storage/RChunkCursor.h"
#include "framework_templates/RSize.h"

#include <cstdint>

struct RItemDataRecord
{
    static constexpr std::uint32_t kSize = 28;
    static constexpr std::uint32_t kGapBeforeMainData = 24;
    static constexpr std::uint32_t kBackdropSizeBlock = 14;

    std::uint32_t itemId = 0;
    std::int16_t itemType = 0;
    std::uint8_t itemKind = 0;
    std::uint32_t mainLength = 0;
    std::uint32_t previewLength = 0;
};

RItemDataRecord ReadItemDataRecord(RChunkCursor& cursor, std::uint32_t position);

// Throws kCollectionIndexUnreadable when the preview or the main data would
// run past the end of the stream, before anything is allocated for them.
void CheckImageDataLengths(const RItemDataRecord& record, std::uint32_t position, std::uint32_t streamSize);
// Stream positions of an image item's preview and main data.
std::uint32_t GetPreviewPosition(std::uint32_t position);
std::uint32_t GetMainDataPosition(const RItemDataRecord& record, std::uint32_t position);

// A backdrop's own size in 1/1440 inch.
RSize<float> ReadBackdropNaturalSize(RChunkCursor& cursor, std::uint32_t position);
