// One addressee of an address list: nine stored fields (first name, last
// name, street, city, state or region, postal code, country, two free
// fields) and three texts formatted from the first seven: the address block
// (10), the name line (11) and the entry's name (12).
#pragma once

#include "framework/merge/RMergeEntry.h"
#include "framework/merge/RNameAddress.h"

#include <array>
#include <memory>

// The three name-and-address formats, parsed once per list and shared by
// its entries.
struct RAddressFormats
{
    RAddressFormats();

    // The address block or name line whose field selectors (as ChooseField
    // gives them for rows 10 and 11) are numbers, else null.
    const RNameAddress* FindBySelectors(const RArray<unsigned char>& numbers) const;

    RNameAddress m_AddressBlock; // field 10
    RNameAddress m_NameLine;     // field 11
    RNameAddress m_EntryName;    // field 12
    RArray<unsigned char> m_AddressBlockSelectors;
    RArray<unsigned char> m_NameLineSelectors;
};

class RAddressMergeEntry : public RMergeEntry
{
public:
    static constexpr int kStoredFieldCount = 9;
    static constexpr int kFieldCount = 12;
    using YStoredFields = std::array<RMBCString, kStoredFieldCount>;

    RAddressMergeEntry(YStoredFields fields, std::shared_ptr<const RAddressFormats> formats);
    RAddressMergeEntry(const RAddressMergeEntry&) = default;

    // Fields 1 to 12; any other number answers the shared empty string.
    const RMBCString& GetField(unsigned char number) const override;
    const RMBCString& GetName() const override { return GetField(12); }
    // The selectors of the address block or the name line show that text,
    // its empty lines left out; others as every list's entries do.
    RMBCString GetFieldsText(const RArray<unsigned char>& numbers) const override;
    // Nine fields, each followed by a tab, then LF.
    void Write(RStorage& storage) const override;

private:
    std::array<RMBCString, kFieldCount> m_Fields;
    std::shared_ptr<const RAddressFormats> m_pFormats;
};
