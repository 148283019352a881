/*
 * Replaces the field markers in a text by position: the first marker takes the first field, the
 * second the next. Associate looks up each field's text in a merge entry and keeps it in m_Shown,
 * which is either empty or as long as m_Fields. Expand inserts those texts or, while m_Shown is
 * empty, the captions in guillemets.
 */
#include "components/text/MergeFields.h"

#include "components/text/TextLayout.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/merge/RMergeEntry.h"
#include "framework/storage/RArchive.h"

#include <algorithm>

namespace
{
// More fields than a text could sensibly hold mark a damaged record.
constexpr std::uint16_t kMaxFields = 1000;

RArray<unsigned char> ToArray(const std::vector<unsigned char>& numbers)
{
    RArray<unsigned char> array(64);
    for (unsigned char number : numbers)
        array.Append(number);
    return array;
}
} // namespace

void RMergeFields::Append(const RArray<unsigned char>& numbers, const RMBCString& caption)
{
    RField field;
    // The stored form counts a field's numbers in a byte.
    for (int i = 0; i < numbers.Count() && i < 255; ++i)
        field.numbers.push_back(numbers[i]);
    field.caption = caption;
    m_Fields.push_back(std::move(field));
    // Keeps both lists the same length; the new field shows as empty text until Associate runs
    // again.
    if (!m_Shown.empty())
        m_Shown.emplace_back();
}

// Surplus fields are dropped from the end; surplus markers are left alone.
void RMergeFields::FitToMarkers(std::size_t markers)
{
    if (markers >= m_Fields.size())
        return;
    m_Fields.resize(markers);
    if (!m_Shown.empty())
        m_Shown.resize(markers);
}

// The texts are a snapshot, so call this again when the entry or the fields change. Null brings
// the captions back.
void RMergeFields::Associate(const RMergeEntry* entry)
{
    m_Shown.clear();
    if (entry == nullptr)
        return;
    for (const RField& field : m_Fields)
        m_Shown.push_back(entry->GetFieldsText(ToArray(field.numbers)));
}

std::u32string RMergeFields::Expand(const std::u32string& text, std::size_t& next) const
{
    std::u32string expanded;
    for (char32_t character : text)
    {
        if (character != kMergeFieldMarker)
        {
            expanded.push_back(character);
            continue;
        }
        // The caller's counter runs on across calls, so a text expanded in pieces keeps its
        // numbering: after a piece with two markers, the next marker takes index 2.
        const std::size_t index = next++;
        if (index >= m_Fields.size())
            continue; // a marker without a field shows nothing
        if (index < m_Shown.size())
            expanded += ToUtf32(m_Shown[index]);
        else
            expanded += U"\u00AB" + ToUtf32(m_Fields[index].caption) + U"\u00BB";
    }
    return expanded;
}

std::size_t RMergeFields::CountMarkers(const std::u32string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), kMergeFieldMarker));
}

void RMergeFields::Read(RArchive& data)
{
    std::uint16_t count = 0;
    data >> count;
    if (count > kMaxFields)
        ThrowException(kDataFormatInvalid);
    std::vector<RField> fields(count);
    for (RField& field : fields)
    {
        std::uint8_t numbers = 0;
        data >> numbers;
        for (std::uint8_t i = 0; i < numbers; ++i)
        {
            std::uint8_t number = 0;
            data >> number;
            field.numbers.push_back(number);
        }
        data >> field.caption;
    }
    // Replaced only after the whole record was read; the old texts belonged to the old fields.
    m_Fields = std::move(fields);
    m_Shown.clear();
}

void RMergeFields::Write(RArchive& data) const
{
    data << static_cast<std::uint16_t>(m_Fields.size());
    for (const RField& field : m_Fields)
    {
        // The cast loses nothing, since Append and Read both limit a field to 255 numbers.
        data << static_cast<std::uint8_t>(field.numbers.size());
        for (unsigned char number : field.numbers)
            data << static_cast<std::uint8_t>(number);
        data << field.caption;
    }
}
