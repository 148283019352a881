// Opens the input as a collection file and walks its graphic index and its
// category lists: every outcome is a clean walk or a failure code.
#include "collections/RGraphicSearchCollection.h"
#include "collections/RSearchCollectionCategories.h"
#include "collections/ItemIdentity.h"
#include "framework/storage/RBufferStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
    {
        return 0;
    }
    RBufferStream stream(data, static_cast<std::uint32_t>(size));
    try
    {
        RChunkStorage storage(stream, 0);
        try
        {
            RGraphicCategorySearchCollection graphics(&storage);
            graphics.Open();
            while (graphics.Next())
            {
                static_cast<void>(graphics.Matches());
                static_cast<void>(ReadCollectionId(storage));
            }
        }
        catch (YException)
        {
        }
        for (YChunkTag tag : {kTagCTGR, kTagGTFT, kTagCTFT})
        {
            try
            {
                RSearchCollectionCategories list(&storage, tag);
                list.Open();
                while (list.Next())
                {
                }
            }
            catch (YException)
            {
            }
        }
    }
    catch (YException)
    {
    }
    return 0;
}
