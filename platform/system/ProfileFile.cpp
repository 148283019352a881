/*
 * Holds a settings file as a list of lines, each with its text, kind and name, so that comments,
 * blank lines and untouched entries are written back with their text unchanged. Lookups find a
 * section header first and then search the lines up to the next header; names match without regard
 * to case and the first match wins. Edits build new lines through ParseLine, which keeps kind and
 * name in step with the text. Line positions hold only until the next insertion or removal.
 */
#include "platform/system/ProfileFile.h"

#include <cctype>

namespace
{
// The result is a view into the caller's text and must not outlive it. Line feeds are not in the
// set because Parse splits at them.
std::string_view Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t index = 0; index < left.size(); ++index)
    {
        // The casts matter because tolower is undefined for negative char values, such as bytes
        // above 127 where char is signed.
        if (std::tolower(static_cast<unsigned char>(left[index])) !=
            std::tolower(static_cast<unsigned char>(right[index])))
            return false;
    }
    return true;
}

RProfileFile::RLine RProfileFile::ParseLine(std::string text)
{
    RLine line;
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '[')
    {
        const auto close = trimmed.find(']');
        line.kind = ELineKind::kSection;
        // "[ Fonts ] x" gives "Fonts"; without a closing bracket the rest of the line is the name,
        // so "[Fonts" gives the same.
        line.name = std::string(Trim(trimmed.substr(1, close == std::string_view::npos ? close : close - 1)));
    }
    else if (!trimmed.empty() && trimmed.front() != ';')
    {
        // Only the first '=' divides, so "a=b=c" has the name "a". A line without one keeps its
        // default kind but still keeps its text.
        if (const auto equals = trimmed.find('='); equals != std::string_view::npos)
        {
            line.kind = ELineKind::kEntry;
            line.name = std::string(Trim(trimmed.substr(0, equals)));
        }
    }
    // Moved last, because trimmed looks into this string until here; the name is already a copy.
    line.text = std::move(text);
    return line;
}

RProfileFile RProfileFile::Parse(std::string_view text)
{
    RProfileFile file;
    std::size_t start = 0;
    // A final line feed adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    while (start < text.size())
    {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
        {
            line.remove_suffix(1);
            // The first line alone decides the ending for the whole file. The test works because
            // that line has not been added yet.
            if (file.fLines.empty())
                file.fCrLf = true;
        }
        file.fLines.push_back(ParseLine(std::string(line)));
        start = end + 1;
    }
    return file;
}

std::string RProfileFile::Serialise() const
{
    std::string text;
    for (const RLine& line : fLines)
    {
        text += line.text;
        // The last line gets an ending too, even if the text read had none, and mixed endings
        // become uniform.
        text += fCrLf ? "\r\n" : "\n";
    }
    return text;
}

std::optional<std::size_t> RProfileFile::FindSection(std::string_view section) const
{
    for (std::size_t index = 0; index < fLines.size(); ++index)
    {
        if (fLines[index].kind == ELineKind::kSection && EqualsIgnoringCase(fLines[index].name, section))
            return index;
    }
    return std::nullopt;
}

// One past the section's last line: the next header's index, or the line count for the last
// section. Comments and blank lines in between belong to the section.
std::size_t RProfileFile::SectionEnd(std::size_t header) const
{
    std::size_t index = header + 1;
    while (index < fLines.size() && fLines[index].kind != ELineKind::kSection)
        ++index;
    return index;
}

// The search starts below a header, so entries above the first header are out of reach.
std::optional<std::size_t> RProfileFile::FindKey(std::size_t header, std::string_view key) const
{
    const std::size_t end = SectionEnd(header);
    for (std::size_t index = header + 1; index < end; ++index)
    {
        if (fLines[index].kind == ELineKind::kEntry && EqualsIgnoringCase(fLines[index].name, key))
            return index;
    }
    return std::nullopt;
}

std::optional<std::string> RProfileFile::GetValue(std::string_view section, std::string_view key) const
{
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line)
        return std::nullopt;
    const std::string& text = fLines[*line].text;
    // An entry line has a '=', so find succeeds here.
    std::string_view value = Trim(std::string_view(text).substr(text.find('=') + 1));
    // Only one matching outer pair goes, and blanks inside it survive: '" a "' gives " a ". The
    // size check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::vector<std::string> RProfileFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const RLine& line : fLines)
    {
        if (line.kind != ELineKind::kSection)
            continue;
        bool seen = false;
        // Sections that repeat under another case are listed once, in the first spelling.
        for (const std::string& name : names)
            seen = seen || EqualsIgnoringCase(name, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> RProfileFile::KeyNames(std::string_view section) const
{
    std::vector<std::string> names;
    const auto header = FindSection(section);
    if (!header)
        return names;
    const std::size_t end = SectionEnd(*header);
    for (std::size_t index = *header + 1; index < end; ++index)
    {
        // Repeated keys are not merged, unlike repeated sections above.
        if (fLines[index].kind == ELineKind::kEntry)
            names.push_back(fLines[index].name);
    }
    return names;
}

bool RProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const auto header = FindSection(section);
    if (!header)
    {
        // Sets the new section off with a blank line, unless the file is empty or already ends
        // with one.
        if (!fLines.empty() && !Trim(fLines.back().text).empty())
            fLines.push_back(ParseLine(""));
        fLines.push_back(ParseLine("[" + std::string(section) + "]"));
        fLines.push_back(ParseLine(std::string(key) + "=" + std::string(value)));
        return true;
    }
    if (const auto line = FindKey(*header, key))
    {
        // The key keeps the spelling found in the file, but blanks around '=' go: setting "Size =
        // 1" to 1 gives "Size=1" and counts as a change. Identical text answers false, so the
        // caller can skip the write.
        std::string text = fLines[*line].name + "=" + std::string(value);
        if (text == fLines[*line].text)
            return false;
        fLines[*line] = ParseLine(std::move(text));
        return true;
    }
    // New keys follow the section's last entry, so comments and blank lines
    // that lead into the next section stay with it.
    std::size_t insertAt = *header + 1;
    // With the header at 0, an entry at 1, a blank line at 2 and the next header at 3, the new key
    // goes in at 2. A section without entries gets it right under its header.
    const std::size_t end = SectionEnd(*header);
    for (std::size_t index = *header + 1; index < end; ++index)
    {
        if (fLines[index].kind == ELineKind::kEntry)
            insertAt = index + 1;
    }
    fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  ParseLine(std::string(key) + "=" + std::string(value)));
    return true;
}

bool RProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    const auto header = FindSection(section);
    if (!header)
        return false;
    const auto line = FindKey(*header, key);
    if (!line)
        return false;
    // Removes the first match only; a later duplicate in the section then becomes the value that
    // lookups find.
    fLines.erase(fLines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool RProfileFile::DeleteSection(std::string_view section)
{
    bool changed = false;
    // Repeats until no section of that name is left, since a later duplicate would otherwise come
    // into view. Each pass removes at least the header, so the loop ends.
    while (const auto header = FindSection(section))
    {
        fLines.erase(fLines.begin() + static_cast<std::ptrdiff_t>(*header),
                     fLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
        changed = true;
    }
    return changed;
}
