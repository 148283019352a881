// The merge fields a text or headline holds: field k stands at the k-th
// marker of the text and shows the associated entry's text for its
// numbers, or its caption in guillemets while no entry is associated.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RArray.h"

#include <string>
#include <vector>

class RArchive;
class RMergeEntry;

class RMergeFields
{
public:
    bool IsEmpty() const { return m_Fields.empty(); }
    std::size_t Count() const { return m_Fields.size(); }

    // A field for the marker the caller appends to the end of the text.
    void Append(const RArray<unsigned char>& numbers, const RMBCString& caption);
    // After the text changed: the markers keep their fields in order and
    // fields past the last marker go (typing changes only the text's end).
    void FitToMarkers(std::size_t markers);
    // What the fields show from now on: the entry's texts, or with null
    // their captions.
    void Associate(const RMergeEntry* entry);

    // The text with every marker replaced by what its field shows; next
    // counts the markers met, so one walk can span several strings.
    std::u32string Expand(const std::u32string& text, std::size_t& next) const;
    static std::size_t CountMarkers(const std::u32string& text);

    // The stored form: a u16 count, then per field its numbers (u8 count,
    // the bytes) and its caption. A damaged record throws
    // kDataFormatInvalid and changes nothing.
    void Read(RArchive& data);
    void Write(RArchive& data) const;

private:
    struct RField
    {
        std::vector<unsigned char> numbers;
        RMBCString caption;
    };

    std::vector<RField> m_Fields;
    // What each field shows while an entry is associated; empty otherwise.
    std::vector<RMBCString> m_Shown;
};
