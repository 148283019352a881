// Feeds arbitrary bytes to the chunk storage reader and to the archive forms
// read from its chunks, the way project files and collections are read.
#include "framework/storage/RBuffer.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/text/RFontSizeInfo.h"
#include "framework/text/RMBCString.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr YChunkTag kTags[] = {MakeChunkTag("TMBN"), MakeChunkTag("IKD5"), MakeChunkTag("PANL"),
                               MakeChunkTag("BCFG"), MakeChunkTag("PREX"), MakeChunkTag("CONT")};

void ReadForms(RChunkStorage& storage)
{
    try
    {
        RMBCString text;
        storage >> text;
    }
    catch (YException)
    {
    }
    try
    {
        storage.SeekAbsolute(0);
        RBuffer buffer;
        storage >> buffer;
    }
    catch (YException)
    {
    }
    try
    {
        storage.SeekAbsolute(0);
        RFontSizeInfo sizes;
        sizes.Read(storage);
    }
    catch (YException)
    {
    }
}

// Visits every chunk reachable by the known tags, depth first.
void Walk(RChunkStorage& storage, int depth)
{
    if (depth > 40)
    {
        return;
    }
    for (YChunkTag tag : kTags)
    {
        RChunkStorage::RChunkSearcher searcher = storage.Start(tag, 0);
        for (; !searcher.End(); ++searcher)
        {
            const YChunkId chunk = storage.GetSelectedChunk();
            ReadForms(storage);
            storage.SetSelectedChunk(chunk);
            Walk(storage, depth + 1);
            storage.SetSelectedChunk(chunk);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFF)
    {
        return 0;
    }
    RBufferStream stream(data, static_cast<std::uint32_t>(size));
    try
    {
        RChunkStorage storage(stream, 0);
        Walk(storage, 0);
        // An embedded storage over a range the input chooses.
        if (size >= 24)
        {
            std::uint32_t start = 0, length = 0;
            for (int i = 0; i < 4; ++i)
            {
                start |= static_cast<std::uint32_t>(data[16 + i]) << (8 * i);
                length |= static_cast<std::uint32_t>(data[20 + i]) << (8 * i);
            }
            RChunkStorage embedded(storage.GetDataParent(), start, length);
            embedded.CreateSubtreeFromStorage(0);
            Walk(embedded, 0);
        }
    }
    catch (YException)
    {
    }
    return 0;
}
