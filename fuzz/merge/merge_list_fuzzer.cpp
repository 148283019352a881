// Feeds arbitrary bytes to both readers of both merge lists, and writes what
// was read, the way list files from anywhere are opened and saved.
#include "printing/RAddressMergeData.h"
#include "printing/RCustomMergeData.h"

#include "framework/storage/RBufferStream.h"

#include <cstddef>
#include <cstdint>

namespace
{
template <class List>
void ReadBoth(const std::uint8_t* data, std::uint32_t size)
{
    for (bool fImport : {false, true})
    {
        List list;
        RBufferStream stream(data, size);
        RStorage storage(stream);
        try
        {
            fImport ? list.ImportList(storage) : list.ReadList(storage);
        }
        catch (YException)
        {
        }
        RBufferStream out;
        RStorage written(out);
        for (auto it = list.GetMergeListStart(); it != list.GetMergeListEnd(); ++it)
        {
            (*it)->Write(written);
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
    const auto length = static_cast<std::uint32_t>(size);
    ReadBoth<RAddressMergeData>(data, length);
    ReadBoth<RCustomMergeData>(data, length);
    return 0;
}
