// The connection configuration record exchanged whole with the settings
// editors and launchers, and its store in an INI file or under a registry
// key.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct NetConnectionConfig
{
    std::uint32_t IPConnectionType = 0;
    std::uint16_t startDialer = 0;
    std::uint16_t unused = 0;
    std::uint32_t IPConnectionTimeout = 60;
    std::uint32_t ISDNDelay = 0;
    char IPConnectionString[512] = {};
    char winsockName[256] = {};
    char knownHostName[256] = {};
    char winsockThunkLayer[256] = {};
};
static_assert(sizeof(NetConnectionConfig) == 1296);
static_assert(offsetof(NetConnectionConfig, IPConnectionTimeout) == 8);
static_assert(offsetof(NetConnectionConfig, IPConnectionString) == 16);
static_assert(offsetof(NetConnectionConfig, winsockThunkLayer) == 1040);

// Connection types outside 0 to 6 become 0; time-outs of 1 to 4 become 5.
void ValidateConnectionConfig(NetConnectionConfig& config);

// The process-wide record (defaults until set).
NetConnectionConfig& ProcessConnectionConfig();

// The host looked up to tell that TCP/IP works when the record names none.
const char* BuiltInKnownHost();
void SetBuiltInKnownHost(const char* host);

// location is an INI file path when root is 0, else a sub-key path under root.
WORD LoadConnectionConfig(NetConnectionConfig& config, const char* location, HKEY root);
WORD SaveConnectionConfig(const NetConnectionConfig& config, const char* location, HKEY root);
