// The theme pages' grid: one picture cell per theme of a group, with the
// theme's name under its picture.
#pragma once

#include "controls/page/RWindowsImage.h"
#include "framework/controls/RGridCtrlBase.h"
#include "platform/controls/CStatic.h"
#include "platform/gdi/GdiClasses.h"
#include "projects/picker/RThemeText.h"

#include <string>
#include <vector>

class RThemeGridCtrl : public RGridCtrlBase
{
public:
    RThemeGridCtrl() : RGridCtrlBase(kGridFixedCells) {}

    // A strip of count cells sized as the base bitmap; the grid gets as
    // many items, or none when the strip cannot be made.
    BOOL InitImages(int count, UINT baseBitmap);
    BOOL AddImage(UINT bitmapId) { return m_Images.AddBitmap(bitmapId); }
    // The names shown, and the index of the group's first name.
    void SetNames(const std::vector<RThemeEntry>* entries, std::size_t first);
    void SetNameFont(CFont* font) { m_pFont = font; }
    std::string GetName(int item) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    // While the thumb is dragged a label at the right edge names the first
    // theme of the row at the thumb; the grid scrolls when it is let go.
    void OnVScroll(UINT code, int position) override;
    const CStatic& GetNameLabel() const { return m_NameLabel; }

protected:
    void PreSubclassWindow() override;

private:
    RWindowsImage m_Images;
    CStatic m_NameLabel;
    CFont m_LabelFont;
    CFont* m_pFont = nullptr;
    const std::vector<RThemeEntry>* m_pEntries = nullptr;
    std::size_t m_nFirst = 0;
};
