/*
 * Answers a field by its number from 1 and writes the fields in the order in which ReadList takes
 * them.
 */
#include "printing/RCustomMergeEntry.h"

const RMBCString& RCustomMergeEntry::GetField(unsigned char number) const
{
    return number >= 1 && number <= kFieldCount ? m_Fields[number - 1] : GetEmptyMergeString();
}

void RCustomMergeEntry::Write(RStorage& storage) const
{
    for (int i = 0; i < kFieldCount; ++i)
    {
        WriteField(storage, m_Fields[i], i + 1 < kFieldCount ? '\t' : '\n');
    }
}
