/*
 * Builds an addressee's three display texts once, on construction, and afterwards only looks them
 * up. The formats also keep the field numbers their layouts use, so a list of numbers can be
 * recognised as the address block or the name line. Only the stored fields are written out, since
 * the constructor makes the others again.
 */
#include "printing/RAddressMergeEntry.h"

#include "printing/MergeListStrings.h"

namespace
{
constexpr RNameAddress::YFieldNumbers kAddressFields = {1, 2, 3, 4, 5, 6, 7};

bool SameSelectors(const RArray<unsigned char>& a, const RArray<unsigned char>& b)
{
    // Order counts: 1, 2 is not the same as 2, 1.
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}
} // namespace

RAddressFormats::RAddressFormats()
    : m_AddressBlock(LoadMergeListString(7713)), m_NameLine(LoadMergeListString(7712)),
      m_EntryName(LoadMergeListString(7714))
{
    m_AddressBlock.GetFieldNumbers(m_AddressBlockSelectors, kAddressFields);
    m_NameLine.GetFieldNumbers(m_NameLineSelectors, kAddressFields);
}

const RNameAddress* RAddressFormats::FindBySelectors(const RArray<unsigned char>& numbers) const
{
    // The address block is tried first and wins if both layouts have the same selectors.
    if (SameSelectors(numbers, m_AddressBlockSelectors))
        return &m_AddressBlock;
    if (SameSelectors(numbers, m_NameLineSelectors))
        return &m_NameLine;
    return nullptr;
}

RAddressMergeEntry::RAddressMergeEntry(YStoredFields fields, std::shared_ptr<const RAddressFormats> formats)
    : m_pFormats(std::move(formats))
{
    // The fields must be in place before formatting, because the formats read them through
    // pointers into m_Fields.
    for (int i = 0; i < kStoredFieldCount; ++i)
    {
        m_Fields[i] = std::move(fields[i]);
    }
    const RNameAddress::YFieldTexts address = {&m_Fields[0], &m_Fields[1], &m_Fields[2], &m_Fields[3],
                                               &m_Fields[4], &m_Fields[5], &m_Fields[6]};
    // Index 9 is field 10, index 10 is field 11 and index 11 is field 12.
    m_pFormats->m_AddressBlock.Format(m_Fields[9], address);
    m_pFormats->m_NameLine.Format(m_Fields[10], address);
    m_pFormats->m_EntryName.Format(m_Fields[11], address);
}

RMBCString RAddressMergeEntry::GetFieldsText(const RArray<unsigned char>& numbers) const
{
    const RNameAddress* format = m_pFormats->FindBySelectors(numbers);
    // FindBySelectors answers the address of a member of the same shared object, so comparing
    // pointers tells which layout was found.
    if (format == &m_pFormats->m_AddressBlock)
        return m_Fields[9];
    if (format == &m_pFormats->m_NameLine)
        return m_Fields[10];
    return RMergeEntry::GetFieldsText(numbers);
}

const RMBCString& RAddressMergeEntry::GetField(unsigned char number) const
{
    return number >= 1 && number <= kFieldCount ? m_Fields[number - 1] : GetEmptyMergeString();
}

void RAddressMergeEntry::Write(RStorage& storage) const
{
    for (int i = 0; i < kStoredFieldCount; ++i)
    {
        WriteField(storage, m_Fields[i], '\t');
    }
    const char lineEnd = '\n';
    storage.Write(1, &lineEnd);
}
