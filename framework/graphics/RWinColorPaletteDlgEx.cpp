#include "framework/graphics/RWinColorPaletteDlgEx.h"

#include "framework/config/ConfigurationLevels.h"
#include "platform/controls/ControlDefs.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// The palette's settings under the product's user key.
class RPaletteConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
};

constexpr const char* kRecentColorsValue = "RecentColors";
} // namespace

RWinColorPaletteDlgEx::RWinColorPaletteDlgEx(CWnd* parent, int flag)
    : CDialog(kTemplateId, parent), m_nFlag(flag), m_Recent(LoadRecentColors())
{
}

const std::vector<RSolidColor>& RWinColorPaletteDlgEx::SolidColors()
{
    static const std::vector<RSolidColor> colors = {
        RSolidColor(0, 0, 0),       RSolidColor(128, 128, 128), RSolidColor(192, 192, 192),
        RSolidColor(255, 255, 255), RSolidColor(128, 0, 0),     RSolidColor(255, 0, 0),
        RSolidColor(128, 128, 0),   RSolidColor(255, 255, 0),   RSolidColor(0, 128, 0),
        RSolidColor(0, 255, 0),     RSolidColor(0, 128, 128),   RSolidColor(0, 255, 255),
        RSolidColor(0, 0, 128),     RSolidColor(0, 0, 255),     RSolidColor(128, 0, 128),
        RSolidColor(255, 0, 255)};
    return colors;
}

BOOL RWinColorPaletteDlgEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        const std::vector<RSolidColor>& solids = SolidColors();
        if (id >= kFirstSolidButton && id < kFirstSolidButton + int(solids.size()))
        {
            m_Color = solids[std::size_t(id - kFirstSolidButton)];
            return TRUE;
        }
        if (id >= kFirstRecentButton && id < kFirstRecentButton + int(m_Recent.size()))
        {
            m_Color = m_Recent[std::size_t(id - kFirstRecentButton)];
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void RWinColorPaletteDlgEx::AddSelectedToMRU()
{
    if (m_Color.GetKind() != EColorKind::kSolid)
        return;
    const RSolidColor chosen = m_Color.GetSolidColor(0.0f);
    std::erase(m_Recent, chosen);
    m_Recent.insert(m_Recent.begin(), chosen);
    if (m_Recent.size() > kRecentCount)
        m_Recent.resize(kRecentCount);
    SaveRecentColors(m_Recent);
}

std::vector<RSolidColor> RWinColorPaletteDlgEx::LoadRecentColors()
{
    RPaletteConfiguration configuration;
    RMBCString stored;
    if (!configuration.GetStringValue(RMBCString(kRecentColorsValue), stored))
        return {};
    // Six hexadecimal digits a colour, separated by commas.
    std::vector<RSolidColor> colors;
    const std::string text = stored.c_str();
    std::size_t start = 0;
    while (start < text.size() && colors.size() < kRecentCount)
    {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        if (item.size() != 6 || item.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return {};
        const unsigned long value = std::stoul(item, nullptr, 16);
        colors.emplace_back(std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value));
        start = end + 1;
    }
    return colors;
}

void RWinColorPaletteDlgEx::SaveRecentColors(const std::vector<RSolidColor>& colors)
{
    std::string text;
    for (const RSolidColor& color : colors)
    {
        char item[8];
        std::snprintf(item, sizeof item, "%02X%02X%02X", color.GetRed(), color.GetGreen(), color.GetBlue());
        if (!text.empty())
            text += ',';
        text += item;
    }
    RPaletteConfiguration configuration;
    configuration.SetStringValue(RMBCString(kRecentColorsValue), RMBCString(text.c_str()));
}
