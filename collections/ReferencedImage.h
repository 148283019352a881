// Where a referenced image lives: its name, taken from the collection file,
// joined to the collection's image folder only when it names a file directly
// inside that folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Names of this length or more are refused before they are read.
inline constexpr std::uint32_t kMaxReferencedNameLength = 256;

// prefix is the collection's absolute image folder with its trailing "/".
// Refuses an empty name, "." and "..", a name holding "/", "\" or NUL, and a
// join that leaves the folder (through a link, say).
std::optional<std::string> JoinReferencedImagePath(const std::string& prefix, std::string_view name);
