// Interface 53: the font face and size of a text or headline, and the merged
// settings of a selection that the font and size boxes show.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"

// Setting ids the view merges over its selection.
inline constexpr std::uint32_t kFontFaceSettingId = 16060;
inline constexpr std::uint32_t kFontSizeSettingId = 16062;

// The interface that answers a setting id: 53 for the two font settings, 0
// for any other.
constexpr YInterfaceId GetInterfaceId(std::uint32_t settingId)
{
    return settingId == kFontFaceSettingId || settingId == kFontSizeSettingId ? kFontSettingsInterfaceId : 0;
}

// The font settings of one component or merged over several: a value is
// common while every merged component had the same one.
struct RFontSettings
{
    RMBCString face;
    int size = 0; // 1/1440 inch
    bool faceCommon = true;
    bool sizeCommon = true;

    void Merge(const RFontSettings& other)
    {
        faceCommon = faceCommon && other.faceCommon && face == other.face;
        sizeCommon = sizeCommon && other.sizeCommon && size == other.size;
    }
};

class RFontSettingsInterface : public RInterface
{
public:
    virtual RFontSettings GetFontSettings() const = 0;
    virtual void SetFontName(const RMBCString& face) = 0;
    // Size in 1/1440 inch.
    virtual void SetFontSize(int size) = 0;
};
