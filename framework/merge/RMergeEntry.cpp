#include "framework/merge/RMergeEntry.h"

#include <string>

const RMBCString& GetEmptyMergeString()
{
    static const RMBCString empty;
    return empty;
}

void RMergeEntry::WriteField(RStorage& storage, const RMBCString& text, char terminator)
{
    const std::string& bytes = text.ToStdString();
    if (bytes.find_first_of("\t\r\n") == std::string::npos)
    {
        storage.Write(static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }
    else
    {
        std::string clean = bytes;
        for (char& c : clean)
        {
            if (c == '\t' || c == '\r' || c == '\n')
            {
                c = ' ';
            }
        }
        storage.Write(static_cast<std::uint32_t>(clean.size()), clean.data());
    }
    storage.Write(1, &terminator);
}
