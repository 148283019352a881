// The rows of the about box's system page, built from the machine's facts
// without a window: a label and its value, in the page's order.
#pragma once

#include "platform/WinTypes.h"
#include "platform/system/MachineDetails.h"
#include "platform/system/SystemFacts.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct RSystemRow
{
    std::string label;
    std::string value;
    friend bool operator==(const RSystemRow&, const RSystemRow&) = default;
};

// How the user's locale groups the digits of whole numbers.
struct RNumberGrouping
{
    std::string separator;  // empty: no grouping
    unsigned groupSize = 0; // the first group only; 0: no grouping
};

// The numeric locale of the process (localeconv).
RNumberGrouping UserNumberGrouping();

// Decimal digits grouped from the right.
std::string FormatLocaleNumber(const std::string& digits, const RNumberGrouping& grouping);

// The format's first "%s" replaced by value; a format without one is kept.
std::string FillFormat(const std::string& format, const std::string& value);

// 2 to the power bits, grouped; "2^bits" past 63 bits.
std::string ColourCount(int bits, const RNumberGrouping& grouping);

struct RDefaultPrinterFacts
{
    std::string name;
    std::string port;
    std::string driver;
};

struct RSystemRowSources
{
    RMachineDetails machine;
    RSystemFacts facts;
    int fontCount = 0;
    bool authoring = false;
    std::optional<RDefaultPrinterFacts> printer;
    RNumberGrouping grouping;
    // The text of a string id.
    std::function<std::string(UINT)> text;
};

// Every row of the main list; a fact that is missing leaves its rows out.
std::vector<RSystemRow> BuildSystemRows(const RSystemRowSources& sources);

// The program folder's row, when the folder is known.
std::optional<RSystemRow> ProgramFolderRow(const RMachineDetails& machine,
                                           const std::function<std::string(UINT)>& text);
