// The registry's keys and values in memory, and the text file that holds the
// lasting part of them under the store root.
//
// File layout (UTF-8, one record a line, fields separated by a tab):
//   key <TAB> <root> <TAB> <name> <TAB> <name> ...   a key, by its full path
//   value <TAB> <type> <TAB> <name> <TAB> <hex>      a value of the last key
// <root> is HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE,
// <type> the decimal value type, <hex> the data as two lowercase hex digits
// a byte. Names escape backslash, tab, CR and LF as \\ \t \r \n. A key line
// follows its parent's. Lines that do not parse are skipped, so a damaged
// file loses only what it damaged.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RRegistryValue
{
    std::string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct RRegistryKey
{
    std::string name;
    bool isVolatile = false;
    std::map<std::string, std::unique_ptr<RRegistryKey>> subKeys; // by folded name
    std::vector<RRegistryValue> values;                           // in the order first set

    RRegistryKey* Find(std::string_view foldedName) const;
    RRegistryValue* FindValue(std::string_view name);
};

// The three predefined roots, in the order of kRegistryRootNames.
struct RRegistryTree
{
    std::array<RRegistryKey, 3> roots;
};

inline constexpr std::array<std::string_view, 3> kRegistryRootNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

// Lower-case ASCII, the form names are compared in.
std::string FoldName(std::string_view name);

RRegistryTree ParseRegistryFile(std::string_view text);
std::string SerialiseRegistryFile(const RRegistryTree& tree); // volatile keys left out

// Moves the volatile keys of from into to, under the parents to still has.
void GraftVolatileKeys(RRegistryTree& from, RRegistryTree& to);
