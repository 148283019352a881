#include "controls/fonts/RFontComboBox.h"

#include "framework/application/ParseAndPutInComboBox.h"
#include "framework/application/RApplicationGlobals.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

RFontComboBox* gHeadlineFontCombo = nullptr;

RFontComboBox::~RFontComboBox()
{
    if (m_hMemoryDC)
        DeleteDC(m_hMemoryDC);
}

int RFontComboBox::GetSampleWidth()
{
    return LOWORD(static_cast<DWORD>(GetDialogBaseUnits())) * 128 / 4;
}

BOOL RFontComboBox::Initialize()
{
    SendMessage(WM_SETFONT, static_cast<WPARAM>(HFONT(GetStockObject(DEFAULT_GUI_FONT)).id), FALSE);
    RefillFaces();
    const LRESULT itemHeight = SendMessage(CB_GETITEMHEIGHT, 0);
    m_nRowHeight = static_cast<int>(std::max<LRESULT>(itemHeight, 1) * 1.25);
    SendMessage(CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(LOWORD(static_cast<DWORD>(m_nRowHeight))));
    if (!m_hMemoryDC)
        m_hMemoryDC = CreateCompatibleDC(HDC());
    m_SampleFont = LOGFONT{};
    m_SampleFont.lfHeight = m_nRowHeight;
    m_SampleFont.lfWeight = FW_NORMAL;
    m_SampleFont.lfCharSet = DEFAULT_CHARSET;
    return TRUE;
}

void RFontComboBox::RefillFaces()
{
    ParseAndPutInComboBox(RApplication::m_gsApplicationGlobals.m_FontList, *this);
}

HBITMAP RFontComboBox::RenderSampleBitmap(const std::string& face) const
{
    const int width = (GetSampleWidth() + 1) & ~1;
    const HBITMAP bitmap = CreateBitmap(width, m_nRowHeight, 1, 1, nullptr);
    if (!bitmap)
        return bitmap;
    const HDC dc = CreateCompatibleDC(HDC());
    const HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, m_nRowHeight};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    LOGFONT sample = m_SampleFont;
    // A name longer than the face field is cut; the sample then shows
    // whatever face the cut name finds.
    const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::memcpy(sample.lfFaceName, face.data(), length);
    sample.lfFaceName[length] = '\0';
    const HFONT font = CreateFontIndirect(&sample);
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOut(dc, 0, 0, face.c_str(), static_cast<int>(face.size()));
    SelectObject(dc, previousFont);
    DeleteObject(font);
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    return bitmap;
}

void RFontComboBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item->itemID == UINT(-1))
        return;
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, item->itemID);
    if (length == CB_ERR)
        return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    const HDC dc = item->hDC;

    if (item->itemState & ODS_COMBOBOXEDIT)
    {
        // The field is drawn over afresh on every change of the selection.
        FillRect(dc, &item->rcItem, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ previous = SelectObject(dc, HFONT(static_cast<std::uint32_t>(SendMessage(WM_GETFONT))));
        const int mode = SetBkMode(dc, TRANSPARENT);
        const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        TextOut(dc, item->rcItem.left, item->rcItem.top, text.c_str(), static_cast<int>(text.size()));
        SetTextColor(dc, colour);
        SetBkMode(dc, mode);
        if (previous)
            SelectObject(dc, previous);
        return;
    }

    if (!m_hMemoryDC || m_nRowHeight <= 0)
        return;
    const HBITMAP sample = RenderSampleBitmap(text);
    if (!sample)
        return;
    const HGDIOBJ previous = SelectObject(m_hMemoryDC, sample);
    const int width = GetSampleWidth();
    // Black sample pixels take the text colour, white ones the background.
    if (item->itemState & ODS_SELECTED)
    {
        const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        BitBlt(dc, item->rcItem.left, item->rcItem.top, width, m_nRowHeight, m_hMemoryDC, 0, 0, SRCCOPY);
        SetBkColor(dc, background);
        SetTextColor(dc, colour);
    }
    else
        BitBlt(dc, item->rcItem.left, item->rcItem.top, width, m_nRowHeight, m_hMemoryDC, 0, 0, SRCCOPY);
    SelectObject(m_hMemoryDC, previous);
    DeleteObject(sample);
}
