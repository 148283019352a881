// Naming and making the store's place: the eight-character names, the path
// or registry key a descriptor gives, and the folders a store file needs.
#pragma once

#include "launchers/webaccess/store/StoreDescriptor.h"

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

// The eight-character form of a maker's or product family's name.
std::string ShortenStoreName(std::string_view name);

// The file path (rootKey left 0) or the registry key path with its root.
// False when the answer does not fit size, or for the network scope of the
// registry kind.
bool LocateStore(const StoreDescriptor& descriptor, char* path, std::size_t size, HKEY& rootKey);

// Makes the folders of filePath (mode 0700); 0 when they are there, 3 when
// the path has no folder part or names a network share, else the error.
DWORD CreateStoreFolders(const char* filePath);
