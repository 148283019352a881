// Project parameters from arbitrary bytes, as a project file, a custom label
// file or a script hands them over: read, then validated.
#include "app/RProjectParams.h"
#include "framework/storage/RBufferStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RBufferStream stream(data, static_cast<std::uint32_t>(size));
    RProjectParams params(0, 0, 0, kDefaultProjInfo);
    try
    {
        params.Read(stream);
    }
    catch (YException)
    {
        return 0;
    }
    (void)params.IsValid();
    return 0;
}
