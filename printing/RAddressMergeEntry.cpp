#include "printing/RAddressMergeEntry.h"

#include "printing/MergeListStrings.h"

RAddressFormats::RAddressFormats()
    : m_AddressBlock(LoadMergeListString(7713)), m_NameLine(LoadMergeListString(7712)),
      m_EntryName(LoadMergeListString(7714))
{
}

RAddressMergeEntry::RAddressMergeEntry(YStoredFields fields, const RAddressFormats& formats)
{
    for (int i = 0; i < kStoredFieldCount; ++i)
    {
        m_Fields[i] = std::move(fields[i]);
    }
    const RNameAddress::YFieldTexts address = {&m_Fields[0], &m_Fields[1], &m_Fields[2], &m_Fields[3],
                                               &m_Fields[4], &m_Fields[5], &m_Fields[6]};
    formats.m_AddressBlock.Format(m_Fields[9], address);
    formats.m_NameLine.Format(m_Fields[10], address);
    formats.m_EntryName.Format(m_Fields[11], address);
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
