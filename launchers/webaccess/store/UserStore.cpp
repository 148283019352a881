/*
 * Reads and writes five short texts, in an INI file when no root key is given and in sub-keys of a
 * registry key otherwise. Both directions and both kinds walk one field list, so a value is looked
 * for where it was written. A registry read or a write that fails on one field still goes on to
 * the rest, and the answer is then false.
 */
#include "launchers/webaccess/store/UserStore.h"

#include "launchers/webaccess/store/StoreLocation.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <cstring>
#include <string>

namespace
{
// Where each field lives: the section (or sub-key) and the key (or value).
struct RPlace
{
    const char* section;
    const char* key;
};

// Record is deduced as const for writing and non-const for reading, so one list serves both. A new
// record field is stored only once it is listed here.
template <class Record, class Visit>
void ForEachField(Record& record, Visit visit)
{
    visit(RPlace{"Browser", "Application"}, record.browser);
    visit(RPlace{"Browser", "URL"}, record.startPage);
    visit(RPlace{"Email", "Address"}, record.address);
    visit(RPlace{"Email", "Mail Server"}, record.mailServer);
    visit(RPlace{"Email", "User Name"}, record.userName);
}

std::string Text(const char (&field)[kUserStoreFieldSize])
{
    // The length stops at 256, so a field without a terminator is still read within its bounds.
    return std::string(field, strnlen(field, kUserStoreFieldSize));
}

bool ReadRegistryValue(HKEY storeKey, const RPlace& place, char (&field)[kUserStoreFieldSize])
{
    HKEY section;
    if (RegOpenKeyEx(storeKey, place.section, 0, KEY_READ, &section) != ERROR_SUCCESS)
        return false;
    BYTE data[kUserStoreFieldSize] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    // A missing value, a type other than REG_SZ or data over 256 bytes leaves the field as the
    // caller passed it, and the answer is still true.
    if (RegQueryValueEx(section, place.key, nullptr, &type, data, &size) == ERROR_SUCCESS && type == REG_SZ)
    {
        std::memcpy(field, data, sizeof field);
        field[kUserStoreFieldSize - 1] = '\0';
    }
    RegCloseKey(section);
    return true;
}

bool WriteRegistryValue(HKEY storeKey, const RPlace& place, const char (&field)[kUserStoreFieldSize])
{
    HKEY section;
    if (RegCreateKeyEx(storeKey, place.section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &section, nullptr) != ERROR_SUCCESS)
        return false;
    const std::string text = Text(field);
    // The size counts the terminator: "abc" is stored as 4 bytes.
    const bool written =
        RegSetValueEx(section, place.key, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(section);
    return written;
}
} // namespace

bool ReadUserStore(UserStoreRecord& record, const char* location, HKEY rootKey)
{
    if (location == nullptr)
        return false;
    if (!rootKey)
    {
        ForEachField(
            record, [location](const RPlace& place, char(&field)[kUserStoreFieldSize])
            { GetPrivateProfileString(place.section, place.key, "", field, kUserStoreFieldSize, location); });
        return true;
    }
    HKEY storeKey;
    if (RegOpenKeyEx(rootKey, location, 0, KEY_READ, &storeKey) != ERROR_SUCCESS)
        return false;
    bool complete = true;
    // The read stands left of the &&; the other way round, the first failure would skip the
    // remaining fields.
    ForEachField(record, [&](const RPlace& place, char(&field)[kUserStoreFieldSize])
                 { complete = ReadRegistryValue(storeKey, place, field) && complete; });
    RegCloseKey(storeKey);
    return complete;
}

bool WriteUserStore(const UserStoreRecord& record, const char* location, HKEY rootKey)
{
    if (location == nullptr)
        return false;
    bool written = true;
    if (!rootKey)
    {
        // The result is not used, as 3 also comes back for a path without a folder part; the
        // writes alone decide the answer.
        CreateStoreFolders(location);
        ForEachField(record,
                     [&](const RPlace& place, const char(&field)[kUserStoreFieldSize]) {
                         written = WritePrivateProfileString(place.section, place.key, Text(field).c_str(),
                                                             location) &&
                                   written;
                     });
        return written;
    }
    HKEY storeKey;
    if (RegCreateKeyEx(rootKey, location, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &storeKey, nullptr) != ERROR_SUCCESS)
        return false;
    ForEachField(record, [&](const RPlace& place, const char(&field)[kUserStoreFieldSize])
                 { written = WriteRegistryValue(storeKey, place, field) && written; });
    RegCloseKey(storeKey);
    return written;
}
