#include "printing/MergeListStrings.h"

#include <algorithm>
#include <iterator>

namespace
{
struct RStringEntry
{
    std::uint32_t id;
    const char* text;
};

// Sorted by id.
constexpr RStringEntry kStrings[] = {
    {7600, "First Name"},
    {7601, "Last Name"},
    {7602, "Street"},
    {7604, "City"},
    {7605, "State or Region"},
    {7606, "Postal Code"},
    {7607, "Country"},
    {7608, "Extra 1"},
    {7609, "Extra 2"},
    {7610, "Name and Address"},
    {7612, "Name"},
    {7613, "Field 1"},
    {7614, "Field 2"},
    {7615, "Field 3"},
    {7616, "Field 4"},
    {7617, "Field 5"},
    {7618, "Field 6"},
    {7643, "Open Address List"},
    {7644, "Address Lists (*.adr)|*.adr|"},
    {7647, "Open Custom List"},
    {7648, "Custom Lists (*.cst)|*.cst|"},
    {7655, "Text Files (*.txt)|*.txt|"},
    {7656, "Text Files (*.txt)|*.txt|"},
    {7657, "Save Custom List"},
    {7658, "Save Address List"},
    {7712, "{1} {2}"},
    {7713, "{1} {2}\n{3}\n{4}, {5} {6}\n{7}"},
    {7714, "{2}, {1}"},
};
} // namespace

RMBCString LoadMergeListString(std::uint32_t id)
{
    const auto* found =
        std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                         [](const RStringEntry& entry, std::uint32_t key) { return entry.id < key; });
    return found != std::end(kStrings) && found->id == id ? RMBCString(found->text) : RMBCString();
}
