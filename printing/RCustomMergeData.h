// The custom list (merge list kind 2): entries of six free fields, kept in
// ".cst" files of one tab-delimited line per entry; text exports of the
// foreign layout are imported.
#pragma once

#include "framework/merge/RMergeData.h"
#include "printing/RCustomMergeEntry.h"

#include <array>

class RCustomMergeData : public RMergeData
{
public:
    RCustomMergeData();

    // Captions 1 to 6; any other number answers the shared empty string.
    const RMBCString& GetFieldTitle(unsigned char number) const override;
    // Rows 1 to 6 give that field.
    bool ChooseField(RArray<unsigned char>& fieldNumbers) override;
    int GetListKind() const override { return 2; }
    RMergeEntry* CloneEntry(const RMergeEntry& entry) const override;
    void ReadList(RStorage& storage) override;
    // The foreign layout: the first field of the data ignored, then five
    // fields per line.
    void ImportList(RStorage& storage) override;
    void GetFileText(RMBCString& text, bool fOwnFormatOnly) const override;
    void GetFileFilter(RMBCString& filter, bool fOwnFormatOnly) const override;

private:
    // Inserts an entry of the fields when field 1 is set.
    void InsertIfNamed(RCustomMergeEntry::YFields& fields);
    // Reads fields into the first count of fields, stopping at the line's
    // end, then skips the rest of the line; answers the last delimiter.
    EDataDelimiter ReadLine(RStorage& storage, RCustomMergeEntry::YFields& fields, int count);

    std::array<RMBCString, RCustomMergeEntry::kFieldCount> m_Titles;
};
