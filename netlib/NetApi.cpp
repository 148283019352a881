/*
 * Offers flat functions over the one process-wide connection record, to copy it out, set it, load
 * it and save it, and passes e-mail address checks on.
 */
#include "netlib/NetApi.h"

#include "netlib/NetEmail.h"

#include <cstring>

namespace
{
template <std::size_t N>
void CopyField(char (&to)[N], const char (&from)[N])
{
    // The last byte is set and not copied, so a source without a terminator still ends inside the
    // field.
    std::memcpy(to, from, N - 1);
    to[N - 1] = '\0';
}
} // namespace

std::uint16_t netGetConfig(NetConnectionConfig* config)
{
    // A null pointer is passed over and still answers 1.
    if (config != nullptr)
        *config = ProcessConnectionConfig();
    return 1;
}

std::uint16_t netSetConfig(const NetConnectionConfig* config)
{
    if (config == nullptr)
        return 1;
    // Copying field by field leaves the record's unused member as it was; a new field must be
    // added here too.
    NetConnectionConfig& target = ProcessConnectionConfig();
    target.IPConnectionType = config->IPConnectionType;
    target.startDialer = config->startDialer;
    target.IPConnectionTimeout = config->IPConnectionTimeout;
    target.ISDNDelay = config->ISDNDelay;
    CopyField(target.IPConnectionString, config->IPConnectionString);
    CopyField(target.winsockName, config->winsockName);
    CopyField(target.knownHostName, config->knownHostName);
    CopyField(target.winsockThunkLayer, config->winsockThunkLayer);
    ValidateConnectionConfig(target);
    return 1;
}

std::uint16_t netLoadConfig(const char* location, HKEY root)
{
    return LoadConnectionConfig(ProcessConnectionConfig(), location, root);
}

std::uint16_t netSaveConfig(const char* location, HKEY root)
{
    return SaveConnectionConfig(ProcessConnectionConfig(), location, root);
}

std::uint16_t netIsValidEmailAddress(const char* text)
{
    return IsValidEmailAddress(text);
}
