/*
 * Joins the texts of numbered fields with single spaces, and writes fields to a storage, each
 * followed by its terminator and with no tab or line end left inside it.
 */
#include "framework/merge/RMergeEntry.h"

#include <functional>
#include <string>

const RMBCString& GetEmptyMergeString()
{
    static const RMBCString empty;
    return empty;
}

RMBCString JoinMergeTexts(const RArray<unsigned char>& numbers,
                          const std::function<const RMBCString&(unsigned char)>& text)
{
    RMBCString joined;
    for (int i = 0; i < numbers.Count(); ++i)
    {
        const RMBCString& one = text(numbers[i]);
        // Empty texts are skipped before a separator is considered, so "Ann", "", "Lee" join as
        // "Ann Lee" with one space.
        if (one.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += " ";
        joined += one;
    }
    return joined;
}

RMBCString RMergeEntry::GetFieldsText(const RArray<unsigned char>& numbers) const
{
    return JoinMergeTexts(numbers,
                          [this](unsigned char number) -> const RMBCString& { return GetField(number); });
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
        // The copy is made only when a byte has to change; bytes are swapped one for one, so the
        // length stays the same.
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
