// The kinds of file a file format offers in its open and save dialogs: a
// name shown to the user and the file type string behind it.
#pragma once

#include "framework/text/RMBCString.h"

#include <vector>

struct RFileType
{
    RMBCString name;
    RMBCString typeString;
    friend bool operator==(const RFileType&, const RFileType&) = default;
};

class RFileTypeCollection
{
public:
    // Adds the type unless an equal one is there already.
    void Merge(const RFileType& type)
    {
        for (const RFileType& known : m_Types)
        {
            if (known == type)
                return;
        }
        m_Types.push_back(type);
    }
    int Count() const { return static_cast<int>(m_Types.size()); }
    const RFileType& operator[](int index) const { return m_Types[static_cast<std::size_t>(index)]; }

private:
    std::vector<RFileType> m_Types;
};
