// Any profile file parses and survives reads and a change of each kind.
#include "platform/system/ProfileFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RProfileFile file = RProfileFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : file.SectionNames())
    {
        for (const std::string& key : file.KeyNames(section))
            file.GetValue(section, key);
    }
    file.SetValue("Section", "Key", "value");
    file.DeleteKey("Section", "Other");
    file.DeleteSection("Connect");
    RProfileFile::Parse(file.Serialise());
    return 0;
}
