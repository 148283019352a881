#include "commconfig/CommConfig.h"

#include "netlib/NetApi.h"
#include "platform/system/Profile.h"
#include "platform/system/StoreRoot.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* kSection = "User";

int Locate(const char* scope, char* path, int size, int* rootKey)
{
    if (path == nullptr || size <= 0)
        return 0;
    const std::string location = StoreRoot() + "NIMBREL/" + scope + "/NIMBREL.INI";
    if (location.size() + 1 > static_cast<std::size_t>(size))
        return 0;
    std::memcpy(path, location.c_str(), location.size() + 1);
    if (rootKey != nullptr)
        *rootKey = 0;
    return 1;
}

template <std::size_t N>
void Read(const char* key, char (&field)[N], const char* path)
{
    GetPrivateProfileString(kSection, key, "", field, N, path);
}
} // namespace

int GetNIMBRELParamCfgLocDLL(char* path, int size, int* rootKey, int)
{
    return Locate("SCOPEUSR", path, size, rootKey);
}

int GetNIMBRELInternalCfgLocDLL(char* path, int size, int* rootKey, int)
{
    return Locate("SCOPELOC", path, size, rootKey);
}

int comm_cfgGetConfigurationDLL(CommConfigRecord* record, const char* path, int rootKey)
{
    if (record == nullptr)
        return 0;
    std::memset(record, 0, sizeof *record);
    if (path == nullptr || rootKey != 0)
        return 0;
    Read("Address", record->address, path);
    Read("Name", record->name, path);
    Read("Server", record->server, path);
    Read("Browser", record->browser, path);
    const UINT port = GetPrivateProfileInt(kSection, "Port", 0, path);
    record->port = port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
    return 1;
}

int comm_cfgSetConfigurationDLL(const CommConfigRecord* record, const char* path, int rootKey)
{
    if (record == nullptr || path == nullptr || rootKey != 0)
        return 0;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Made private before the first value is in it.
    const int file = ::open(path, O_WRONLY | O_CREAT, 0600);
    if (file < 0)
        return 0;
    ::fchmod(file, 0600);
    ::close(file);
    const auto field = [](const char* text, std::size_t size)
    { return std::string(text, strnlen(text, size)); };
    return WritePrivateProfileString(kSection, "Address",
                                     field(record->address, sizeof record->address).c_str(), path) &&
                   WritePrivateProfileString(kSection, "Name",
                                             field(record->name, sizeof record->name).c_str(), path) &&
                   WritePrivateProfileString(kSection, "Server",
                                             field(record->server, sizeof record->server).c_str(), path) &&
                   WritePrivateProfileString(kSection, "Browser",
                                             field(record->browser, sizeof record->browser).c_str(), path) &&
                   WritePrivateProfileString(kSection, "Port", std::to_string(record->port).c_str(), path)
               ? 1
               : 0;
}

int comm_cfgVerifyEmailConfigDLL(const CommConfigRecord* record, const NetConnectionConfig* config)
{
    if (record == nullptr || config == nullptr)
        return 0;
    const std::string address(record->address, strnlen(record->address, sizeof record->address));
    return netIsValidEmailAddress(address.c_str()) != 0 && record->name[0] != '\0' &&
                   record->server[0] != '\0' && config->IPConnectionType != 0
               ? 1
               : 0;
}

int comm_cfgVerifyConfigDLL(const CommConfigRecord* record, const NetConnectionConfig* config, int kind)
{
    if (config == nullptr)
        return 0;
    if (kind == kCommConfigEmail)
        return comm_cfgVerifyEmailConfigDLL(record, config);
    return config->IPConnectionType != 0 ? 1 : 0;
}
