// What sizes a banner: the sheets it spans at least and how many high, its
// headline's height, the head and tail margins and an optional fixed length.
// Stored as the banner panel's BCFG chunk; every value read is bounded, so a
// damaged file cannot make the banner's tile grid unbounded.
#pragma once

#include "framework/storage/RChunkStorage.h"

#include <cstdint>

struct BannerConfiguration
{
    static constexpr YChunkTag kChunkTag = MakeChunkTag("BCFG");
    static constexpr std::uint32_t kBodySize = 25;
    static constexpr std::int32_t kDefaultMaximumLength = 35;
    // The largest "MaxBannerLength" taken; the longest banner headline is 10000 inches.
    static constexpr std::int32_t kLargestMaximumLength = 1000;
    static constexpr float kLongestBannerInches = 10000.0f;
    static constexpr float kLargestMarginInches = 40.0f;
    static constexpr std::uint32_t kLargestObjectHeightInches = 100;

    // The defaults, the margins made whole in the user's units, then
    // "BannerHeight" and "BannerObjectHeight".
    BannerConfiguration();

    void Write(RChunkStorage& storage) const;
    // A value outside its bounds takes its default; a short body throws 0xF008.
    void Read(RChunkStorage& storage);

    // Sheets: the smallest fixed length for the margins (whole numbers of
    // the user's units) on a sheet of the given whole inches.
    std::int32_t GetMinimumLength(int head, int tail, int sheetLengthInches) const;
    // "MaxBannerLength", or 35.
    std::int32_t GetMaximumLength(int head, int tail, int sheetLengthInches) const;

    friend bool operator==(const BannerConfiguration&, const BannerConfiguration&) = default;

    std::int32_t minimumLength = 2;
    std::int32_t height = 1;
    float objectHeight = 3600.0f;
    float headMargin = 1440.0f;
    float tailMargin = 1440.0f;
    std::uint8_t fixedLength = 0;
    std::int32_t fixedLengthSheets = 2;
};

// A margin in 1/1440 inch shown as a whole number of the user's units.
int MarginToLocalUnits(float margin);
// A whole number of the user's units as a margin in 1/1440 inch.
float LocalUnitsToMargin(int units);
