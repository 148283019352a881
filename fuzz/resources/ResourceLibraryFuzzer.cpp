// Feeds arbitrary bytes to the resource library reader and, when a library
// loads, every entry to the decoder of its type.
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/ToolbarTemplate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto read = ResourceLibrary::Read(std::vector<std::byte>(bytes.begin(), bytes.end()));
    if (!read.library)
        return 0;
    for (const ResourceEntry& entry : read.library->Entries())
    {
        const auto content = read.library->Data(entry);
        DialogTemplate::Decode(content);
        MenuTemplate::Decode(content);
        ToolbarTemplate::Decode(content);
        CursorResource::Decode(content);
        AnimationResource::Decode(content);
        read.library->IndexOf(entry.type, entry.name);
        read.library->EntriesOfType(entry.type);
    }
    return 0;
}
