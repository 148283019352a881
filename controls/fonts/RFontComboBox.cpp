/*
 * Fills a combo with font faces, paints each list row as a sample and applies the chosen face to a
 * view. Initialize fixes the row height, which the strip worker and DrawItem both depend on. The
 * worker draws the strip in the background and posts its run id to the box's window, which hands
 * it to the shared cache. DrawItem takes an item's index as its row in the strip, so list and
 * strip must come from the same font list. That is why a font change drops the strip before the
 * list is refilled.
 */
#include "controls/fonts/RFontComboBox.h"

#include "app/RCorvaneView.h"
#include "controls/fonts/RFontSampleCache.h"
#include "framework/application/ParseAndPutInComboBox.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/core/RAlert.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr YResourceId kUnknownFaceAlert = 6610;
} // namespace

RFontComboBox* gHeadlineFontCombo = nullptr;

BEGIN_MESSAGE_MAP(RFontComboBox, RCorvaneComboBox)
ON_MESSAGE(RFontSampleCache::kWorkerDoneMessage, &RFontComboBox::OnWorkerDone)
ON_MESSAGE(WM_DESTROY, &RFontComboBox::OnDestroy)
END_MESSAGE_MAP()

RFontComboBox::RFontComboBox(bool primary) : RCorvaneComboBox(kFontFaceSettingId), m_bPrimary(primary) {}

RFontComboBox::~RFontComboBox()
{
    StopOwnWorker();
    // The strip serves the whole process, so any box still open goes back to rendering its rows on
    // demand.
    if (m_bPrimary)
        RFontSampleCache::Get().Invalidate();
    if (m_hMemoryDC)
        DeleteDC(m_hMemoryDC);
}

int RFontComboBox::GetSampleWidth()
{
    // The low word is the horizontal base unit, which equals 4 dialog units: a base of 8 pixels
    // gives 8 * 128 / 4 = 256 pixels.
    return LOWORD(static_cast<DWORD>(GetDialogBaseUnits())) * 128 / 4;
}

BOOL RFontComboBox::Initialize()
{
    if (!RCorvaneComboBox::Initialize())
        return FALSE;
    RefillFaces();
    const LRESULT itemHeight = SendMessage(CB_GETITEMHEIGHT, 0);
    // A failed query answers -1, which max turns into 1 so that the height stays positive. A
    // height of 16 becomes 20; fractions are cut, so 13 becomes 16.
    m_nRowHeight = static_cast<int>(std::max<LRESULT>(itemHeight, 1) * 1.25);
    SendMessage(CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(LOWORD(static_cast<DWORD>(m_nRowHeight))));
    if (!m_hMemoryDC)
        m_hMemoryDC = CreateCompatibleDC(HDC());
    m_SampleFont = MakeSampleFont(m_nRowHeight);
    const RFontSampleCache& cache = RFontSampleCache::Get();
    // A secondary box leaves another box's worker alone, because Start would stop it and discard
    // its rows.
    if (m_bPrimary || (!cache.HasStrip() && !cache.IsRunning()))
        StartWorker();
    return TRUE;
}

void RFontComboBox::RefillFaces()
{
    ParseAndPutInComboBox(RApplication::m_gsApplicationGlobals.m_FontList, *this);
}

void RFontComboBox::StartWorker()
{
    RFontSampleCache::Get().Start(m_hWnd, RApplication::m_gsApplicationGlobals.m_FontList.c_str(),
                                  GetSampleWidth(), m_nRowHeight);
}

// The run is recognised by the window it reports to, so this has to be called while m_hWnd still
// names that window. A run started by another box goes on.
void RFontComboBox::StopOwnWorker()
{
    RFontSampleCache& cache = RFontSampleCache::Get();
    if (m_hWnd && cache.IsStartedBy(m_hWnd))
        cache.Stop();
}

void RFontComboBox::OnFontChange()
{
    // The old worker must be done with the old list before the list changes.
    RFontSampleCache::Get().Invalidate();
    RApplication::m_gsApplicationGlobals.BuildFontList();
    RefillFaces();
    // Posted, not sent: the panel handles it only after this method has returned, when the new
    // list is already built.
    if (gHeadlineFontCombo && gHeadlineFontCombo != this)
        if (CWnd* panel = gHeadlineFontCombo->GetParent())
            panel->PostMessage(WM_FONTCHANGE, 0, 0);
    StartWorker();
}

// No repaint is needed when the strip arrives, since rows rendered on demand look the same.
LRESULT RFontComboBox::OnWorkerDone(const MSG& message)
{
    RFontSampleCache::Get().OnWorkerDone(message.wParam);
    return 0;
}

LRESULT RFontComboBox::OnDestroy(const MSG&)
{
    StopOwnWorker();
    return Default();
}

void RFontComboBox::ShowSetting(const RFontSettings* settings)
{
    if (!settings)
    {
        ShowNothing();
        return;
    }
    EnableWindow(TRUE);
    // When the faces differ, no entry is selected but the box stays enabled, so that the user can
    // still pick one.
    if (settings->faceCommon && !settings->face.IsEmpty())
        ShowText(settings->face.c_str());
    else
        SendMessage(CB_SETCURSEL, WPARAM(-1));
}

void RFontComboBox::ApplySetting(bool useTypedText)
{
    if (!m_bPrimary)
        return;
    const std::string face = GetSettingText(useTypedText);
    if (face.empty())
        return;
    // The search ignores case and, starting from -1, covers the whole list: a typed "arial" passes
    // when "Arial" is listed, and goes to the view in the typed spelling.
    if (SendMessage(CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(face.c_str())) == CB_ERR)
    {
        RAlert::InformUser(RAlert::FormatAlertString(kUnknownFaceAlert, {RMBCString(face.c_str())}));
        return;
    }
    if (RCorvaneView* view = GetView())
        view->SetFontName(RMBCString(face.c_str()));
}

void RFontComboBox::DrawItem(DRAWITEMSTRUCT* item)
{
    // An index of -1 means that there is no item to draw, as in an empty combo.
    if (item->itemID == UINT(-1))
        return;
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, item->itemID);
    if (length == CB_ERR)
        return;
    // One character more for the terminator that CB_GETLBTEXT writes: "Arial" needs 6. The
    // reported length may exceed the real one, so the text is cut at its terminator afterwards.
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
        // WM_GETFONT answers null for the system font; nothing was selected then and there is
        // nothing to put back.
        if (previous)
            SelectObject(dc, previous);
        return;
    }

    if (!m_hMemoryDC || m_nRowHeight <= 0)
        return;
    // A strip of another row height was drawn for a box laid out otherwise.
    const RFontSampleCache::RStrip& strip = RFontSampleCache::Get().GetStrip();
    const bool cached = strip.bitmap && strip.rowHeight == m_nRowHeight && int(item->itemID) < strip.rows;
    const HBITMAP made =
        cached ? HBITMAP() : RFontSampleCache::RenderSampleBitmap(m_SampleFont, text, GetSampleWidth(), m_nRowHeight);
    if (!cached && !made)
        return;
    const HGDIOBJ previous = SelectObject(m_hMemoryDC, cached ? strip.bitmap : made);
    // With rows of 20 pixels, item 3 is copied from y = 60 of the strip; a bitmap made on demand
    // holds just the one row.
    const int top = cached ? int(item->itemID) * m_nRowHeight : 0;
    const int width = GetSampleWidth();
    // Black sample pixels take the text colour, white ones the background.
    if (item->itemState & ODS_SELECTED)
    {
        // A copy from a monochrome bitmap takes its colours from the target DC, so they are set
        // there and restored afterwards.
        const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        BitBlt(dc, item->rcItem.left, item->rcItem.top, width, m_nRowHeight, m_hMemoryDC, 0, top, SRCCOPY);
        SetBkColor(dc, background);
        SetTextColor(dc, colour);
    }
    else
        BitBlt(dc, item->rcItem.left, item->rcItem.top, width, m_nRowHeight, m_hMemoryDC, 0, top, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC. This one is deleted next, or
    // later by the cache when it frees the strip.
    SelectObject(m_hMemoryDC, previous);
    if (made)
        DeleteObject(made);
}
