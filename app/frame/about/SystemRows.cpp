/*
 * Turns machine facts into label and value strings without touching a window. BuildSystemRows runs
 * an RRowBuilder, whose methods append to one vector, so the order of the calls is the order of
 * the rows. Labels and formats are looked up by string id through sources.text; numbers are
 * grouped by FormatLocaleNumber and, where a row has a format, placed in it by FillFormat.
 */
#include "app/frame/about/SystemRows.h"

#include "app/frame/about/SystemStringIds.h"

#include <algorithm>
#include <climits>
#include <clocale>

RNumberGrouping UserNumberGrouping()
{
    const lconv* numeric = std::localeconv();
    RNumberGrouping grouping;
    if (numeric == nullptr || numeric->thousands_sep == nullptr || numeric->grouping == nullptr)
        return grouping;
    grouping.separator = numeric->thousands_sep;
    const char first = numeric->grouping[0];
    // The first byte is the size of the rightmost group. CHAR_MAX means no grouping, and 0 is what
    // an empty grouping string gives, as in the C locale; both turn grouping off.
    grouping.groupSize = first > 0 && first != CHAR_MAX ? unsigned(first) : 0;
    return grouping;
}

std::string FormatLocaleNumber(const std::string& digits, const RNumberGrouping& grouping)
{
    if (grouping.separator.empty() || grouping.groupSize == 0)
        return digits;
    std::string out;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A separator goes in wherever a whole number of groups is left: "1234567" in threes gets
        // one before the 2 (6 left) and the 5 (3 left). The test for i > 0 keeps "123456" from
        // starting with one. A minus sign would count as a digit, so callers here pass only
        // non-negative numbers.
        if (i > 0 && (count - i) % grouping.groupSize == 0)
            out += grouping.separator;
        out += digits[i];
    }
    return out;
}

std::string FillFormat(const std::string& format, const std::string& value)
{
    const auto place = format.find("%s");
    if (place == std::string::npos)
        return format;
    // The value is not searched again, so a "%s" inside it survives. The format never reaches
    // printf, and other percent signs stay as they are.
    return format.substr(0, place) + value + format.substr(place + 2);
}

std::string ColourCount(int bits, const RNumberGrouping& grouping)
{
    // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so those are
    // written as a power. 24 bits give 16777216, or "16,777,216" with commas in threes.
    if (bits < 0 || bits > 63)
        return "2^" + std::to_string(bits);
    return FormatLocaleNumber(std::to_string(std::uint64_t(1) << bits), grouping);
}

namespace
{
// Collects the rows in call order. It keeps a reference to the sources, which must outlive it, and
// sources.text must hold a function, since calling an empty std::function throws.
class RRowBuilder
{
public:
    explicit RRowBuilder(const RSystemRowSources& sources) : m_Sources(sources) {}

    void Add(UINT label, std::string value) { m_Rows.push_back(RSystemRow{m_Sources.text(label), std::move(value)}); }
    void AddNumber(UINT label, UINT format, std::uint64_t number)
    {
        Add(label, FillFormat(m_Sources.text(format), FormatLocaleNumber(std::to_string(number), m_Sources.grouping)));
    }

    void AddOsRows()
    {
        const RMachineDetails& machine = m_Sources.machine;
        if (machine.kernelName)
            Add(kSysOperatingSystem, *machine.kernelName);
        if (machine.kernelRelease)
        {
            Add(kSysVersion, KernelMajorMinor(*machine.kernelRelease));
            Add(kSysBuild, *machine.kernelRelease);
        }
        if (machine.systemName)
            Add(kSysServicePack, *machine.systemName);
    }

    void AddProcessorRow()
    {
        if (m_Sources.machine.processorModel)
            Add(kSysProcessor, *m_Sources.machine.processorModel);
    }

    void AddDisplayDriverRow()
    {
        // An empty name is left out as well as a missing one; the processor row tests only for
        // presence.
        if (m_Sources.machine.windowingSystem && !m_Sources.machine.windowingSystem->empty())
            Add(kSysDisplayDriver, *m_Sources.machine.windowingSystem);
    }

    void AddDisplayRows()
    {
        const RSystemFacts& facts = m_Sources.facts;
        Add(kSysColours, ColourCount(facts.colourDepth, m_Sources.grouping));
        // Negative sizes become 0 before the cast, which would turn -1 into 18446744073709551615.
        AddNumber(kSysScreenWidth, kSysPixelsFormat, std::uint64_t(std::max(0, facts.screenWidth)));
        AddNumber(kSysScreenHeight, kSysPixelsFormat, std::uint64_t(std::max(0, facts.screenHeight)));
        Add(kSysFonts, FormatLocaleNumber(std::to_string(std::max(0, m_Sources.fontCount)), m_Sources.grouping));
        Add(kSysAuthoring, m_Sources.text(m_Sources.authoring ? kSysYes : kSysNo));
    }

    void AddMemoryRow()
    {
        // Shifting by 10 turns bytes into units of 1024, rounded down: 8589934592 becomes 8388608.
        if (m_Sources.machine.totalMemoryBytes)
            AddNumber(kSysMemory, kSysMemoryFormat, *m_Sources.machine.totalMemoryBytes >> 10);
    }

    void AddDiskRows()
    {
        for (const RFileSystemFact& system : m_Sources.machine.fileSystems)
        {
            // This label is itself a format that takes the mount point, so the row is built here
            // and not through Add, which looks up plain labels.
            const std::string label = FillFormat(m_Sources.text(kSysFreeSpaceLabel), system.mountPoint);
            // A file system whose free space is missing keeps its row and shows the kSysUnknown
            // text.
            std::string value = system.freeBytes ? FillFormat(m_Sources.text(kSysFreeSpaceFormat),
                                                              FormatLocaleNumber(std::to_string(*system.freeBytes >> 10),
                                                                                 m_Sources.grouping))
                                                 : m_Sources.text(kSysUnknown);
            m_Rows.push_back(RSystemRow{label, std::move(value)});
        }
    }

    void AddPrinterRows()
    {
        if (!m_Sources.printer)
            return;
        Add(kSysPrinter, m_Sources.printer->name);
        Add(kSysPrinterPort, m_Sources.printer->port);
        Add(kSysPrinterDriver, m_Sources.printer->driver);
    }

    // Moves the rows out, so this has to be the last call on the builder.
    std::vector<RSystemRow> Take() { return std::move(m_Rows); }

private:
    const RSystemRowSources& m_Sources;
    std::vector<RSystemRow> m_Rows;
};
} // namespace

std::vector<RSystemRow> BuildSystemRows(const RSystemRowSources& sources)
{
    RRowBuilder rows(sources);
    rows.AddOsRows();
    rows.AddProcessorRow();
    rows.AddDisplayDriverRow();
    rows.AddDisplayRows();
    rows.AddMemoryRow();
    rows.AddDiskRows();
    rows.AddPrinterRows();
    return rows.Take();
}

std::optional<RSystemRow> ProgramFolderRow(const RMachineDetails& machine,
                                           const std::function<std::string(UINT)>& text)
{
    if (!machine.programFolder)
        return std::nullopt;
    return RSystemRow{text(kSysProgramFolder), *machine.programFolder};
}
