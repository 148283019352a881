// The picker's texts from the resource libraries: the kind list's config
// text and the theme texts, read from the same bytes.
#include "projects/picker/RProjectEntry.h"
#include "projects/picker/RThemeText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    if (ParseProjectConfig(bytes).size() > kProjectEntryCount)
        std::abort();
    for (std::size_t groups : {std::size_t(1), std::size_t(15)})
    {
        const RThemeText text(bytes, groups);
        for (std::size_t group = 0; group < text.GroupCount(); ++group)
            if (text.GroupStart(group) > text.GroupEnd(group) || text.GroupEnd(group) > text.Entries().size())
                std::abort();
    }
    return 0;
}
