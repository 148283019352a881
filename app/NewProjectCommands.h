// The new-project commands 9001 to 9099: each command that has a row makes
// a project of a fixed type, orientation and paper size.
#pragma once

#include <array>
#include <cstdint>

struct RNewProjectCommand
{
    std::uint32_t commandId;
    std::uint32_t projectType;
    std::uint32_t orientation;
    std::uint32_t paperSize;
};

inline constexpr std::uint32_t kFirstNewProjectCommand = 9001;
inline constexpr std::uint32_t kLastNewProjectCommand = 9099;

extern const std::array<RNewProjectCommand, 53> kNewProjectCommandTable;
