// Reads the text source of a resource library (SourceFormat.md) into a
// library builder. Files that the source names are read from its folder and
// must stay inside it.
#pragma once

#include "platform/resources/ResourceLibrary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SourcePackResult
{
    std::optional<ResourceLibraryBuilder> library;
    // "<line>: <what is wrong>" when the source is refused.
    std::string error;
    // Every file read besides the source, for build dependencies.
    std::vector<std::filesystem::path> inputs;
};

SourcePackResult PackResourceSource(std::string_view text, const std::filesystem::path& folder);
// The error is prefixed with the file's path.
SourcePackResult PackResourceSourceFile(const std::filesystem::path& file);
