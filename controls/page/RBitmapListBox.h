// An owner-drawn list box whose entries are resource ids: each id names the
// entry's text (a string) and, when pictures are on, the 32 x 32 picture (a
// bitmap) shown in front of it.
#pragma once

#include "platform/gdi/GdiDefs.h"
#include "platform/window/CWnd.h"

#include <vector>

struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

class RBitmapListBox : public CWnd
{
public:
    static constexpr int kTextHeight = 18;
    static constexpr int kPictureSize = 32;

    explicit RBitmapListBox(bool showBitmaps);
    ~RBitmapListBox() override;

    // Appends the entry; answers its index (LB_ERR or LB_ERRSPACE on failure).
    int AddEntry(UINT resourceId);
    UINT GetEntryId(int index) const;
    bool ShowsBitmaps() const { return m_fShowBitmaps; }
    // 36 pixels with pictures, 22 without.
    int GetEntryHeight() const;

    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureItem(MEASUREITEMSTRUCT& item) const;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;

private:
    void PrepareDrawing();
    void WriteText(HDC dc, int x, int y, UINT id, int background, int text) const;

    HDC m_hMemoryDC{};
    LOGFONT m_EntryFont{};
    std::vector<UINT> m_Entries;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    bool m_fShowBitmaps;
};
