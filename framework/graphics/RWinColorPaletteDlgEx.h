// The framework's palette: a modeless child dialog of solid colours and the
// eight most recently chosen ones, newest first, kept in the product's user
// settings. Each swatch shows its colour, the selected one framed. A colour
// passed in stays as it is (a gradient included) until the user picks
// another.
#pragma once

#include "framework/graphics/RColor.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"

#include <optional>
#include <vector>

class RWinColorPaletteDlgEx : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1730;
    static constexpr std::size_t kRecentCount = 8;
    // Buttons of the solid colours and of the recent colours.
    static constexpr int kFirstSolidButton = 1100;
    static constexpr int kFirstRecentButton = 1120;

    // flag: the palette flag of the request, kept as it came.
    RWinColorPaletteDlgEx(CWnd* parent, int flag);

    int GetFlag() const { return m_nFlag; }
    void SetColor(const RColor& color);
    const RColor& GetSelectedColor() const { return m_Color; }

    // The selected colour goes first among the recent colours (once), the
    // oldest past eight goes, and the list is stored.
    void AddSelectedToMRU();
    const std::vector<RSolidColor>& GetRecentColors() const { return m_Recent; }

    static const std::vector<RSolidColor>& SolidColors();
    // The stored recent colours; none when nothing readable is stored.
    static std::vector<RSolidColor> LoadRecentColors();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static void SaveRecentColors(const std::vector<RSolidColor>& colors);
    // The colour of a swatch button; none for an empty recent slot or
    // another control.
    std::optional<RSolidColor> SwatchColor(int controlId) const;
    void DrawSwatch(const DRAWITEMSTRUCT& item) const;
    void Select(const RColor& color);

    int m_nFlag;
    RColor m_Color;
    std::vector<RSolidColor> m_Recent;
};
