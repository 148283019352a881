// The name map files "fmap0.txt", "fmap1.txt", ... that name and file the
// project files of a folder turned into ready-mades in bulk: per line a
// display name, a file whose base name is the key, and a category name.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstddef>
#include <vector>

struct RFileMapRecord
{
    RMBCString key;      // base name of the project file
    RMBCString name;     // display name
    RMBCString category; // a category name of the ready-made table
};

// Longest field kept, in bytes; the rest of a longer field is dropped.
inline constexpr std::size_t kMaxMapFieldBytes = 1279;
inline constexpr std::size_t kMaxMapCategoryBytes = 255;

// Every record of folder's map files in file order, from fmap0.txt up to
// the first number with no file. A blank line ends a file.
std::vector<RFileMapRecord> ReadFileMaps(const RMBCString& folder);
// Records of one file's bytes.
std::vector<RFileMapRecord> ParseFileMap(const std::vector<char>& bytes);
// The first record whose key equals the base name exactly; null when none.
const RFileMapRecord* FindFileMapRecord(const std::vector<RFileMapRecord>& records, const RMBCString& baseName);
// The file name without folder and extension.
RMBCString GetBaseName(const RMBCString& path);
