// Any registry file parses, and what it holds writes back to a file that
// parses to the same text again.
#include "platform/system/RegistryTree.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RRegistryTree tree = ParseRegistryFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = SerialiseRegistryFile(tree);
    if (SerialiseRegistryFile(ParseRegistryFile(written)) != written)
        std::abort();
    return 0;
}
