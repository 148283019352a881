/*
 * Looks up the step offset of a test-page letter in a table the constructor fills, one instance
 * per scale, each built on the first call of its accessor.
 */
#include "printing/RCalibrationMaps.h"

#include <cctype>

namespace
{
constexpr int kLetterCount = 16;
constexpr int kNoShiftLetter = 7; // 'h'; 'i' shares its offset
} // namespace

RCalibrationMap::RCalibrationMap(int lettersPerKey)
{
    for (int letter = 0; letter < kLetterCount; ++letter)
    {
        // Past h one more is taken off, so the zero occurs twice: i gives 8 - 7 - 1 = 0 and p
        // gives 15 - 7 - 1 = 7.
        const int offset = letter <= kNoShiftLetter ? letter - kNoShiftLetter : letter - kNoShiftLetter - 1;
        m_Offsets.emplace(std::string(static_cast<std::size_t>(lettersPerKey), static_cast<char>('a' + letter)),
                          offset);
    }
}

BOOL RCalibrationMap::Lookup(const CString& key, int& value) const
{
    std::string lower = key.Str();
    // The cast to unsigned char is needed, since tolower is undefined for negative char values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = m_Offsets.find(lower);
    if (found == m_Offsets.end())
        return FALSE;
    value = found->second;
    return TRUE;
}

const RHorizontalCalibrationMap& TheHorizontalCalibrationMap()
{
    static const RHorizontalCalibrationMap map;
    return map;
}

const RVerticalCalibrationMap& TheVerticalCalibrationMap()
{
    static const RVerticalCalibrationMap map;
    return map;
}
