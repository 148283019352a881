// Profile-file calls over the settings store. A bare file name lives under
// the store root (compared without regard to case, as the program's names
// are); an absolute path is used as it stands. WIN.INI is "win.ini" there.
#pragma once

#include "platform/WinTypes.h"

#include <optional>
#include <string>

// Where fileName lives; nullopt for a name that would leave the store root.
std::optional<std::string> ProfilePath(const char* fileName);

// A null section lists the section names and a null key the section's key
// names, each terminated, with one more terminator after the last. A missing
// value copies defaultValue (trailing blanks removed). The text is cut to
// fit with its terminator; the answer is the number of characters copied
// before the terminator (size - 2 for a cut list).
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName);

// A null key deletes the section and a null value deletes the key. Names or
// values that would break the file's line structure are refused.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// The value's leading number (decimal, or hexadecimal after "0x"), 0 when it
// has none, defaultValue when the key is missing or empty.
UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName);

DWORD GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                       DWORD size);
BOOL WriteProfileString(const char* section, const char* key, const char* value);
UINT GetProfileInt(const char* section, const char* key, INT defaultValue);
