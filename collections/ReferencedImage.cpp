/*
 * Checks the name as text first, then resolves the join through links and demands that it still
 * lie under prefix.
 */
#include "collections/ReferencedImage.h"

#include <filesystem>

std::optional<std::string> JoinReferencedImagePath(const std::string& prefix, std::string_view name)
{
    if (prefix.empty() || prefix.front() != '/' || prefix.back() != '/' || name.empty() || name == "." ||
        name == ".." || name.size() >= kMaxReferencedNameLength ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::string joined = prefix + std::string(name);
    std::error_code error;
    const std::string resolved = std::filesystem::weakly_canonical(joined, error).string();
    // The compare is textual, so a prefix that itself contains a link gets names inside it refused
    // too.
    if (error || resolved.compare(0, prefix.size(), prefix) != 0 || resolved.size() == prefix.size())
    {
        return std::nullopt;
    }
    return joined;
}
