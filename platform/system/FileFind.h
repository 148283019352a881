// Enumeration of a folder's entries by a wildcard pattern in the platform's
// shape. Patterns compare without regard to case, so "*.LBL" finds "x.lbl"
// and an exact name finds the entry as the file system spells it.
#pragma once

#include "platform/WinTypes.h"
#include "platform/system/Files.h"

#include <cstdint>
#include <string_view>

// '*' any run of characters, '?' one character; "*.*" matches every name.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Answered by FindFirstFile when nothing matches.
inline constexpr HANDLE INVALID_HANDLE_VALUE{0xFFFFFFFFu};

struct WIN32_FIND_DATA
{
    DWORD dwFileAttributes = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    char cFileName[MAX_PATH] = {};
};

// pathPattern is a folder, "/", then a pattern for the last part. The
// entries "." and ".." are not reported. Search handles are closed with
// FindClose; their ids come from a range of their own.
HANDLE FindFirstFile(const char* pathPattern, WIN32_FIND_DATA* data);
BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data);
BOOL FindClose(HANDLE search);
