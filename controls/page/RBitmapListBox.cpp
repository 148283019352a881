/*
 * Stores each entry's resource id as the list item's data and draws the entry from it, fetching
 * text and picture anew at each draw. The parent's measure and draw messages come back to the list
 * through its notification hook, which routes them to the matching methods. A full draw paints the
 * whole cell; a selection change repaints only the text area and the frame.
 */
#include "controls/page/RBitmapListBox.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

#include <cstring>

namespace
{
const char kEntryFace[] = "Techno";
} // namespace

RBitmapListBox::RBitmapListBox(bool showBitmaps) : m_fShowBitmaps(showBitmaps)
{
    PrepareDrawing();
}

RBitmapListBox::~RBitmapListBox()
{
    if (m_hMemoryDC)
        DeleteDC(m_hMemoryDC);
}

void RBitmapListBox::PrepareDrawing()
{
    m_hMemoryDC = CreateCompatibleDC(HDC());
    // Without pictures both sizes stay 0, so the text starts 10 pixels from the cell's left edge.
    if (m_fShowBitmaps)
        m_nPictureWidth = m_nPictureHeight = kPictureSize;
    m_EntryFont = LOGFONT{};
    m_EntryFont.lfHeight = kTextHeight;
    m_EntryFont.lfWeight = FW_NORMAL;
    m_EntryFont.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(m_EntryFont.lfFaceName, kEntryFace, LF_FACESIZE - 1);
}

int RBitmapListBox::AddEntry(UINT resourceId)
{
    m_Entries.push_back(resourceId);
    // The id travels where a string pointer would; an owner-drawn list without LBS_HASSTRINGS
    // keeps it as item data, which GetEntryId and DrawItem read back.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(resourceId)));
}

UINT RBitmapListBox::GetEntryId(int index) const
{
    // For an index outside the list LB_ERR comes back as 0xFFFFFFFF.
    return static_cast<UINT>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int RBitmapListBox::GetEntryHeight() const
{
    return (m_fShowBitmaps ? m_nPictureHeight : kTextHeight) + 4;
}

void RBitmapListBox::MeasureItem(MEASUREITEMSTRUCT& item) const
{
    item.itemHeight = static_cast<UINT>(GetEntryHeight());
}

void RBitmapListBox::PreSubclassWindow()
{
    // The list was made before it was ours: it never asked for the height.
    SendMessage(LB_SETITEMHEIGHT, 0, GetEntryHeight());
}

BOOL RBitmapListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_MEASUREITEM)
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    else if (message == WM_DRAWITEM)
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    else
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    if (result)
        *result = TRUE;
    return TRUE;
}

void RBitmapListBox::WriteText(HDC dc, int x, int y, UINT id, int background, int text) const
{
    // The string object must outlive the TextOut call, which reads its buffer.
    const RMBCString caption = RResourceManager::GetResourceManager().GetResourceString(static_cast<YResourceId>(id));
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(background));
    const COLORREF oldText = SetTextColor(dc, GetSysColor(text));
    TextOut(dc, x, y, caption.c_str(), static_cast<int>(std::strlen(caption.c_str())));
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

void RBitmapListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    // An empty list that has the focus sends -1; there is no item data to draw then.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const UINT id = static_cast<UINT>(item.itemData);
    const RECT& cell = item.rcItem;
    const HDC dc = item.hDC;
    const int textX = cell.left + m_nPictureWidth + 10;
    // A 36-pixel cell puts the 18-pixel text 9 pixels down.
    const int textY = cell.top + (cell.bottom - kTextHeight - cell.top) / 2;
    // With pictures and a cell starting at 0, the text begins at 42 and this area at 34, just
    // where the picture (2 to 34) ends, so filling it leaves the picture alone.
    const RECT highlight{textX - 8, cell.top, cell.right, cell.bottom};

    const HFONT font = CreateFontIndirect(&m_EntryFont);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    const HBITMAP picture = m_fShowBitmaps ? RResourceManager::GetResourceManager().GetResourceBitmap(id) : HBITMAP();
    const HGDIOBJ previousPicture = picture ? SelectObject(m_hMemoryDC, picture) : HGDIOBJ();

    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (item.itemAction & ODA_DRAWENTIRE)
    {
        FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
        if (picture)
            BitBlt(dc, cell.left + 2, cell.top + 2, m_nPictureWidth, m_nPictureHeight, m_hMemoryDC, 0, 0, SRCCOPY);
        WriteText(dc, textX, textY, id, COLOR_WINDOW, COLOR_WINDOWTEXT);
    }
    if (selected && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_HIGHLIGHT));
        FrameRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
        WriteText(dc, textX, textY, id, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
    }
    else if (!selected && (item.itemAction & ODA_SELECT))
    {
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_WINDOW));
        // The frame in window colour erases the highlight frame of the earlier selection.
        FrameRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
        WriteText(dc, textX, textY, id, COLOR_WINDOW, COLOR_WINDOWTEXT);
    }

    if (picture)
    {
        // Each draw deletes the picture it fetched, which must first be out of the memory context.
        SelectObject(m_hMemoryDC, previousPicture);
        DeleteObject(picture);
    }
    SelectObject(dc, previousFont);
    DeleteObject(font);
}
