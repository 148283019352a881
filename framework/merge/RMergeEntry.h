// One entry of a merge list: its fields by number, the name the print job
// reports it by, its line in the list's file, and whether it is selected for
// printing.
#pragma once

#include "framework/storage/RStorage.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"

#include <functional>

// The one empty string that field and title look-ups answer for numbers
// outside a list's range.
const RMBCString& GetEmptyMergeString();

// The texts of the numbers that are not empty, a space between them.
RMBCString JoinMergeTexts(const RArray<unsigned char>& numbers,
                          const std::function<const RMBCString&(unsigned char)>& text);

class RMergeEntry
{
public:
    RMergeEntry() = default;
    RMergeEntry(const RMergeEntry&) = default;
    RMergeEntry& operator=(const RMergeEntry&) = delete;
    virtual ~RMergeEntry() = default;

    virtual const RMBCString& GetField(unsigned char number) const = 0;
    virtual const RMBCString& GetName() const = 0;
    // What a merge field of the numbers (as a list's ChooseField gives
    // them) shows for this entry: the fields that are set, a space between.
    virtual RMBCString GetFieldsText(const RArray<unsigned char>& numbers) const;
    // Writes the entry as one line of the list's file.
    virtual void Write(RStorage& storage) const = 0;

    bool IsSelected() const { return m_fSelected; }
    void SetSelected(bool fSelected) { m_fSelected = fSelected; }

protected:
    // Writes a field and the byte that ends it. A tab, CR or LF inside the
    // text becomes a space: written as it is, it would shift the columns or
    // split the entry when the file is read back.
    static void WriteField(RStorage& storage, const RMBCString& text, char terminator);

private:
    bool m_fSelected = false;
};
