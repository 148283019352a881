/*
 * Keeps an address list's titles and shared formats, and turns text lines into entries. Both
 * readers fill a fresh set of stored fields per line, read column by column while the delimiter
 * says another follows, and pass the set to one insertion step that drops nameless lines. Choosing
 * the address block or name line yields a list of field numbers, which is later recognised by
 * comparing it with the lists kept in the formats.
 */
#include "printing/RAddressMergeData.h"

#include "printing/MergeListStrings.h"
#include "printing/RMergeFieldChooser.h"

namespace
{
constexpr std::uint32_t kTitleIds[RAddressMergeEntry::kFieldCount - 1] = {7600, 7601, 7602, 7604, 7605, 7606,
                                                                          7607, 7608, 7609, 7610, 7612};
// Must match the table of the same name in RAddressMergeEntry.cpp: the numbers chosen here are
// compared with selectors built from that one.
constexpr RNameAddress::YFieldNumbers kAddressFields = {1, 2, 3, 4, 5, 6, 7};
} // namespace

RAddressMergeData::RAddressMergeData() : m_pFormats(std::make_shared<const RAddressFormats>())
{
    for (int i = 0; i < RAddressMergeEntry::kFieldCount - 1; ++i)
    {
        m_Titles[i] = LoadMergeListString(kTitleIds[i]);
    }
}

const RMBCString& RAddressMergeData::GetFieldTitle(unsigned char number) const
{
    // Numbers start at 1 and indexes at 0, so 0 has to be refused before the subtraction.
    return number >= 1 && number <= RAddressMergeEntry::kFieldCount ? m_Titles[number - 1]
                                                                    : GetEmptyMergeString();
}

bool RAddressMergeData::ChooseField(RArray<unsigned char>& fieldNumbers)
{
    RMergeFieldChooser* chooser = RMergeFieldChooser::GetInstalled();
    unsigned char row = 0;
    if (!chooser || !chooser->ChooseRow(*this, row))
    {
        return false;
    }
    // Emptied only after a choice, so a cancelled chooser leaves the caller's list as it was.
    fieldNumbers.Empty();
    if (row >= 1 && row <= RAddressMergeEntry::kStoredFieldCount)
    {
        fieldNumbers.Append(row);
        return true;
    }
    if (row == 10)
    {
        m_pFormats->m_AddressBlock.GetFieldNumbers(fieldNumbers, kAddressFields);
        return true;
    }
    if (row == 11)
    {
        m_pFormats->m_NameLine.GetFieldNumbers(fieldNumbers, kAddressFields);
        return true;
    }
    return false;
}

RMBCString RAddressMergeData::GetFieldsCaption(const RArray<unsigned char>& numbers) const
{
    const RNameAddress* format = m_pFormats->FindBySelectors(numbers);
    // Null means the numbers are neither of the two layouts, and the base class builds the
    // caption.
    if (format == nullptr)
        return RMergeData::GetFieldsCaption(numbers);
    RMBCString caption;
    format->Format(caption, {&m_Titles[0], &m_Titles[1], &m_Titles[2], &m_Titles[3], &m_Titles[4],
                             &m_Titles[5], &m_Titles[6]});
    return caption;
}

RMergeEntry* RAddressMergeData::CloneEntry(const RMergeEntry& entry) const
{
    // The cast is unchecked: entry must be an RAddressMergeEntry. The copy shares the formats.
    return new RAddressMergeEntry(static_cast<const RAddressMergeEntry&>(entry));
}

void RAddressMergeData::InsertIfNamed(RAddressMergeEntry::YStoredFields& fields)
{
    // The fields are moved into the entry, so the caller must not use them again afterwards.
    if (!fields[0].IsEmpty() || !fields[1].IsEmpty())
    {
        InsertMergeEntry(new RAddressMergeEntry(std::move(fields), m_pFormats));
    }
}

void RAddressMergeData::ReadList(RStorage& storage)
{
    RMBCString skipped;
    EDataDelimiter end;
    do
    {
        RAddressMergeEntry::YStoredFields fields;
        end = kFieldEnd;
        for (int i = 0; i < RAddressMergeEntry::kStoredFieldCount && end == kFieldEnd; ++i)
        {
            end = ReadTabDelimitedString(storage, fields[i]);
        }
        // Write puts a tab after the ninth field too, so at least one more read is needed to reach
        // the line's end. Further columns are dropped.
        while (end == kFieldEnd)
        {
            end = ReadTabDelimitedString(storage, skipped);
        }
        InsertIfNamed(fields);
    } while (end != kDataEnd);
}

RMergeData::EDataDelimiter RAddressMergeData::SkipFirstColumn(RStorage& storage)
{
    RMBCString skipped;
    EDataDelimiter end;
    do
    {
        // A line with a single column ends here with kLineEnd and is passed over. For "A", then
        // "B", tab, "Smith", the second read stops after "B" and the next one gives "Smith".
        end = ReadTabDelimitedString(storage, skipped);
    } while (end == kLineEnd);
    return end;
}

void RAddressMergeData::ImportList(RStorage& storage)
{
    RMBCString skipped;
    // Foreign column of each entry field, after the ignored first column.
    constexpr int kFirstColumns[] = {1, 0, 2}; // last name, first name, street
    for (EDataDelimiter end = SkipFirstColumn(storage); end == kFieldEnd; end = SkipFirstColumn(storage))
    {
        RAddressMergeEntry::YStoredFields fields;
        for (int field : kFirstColumns)
        {
            // On a short line the remaining fields stay empty, and nothing is read from the next
            // line.
            if (end == kFieldEnd)
            {
                end = ReadTabDelimitedString(storage, fields[field]);
            }
        }
        if (end == kFieldEnd)
        {
            // The second street line joins the first, also when it ends its
            // line.
            RMBCString secondLine;
            end = ReadTabDelimitedString(storage, secondLine);
            if (!secondLine.IsEmpty())
            {
                // The comma is added only between two texts: "1 Main St" and "Flat 2" give "1 Main
                // St, Flat 2", while an empty first line gives just "Flat 2".
                if (!fields[2].IsEmpty())
                {
                    fields[2] += ", ";
                }
                fields[2] += secondLine;
            }
        }
        // Indexes 3 to 6 are city to country; the two free fields stay empty.
        for (int i = 3; i < 7 && end == kFieldEnd; ++i)
        {
            end = ReadTabDelimitedString(storage, fields[i]);
        }
        while (end == kFieldEnd)
        {
            end = ReadTabDelimitedString(storage, skipped);
        }
        InsertIfNamed(fields);
        // Tested after the insertion, so a last line without a line end still counts, and the
        // loop's step does not read past the end.
        if (end == kDataEnd)
        {
            break;
        }
    }
}

void RAddressMergeData::GetFileText(RMBCString& text, bool fOwnFormatOnly) const
{
    text = LoadMergeListString(fOwnFormatOnly ? 7658 : 7643);
}

void RAddressMergeData::GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const
{
    filter = LoadMergeListString(7644);
    if (!fOwnFormatOnly)
    {
        filter += LoadMergeListString(7655);
    }
    filter += "|";
}
