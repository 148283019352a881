// The one folder under which the settings store keeps the registry, the
// profile files and the single-instance tokens of a product.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kDefaultProductFolder = "designer";

// $XDG_CONFIG_HOME/<product>/, or ~/.config/<product>/ without it; ends with "/".
std::string DefaultStoreRoot(std::string_view product = kDefaultProductFolder);

// The current root, ending with "/"; DefaultStoreRoot() until set.
std::string StoreRoot();

// Makes root the current store root (tests point it at a scratch folder).
// Every call starts a fresh store, even for the same root, so what the
// store kept in memory is read again from its files.
void SetStoreRoot(std::string root);

// Changes whenever SetStoreRoot runs; stores built over the root compare it.
std::uint64_t StoreGeneration();

// Creates the root folder (mode 0700) when it is missing.
bool EnsureStoreRoot();
