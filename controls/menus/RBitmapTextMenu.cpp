/*
 * Adds a caption under each picture of the menu, in a font set up at construction. The caption
 * area is sized once from that font, and measuring, popup height and drawing build on it. Drawing
 * goes in layers: picture and plain caption, then the selection colours, then the grey caption of
 * a disabled item.
 */
#include "controls/menus/RBitmapTextMenu.h"

#include "framework/core/ErrorCodes.h"
#include "framework/core/ReportException.h"
#include "framework/resources/RResourceManager.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr YResourceId kCaptionFaceStringId = 7513;
constexpr int kCaptionWidthInLetters = 40;
} // namespace

RBitmapTextMenu::RBitmapTextMenu()
{
    // The base constructor ran only the base version, so the caption set-up has to be started
    // here.
    PrepareDrawing();
}

void RBitmapTextMenu::PrepareDrawing()
{
    m_CaptionFontHeight = 15;
    m_TextDC.CreateCompatibleDC(nullptr);
    if (!m_fCaptionsOn)
        return;
    m_CaptionFont = LOGFONT{};
    m_CaptionFont.lfHeight = m_CaptionFontHeight;
    m_CaptionFont.lfWeight = FW_NORMAL;
    m_CaptionFont.lfCharSet = DEFAULT_CHARSET;
    const std::string face =
        RResourceManager::GetResourceManager().GetResourceString(kCaptionFaceStringId).ToStdString();
    std::strncpy(m_CaptionFont.lfFaceName, face.c_str(), sizeof(m_CaptionFont.lfFaceName) - 1);
    CFont font;
    font.CreateFontIndirect(&m_CaptionFont);
    CFont* previous = m_TextDC.SelectObject(&font);
    const SIZE letter = m_TextDC.GetTextExtent("I");
    m_TextDC.SelectObject(previous);
    // If "I" measures 4 by 15 pixels, captions get 160 by 18; with captions off both sizes stay 0
    // and items measure as in the base menu.
    m_CaptionWidth = kCaptionWidthInLetters * letter.cx;
    m_CaptionHeight = letter.cy + 3;
}

void RBitmapTextMenu::AppendTextItem(UINT id, const RMBCString& caption, UINT breakFlag)
{
    AppendBitmapItem(id, breakFlag);
    // An empty caption is not stored and does not remove one kept earlier for the same id; a new
    // text replaces it.
    if (!caption.ToStdString().empty() && m_fCaptionsOn)
        m_Captions.insert_or_assign(id, caption);
}

std::uint32_t RBitmapTextMenu::GetMenuHeight() const
{
    // With cells of 82 and captions of 18 an item takes 102 pixels, so a longest column of 3 needs
    // 312.
    return std::max(m_ColumnItems, m_MostColumnItems) * std::uint32_t(m_CaptionHeight + m_CellHeight + 2) + 6;
}

void RBitmapTextMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemWidth = UINT(std::max(m_CellWidth, m_CaptionWidth));
    item->itemHeight = UINT(m_CaptionHeight + m_CellHeight + 2);
}

void RBitmapTextMenu::DrawCaption(CDC& dc, const RECT& cell, const std::string& caption, int background,
                                  int text) const
{
    if (caption.empty())
        return;
    // A negative index leaves that colour as the context has it. The caller has set centred
    // alignment, so the x passed below is the cell's middle.
    const COLORREF oldBack = background >= 0 ? dc.SetBkColor(GetSysColor(background)) : 0;
    const COLORREF oldText = text >= 0 ? dc.SetTextColor(GetSysColor(text)) : 0;
    dc.TextOut(cell.left + (cell.right - cell.left) / 2, cell.top + m_CellHeight + 2, caption);
    if (background >= 0)
        dc.SetBkColor(oldBack);
    if (text >= 0)
        dc.SetTextColor(oldText);
}

void RBitmapTextMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item->hDC)
        return;
    CDC target;
    target.Attach(item->hDC);
    // Exceptions are held inside this function so that Detach is reached; otherwise the wrapper's
    // destructor would delete the menu's context.
    try
    {
        const auto found = m_fCaptionsOn ? m_Captions.find(item->itemID) : m_Captions.end();
        const std::string caption = found == m_Captions.end() ? std::string() : found->second.ToStdString();
        const RECT& cell = item->rcItem;
        const int x = cell.left + (cell.right - cell.left) / 2 - m_CellWidth / 2;
        const int y = cell.top + 2;
        const bool greyed = (item->itemState & ODS_GRAYED) != 0;
        CBitmap bitmap;
        // A greyed item 100 tries picture 101 and falls back to 100; only when both fail is the
        // error thrown, before anything is selected into a context.
        if (!(greyed && bitmap.LoadBitmap(item->itemID + 1)) && !bitmap.LoadBitmap(item->itemID))
            throw YException(kMemory);
        CFont font;
        font.CreateFontIndirect(&m_CaptionFont);
        CFont* previousFont = target.SelectObject(&font);
        const UINT previousAlign = target.SetTextAlign(TA_CENTER | TA_TOP);
        CBitmap* previousBitmap = m_TextDC.SelectObject(&bitmap);
        if (item->itemAction & ODA_DRAWENTIRE)
        {
            target.BitBlt(x, y, m_CellWidth, m_CellHeight, &m_TextDC, 0, 0, SRCCOPY);
            DrawCaption(target, cell, caption, -1, -1);
        }
        const bool selected = (item->itemState & ODS_SELECTED) != 0;
        if (selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        {
            DrawCaption(target, cell, caption, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
            CBrush highlight(GetSysColor(COLOR_HIGHLIGHT));
            target.FrameRect(&cell, &highlight);
        }
        else if (!selected && (item->itemAction & ODA_SELECT))
        {
            CBrush menu(GetSysColor(COLOR_MENU));
            target.FrameRect(&cell, &menu);
            DrawCaption(target, cell, caption, COLOR_MENU, COLOR_MENUTEXT);
        }
        // Comes last so that grey replaces whatever caption colours the steps above used.
        if (greyed)
            DrawCaption(target, cell, caption, COLOR_MENU, COLOR_GRAYTEXT);
        // The local font and bitmap must leave the contexts before they are destroyed at the end
        // of this block.
        m_TextDC.SelectObject(previousBitmap);
        target.SetTextAlign(previousAlign);
        target.SelectObject(previousFont);
    }
    catch (YException code)
    {
        ReportException(code);
    }
    catch (...)
    {
        ReportException(kMemory);
    }
    target.Detach(); // the menu's context, not ours
}
