// The user part of the shared store: the browser, the start page and the
// e-mail settings, in an INI file or under a registry key.
#pragma once

#include "platform/WinTypes.h"

inline constexpr std::size_t kUserStoreFieldSize = 256;

struct UserStoreRecord
{
    char browser[kUserStoreFieldSize] = {};
    char startPage[kUserStoreFieldSize] = {};
    char address[kUserStoreFieldSize] = {};
    char mailServer[kUserStoreFieldSize] = {};
    char userName[kUserStoreFieldSize] = {};
};

// The file kind when rootKey is null: absent values read empty, answer true.
// The registry kind answers false when a key is missing; only string values
// are taken.
bool ReadUserStore(UserStoreRecord& record, const char* location, HKEY rootKey);
// The file's folders are made first.
bool WriteUserStore(const UserStoreRecord& record, const char* location, HKEY rootKey);
