// The generic merge list: the entries it owns, in file order, the file they
// came from, and the hooks through which a kind of list names its fields,
// reads its own file format, imports a foreign one and lets the user choose
// a field.
#pragma once

#include "framework/merge/RMergeEntry.h"
#include "framework/merge/RTabDelimitedReader.h"
#include "framework/storage/RStorage.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RList.h"

#include <memory>

class RMergeData
{
public:
    using YEntryList = RList<RMergeEntry*>;
    using YEntryIterator = YEntryList::RListIterator;
    using YEntryConstIterator = YEntryList::RListConstIterator;

    // A list holds at most this many entries; reading stops past it.
    static constexpr int kMaxEntries = 1000000;

    RMergeData() = default;
    RMergeData(const RMergeData&) = delete;
    RMergeData& operator=(const RMergeData&) = delete;
    virtual ~RMergeData();

    virtual const RMBCString& GetFieldTitle(unsigned char number) const = 0;
    // Asks the user for the merge field to insert; on true fieldNumbers holds
    // the fields it stands for.
    virtual bool ChooseField(RArray<unsigned char>& fieldNumbers) = 0;
    // The caption a merge field of the numbers shows while no entry is
    // associated: the field titles, a space between.
    virtual RMBCString GetFieldsCaption(const RArray<unsigned char>& numbers) const;
    // 1 for an address list, 2 for a custom list.
    virtual int GetListKind() const = 0;
    // A new copy of an entry of this list's kind, owned by the caller.
    virtual RMergeEntry* CloneEntry(const RMergeEntry& entry) const = 0;
    // Read a whole list, in the list's own line format or in the foreign
    // layout, inserting its entries.
    virtual void ReadList(RStorage& storage) = 0;
    virtual void ImportList(RStorage& storage) = 0;
    // Caption and filter of the file dialogs; with fOwnFormatOnly the filter
    // offers the list's own files only (for saving), else also the foreign
    // text files.
    virtual void GetFileText(RMBCString& text, bool fOwnFormatOnly) const = 0;
    virtual void GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const = 0;

    // Reads a list file and appends its entries. The name usually comes from
    // a project file, so anything but a regular file is refused at once (a
    // FIFO or device would hang or flood the read). A name ending in the
    // extension of the list's own filter is read with ReadList, any other
    // with ImportList. On failure the list stays as it was. Every caller
    // passes 0 for flags.
    bool OpenFile(const RMBCString& name, int flags);
    // Writes every entry to a temporary file beside name and renames it over
    // name, so a failed save leaves the old file whole.
    bool SaveFile(const RMBCString& name);
    const RMBCString& GetFileName() const { return m_FileName; }

    // Appends an entry, which passes to the list. Past kMaxEntries the entry
    // is deleted and kDataFormatInvalid thrown.
    void InsertMergeEntry(RMergeEntry* entry);

    int GetMergeListCount() const { return m_Entries.Count(); }
    YEntryIterator GetMergeListStart() { return m_Entries.Start(); }
    YEntryIterator GetMergeListEnd() { return m_Entries.End(); }
    YEntryConstIterator GetMergeListStart() const { return m_Entries.Start(); }
    YEntryConstIterator GetMergeListEnd() const { return m_Entries.End(); }
    int CountSelected() const;

    // Clears every entry's selection and keeps the entries.
    void DeselectAllEntries();
    // Deletes every entry.
    void ClearAllEntries();

protected:
    using EDataDelimiter = RTabDelimitedReader::EDelimiter;
    static constexpr EDataDelimiter kFieldEnd = RTabDelimitedReader::kFieldEnd;
    static constexpr EDataDelimiter kLineEnd = RTabDelimitedReader::kLineEnd;
    static constexpr EDataDelimiter kDataEnd = RTabDelimitedReader::kDataEnd;

    // Reads one field of tab-delimited text into text and answers what ended
    // it. Successive calls on the same storage go on through the same text.
    EDataDelimiter ReadTabDelimitedString(RStorage& storage, RMBCString& text);

private:
    bool HasOwnExtension(const RMBCString& name) const;
    void RemoveEntriesAfter(int count);

    YEntryList m_Entries;
    RMBCString m_FileName;
    std::unique_ptr<RTabDelimitedReader> m_pReader;
};
