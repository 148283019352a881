/*
 * Keeps the entries of a merge list, which it owns, and carries them to and from files. OpenFile
 * chooses ReadList or ImportList by the name's extension, and ReadTabDelimitedString hands out
 * fields through a reader that is kept between calls. Failures travel as YException up to OpenFile
 * or SaveFile, which answer false; OpenFile also takes back the entries added since it began.
 */
#include "framework/merge/RMergeData.h"

#include "framework/storage/RFileStream.h"

#include <string>

namespace
{
char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending)
{
    if (ending.size() > text.size())
    {
        return false;
    }
    const std::size_t offset = text.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i)
    {
        if (FoldAscii(text[offset + i]) != FoldAscii(ending[i]))
        {
            return false;
        }
    }
    return true;
}
} // namespace

RMergeData::~RMergeData()
{
    ClearAllEntries();
}

bool RMergeData::HasOwnExtension(const RMBCString& name) const
{
    // The filter is "text|pattern|...": the first pattern names the list's
    // own files, as "*.ext" (possibly followed by ";" and more patterns).
    RMBCString filter;
    GetFileFilter(filter, true);
    const std::string& text = filter.ToStdString();
    const std::size_t start = text.find('|');
    if (start == std::string::npos)
    {
        return false;
    }
    // From "Lists|*.abc;*.txt" this cuts "*.abc", and ".abc" is then compared with the end of the
    // name. With no further delimiter the length is huge and substr stops at the end of the text.
    std::string pattern = text.substr(start + 1, text.find_first_of("|;", start + 1) - start - 1);
    // A pattern such as "*.*" names no extension of its own, so it counts as no match and the file
    // is imported.
    if (pattern.size() < 3 || pattern[0] != '*' || pattern[1] != '.' ||
        pattern.find_first_of("*?", 1) != std::string::npos)
    {
        return false;
    }
    return EndsWithIgnoringCase(name.ToStdString(), pattern.substr(1));
}

void RMergeData::RemoveEntriesAfter(int count)
{
    while (m_Entries.Count() > count)
    {
        // End() is asked for again on each pass because the removal changes the array; the entry
        // is deleted while the iterator still points at its slot.
        YEntryIterator last = m_Entries.End();
        last += -1;
        delete *last;
        m_Entries.RemoveAt(last);
    }
}

bool RMergeData::OpenFile(const RMBCString& name, int /*flags*/)
{
    // Opening adds to the entries already held, so this count marks where a failed read must roll
    // back to.
    const int countBefore = m_Entries.Count();
    m_pReader.reset();
    try
    {
        RFileStream stream(name, 0);
        RStorage storage(stream);
        if (HasOwnExtension(name))
        {
            ReadList(storage);
        }
        else
        {
            ImportList(storage);
        }
    }
    catch (YException)
    {
        m_pReader.reset();
        RemoveEntriesAfter(countBefore);
        return false;
    }
    m_pReader.reset();
    m_FileName = name;
    return true;
}

bool RMergeData::SaveFile(const RMBCString& name)
{
    try
    {
        RFileStream stream(name, 1);
        RStorage storage(stream);
        for (YEntryConstIterator it = m_Entries.Start(); it != m_Entries.End(); ++it)
        {
            (*it)->Write(storage);
        }
        // Closed inside the try, so a YException raised by closing would also answer false and
        // leave m_FileName as it was.
        stream.Close();
    }
    catch (YException)
    {
        return false;
    }
    m_FileName = name;
    return true;
}

// Takes ownership at once: the entry is deleted when the list is full and when appending throws,
// so the caller must not delete it after an exception.
void RMergeData::InsertMergeEntry(RMergeEntry* entry)
{
    if (m_Entries.Count() >= kMaxEntries)
    {
        delete entry;
        m_pReader.reset();
        ThrowException(kDataFormatInvalid);
    }
    try
    {
        m_Entries.Append(entry);
    }
    catch (...)
    {
        delete entry;
        throw;
    }
}

RMBCString RMergeData::GetFieldsCaption(const RArray<unsigned char>& numbers) const
{
    return JoinMergeTexts(
        numbers, [this](unsigned char number) -> const RMBCString& { return GetFieldTitle(number); });
}

int RMergeData::CountSelected() const
{
    int count = 0;
    for (YEntryConstIterator it = m_Entries.Start(); it != m_Entries.End(); ++it)
    {
        count += (*it)->IsSelected() ? 1 : 0;
    }
    return count;
}

void RMergeData::DeselectAllEntries()
{
    for (YEntryIterator it = m_Entries.Start(); it != m_Entries.End(); ++it)
    {
        (*it)->SetSelected(false);
    }
}

void RMergeData::ClearAllEntries()
{
    DeleteAllItems(m_Entries);
}

RMergeData::EDataDelimiter RMergeData::ReadTabDelimitedString(RStorage& storage, RMBCString& text)
{
    // Successive calls share one reader as long as it continues this storage; otherwise a new one
    // is built on it.
    if (!m_pReader || !m_pReader->Continues(storage))
    {
        m_pReader = std::make_unique<RTabDelimitedReader>(storage);
    }
    EDataDelimiter delimiter;
    try
    {
        delimiter = m_pReader->ReadField(text);
    }
    catch (...)
    {
        m_pReader.reset();
        throw;
    }
    // At the end of the data the reader is dropped, as it is after a failure, so the next call
    // starts with a new one.
    if (delimiter == kDataEnd)
    {
        m_pReader.reset();
    }
    return delimiter;
}
