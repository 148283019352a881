// Where a part of the shared network configuration store lives: a file under
// the Windows folder or a registry key, for the user, the machine or the
// network, named by up to four components (the launcher uses the maker's and
// the product family's shortened names).
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kStoreKindFile = 1;
inline constexpr std::uint32_t kStoreKindRegistry = 2;

inline constexpr std::uint32_t kStoreScopeUser = 1;
inline constexpr std::uint32_t kStoreScopeMachine = 2;
inline constexpr std::uint32_t kStoreScopeNetwork = 3;

struct StoreDescriptor
{
    std::uint32_t kind = kStoreKindFile;
    std::uint32_t reserved = 0;
    std::uint32_t scope = kStoreScopeUser;
    std::uint32_t nameCount = 0; // at most 4
    char names[4][256] = {};
    char fileName[256] = {};
    char extraSubKey[1028] = {}; // registry kind only
};

// The file descriptor of the launcher and of the configuration library for
// one scope: "Kettleridge Software", "The Inkhaven Family", NIMBREL.INI.
StoreDescriptor SharedStoreDescriptor(std::uint32_t scope);
