/*
 * Moves the user's settings between a CommConfigRecord and an INI file, and checks whether they
 * are complete. Reading and writing both pass through a UserStoreRecord and CopyField, while the
 * port travels separately as a profile entry in the same file. The two path functions share Locate
 * and differ only in scope; the path and rootKey they give are what the get and set calls take.
 */
#include "commconfig/CommConfig.h"

#include "launchers/webaccess/store/StoreLocation.h"
#include "launchers/webaccess/store/UserStore.h"
#include "netlib/NetApi.h"
#include "platform/system/Profile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The user store has no field for the mail server's port; it keeps one of
// its own beside the server.
constexpr const char* kPortSection = "Email";
constexpr const char* kPortKey = "Mail Server Port";

int Locate(std::uint32_t scope, char* path, int size, int* rootKey)
{
    HKEY root;
    if (path == nullptr || size <= 0 ||
        !LocateStore(SharedStoreDescriptor(scope), path, static_cast<std::size_t>(size), root))
        return 0;
    if (rootKey != nullptr)
        *rootKey = static_cast<int>(root.id);
    return 1;
}

// Cuts a longer text to To - 1 bytes and ends it; from need not hold a terminator, since strnlen
// stops at From.
template <std::size_t To, std::size_t From>
void CopyField(char (&to)[To], const char (&from)[From])
{
    const std::size_t length = std::min(strnlen(from, From), To - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}
} // namespace

int GetNIMBRELParamCfgLocDLL(char* path, int size, int* rootKey, int)
{
    return Locate(kStoreScopeUser, path, size, rootKey);
}

int GetNIMBRELInternalCfgLocDLL(char* path, int size, int* rootKey, int)
{
    return Locate(kStoreScopeMachine, path, size, rootKey);
}

int comm_cfgGetConfigurationDLL(CommConfigRecord* record, const char* path, int rootKey)
{
    if (record == nullptr)
        return 0;
    // Cleared before the other checks, so a refused path or rootKey still leaves an empty record.
    std::memset(record, 0, sizeof *record);
    if (path == nullptr || rootKey != 0)
        return 0;
    UserStoreRecord stored;
    ReadUserStore(stored, path, HKEY());
    CopyField(record->address, stored.address);
    CopyField(record->name, stored.userName);
    CopyField(record->server, stored.mailServer);
    CopyField(record->browser, stored.browser);
    const UINT port = GetPrivateProfileInt(kPortSection, kPortKey, 0, path);
    // A number that does not fit 16 bits counts as unset: 70000 gives 0, 65535 is kept.
    record->port = port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 0;
    return 1;
}

int comm_cfgSetConfigurationDLL(const CommConfigRecord* record, const char* path, int rootKey)
{
    if (record == nullptr || path == nullptr || rootKey != 0)
        return 0;
    // The start page is the launcher's: it stays as stored.
    UserStoreRecord stored;
    // Read first, so that whatever is not overwritten below goes back as it was.
    ReadUserStore(stored, path, HKEY());
    CopyField(stored.address, record->address);
    CopyField(stored.userName, record->name);
    CopyField(stored.mailServer, record->server);
    // A cut command would run another program: one too long is not stored.
    if (strnlen(record->browser, sizeof record->browser) < sizeof stored.browser)
        CopyField(stored.browser, record->browser);
    // The port is written only once the store has been, so 0 can also mean that all but the port
    // was saved.
    return WriteUserStore(stored, path, HKEY()) &&
                   WritePrivateProfileString(kPortSection, kPortKey, std::to_string(record->port).c_str(),
                                             path)
               ? 1
               : 0;
}

int comm_cfgVerifyEmailConfigDLL(const CommConfigRecord* record, const NetConnectionConfig* config)
{
    if (record == nullptr || config == nullptr)
        return 0;
    // The array may be full with no terminator, so the copy is bounded by its size.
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
    // The record is looked at for e-mail alone; for another kind it may be null.
    if (kind == kCommConfigEmail)
        return comm_cfgVerifyEmailConfigDLL(record, config);
    return config->IPConnectionType != 0 ? 1 : 0;
}
