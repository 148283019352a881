/*
 * Drives a grid of owner-drawn colour buttons. A click arrives in OnCommand, SwatchColor maps the
 * control ID to a colour, and Select keeps it and invalidates the swatches, which WindowProc then
 * has repainted through DrawSwatch. Clicks and painting share SwatchColor, so the colour shown is
 * the colour picked. The recent list is read from the user configuration at construction and
 * changes only in AddSelectedToMRU, which writes it back; a click alone leaves it as it was.
 */
#include "framework/graphics/RWinColorPaletteDlgEx.h"

#include "framework/config/ConfigurationLevels.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// The palette's settings under the product's user key.
class RPaletteConfiguration : public TConfiguration<RCorvaneUserConfiguration>
{
};

// The load and the save both use this name, so a change to it loses the lists already stored.
constexpr const char* kRecentColorsValue = "RecentColors";

void FillWith(HDC dc, const RECT& area, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A one-pixel frame inside the area, which then shrinks by that pixel.
void Frame(HDC dc, RECT& area, COLORREF colour)
{
    // An area with nothing left is neither drawn nor shrunk, so callers can nest frames without
    // checking the size.
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    // FillRect leaves out the right and bottom edges: in an area from 0 to 10 the last row is 9 to
    // 10.
    FillWith(dc, RECT{area.left, area.top, area.right, area.top + 1}, colour);
    FillWith(dc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, colour);
    FillWith(dc, RECT{area.left, area.top, area.left + 1, area.bottom}, colour);
    FillWith(dc, RECT{area.right - 1, area.top, area.right, area.bottom}, colour);
    area = RECT{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
}
} // namespace

RWinColorPaletteDlgEx::RWinColorPaletteDlgEx(CWnd* parent, int flag)
    : CDialog(kTemplateId, parent), m_nFlag(flag), m_Recent(LoadRecentColors())
{
}

const std::vector<RSolidColor>& RWinColorPaletteDlgEx::SolidColors()
{
    // The position decides the button: entry 5, pure red, belongs to control 1105. More than 20
    // entries would run into the recent buttons at 1120.
    static const std::vector<RSolidColor> colors = {
        RSolidColor(0, 0, 0),       RSolidColor(128, 128, 128), RSolidColor(192, 192, 192),
        RSolidColor(255, 255, 255), RSolidColor(128, 0, 0),     RSolidColor(255, 0, 0),
        RSolidColor(128, 128, 0),   RSolidColor(255, 255, 0),   RSolidColor(0, 128, 0),
        RSolidColor(0, 255, 0),     RSolidColor(0, 128, 128),   RSolidColor(0, 255, 255),
        RSolidColor(0, 0, 128),     RSolidColor(0, 0, 255),     RSolidColor(128, 0, 128),
        RSolidColor(255, 0, 255)};
    return colors;
}

// May be called before the dialog has a window; Select then only keeps the colour.
void RWinColorPaletteDlgEx::SetColor(const RColor& color)
{
    Select(color);
}

std::optional<RSolidColor> RWinColorPaletteDlgEx::SwatchColor(int controlId) const
{
    const std::vector<RSolidColor>& solids = SolidColors();
    if (controlId >= kFirstSolidButton && controlId < kFirstSolidButton + int(solids.size()))
        return solids[std::size_t(controlId - kFirstSolidButton)];
    // The bound is the number of colours held, not of buttons: with three recent colours, 1120 to
    // 1122 answer and 1123 gives none.
    if (controlId >= kFirstRecentButton && controlId < kFirstRecentButton + int(m_Recent.size()))
        return m_Recent[std::size_t(controlId - kFirstRecentButton)];
    return std::nullopt;
}

void RWinColorPaletteDlgEx::Select(const RColor& color)
{
    // The colour must be in place before the repaint, because DrawSwatch compares each swatch with
    // it.
    m_Color = color;
    // The marks move: every swatch paints again.
    if (m_hWnd)
        for (int id = kFirstSolidButton; id < kFirstRecentButton + int(kRecentCount); ++id)
            if (const HWND swatch = ::GetDlgItem(m_hWnd, id))
                ::InvalidateRect(swatch, nullptr, FALSE);
}

// Paints from the outside in: each Frame call shrinks the area, and the colour fills what is left.
void RWinColorPaletteDlgEx::DrawSwatch(const DRAWITEMSTRUCT& item) const
{
    RECT area = item.rcItem;
    FillWith(item.hDC, area, GetSysColor(COLOR_BTNFACE));
    Frame(item.hDC, area, GetSysColor(COLOR_BTNSHADOW));
    const std::optional<RSolidColor> colour = SwatchColor(int(item.CtlID));
    if (!colour)
        return; // an empty recent slot
    // The kind is tested first, so a gradient marks no swatch. The match is by colour, so one that
    // is both a solid and a recent colour is marked in both places.
    const bool selected =
        m_Color.GetKind() == EColorKind::kSolid && m_Color.GetSolidColor(0.0f) == *colour;
    if (selected)
    {
        // Black then white, so the mark shows on every colour.
        Frame(item.hDC, area, RGB(0, 0, 0));
        Frame(item.hDC, area, RGB(255, 255, 255));
    }
    // The fill starts one pixel in on a plain swatch and three pixels in on the selected one.
    FillWith(item.hDC, area, colour->GetValue());
    if (item.itemState & ODS_FOCUS)
    {
        // The focus rectangle follows the full item, not the shrunken area, and needs a copy
        // because the item is const.
        RECT focus = item.rcItem;
        DrawFocusRect(item.hDC, &focus);
    }
}

BOOL RWinColorPaletteDlgEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word holds the notification and the low word the control ID. An empty recent slot
    // has no colour, so its click goes on to the base class.
    if (HIWORD(wParam) == BN_CLICKED)
        if (const std::optional<RSolidColor> colour = SwatchColor(LOWORD(wParam)))
        {
            Select(*colour);
            return TRUE;
        }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT RWinColorPaletteDlgEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range covers all eight recent slots, filled or not, so that DrawSwatch also paints the
    // empty ones as blank frames.
    if (message == WM_DRAWITEM)
        if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            item && item->CtlType == ODT_BUTTON && item->CtlID >= UINT(kFirstSolidButton) &&
            item->CtlID < UINT(kFirstRecentButton + int(kRecentCount)))
        {
            DrawSwatch(*item);
            return TRUE;
        }
    return CDialog::WindowProc(message, wParam, lParam);
}

void RWinColorPaletteDlgEx::AddSelectedToMRU()
{
    // The list holds plain colours only; with any other kind selected, neither the list nor the
    // stored value changes.
    if (m_Color.GetKind() != EColorKind::kSolid)
        return;
    const RSolidColor chosen = m_Color.GetSolidColor(0.0f);
    // Erasing before inserting keeps each colour once: A, B, C with C chosen becomes C, A, B.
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
    // Stops after eight colours and ignores the rest of the text. A comma at the very end also
    // ends the loop without an error.
    while (start < text.size() && colors.size() < kRecentCount)
    {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        // One malformed entry drops the whole list, including the colours already read. The digit
        // test comes before stoul, which would otherwise accept signs and blanks or throw.
        if (item.size() != 6 || item.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return {};
        // The top byte is red: FF8000 gives 255, 128, 0.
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
        // Leading zeros matter, since the loader accepts exactly six digits: 0, 128, 255 becomes
        // 0080FF. With the terminator that is seven characters, within the buffer's eight.
        std::snprintf(item, sizeof item, "%02X%02X%02X", color.GetRed(), color.GetGreen(), color.GetBlue());
        if (!text.empty())
            text += ',';
        text += item;
    }
    RPaletteConfiguration configuration;
    configuration.SetStringValue(RMBCString(kRecentColorsValue), RMBCString(text.c_str()));
}
