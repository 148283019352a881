// A minimal merge list for testing the framework's part: entries of one
// field (the first of each line), a record of which reading hook ran, and
// the reading primitive made reachable.
#pragma once

#include "framework/merge/RMergeData.h"

#include <string>

class RTestMergeEntry : public RMergeEntry
{
public:
    // The counter is optional and not owned; it must outlive the entry, whose destructor writes to
    // it.
    RTestMergeEntry(RMBCString name, int* pDeleted = nullptr) : m_Name(std::move(name)), m_pDeleted(pDeleted)
    {
    }
    ~RTestMergeEntry() override
    {
        if (m_pDeleted)
        {
            ++*m_pDeleted;
        }
    }
    const RMBCString& GetField(unsigned char number) const override
    {
        return number == 1 ? m_Name : GetEmptyMergeString();
    }
    const RMBCString& GetName() const override { return m_Name; }
    // Ends the name with a line feed, so that ReadLines gets one entry back from each written
    // line.
    void Write(RStorage& storage) const override { WriteField(storage, m_Name, '\n'); }

private:
    RMBCString m_Name;
    int* m_pDeleted;
};

class RTestMergeData : public RMergeData
{
public:
    using RMergeData::EDataDelimiter;
    using RMergeData::ReadTabDelimitedString;

    const RMBCString& GetFieldTitle(unsigned char) const override { return GetEmptyMergeString(); }
    bool ChooseField(RArray<unsigned char>&) override { return false; }
    int GetListKind() const override { return 1; }
    // Copies the name but not the counter, so deleting a clone doesn't raise the original's count.
    RMergeEntry* CloneEntry(const RMergeEntry& entry) const override
    {
        return new RTestMergeEntry(entry.GetName());
    }
    void ReadList(RStorage& storage) override { ReadLines(storage, "read"); }
    void ImportList(RStorage& storage) override { ReadLines(storage, "import"); }
    void GetFileText(RMBCString& text, bool) const override { text = "Test list"; }
    // The own-format filter names only *.lst, the extension that makes OpenFile call ReadList
    // rather than ImportList.
    void GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const override
    {
        filter =
            fOwnFormatOnly ? "Test Lists (*.lst)|*.lst||" : "Test Lists (*.lst)|*.lst|Text (*.txt)|*.txt||";
    }

    std::string m_Hook; // the reading hook that ran last

private:
    // Keeps the first field of each line and reads past the others: "a\tb\nc" gives the entries
    // "a" and "c". The end of the data is tested after the insertion, so a last line without a
    // line end still counts.
    void ReadLines(RStorage& storage, const char* hook)
    {
        m_Hook = hook;
        EDataDelimiter end;
        do
        {
            RMBCString first, rest;
            end = ReadTabDelimitedString(storage, first);
            while (end == kFieldEnd)
            {
                end = ReadTabDelimitedString(storage, rest);
            }
            // Skips blank lines, and also the empty field that follows a final line end.
            if (!first.IsEmpty())
            {
                // The list takes over the entry and deletes it when cleared or destroyed.
                InsertMergeEntry(new RTestMergeEntry(first));
            }
        } while (end != kDataEnd);
    }
};
