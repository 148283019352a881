/*
 * Defines the global application record, builds its font list and chooses the paper set.
 */
#include "framework/application/RApplicationGlobals.h"

#include "platform/gdi/Fonts.h"

RApplicationGlobals RApplication::m_gsApplicationGlobals;

void RApplicationGlobals::BuildFontList()
{
    m_FontList.Empty();
    m_nFonts = 0;
    for (const std::string& family : GetInstalledFontFamilies())
    {
        // A family whose name holds the separator cannot be listed.
        if (family.empty() || family.find('|') != std::string::npos)
            continue;
        // The separator goes before each listed family but the first, so skipped families leave no
        // empty names in the list.
        if (m_nFonts > 0)
            m_FontList += "|";
        m_FontList += RMBCString(family);
        ++m_nFonts;
    }
}

std::uint32_t ChoosePaperSet(bool localePaperIsLetter, const std::uint32_t* storedPreference)
{
    // A null pointer or another value, such as 3, falls through to the locale's choice.
    if (storedPreference && (*storedPreference == kPaperSetLetter || *storedPreference == kPaperSetMetric ||
                             *storedPreference == kPaperSetBoth))
        return *storedPreference;
    return localePaperIsLetter ? kPaperSetLetter : kPaperSetMetric;
}
