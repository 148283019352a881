/*
 * Holds the fixed rows of the project type page and turns a configuration text into the list of
 * buttons to show. Both list builders hand out pointers into the one constant table, so list items
 * own nothing and stay valid for the whole run. Parsing goes line by line: the name is looked up
 * ignoring case, the number after it becomes the enabled value, and the order of the lines becomes
 * the order of the buttons.
 */
#include "projects/picker/RProjectEntry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

// The kind is not the row index: kinds run from 1 to 15 and then jump to 17, so rows are found by
// searching and kind 16 has none.
const RProjectEntry kProjectEntryTable[kProjectEntryCount] = {
    {"Greeting Card", 1, 25092, 25090, 25091, 27735, 25303, 1},
    {"Sign", 2, 25095, 25093, 25094, 27736, 25308, 1},
    {"Birthday Kit", 3, 25131, 25129, 25130, 27737, 25074, 1},
    {"Banner", 4, 25098, 25096, 25097, 27738, 25075, 1},
    {"Photo Fun", 5, 25122, 25120, 25121, 27894, 25306, 1},
    {"Stationary", 6, 25128, 25126, 25127, 27739, 25309, 1},
    {"Trading Card", 7, 25134, 25132, 25133, 27740, 25310, 1},
    {"Envelope", 8, 25101, 25099, 25100, 27741, 25302, 1},
    {"Calendar", 9, 25104, 25102, 25103, 27743, 25078, 1},
    {"Post Card", 10, 25107, 25105, 25106, 27745, 25305, 1},
    {"Craft", 11, 25119, 25117, 25118, 27742, 25077, 1},
    {"Online Greeting", 12, 25110, 25108, 25109, 27747, 25304, 1},
    {"Certificate", 13, 25113, 25111, 25112, 27744, 25079, 1},
    {"Sticker", 14, 25125, 25123, 25124, 27746, 25307, 1},
    {"Blank Page", 15, 25116, 25114, 25115, 27893, 25076, 1},
    {"File Open", 17, 25082, 25080, 25081, 27749, 0, 1},
    {"Exit/Cancel", 18, 25085, 25083, 25084, 27748, 0, 1},
};

namespace
{
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // tolower is undefined for negative values other
                                                  // than EOF, which a char outside ASCII can have,
                                                  // hence the casts.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

// The decimal value as atoi reads it from the start of text.
std::uint32_t ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 0x7FFFFFFF)
            value = value * 10 + (text[i] - '0');
    return static_cast<std::uint32_t>(negative ? -value : value);
}
} // namespace

const RProjectEntry* FindProjectEntry(std::string_view name)
{
    for (const RProjectEntry& entry : kProjectEntryTable)
        if (EqualsIgnoringCase(entry.name, name))
            return &entry;
    return nullptr;
}

const RProjectEntry* FindProjectEntryByKind(std::uint32_t kind)
{
    for (const RProjectEntry& entry : kProjectEntryTable)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}

RKindList DefaultKindList()
{
    RKindList list;
    for (const RProjectEntry& entry : kProjectEntryTable)
        list.push_back({&entry, entry.enabled});
    return list;
}

RKindList ParseProjectConfig(std::span<const std::byte> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text = text.substr(0, text.find('\0'));
    RKindList list;
    while (!text.empty() && list.size() < kProjectEntryCount)
    {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A backslash as the first or second character drops the whole line.
        if ((!line.empty() && line[0] == '\\') || (line.size() > 1 && line[1] == '\\'))
            continue;
        // "Sign", a tab, then "0" and a carriage return gives the name "Sign" and the number 0,
        // since reading stops at the carriage return. Without a tab the whole line is the name and
        // the number is 0 as well.
        const std::size_t tab = line.find('\t');
        const std::string_view name = line.substr(0, tab);
        std::string_view rest = tab == std::string_view::npos ? std::string_view() : line.substr(tab);
        while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= 32)
            rest.remove_prefix(1);
        // Unknown names are skipped without using up one of the seventeen places; a name given
        // twice makes two items.
        if (const RProjectEntry* entry = FindProjectEntry(name))
            list.push_back({entry, ReadNumber(rest)});
    }
    return list;
}
