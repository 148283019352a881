/*
 * Loads, corrects and saves the connection record, in an INI file or under a registry key. Two
 * tables, one for numbers and one for texts, tie each stored key to its place in the record, and
 * loading and saving both walk them. A load that succeeds ends in validation, while a save writes
 * the values as they stand. The process-wide record and the built-in host name are state shared by
 * all callers.
 */
#include "netlib/NetConnectionConfig.h"

#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
constexpr const char* kConnectionSection = "IPConnection";
constexpr const char* kWinsockSection = "Winsock";

// The pointer from BuiltInKnownHost() leads into this string, so it must not be kept across a call
// that sets a new host.
std::string gKnownHost = "www.example.com";

// Just one of the two member pointers is set in an entry, and it tells the width of the number.
struct RNumberField
{
    const char* key;
    std::uint32_t NetConnectionConfig::*field32;
    std::uint16_t NetConnectionConfig::*field16;
};

const RNumberField kNumbers[] = {
    {"IPConnectionType", &NetConnectionConfig::IPConnectionType, nullptr},
    {"startDialer", nullptr, &NetConnectionConfig::startDialer},
    {"IPConnectionTimeout", &NetConnectionConfig::IPConnectionTimeout, nullptr},
    {"ISDNDelay", &NetConnectionConfig::ISDNDelay, nullptr},
};

struct RTextField
{
    const char* section;
    const char* key;
    std::size_t offset;
    std::size_t size;
};

// Each size must equal the length of its array in the record, since reads fill up to that many
// bytes. The section must be given by the constants above, because the registry load compares the
// pointers and not the characters.
const RTextField kTexts[] = {
    {kConnectionSection, "IPConnectionString", offsetof(NetConnectionConfig, IPConnectionString), 512},
    {kConnectionSection, "knownHostName", offsetof(NetConnectionConfig, knownHostName), 256},
    {kWinsockSection, "winsockName", offsetof(NetConnectionConfig, winsockName), 256},
    {kWinsockSection, "winsockThunkLayer", offsetof(NetConnectionConfig, winsockThunkLayer), 256},
};

char* Text(NetConnectionConfig& config, const RTextField& field)
{
    return reinterpret_cast<char*>(&config) + field.offset;
}
const char* Text(const NetConnectionConfig& config, const RTextField& field)
{
    return reinterpret_cast<const char*>(&config) + field.offset;
}

void SetNumber(NetConnectionConfig& config, const RNumberField& field, std::uint32_t value)
{
    // A 16-bit field keeps only the low half of the value: 65537 becomes 1.
    if (field.field32 != nullptr)
        config.*field.field32 = value;
    else
        config.*field.field16 = static_cast<std::uint16_t>(value);
}

std::uint32_t Number(const NetConnectionConfig& config, const RNumberField& field)
{
    return field.field32 != nullptr ? config.*field.field32 : config.*field.field16;
}

bool FileExists(const char* location)
{
    // The location is first turned into a real path; without one, or when it is not a regular
    // file, the file counts as absent.
    const auto path = ProfilePath(location);
    struct stat info;
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Decimal text, or a four-byte binary value; anything else reads 0.
std::uint32_t ReadRegistryNumber(HKEY key, const char* name)
{
    BYTE data[64] = {};
    DWORD type = 0;
    // One zeroed byte is held back, so a text stored without a terminator still ends for strtoul.
    DWORD size = sizeof data - 1;
    if (!key || RegQueryValueEx(key, name, nullptr, &type, data, &size) != ERROR_SUCCESS)
        return 0;
    // Reading stops at the first non-digit, so "12 s" gives 12, while "-1" does not start with a
    // digit and gives 0.
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && std::isdigit(data[0]))
        return static_cast<std::uint32_t>(std::strtoul(reinterpret_cast<const char*>(data), nullptr, 10));
    if ((type == REG_DWORD || type == REG_BINARY) && size == 4)
    {
        std::uint32_t value;
        std::memcpy(&value, data, 4);
        return value;
    }
    return 0;
}

void ReadRegistryText(HKEY key, const char* name, char* field, std::size_t fieldSize)
{
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size, so the buffer can be made to fit. On a missing
    // value or another type the field keeps its old content.
    if (!key || RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return;
    // A longer value is cut to fit its field, terminator included.
    std::string buffer(size + 1, '\0');
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return;
    std::strncpy(field, buffer.c_str(), fieldSize - 1);
    field[fieldSize - 1] = '\0';
}

WORD LoadFromFile(NetConnectionConfig& config, const char* file)
{
    // Without the file the answer is 0 and the record is left untouched.
    if (!FileExists(file))
        return 0;
    // A missing key reads 0, not the record's default; a missing time-out thus becomes 0, not 60.
    for (const RNumberField& field : kNumbers)
        SetNumber(config, field, GetPrivateProfileInt(kConnectionSection, field.key, 0, file));
    for (const RTextField& field : kTexts)
    {
        char* text = Text(config, field);
        // The "~" marks an absent key and is turned into an empty text below; a stored value that
        // starts with "~" is emptied as well.
        GetPrivateProfileString(field.section, field.key, "~", text, static_cast<DWORD>(field.size), file);
        text[field.size - 1] = '\0';
        if (text[0] == '~')
            text[0] = '\0';
    }
    return 1;
}

WORD LoadFromRegistry(NetConnectionConfig& config, const char* path, HKEY root)
{
    HKEY base{};
    // A path that does not open is no failure: with null keys the numbers become 0, the texts keep
    // their content and the answer is still 1.
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &base) != ERROR_SUCCESS)
        base = HKEY{};
    HKEY sections[2] = {};
    const char* names[2] = {kConnectionSection, kWinsockSection};
    for (int index = 0; index < 2; ++index)
        if (!base || RegOpenKeyEx(base, names[index], 0, KEY_READ, &sections[index]) != ERROR_SUCCESS)
            sections[index] = HKEY{};
    for (const RNumberField& field : kNumbers)
        SetNumber(config, field, ReadRegistryNumber(sections[0], field.key));
    for (const RTextField& field : kTexts)
        ReadRegistryText(sections[field.section == kConnectionSection ? 0 : 1], field.key,
                         Text(config, field), field.size);
    // Only keys that were opened are closed; the others were reset to null above.
    for (HKEY key : sections)
        if (key)
            RegCloseKey(key);
    if (base)
        RegCloseKey(base);
    return 1;
}

// Opens or creates both keys anew for each value, so the store need not exist beforehand.
bool WriteRegistryText(HKEY root, const char* path, const char* section, const char* key, const char* text)
{
    HKEY base{};
    HKEY sub{};
    bool written = false;
    if (RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &base,
                       nullptr) == ERROR_SUCCESS)
    {
        if (RegCreateKeyEx(base, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &sub,
                           nullptr) == ERROR_SUCCESS)
        {
            written = RegSetValueEx(sub, key, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                    static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
            RegCloseKey(sub);
        }
        RegCloseKey(base);
    }
    return written;
}
} // namespace

void ValidateConnectionConfig(NetConnectionConfig& config)
{
    // Examples: type 7 becomes 0 and a time-out of 3 becomes 5. A time-out of 0 is kept, as
    // waitForTCPIP() takes it to mean that no look-up is needed.
    if (config.IPConnectionType > 6)
        config.IPConnectionType = 0;
    if (config.IPConnectionTimeout >= 1 && config.IPConnectionTimeout <= 4)
        config.IPConnectionTimeout = 5;
}

NetConnectionConfig& ProcessConnectionConfig()
{
    // Made with its defaults on the first call; callers get a reference to the same object, so a
    // change through one is seen by the others.
    static NetConnectionConfig config;
    return config;
}

const char* BuiltInKnownHost()
{
    return gKnownHost.c_str();
}
void SetBuiltInKnownHost(const char* host)
{
    gKnownHost = host != nullptr ? host : "";
}

WORD LoadConnectionConfig(NetConnectionConfig& config, const char* location, HKEY root)
{
    if (location == nullptr || *location == '\0')
        return 0;
    const WORD loaded = root ? LoadFromRegistry(config, location, root) : LoadFromFile(config, location);
    if (loaded)
        ValidateConnectionConfig(config);
    return loaded;
}

WORD SaveConnectionConfig(const NetConnectionConfig& config, const char* location, HKEY root)
{
    if (location == nullptr || *location == '\0')
        return 0;
    bool written = true;
    // Each value is written even after an earlier one failed, so a 0 answer can leave a partly
    // updated store.
    auto write = [&](const char* section, const char* key, const char* text)
    {
        const bool ok = root ? WriteRegistryText(root, location, section, key, text)
                             : WritePrivateProfileString(section, key, text, location) != 0;
        written = written && ok;
    };
    for (const RNumberField& field : kNumbers)
    {
        // The largest 32-bit number, 4294967295, takes 10 digits and a terminator. In the registry
        // it is stored as text, which ReadRegistryNumber() accepts.
        char text[16];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(Number(config, field)));
        write(kConnectionSection, field.key, text);
    }
    for (const RTextField& field : kTexts)
    {
        // A field is written up to its terminator, or whole when it lacks one.
        const char* text = Text(config, field);
        // The temporary string lives until write returns, so the pointer stays valid throughout
        // the call.
        write(field.section, field.key, std::string(text, strnlen(text, field.size)).c_str());
    }
    return written ? 1 : 0;
}
