// What an information page reports about this machine beyond the system
// facts: the kernel and distribution, the processor model, memory, the free
// space of each local file system, the windowing system and the program's
// folder. Read from Linux unless a test puts its own in place; a fact that
// cannot be had is left empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RFileSystemFact
{
    std::string mountPoint;
    std::optional<std::uint64_t> freeBytes; // available to this user
};

struct RMachineDetails
{
    std::optional<std::string> kernelName;    // "Linux"
    std::optional<std::string> kernelRelease; // "6.1.0-18-amd64"
    std::optional<std::string> systemName;    // the distribution's pretty name
    std::optional<std::string> processorModel;
    std::optional<std::uint64_t> totalMemoryBytes;
    std::vector<RFileSystemFact> fileSystems;
    std::optional<std::string> windowingSystem;
    std::optional<std::string> programFolder; // ends with '/'
};

// The machine's own details.
RMachineDetails ReadMachineDetails();

// The details in use: the installed ones, else the machine's.
RMachineDetails MachineDetails();

// Installs details for its lifetime (tests), restoring the previous ones.
class RScopedMachineDetails
{
public:
    explicit RScopedMachineDetails(const RMachineDetails& details);
    ~RScopedMachineDetails();
    RScopedMachineDetails(const RScopedMachineDetails&) = delete;
    RScopedMachineDetails& operator=(const RScopedMachineDetails&) = delete;

private:
    std::optional<RMachineDetails> fPrevious;
};

// The local file systems of a mount table (/proc/self/mounts): "/" first,
// then each block device's first mount point, octal escapes decoded.
std::vector<std::string> LocalMountPoints(std::string_view mountTable);

// "major.minor" of a kernel release, the whole text when it has no second dot.
std::string KernelMajorMinor(std::string_view release);

// The value of PRETTY_NAME in an os-release text, unquoted.
std::optional<std::string> OsReleasePrettyName(std::string_view osRelease);

// The first "model name" of a cpuinfo text.
std::optional<std::string> CpuModelName(std::string_view cpuInfo);
