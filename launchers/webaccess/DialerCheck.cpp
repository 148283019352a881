/*
 * Judges from a program's first bytes whether it is a 16-bit one. IsDialer16Bit first rules out
 * the setups that run no dialer, then takes the program from the command and opens it for
 * IsProgramHeader16Bit. Doubtful cases count as 16-bit.
 */
#include "launchers/webaccess/DialerCheck.h"

#include "platform/system/CommandLine.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace
{
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kNewHeaderOffset = 60;
} // namespace

bool IsProgramHeader16Bit(std::istream& program)
{
    std::array<char, kHeaderSize> header{};
    program.read(header.data(), header.size());
    const auto got = static_cast<std::size_t>(program.gcount());
    // Tested before the length check, so that a 20-byte script is still recognised. The literal is
    // split because E is a hex digit and would be read as part of the escape.
    if ((got >= 4 && std::memcmp(header.data(),
                                 "\x7F"
                                 "ELF",
                                 4) == 0) ||
        (got >= 2 && header[0] == '#' && header[1] == '!'))
        return false;
    if (got < kHeaderSize)
        return true;
    program.clear();
    program.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(program.tellg());
    std::uint32_t offset = 0;
    // The offset is stored low byte first: 80 00 00 00 gives 128. The unsigned cast keeps a byte
    // such as 0x80 from being sign-extended over the higher bits.
    for (std::size_t index = 0; index < 4; ++index)
        offset |= static_cast<std::uint32_t>(static_cast<unsigned char>(header[kNewHeaderOffset + index]))
                  << (8 * index);
    if (offset < 1 || offset >= size)
        return true;
    program.seekg(offset);
    char signature[4] = {};
    program.read(signature, sizeof signature);
    return program.gcount() != sizeof signature || std::memcmp(signature, "PE\0\0", 4) != 0;
}

bool IsDialer16Bit(const LauncherSettings& settings)
{
    if (settings.steps == 1 || settings.connectionType == kConnectionOneStep ||
        settings.connectionType == kConnectionDialUpNetworking || settings.connectCommand.empty())
        return false;
    const std::vector<std::string> arguments = CommandLineToArgv(settings.connectCommand);
    if (arguments.empty())
        return true;
    std::ifstream program(arguments.front(), std::ios::binary);
    return !program || IsProgramHeader16Bit(program);
}
