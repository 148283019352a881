// Small readers of what installed programs left behind: registry strings,
// profile values (absent or "~" counting as none), files and folders.
#pragma once

#include "platform/WinTypes.h"

#include <optional>
#include <string>

// A string value (name null: the key's default); nullopt when missing,
// empty or of another type.
std::optional<std::string> RegistryText(HKEY root, const char* path, const char* name);
// The first value name under the key.
std::optional<std::string> FirstRegistryValueName(HKEY root, const char* path);
bool RegistryKeyExists(HKEY root, const char* path);

std::optional<std::string> ProfileText(const char* section, const char* key, const std::string& file);

bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);
// folder + "/" + name, with one slash between them.
std::string InFolder(std::string folder, const std::string& name);
