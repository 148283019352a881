// The running program's version: the number it writes into the records it
// saves and its index lines, major version in the high 16 bits, minor in
// the low 16 bits. Everything that states the version reads it here.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kProgramVersionNumber = (0u << 16) | 1u;

class RVersionInfo
{
public:
    // Fills in the running program's version; answers whether it could.
    bool GetVersionInfo();

    // 0 until GetVersionInfo filled it in.
    std::uint32_t GetVersionNumber() const { return m_VersionNumber; }

private:
    std::uint32_t m_VersionNumber = 0;
};
