// The kinds of file the program reads and writes, as the file dialogs list
// them: a description and its extensions, and the dialogs' filter text.
#pragma once

#include "framework/text/RMBCString.h"

#include <vector>

class RFileType
{
public:
    // Extensions without the dot, compared without regard to case.
    RFileType(const RMBCString& description, std::vector<RMBCString> extensions)
        : m_Description(description), m_Extensions(std::move(extensions))
    {
    }
    const RMBCString& GetDescription() const { return m_Description; }
    const std::vector<RMBCString>& GetExtensions() const { return m_Extensions; }
    bool MatchesPath(const RMBCString& path) const;
    // "Description (*.a *.b)".
    RMBCString GetFilter() const;
    friend bool operator==(const RFileType&, const RFileType&) = default;

    // The extensions of a resource text that lists them separated by spaces.
    static std::vector<RMBCString> SplitExtensions(const RMBCString& text);

private:
    RMBCString m_Description;
    std::vector<RMBCString> m_Extensions;
};

class RFileTypeCollection
{
public:
    void Add(const RFileType& type) { m_Types.push_back(type); }
    // Adds the type unless an equal one is there already.
    void Merge(const RFileType& type);
    const std::vector<RFileType>& GetTypes() const { return m_Types; }
    // The first type whose extensions the path ends in, or null.
    const RFileType* FindForPath(const RMBCString& path) const;
    // Every type's filter, separated by ";;".
    RMBCString GetFilterString() const;
    // The file dialog's filter: "Description (*.a *.b)|*.a;*.b|" per type,
    // closed by a further "|"; empty without types.
    RMBCString GetFileDialogFilter() const;

private:
    std::vector<RFileType> m_Types;
};
