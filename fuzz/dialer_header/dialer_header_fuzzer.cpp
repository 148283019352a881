// Feeds arbitrary bytes to the check that tells a 16-bit dialer from a
// 32-bit one, as a dialer file from anywhere is read.
#include "launchers/webaccess/DialerCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream program(std::string(reinterpret_cast<const char*>(data), size));
    IsProgramHeader16Bit(program);
    return 0;
}
