// One addressee of an address list: nine stored fields (first name, last
// name, street, city, state or region, postal code, country, two free
// fields) and three texts formatted from the first seven: the address block
// (10), the name line (11) and the entry's name (12).
#pragma once

#include "framework/merge/RMergeEntry.h"
#include "framework/merge/RNameAddress.h"

#include <array>

// The three name-and-address formats, parsed once per list.
struct RAddressFormats
{
    RAddressFormats();

    RNameAddress m_AddressBlock; // field 10
    RNameAddress m_NameLine;     // field 11
    RNameAddress m_EntryName;    // field 12
};

class RAddressMergeEntry : public RMergeEntry
{
public:
    static constexpr int kStoredFieldCount = 9;
    static constexpr int kFieldCount = 12;
    using YStoredFields = std::array<RMBCString, kStoredFieldCount>;

    RAddressMergeEntry(YStoredFields fields, const RAddressFormats& formats);
    RAddressMergeEntry(const RAddressMergeEntry&) = default;

    // Fields 1 to 12; any other number answers the shared empty string.
    const RMBCString& GetField(unsigned char number) const override;
    const RMBCString& GetName() const override { return GetField(12); }
    // Nine fields, each followed by a tab, then LF.
    void Write(RStorage& storage) const override;

private:
    std::array<RMBCString, kFieldCount> m_Fields;
};
