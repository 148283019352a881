/*
 * Reads custom lists in two layouts and supplies the captions, file texts and field choice for
 * them. ReadList and ImportList share one path: ReadLine fills a fresh array, InsertIfNamed moves
 * it into a new entry, and the loop ends at kDataEnd. Field numbers count from 1, array indexes
 * from 0.
 */
#include "printing/RCustomMergeData.h"

#include "printing/MergeListStrings.h"
#include "printing/RMergeFieldChooser.h"

RCustomMergeData::RCustomMergeData()
{
    for (int i = 0; i < RCustomMergeEntry::kFieldCount; ++i)
    {
        // The captions are six consecutive strings, 7613 to 7618.
        m_Titles[i] = LoadMergeListString(7613 + i);
    }
}

const RMBCString& RCustomMergeData::GetFieldTitle(unsigned char number) const
{
    return number >= 1 && number <= RCustomMergeEntry::kFieldCount ? m_Titles[number - 1]
                                                                   : GetEmptyMergeString();
}

bool RCustomMergeData::ChooseField(RArray<unsigned char>& fieldNumbers)
{
    RMergeFieldChooser* chooser = RMergeFieldChooser::GetInstalled();
    unsigned char row = 0;
    if (!chooser || !chooser->ChooseRow(*this, row))
    {
        return false;
    }
    // A row out of range leaves the list empty, whereas a missing chooser or a refused choice
    // leaves it as it was.
    fieldNumbers.Empty();
    if (row < 1 || row > RCustomMergeEntry::kFieldCount)
    {
        return false;
    }
    fieldNumbers.Append(row);
    return true;
}

RMergeEntry* RCustomMergeData::CloneEntry(const RMergeEntry& entry) const
{
    // The cast is unchecked, so the entry must be an RCustomMergeEntry.
    return new RCustomMergeEntry(static_cast<const RCustomMergeEntry&>(entry));
}

void RCustomMergeData::InsertIfNamed(RCustomMergeEntry::YFields& fields)
{
    // Lines without a first field, blank ones included, are dropped. Otherwise the array is moved
    // from and must not be read afterwards.
    if (!fields[0].IsEmpty())
    {
        InsertMergeEntry(new RCustomMergeEntry(std::move(fields)));
    }
}

RMergeData::EDataDelimiter RCustomMergeData::ReadLine(RStorage& storage, RCustomMergeEntry::YFields& fields,
                                                      int count)
{
    EDataDelimiter end = kFieldEnd;
    for (int i = 0; i < count && end == kFieldEnd; ++i)
    {
        end = ReadTabDelimitedString(storage, fields[i]);
    }
    // Surplus fields are read and discarded so that the next call starts on a new line: of eight
    // fields with a count of six, the last two end here.
    RMBCString skipped;
    while (end == kFieldEnd)
    {
        end = ReadTabDelimitedString(storage, skipped);
    }
    return end;
}

void RCustomMergeData::ReadList(RStorage& storage)
{
    EDataDelimiter end;
    do
    {
        // Declared inside the loop, so a short line leaves its missing fields empty instead of
        // showing text from the line before.
        RCustomMergeEntry::YFields fields;
        end = ReadLine(storage, fields, RCustomMergeEntry::kFieldCount);
        InsertIfNamed(fields);
    } while (end != kDataEnd);
}

void RCustomMergeData::ImportList(RStorage& storage)
{
    RMBCString skipped;
    if (ReadTabDelimitedString(storage, skipped) == kDataEnd)
    {
        return;
    }
    EDataDelimiter end;
    do
    {
        RCustomMergeEntry::YFields fields;
        // With a count of five, the entry's sixth field stays empty.
        end = ReadLine(storage, fields, RCustomMergeEntry::kFieldCount - 1);
        InsertIfNamed(fields);
    } while (end != kDataEnd);
}

void RCustomMergeData::GetFileText(RMBCString& text, bool fOwnFormatOnly) const
{
    text = LoadMergeListString(fOwnFormatOnly ? 7657 : 7647);
}

void RCustomMergeData::GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const
{
    filter = LoadMergeListString(7648);
    if (!fOwnFormatOnly)
    {
        filter += LoadMergeListString(7656);
    }
    filter += "|";
}
