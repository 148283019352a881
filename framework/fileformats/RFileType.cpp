/*
 * Matches paths against extension lists and builds the file dialogs' filter texts from the same
 * lists. Matching ignores case, while the filters show extensions as they were given. The
 * collection asks its types in turn, so when two share an extension the one added first answers.
 * GetFilter's text is the building block of both collection filters.
 */
#include "framework/fileformats/RFileType.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
} // namespace

bool RFileType::MatchesPath(const RMBCString& path) const
{
    const std::string lowered = Lower(std::string(path.c_str()));
    for (const RMBCString& extension : m_Extensions)
    {
        // The dot takes part in the comparison, so "b" matches "x.b" but not "xb". The size test
        // keeps the start offset from wrapping below zero and also refuses a path that is nothing
        // but ".b".
        std::string suffix(1, '.');
        suffix.append(Lower(std::string(extension.c_str())));
        if (lowered.size() > suffix.size() &&
            lowered.compare(lowered.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

RMBCString RFileType::GetFilter() const
{
    std::string filter = std::string(m_Description.c_str()) + " (";
    for (std::size_t i = 0; i < m_Extensions.size(); ++i)
        filter += (i ? " *." : "*.") + std::string(m_Extensions[i].c_str());
    return RMBCString((filter + ")").c_str());
}

void RFileTypeCollection::Merge(const RFileType& type)
{
    if (std::find(m_Types.begin(), m_Types.end(), type) == m_Types.end())
        m_Types.push_back(type);
}

const RFileType* RFileTypeCollection::FindForPath(const RMBCString& path) const
{
    for (const RFileType& type : m_Types)
        if (type.MatchesPath(path))
            return &type;
    return nullptr;
}

RMBCString RFileTypeCollection::GetFilterString() const
{
    std::string filters;
    for (const RFileType& type : m_Types)
        filters += (filters.empty() ? "" : ";;") + std::string(type.GetFilter().c_str());
    return RMBCString(filters.c_str());
}

RMBCString RFileTypeCollection::GetFileDialogFilter() const
{
    std::string filter;
    for (const RFileType& type : m_Types)
    {
        std::string patterns;
        for (const RMBCString& extension : type.GetExtensions())
            patterns += (patterns.empty() ? "*." : ";*.") + std::string(extension.c_str());
        filter += std::string(type.GetFilter().c_str()) + "|" + patterns + "|";
    }
    return RMBCString(filter.empty() ? "" : (filter + "|").c_str());
}

std::vector<RMBCString> RFileType::SplitExtensions(const RMBCString& text)
{
    std::vector<RMBCString> extensions;
    std::string word;
    // The added space ends the last word, so "a  b" yields "a" and "b"; the empty word between the
    // two spaces is skipped.
    for (char c : std::string(text.c_str()) + " ")
    {
        if (c != ' ')
            word += c;
        else if (!word.empty())
        {
            extensions.emplace_back(word.c_str());
            word.clear();
        }
    }
    return extensions;
}
