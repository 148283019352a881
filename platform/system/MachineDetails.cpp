/*
 * Collects facts about the running machine from uname, sysinfo, statvfs, Qt and a few system text
 * files. The parsers take text rather than paths, so they work on any sample; ReadMachineDetails
 * feeds them the real files and leaves a field alone when its source fails. MachineDetails answers
 * the installed details while an RScopedMachineDetails is alive, and otherwise reads everything
 * afresh at each call.
 */
#include "platform/system/MachineDetails.h"

#include <QGuiApplication>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace
{
// Guards gInstalled, which is empty when no details are installed.
std::mutex gDetailsMutex;
std::optional<RMachineDetails> gInstalled;

std::string ReadWholeFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Reads to the end of the stream rather than by file size, which /proc files report as 0. A
    // file that cannot be opened gives an empty string, in which the parsers find nothing.
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The mount table writes space, tab, newline and backslash as \ooo.
std::string DecodeMountField(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i)
    {
        // A backslash without three octal digits after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size())
        {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && std::all_of(digits.begin(), digits.end(),
                                                  [](char c) { return c >= '0' && c <= '7'; }))
            {
                // For "\040" this is 0 | 4 << 3 | 0 = 32, a space.
                out += char(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) | (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::optional<std::uint64_t> FreeBytesAt(const std::string& path)
{
    struct statvfs info{};
    if (statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    // Counts the space open to ordinary users, without the reserved blocks; widened first so that
    // the product is 64-bit.
    return std::uint64_t(info.f_bavail) * std::uint64_t(info.f_frsize);
}
} // namespace

std::vector<std::string> LocalMountPoints(std::string_view mountTable)
{
    // The root is listed first whatever the table says, even when its device is not under /dev/ or
    // the table is empty.
    std::vector<std::string> points{"/"};
    std::set<std::string> devices;
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string device, mountPoint;
        // Drops malformed lines and mounts without a device node, such as proc, tmpfs and network
        // shares.
        if (!(fields >> device >> mountPoint) || device.rfind("/dev/", 0) != 0)
            continue;
        const std::string point = DecodeMountField(mountPoint);
        if (point == "/")
        {
            // Remembers the root's device so that a later mount of it elsewhere is not listed as
            // another file system.
            devices.insert(device);
            continue;
        }
        // The first mount point of a device wins: with /dev/sda2 on /home and then on /srv, only
        // /home is added.
        if (devices.insert(device).second)
            points.push_back(point);
    }
    return points;
}

std::string KernelMajorMinor(std::string_view release)
{
    const auto first = release.find('.');
    if (first == std::string_view::npos)
        return std::string(release);
    // "6.8.0-45-generic" is cut at its second dot to "6.8"; when nothing follows the minor number,
    // end is npos and the whole text is kept.
    const auto end = release.find_first_not_of("0123456789", first + 1);
    return std::string(release.substr(0, end));
}

std::optional<std::string> OsReleasePrettyName(std::string_view osRelease)
{
    std::istringstream lines{std::string(osRelease)};
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        std::string_view value = Trim(std::string_view(line).substr(12));
        // Removes one matching pair of quotes; the size check keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (value.empty())
            return std::nullopt;
        return std::string(value);
    }
    return std::nullopt;
}

std::optional<std::string> CpuModelName(std::string_view cpuInfo)
{
    std::istringstream lines{std::string(cpuInfo)};
    std::string line;
    while (std::getline(lines, line))
    {
        const auto colon = line.find(':');
        // The key is trimmed because /proc/cpuinfo pads it with tabs before the colon.
        if (colon == std::string::npos || Trim(std::string_view(line).substr(0, colon)) != "model name")
            continue;
        const std::string_view value = Trim(std::string_view(line).substr(colon + 1));
        // The file repeats the line for each processor; the first one with a value answers for
        // all.
        if (!value.empty())
            return std::string(value);
    }
    return std::nullopt;
}

RMachineDetails ReadMachineDetails()
{
    RMachineDetails details;
    struct utsname names{};
    if (uname(&names) == 0)
    {
        details.kernelName = names.sysname;
        details.kernelRelease = names.release;
        // The architecture, such as x86_64, stands in until /proc/cpuinfo yields a model name;
        // some processors have no such line there.
        details.processorModel = names.machine;
    }
    details.systemName = OsReleasePrettyName(ReadWholeFile("/etc/os-release"));
    if (auto model = CpuModelName(ReadWholeFile("/proc/cpuinfo")))
        details.processorModel = std::move(model);
    struct sysinfo memory{};
    // totalram counts units of mem_unit bytes, not always single bytes.
    if (sysinfo(&memory) == 0)
        details.totalMemoryBytes = std::uint64_t(memory.totalram) * memory.mem_unit;
    for (std::string& point : LocalMountPoints(ReadWholeFile("/proc/self/mounts")))
    {
        // Must come before the next line, which moves the path out of point.
        std::optional<std::uint64_t> free = FreeBytesAt(point);
        details.fileSystems.push_back(RFileSystemFact{std::move(point), free});
    }
    // The platform name is only known once the application object exists, so a program without one
    // leaves the field unset.
    if (QGuiApplication::instance() != nullptr)
        details.windowingSystem = QGuiApplication::platformName().toStdString();
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0)
    {
        std::string path(program, std::size_t(length));
        if (const auto slash = path.rfind('/'); slash != std::string::npos)
            details.programFolder = path.substr(0, slash + 1);
    }
    return details;
}

RMachineDetails MachineDetails()
{
    {
        // The inner block releases the lock before the slow reading of files and file systems
        // below.
        std::lock_guard lock(gDetailsMutex);
        if (gInstalled)
            return *gInstalled;
    }
    return ReadMachineDetails();
}

RScopedMachineDetails::RScopedMachineDetails(const RMachineDetails& details)
{
    std::lock_guard lock(gDetailsMutex);
    // Keeps what was installed before, so scopes may nest; they must end in reverse order for the
    // right details to come back.
    fPrevious = gInstalled;
    gInstalled = details;
}

RScopedMachineDetails::~RScopedMachineDetails()
{
    std::lock_guard lock(gDetailsMutex);
    gInstalled = fPrevious;
}
