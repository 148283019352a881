// Whole-file reads and replacements that two writers, in threads or in
// processes, never tear: each change runs under a lock on the file's folder
// and lands by writing a temporary file and renaming it over the old one.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The file's contents; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Reads the file (nullopt when absent) under the lock, asks update for the
// new contents and writes them (mode 0600); an update answering nullopt
// leaves the file alone. False when the folder cannot be locked or written.
using FileUpdate = std::function<std::optional<std::string>(const std::optional<std::string>& current)>;
bool UpdateFileAtomically(const std::string& path, const FileUpdate& update);
