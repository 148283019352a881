// A profile (INI) file held as its lines, so that a rewrite keeps comments,
// blank lines and lines it does not understand where they were. Section and
// key names compare without regard to case and keep the case first written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RProfileFile
{
public:
    static RProfileFile Parse(std::string_view text);
    std::string Serialise() const;

    // The value of the first such key in the first such section, trimmed and
    // without one pair of enclosing quotes.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Each answers whether the file changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

private:
    enum class ELineKind
    {
        kSection,
        kEntry,
        kOther
    };
    struct RLine
    {
        std::string text;
        ELineKind kind = ELineKind::kOther;
        std::string name; // section or key name, trimmed
    };

    static RLine ParseLine(std::string text);
    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, std::string_view key) const;

    std::vector<RLine> fLines;
    bool fCrLf = false;
};

// ASCII case-insensitive equality, as the store compares names.
bool EqualsIgnoringCase(std::string_view left, std::string_view right);
