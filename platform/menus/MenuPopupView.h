// The content of a popup shown in our own window: items measured (owner-drawn
// ones by WM_MEASUREITEM to the owner), laid out in columns, and drawn
// through a device context over an image (owner-drawn ones by WM_DRAWITEM,
// type ODT_MENU, with the menu's handle id in hwndItem). An owner that
// answers such a request with 0 leaves it to the menu's attached CMenu.
// Moving the highlight redraws the old and the new item with ODA_SELECT.
#pragma once

#include "platform/menus/MenuLayout.h"
#include "platform/menus/Menus.h"

#include <vector>

class QImage;

class RMenuPopupView
{
public:
    RMenuPopupView(HMENU menu, HWND owner);

    HMENU Menu() const { return m_menu; }
    HWND Owner() const { return m_owner; }
    const std::vector<RMenuItemInfo>& Items() const { return m_items; }

    // Reads the items again and lays them out.
    void Measure();
    const RMenuLayout& Layout() const { return m_layout; }
    // The item under a point of the popup, or -1.
    int HitTest(POINT point) const;

    // Draws the whole popup into image, which must have Layout().size.
    void Paint(QImage& image);
    int Selected() const { return m_selected; }
    // Separators are never selected; -1 clears the highlight.
    void Select(QImage& image, int index);
    // The next selectable item up or down the order (step -1 or 1), or in the
    // neighbouring column at the nearest height (column step -1 or 1).
    int Step(int from, int step) const;
    int StepColumn(int from, int step) const;

private:
    void DrawItem(HDC dc, int index, UINT action);
    void DrawPlainItem(HDC dc, const RMenuItemInfo& item, const RECT& rect, bool selected);

    HMENU m_menu;
    HWND m_owner;
    std::vector<RMenuItemInfo> m_items;
    RMenuLayout m_layout;
    int m_selected = -1;
};
