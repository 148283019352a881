/*
 * Serves Windows-style settings calls from text files. Each call works out the path and parses the
 * file afresh, so no settings are held in memory between calls. The reads, numbers included, pass
 * through GetPrivateProfileString, which falls back to the default when a file, section or key is
 * missing. Writes check their names first, then parse, edit and serialise inside one atomic
 * update. The calls without a file name hand win.ini to the others.
 */
#include "platform/system/Profile.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/StoreRoot.h"
#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr const char* kWinIni = "win.ini";

// A file that yields no text is treated as an empty one, so lookups in it simply find nothing.
RProfileFile ReadProfile(const std::string& path)
{
    const std::optional<std::string> text = ReadWholeFile(path);
    return RProfileFile::Parse(text ? *text : std::string());
}

// Looks at whole path parts, split at either slash: "a/../b" and "a\.." are caught, while "a..b"
// is an ordinary name.
bool LeavesFolder(std::string_view name)
{
    std::size_t start = 0;
    while (start <= name.size())
    {
        auto end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Needs size to be at least 1, since size - 1 would wrap at 0. "abcdef" into 4 bytes copies "abc"
// and returns 3.
DWORD CopyText(std::string_view text, char* buffer, DWORD size)
{
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Names, each terminated, then one more terminator; cut with two terminators.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    // "ab" and "c" make five characters with their terminators and need 6 bytes. With only 5,
    // three characters are copied, two terminators follow and the answer is 3.
    std::string list;
    for (const std::string& name : names)
    {
        list += name;
        list.push_back('\0');
    }
    if (list.size() + 1 <= size)
    {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<DWORD>(list.size());
    }
    // A list that does not fit in one byte leaves just a terminator; size - 2 would wrap below.
    if (size < 2)
    {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, list.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// Null counts as harmless because it is how a caller asks for a deletion.
bool BreaksLines(const char* text)
{
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}
} // namespace

std::optional<std::string> ProfilePath(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0')
        fileName = kWinIni;
    // An absolute path skips both the folder check and the lower-casing below.
    if (fileName[0] == '/')
        return std::string(fileName);
    if (LeavesFolder(fileName))
        return std::nullopt;
    std::string name(fileName);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return StoreRoot() + name;
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName)
{
    // CopyText and CopyList write at least one terminator, so they rely on this check.
    if (buffer == nullptr || size == 0)
        return 0;
    const std::optional<std::string> path = ProfilePath(fileName);
    // A refused name reads like an empty file: lists come out empty and a value gives the default.
    const RProfileFile file = path ? ReadProfile(*path) : RProfileFile();
    if (section == nullptr)
        return CopyList(file.SectionNames(), buffer, size);
    if (key == nullptr)
        return CopyList(file.KeyNames(section), buffer, size);
    if (const std::optional<std::string> value = file.GetValue(section, key))
        return CopyText(*value, buffer, size);
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return CopyText(fallback, buffer, size);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    const std::optional<std::string> path = ProfilePath(fileName);
    // A ']' inside the name would end the header early: "a]b" would be read back as section "a".
    const bool badSection =
        section == nullptr || BreaksLines(section) || std::strchr(section, ']') != nullptr;
    // These keys would not be read back as written: '=' splits the name early, a leading '[' makes
    // a header and a leading ';' makes a comment.
    const bool badKey = key != nullptr && (BreaksLines(key) || std::strchr(key, '=') != nullptr ||
                                           key[0] == '[' || key[0] == ';');
    if (!path || badSection || badKey || BreaksLines(value))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The root is needed only for files under it; rfind from position 0 tests for that prefix.
    if (path->rfind(StoreRoot(), 0) == 0 && !EnsureStoreRoot())
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    const bool written =
        UpdateFileAtomically(*path,
                             [&](const std::optional<std::string>& current)
                             {
                                 // Parsing the text handed in by the update, not an earlier read,
                                 // bases the edit on the content being replaced. An edit that
                                 // alters nothing, such as deleting an absent key, answers
                                 // nullopt.
                                 RProfileFile file = RProfileFile::Parse(current ? *current : std::string());
                                 bool changed = false;
                                 if (key == nullptr)
                                     changed = file.DeleteSection(section);
                                 else if (value == nullptr)
                                     changed = file.DeleteKey(section, key);
                                 else
                                     changed = file.SetValue(section, key, value);
                                 return changed ? std::optional<std::string>(file.Serialise()) : std::nullopt;
                             });
    if (!written)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName)
{
    char text[256];
    // With an empty default, a missing key and an empty value both give length 0 and so the
    // caller's default.
    if (GetPrivateProfileString(section, key, "", text, sizeof text, fileName) == 0)
        return static_cast<UINT>(defaultValue);
    const char* cursor = text;
    bool negative = false;
    if (*cursor == '-' || *cursor == '+')
        negative = *cursor++ == '-';
    unsigned base = 10;
    if (cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X'))
    {
        base = 16;
        cursor += 2;
    }
    UINT result = 0;
    for (;; ++cursor)
    {
        const int c = std::tolower(static_cast<unsigned char>(*cursor));
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            break;
        // "0x1F" goes 1, then 1 * 16 + 15 = 31; "12ab" stops at 'a' with 12. Larger numbers wrap
        // at the width of UINT.
        result = result * base + digit;
    }
    // Negation is done unsigned, so "-5" gives 4294967291, which is -5 again once converted to
    // INT.
    return negative ? 0u - result : result;
}

DWORD GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                       DWORD size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileString(section, key, value, kWinIni);
}

UINT GetProfileInt(const char* section, const char* key, INT defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}
