/*
 * Reads one product's settings from the INI file into the launcher state. The arguments give the
 * section name, and selected keys fall back to a shared section when the product's own has no
 * value. All keys are read before the required ones are checked, so state is filled even when a
 * key is reported missing.
 */
#include "launchers/disc/DiscSettings.h"

#include "platform/system/Profile.h"

namespace
{
constexpr const char* kFallbackSection = "Product";

// The size counts the terminating null, so 260 yields at most 259 characters. The buffer is then
// cut to the returned count, and an absent key gives an empty string.
std::string ReadValue(const std::string& section, const char* key, std::size_t size,
                      const std::string& iniPath)
{
    std::string value(size, '\0');
    value.resize(GetPrivateProfileString(section.c_str(), key, "", value.data(), static_cast<DWORD>(size),
                                         iniPath.c_str()));
    return value;
}

// The section's value, else the product section's.
std::string ReadWithFallback(const std::string& section, const char* key, std::size_t size,
                             const std::string& iniPath)
{
    std::string value = ReadValue(section, key, size, iniPath);
    return value.empty() ? ReadValue(kFallbackSection, key, size, iniPath) : value;
}
} // namespace

std::string DiscLauncherIniPath(std::string_view programPath)
{
    return std::string(programPath) + ".ini";
}

std::string SectionOfArguments(const std::vector<std::string>& arguments)
{
    std::string section;
    for (const std::string& argument : arguments)
    {
        // An unquoted name with blanks arrives in pieces: "My" and "Disc" become "My Disc".
        if (!section.empty())
            section.push_back(' ');
        section += argument;
    }
    return section;
}

std::string ReadDiscSettings(DiscLauncherState& state, const std::string& iniPath, const std::string& section)
{
    const std::string name = ReadWithFallback(section, "Name", kDiscTitleSize, iniPath);
    state.checkPath = ReadWithFallback(section, "FileCheck", kDiscPathSize, iniPath);
    // Exe and Title are looked up without the fallback section, so each product must name its own
    // program.
    state.exePath = ReadValue(section, "Exe", kDiscPathSize, iniPath);
    state.message = ReadWithFallback(section, "Message", kDiscMessageSize, iniPath);
    state.title = ReadValue(section, "Title", kDiscTitleSize, iniPath);
    if (state.title.empty())
        state.title = name;
    if (name.empty())
        return "Name";
    if (state.checkPath.empty())
        return "FileCheck";
    if (state.exePath.empty())
        return "Exe";
    return {};
}
