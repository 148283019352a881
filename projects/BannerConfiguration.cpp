/*
 * Holds a banner's measurements, fills them from built-in defaults and the user's configuration,
 * and moves them to and from storage. Lengths and heights in sheets are integers, while the
 * headline height and margins are floats in 1/1440 inch. Values from the configuration and from a
 * stored chunk pass a range check before use. Read and Write must handle the fields in the same
 * order, as the body carries no field names.
 */
#include "projects/BannerConfiguration.h"

#include "framework/application/LocalUnits.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ErrorCodes.h"
#include "framework_templates/Rounding.h"

#include <algorithm>
#include <cmath>

namespace
{
const RMBCString& BannerHeightKey()
{
    static const RMBCString key("BannerHeight");
    return key;
}

const RMBCString& BannerObjectHeightKey()
{
    static const RMBCString key("BannerObjectHeight");
    return key;
}

const RMBCString& MaxBannerLengthKey()
{
    static const RMBCString key("MaxBannerLength");
    return key;
}

// The stored value when it lies within [1, largest], else none.
bool ReadBoundedValue(const RMBCString& key, std::uint32_t largest, std::uint32_t& value)
{
    std::uint32_t stored = 0;
    // Zero and oversized values count as absent, and value is then left untouched, so callers keep
    // the default they had.
    if (!RPowerUserConfiguration().GetLongValue(key, stored) || stored < 1 || stored > largest)
        return false;
    value = stored;
    return true;
}

bool IsStoredMargin(float margin)
{
    // The finite check turns away NaN and infinity. The upper limit is 40 inches, or 57600 units.
    return std::isfinite(margin) && margin >= 0.0f &&
           margin <= BannerConfiguration::kLargestMarginInches * float(kLogicalUnitsPerInch);
}

bool IsStoredSheetCount(std::int32_t count, std::int32_t largest)
{
    return count >= 1 && count <= largest;
}

// Takes the byte count from the field's type, so changing the type of a field also changes the
// stored layout.
template <class T>
void ReadValue(RChunkStorage& storage, T& value)
{
    storage.Read(sizeof value, &value);
}

template <class T>
void WriteValue(RChunkStorage& storage, const T& value)
{
    storage.Write(sizeof value, &value);
}

// Converts to the user's units and back, which drops any part of a unit. With inches as the unit,
// 2000 becomes 1 and then 1440.
float WholeLocalMargin(float margin)
{
    return LocalUnitsToMargin(MarginToLocalUnits(margin));
}
} // namespace

// Both the margin and the result are cut toward zero, not rounded, so a margin just short of a
// unit counts as the unit below.
int MarginToLocalUnits(float margin)
{
    return static_cast<int>(InchesToLocalUnits(std::trunc(margin) / float(kLogicalUnitsPerInch)));
}

float LocalUnitsToMargin(int units)
{
    return static_cast<float>(RoundToLong(LocalUnitsToInches(float(units)) * float(kLogicalUnitsPerInch)));
}

// The member defaults in the header are already in place when the body runs. It makes the margins
// whole and then replaces the two heights only where the configuration holds a usable value.
BannerConfiguration::BannerConfiguration()
{
    headMargin = WholeLocalMargin(headMargin);
    tailMargin = WholeLocalMargin(tailMargin);
    std::uint32_t value = 0;
    if (ReadBoundedValue(BannerHeightKey(), std::uint32_t(GetMaximumLength(0, 0, 0)), value))
        height = std::int32_t(value);
    if (ReadBoundedValue(BannerObjectHeightKey(), kLargestObjectHeightInches, value))
        objectHeight = float(value * std::uint32_t(kLogicalUnitsPerInch));
}

// Fields go out one by one, so no struct padding is stored: six fields of 4 bytes and one of 1
// make the 25 bytes of kBodySize.
void BannerConfiguration::Write(RChunkStorage& storage) const
{
    WriteValue(storage, minimumLength);
    WriteValue(storage, height);
    WriteValue(storage, objectHeight);
    WriteValue(storage, headMargin);
    WriteValue(storage, tailMargin);
    WriteValue(storage, fixedLength);
    WriteValue(storage, fixedLengthSheets);
}

void BannerConfiguration::Read(RChunkStorage& storage)
{
    // Everything is read into a separate object first, so a read that throws leaves this one
    // unchanged.
    BannerConfiguration stored;
    ReadValue(storage, stored.minimumLength);
    ReadValue(storage, stored.height);
    ReadValue(storage, stored.objectHeight);
    ReadValue(storage, stored.headMargin);
    ReadValue(storage, stored.tailMargin);
    ReadValue(storage, stored.fixedLength);
    ReadValue(storage, stored.fixedLengthSheets);

    // Includes the user's current settings, so a rejected height falls back to the configured one
    // if there is one.
    const BannerConfiguration defaults;
    const std::int32_t largest = GetMaximumLength(0, 0, 0);
    minimumLength = IsStoredSheetCount(stored.minimumLength, largest) ? stored.minimumLength
                                                                            : defaults.minimumLength;
    height = IsStoredSheetCount(stored.height, largest) ? stored.height : defaults.height;
    // A headline that is too tall is cut to the limit of 14400000 units and not reset; zero,
    // negative or non-finite heights take the default.
    objectHeight = std::isfinite(stored.objectHeight) && stored.objectHeight > 0.0f
                       ? std::min(stored.objectHeight, kLongestBannerInches * float(kLogicalUnitsPerInch))
                       : defaults.objectHeight;
    headMargin = IsStoredMargin(stored.headMargin) ? stored.headMargin : defaults.headMargin;
    tailMargin = IsStoredMargin(stored.tailMargin) ? stored.tailMargin : defaults.tailMargin;
    // The field is unsigned, so this accepts just 0 and 1.
    fixedLength = stored.fixedLength <= 1 ? stored.fixedLength : defaults.fixedLength;
    fixedLengthSheets = IsStoredSheetCount(stored.fixedLengthSheets, largest) ? stored.fixedLengthSheets
                                                                                   : defaults.fixedLengthSheets;
}

std::int32_t BannerConfiguration::GetMinimumLength(int head, int tail, int sheetLengthInches) const
{
    // Also keeps the division below from dividing by zero.
    if (sheetLengthInches <= 0)
        return minimumLength;
    // The margins come in the user's units; the sheet is in inches.
    const auto inches = [](int units) { return static_cast<int>(LocalUnitsToInches(float(units))); };
    // With inches as the unit, margins of 12 and 12 on an 11-inch sheet give 25 / 11 + 1 = 3
    // sheets. Margins of 1 and 1 give 1, so the stored minimum of 2 is used.
    return std::max(minimumLength, (inches(head) + inches(tail) + 1) / sheetLengthInches + 1);
}

// The arguments play no part in the result. The setting is looked up on each call, and a value of
// 0 or above 1000 gives the default.
std::int32_t BannerConfiguration::GetMaximumLength(int, int, int) const
{
    std::uint32_t value = 0;
    return ReadBoundedValue(MaxBannerLengthKey(), kLargestMaximumLength, value) ? std::int32_t(value)
                                                                                : kDefaultMaximumLength;
}
