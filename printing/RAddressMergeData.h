// The address list (merge list kind 1): entries of nine stored fields, kept
// in ".adr" files of one tab-delimited line per entry; text exports of the
// foreign layout are imported.
#pragma once

#include "framework/merge/RMergeData.h"
#include "printing/RAddressMergeEntry.h"

#include <array>

class RAddressMergeData : public RMergeData
{
public:
    RAddressMergeData();

    // Titles 1 to 12 (12 is empty); any other number answers the shared
    // empty string.
    const RMBCString& GetFieldTitle(unsigned char number) const override;
    // Rows 1 to 9 give that field; 10 and 11 the fields of the address block
    // and of the name line.
    bool ChooseField(RArray<unsigned char>& fieldNumbers) override;
    // The address block and name line show their layout with the titles in
    // place of the fields.
    RMBCString GetFieldsCaption(const RArray<unsigned char>& numbers) const override;
    int GetListKind() const override { return 1; }
    RMergeEntry* CloneEntry(const RMergeEntry& entry) const override;
    void ReadList(RStorage& storage) override;
    // The foreign layout: the first column ignored, then last name, first
    // name, street, a second street line, city, state, postal code, country.
    void ImportList(RStorage& storage) override;
    void GetFileText(RMBCString& text, bool fOwnFormatOnly) const override;
    void GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const override;

    const std::shared_ptr<const RAddressFormats>& GetFormats() const { return m_pFormats; }

private:
    // Inserts an entry of the fields when field 1 or 2 is set.
    void InsertIfNamed(RAddressMergeEntry::YStoredFields& fields);
    // Reads past the first column of the next line that has a second one;
    // answers kFieldEnd there, or kDataEnd.
    EDataDelimiter SkipFirstColumn(RStorage& storage);

    std::array<RMBCString, RAddressMergeEntry::kFieldCount> m_Titles;
    std::shared_ptr<const RAddressFormats> m_pFormats;
};
