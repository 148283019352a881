/*
 * Decodes the fixed-size record in front of an item's data and works out where the blocks behind
 * it lie: record, preview, a fixed gap, then main data. Reading the record does not check its
 * lengths, so CheckImageDataLengths has to run before positions derived from them are used.
 */
#include "collections/ItemDataRecord.h"

#include "collections/CollectionTags.h"

RItemDataRecord ReadItemDataRecord(RChunkCursor& cursor, std::uint32_t position)
{
    std::uint8_t bytes[RItemDataRecord::kSize];
    cursor.ReadStreamAt(position, sizeof bytes, bytes);
    RItemDataRecord record;
    record.itemId = LoadLittleU32(bytes);
    record.itemType = static_cast<std::int16_t>(LoadLittleU16(bytes + 4));
    record.itemKind = bytes[17];
    record.mainLength = LoadLittleU32(bytes + 20);
    record.previewLength = LoadLittleU32(bytes + 24);
    return record;
}

void CheckImageDataLengths(const RItemDataRecord& record, std::uint32_t position, std::uint32_t streamSize)
{
    // Summed in 64 bits, because two large 32-bit lengths could wrap to a small end and pass the
    // test.
    const std::uint64_t end = static_cast<std::uint64_t>(position) + RItemDataRecord::kSize + record.previewLength +
                              RItemDataRecord::kGapBeforeMainData + record.mainLength;
    if (end > streamSize)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
}

std::uint32_t GetPreviewPosition(std::uint32_t position)
{
    return position + RItemDataRecord::kSize;
}

std::uint32_t GetMainDataPosition(const RItemDataRecord& record, std::uint32_t position)
{
    return position + RItemDataRecord::kSize + record.previewLength + RItemDataRecord::kGapBeforeMainData;
}

RSize<float> ReadBackdropNaturalSize(RChunkCursor& cursor, std::uint32_t position)
{
    std::uint8_t bytes[RItemDataRecord::kBackdropSizeBlock];
    cursor.ReadStreamAt(position + RItemDataRecord::kSize, sizeof bytes, bytes);
    // Both values are read as signed 16-bit numbers, so 0xFFFF becomes -1 and not 65535.
    return {static_cast<float>(static_cast<std::int16_t>(LoadLittleU16(bytes + 10))),
            static_cast<float>(static_cast<std::int16_t>(LoadLittleU16(bytes + 12)))};
}
