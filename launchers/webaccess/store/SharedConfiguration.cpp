/*
 * Translates between the shared store and the launcher's settings file, in both directions. The
 * store has two parts, a user record with the browser and a machine record with the connection,
 * and the second is reached through the network library. Import writes the launcher's keys from
 * both records. Export reads both records afresh, replaces only the fields the launcher knows and
 * writes the records back whole, so their other fields survive. The two directions number the
 * dialer types differently and must be changed together.
 */
#include "launchers/webaccess/store/SharedConfiguration.h"

#include "launchers/webaccess/store/LauncherIniNames.h"
#include "launchers/webaccess/store/StoreLocation.h"
#include "launchers/webaccess/store/UserStore.h"
#include "netlib/NetApi.h"
#include "netlib/NetInterface.h"
#include "platform/system/Files.h"
#include "platform/system/Profile.h"
#include "platform/system/WindowsFolders.h"

#include <cstring>
#include <string>

namespace
{
// The launcher's settings file holds Connect with room for 521 characters.
constexpr DWORD kCommandSize = 522;
constexpr std::uint32_t kDialUpNetworking = 2;
constexpr std::uint32_t kOtherDialer = 5;
constexpr std::uint32_t kStoredOtherDialer = 6;

// What was found of the store, with the places to write it back to. A null root key means that the
// path is a file.
struct RStoreParts
{
    char userPath[MAX_PATH] = {};
    HKEY userRoot;
    // True once the place is known, whatever the read finds there; export then writes the record.
    bool haveUser = false;
    UserStoreRecord user;
    char machinePath[MAX_PATH] = {};
    HKEY machineRoot;
    // True only when the network library ran as well, so a record that was never loaded is not
    // saved over the stored one.
    bool haveMachine = false;
    NetConnectionConfig machine;
};

void IgnoreNetworkErrors(NetStatus, std::uint32_t, std::uint32_t)
{
}

// The library's engine runs for the record calls only when it was not
// running already.
template <class Calls>
bool WithNetworkLibrary(HINSTANCE instance, Calls calls)
{
    // After a failed start neither the calls nor netTerm run; each successful start is matched by
    // one netTerm.
    if (netInit(IgnoreNetworkErrors, instance) != 0)
        return false;
    calls();
    netTerm();
    return true;
}

RStoreParts ReadStoreParts(HINSTANCE instance)
{
    RStoreParts parts;
    parts.haveUser = LocateStore(SharedStoreDescriptor(kStoreScopeUser), parts.userPath,
                                 sizeof parts.userPath, parts.userRoot);
    if (parts.haveUser)
        ReadUserStore(parts.user, parts.userPath, parts.userRoot);
    if (LocateStore(SharedStoreDescriptor(kStoreScopeMachine), parts.machinePath, sizeof parts.machinePath,
                    parts.machineRoot))
    {
        parts.haveMachine = WithNetworkLibrary(instance,
                                               [&parts]
                                               {
                                                   netLoadConfig(parts.machinePath, parts.machineRoot);
                                                   netGetConfig(&parts.machine);
                                               });
    }
    return parts;
}

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    // The length is bounded by the field, so one filled to its last byte without a terminator is
    // read correctly.
    return std::string(field, strnlen(field, N));
}

// A cut value would name another program or connection: it stays out.
template <std::size_t N>
void CopyWhenItFits(const std::string& value, char (&field)[N])
{
    // Strictly smaller, because the terminator needs a place: a field of 256 takes at most 255
    // characters.
    if (value.size() < N)
        std::memcpy(field, value.c_str(), value.size() + 1);
}

std::string ReadString(const std::string& section, const std::string& key, DWORD size, const char* iniPath)
{
    std::string value(size, '\0');
    // The call returns the number of characters without the terminator, so resizing drops the
    // unused rest of the buffer.
    value.resize(GetPrivateProfileString(section.c_str(), key.c_str(), "", value.data(), size, iniPath));
    return value;
}

void WriteNumber(const std::string& section, const std::string& key, std::uint32_t value, const char* iniPath)
{
    WritePrivateProfileString(section.c_str(), key.c_str(), std::to_string(static_cast<int>(value)).c_str(),
                              iniPath);
}
} // namespace

// The connection name must stay last: export builds the command with an empty name and strips the
// result as a prefix.
std::string MakeDialUpCommand(std::string_view connectionName)
{
    char system[MAX_PATH];
    const UINT length = GetSystemDirectory(system, sizeof system);
    // A buffer that is too small makes the call return the size it needs, which is not a length of
    // valid text; the folder is then left empty.
    const std::string folder = length < sizeof system ? std::string(system, length) : std::string();
    return "RUNDLL32.EXE " + folder + "\\RNAUI.DLL,RnaDial " + std::string(connectionName);
}

void ImportSharedConfiguration(HINSTANCE instance, const char* iniPath)
{
    if (iniPath == nullptr || iniPath[0] == '\0')
        return;
    const LauncherIniNames names = LoadLauncherIniNames(instance);
    const RStoreParts parts = ReadStoreParts(instance);
    const NetConnectionConfig& config = parts.machine;
    WritePrivateProfileString(names.connect.c_str(), names.browse.c_str(), Text(parts.user.browser).c_str(),
                              iniPath);
    // Dial-Up Networking always means two steps, even with startDialer at 0, which is how export
    // stores it.
    const bool twoStep = config.startDialer != 0 || config.IPConnectionType == kDialUpNetworking;
    WriteNumber(names.connect, names.steps, twoStep ? 2 : 1, iniPath);
    // Both dialer types are the launcher's other dialer; whether it dials
    // first is Steps' business.
    const std::uint32_t type =
        config.IPConnectionType == kStoredOtherDialer ? kOtherDialer : config.IPConnectionType;
    WriteNumber(names.connect, names.connectionType, type, iniPath);
    const std::string connection = Text(config.IPConnectionString);
    WritePrivateProfileString(
        names.connect.c_str(), names.connectCommand.c_str(),
        (config.IPConnectionType == kDialUpNetworking ? MakeDialUpCommand(connection) : connection).c_str(),
        iniPath);
    WritePrivateProfileString(names.tcpip.c_str(), names.winsock.c_str(), Text(config.winsockName).c_str(),
                              iniPath);
}

void ExportSharedConfiguration(HINSTANCE instance, const char* iniPath)
{
    if (iniPath == nullptr || iniPath[0] == '\0')
        return;
    const LauncherIniNames names = LoadLauncherIniNames(instance);
    // Read again and not kept from the import, so fields the launcher does not handle go back with
    // the values the store has now.
    RStoreParts parts = ReadStoreParts(instance);
    CopyWhenItFits(ReadString(names.connect, names.browse, kCommandSize, iniPath), parts.user.browser);

    NetConnectionConfig& config = parts.machine;
    const UINT type = GetPrivateProfileInt(names.connect.c_str(), names.connectionType.c_str(), 0, iniPath);
    // The reverse of the import, except that 5 and 6 both arrive as 5 and both leave as 6.
    config.IPConnectionType = type == kOtherDialer ? kStoredOtherDialer : type;
    const UINT steps = GetPrivateProfileInt(names.connect.c_str(), names.steps.c_str(), 0, iniPath);
    // Steps 2 with type 5 stores 1; Steps 2 with type 2 stores 0, since the type alone brings back
    // the two steps.
    config.startDialer = steps == 2 && config.IPConnectionType != kDialUpNetworking ? 1 : 0;
    std::string connection = ReadString(names.connect, names.connectCommand, kCommandSize, iniPath);
    const std::string dialUpPrefix = MakeDialUpCommand("");
    // The store holds only the connection name: a command ending in "RnaDial Office" is stored as
    // "Office". A command that does not begin with exactly this prefix is stored whole.
    if (config.IPConnectionType == kDialUpNetworking && connection.starts_with(dialUpPrefix))
        connection.erase(0, dialUpPrefix.size());
    CopyWhenItFits(connection, config.IPConnectionString);
    CopyWhenItFits(ReadString(names.tcpip, names.winsock, kCommandSize, iniPath), config.winsockName);

    if (parts.haveUser)
        WriteUserStore(parts.user, parts.userPath, parts.userRoot);
    if (parts.haveMachine)
    {
        // Only a file needs folders made for it; a registry place comes with a root key.
        if (!parts.machineRoot)
            CreateStoreFolders(parts.machinePath);
        // The library was stopped after the read, so it is started again and given the whole
        // record before it saves.
        WithNetworkLibrary(instance,
                           [&parts]
                           {
                               netSetConfig(&parts.machine);
                               netSaveConfig(parts.machinePath, parts.machineRoot);
                           });
    }
}
