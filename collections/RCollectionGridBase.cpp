/*
 * Jumps to an item as its name is typed and answers list-box text queries, both from a result
 * array that the grid only points to. Typed characters collect in a prefix until a timer,
 * restarted by each character, clears it. The jump walks the results in array order, so they must
 * already be sorted by the same name comparison. A jump selects the row and posts the parent the
 * selection notice a list box would give.
 */
#include "collections/RCollectionGridBase.h"

#include "collections/CompareStringBySortKey.h"
#include "framework/text/Cp1252.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"
#include "platform/window/Timers.h"

#include <cstring>

BEGIN_MESSAGE_MAP(RCollectionGridBase, RGridCtrlBase)
ON_MESSAGE(WM_DESTROY, &RCollectionGridBase::OnDestroy)
ON_MESSAGE(WM_TIMER, &RCollectionGridBase::OnTimer)
ON_MESSAGE(LB_GETTEXT, &RCollectionGridBase::OnGetText)
ON_MESSAGE(LB_GETTEXTLEN, &RCollectionGridBase::OnGetTextLen)
END_MESSAGE_MAP()

namespace
{
// Compares the prefix with at most its length of name: a name shorter than
// the prefix is compared whole.
int ComparePrefix(const std::string& prefix, const char* name)
{
    const int length = static_cast<int>(std::min(prefix.size(), std::strlen(name)));
    return CompareStringBySortKey(0, kSortKeyCompareFlags, prefix.data(), static_cast<int>(prefix.size()),
                                  name, length);
}
} // namespace

RCollectionGridBase::RCollectionGridBase(UINT gridStyle) : RGridCtrlBase(gridStyle)
{
}

const char* RCollectionGridBase::GetResultName(int index) const
{
    if (m_pResults == nullptr || index < 0 || index >= m_pResults->Count())
    {
        return nullptr;
    }
    const char* name = (*m_pResults)[index].name;
    // An unnamed result reads as empty text, which leaves null to mean an index outside the
    // results.
    return name != nullptr ? name : "";
}

void RCollectionGridBase::NotifySelectionChange() const
{
    if (CWnd* pParent = GetParent())
    {
        pParent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE),
                             static_cast<LPARAM>(m_hWnd.id));
    }
}

int RCollectionGridBase::CharToItem(UINT character, int current)
{
    if (m_pResults == nullptr || m_pResults->Count() < 2)
    {
        return -2;
    }
    const int count = m_pResults->Count();
    StopTypeAheadTimer();
    m_TypeAhead.push_back(static_cast<char>(CodePointToCp1252(static_cast<char32_t>(character))));
    const std::size_t n = m_TypeAhead.size();

    int start = current;
    if (n == 1)
    {
        // A first character starts one row down, wrapping at the end, so typing the same letter
        // again after a pause steps through the names that share it. A longer prefix starts at the
        // current row, which may still match.
        start = current < count - 1 ? current + 1 : 0;
    }
    if (start < 0 || start >= count)
    {
        start = 0;
    }
    // A prefix that sorts before the starting name can only match further up: with "b" typed and
    // the start at "Cedar", the walk begins again at row 0.
    if (ComparePrefix(m_TypeAhead, GetResultName(start)) == 1)
    {
        start = 0;
    }
    // When every name walked sorts before the prefix, the last row is taken.
    int found = count - 1;
    for (int i = start; i < count; ++i)
    {
        const int order = CompareStringBySortKey(0, kSortKeyCompareFlags, GetResultName(i), -1,
                                                 m_TypeAhead.data(), static_cast<int>(n));
        if (order == 2 || order == 3)
        {
            found = i;
            break;
        }
    }
    // A single character moves to the nearest name even if none begins with it. A longer prefix
    // moves only to a name that begins with it, so a mistyped later letter leaves the selection
    // alone.
    if (n == 1 || ComparePrefix(m_TypeAhead, GetResultName(found)) == 2)
    {
        SetCurSel(found);
        NotifySelectionChange();
    }
    m_TypeAheadTimer = SetTimer(kTypeAheadTimerId, kTypeAheadPauseMs);
    return -2;
}

void RCollectionGridBase::StopTypeAheadTimer()
{
    if (m_TypeAheadTimer != 0)
    {
        KillTimer(m_TypeAheadTimer);
        // The zero lets OnTimer, OnDestroy and CharToItem each call this whether or not a timer is
        // running.
        m_TypeAheadTimer = 0;
    }
}

LRESULT RCollectionGridBase::OnTimer(const MSG& message)
{
    if (message.wParam != kTypeAheadTimerId)
    {
        return Default();
    }
    StopTypeAheadTimer();
    m_TypeAhead.clear();
    return 0;
}

LRESULT RCollectionGridBase::OnDestroy(const MSG&)
{
    StopTypeAheadTimer();
    return Default();
}

LRESULT RCollectionGridBase::OnGetText(const MSG& message)
{
    const char* name = GetResultName(static_cast<int>(message.wParam));
    if (name == nullptr || message.lParam == 0)
    {
        return LB_ERR;
    }
    std::string& text = *reinterpret_cast<std::string*>(message.lParam);
    text = name;
    return static_cast<LRESULT>(text.size());
}

LRESULT RCollectionGridBase::OnGetTextLen(const MSG& message)
{
    const char* name = GetResultName(static_cast<int>(message.wParam));
    return name == nullptr ? LB_ERR : static_cast<LRESULT>(std::strlen(name));
}

HWND RCollectionGridBase::CreateNameTip(UINT id, int letters, int extra, HFONT& font)
{
    const HWND tip = CreateWindowEx(0, "Static", "", WS_CHILD | WS_BORDER | SS_CENTER | SS_NOPREFIX, 0, 0, 0, 0,
                                    m_hWnd, HMENU(id), HINSTANCE(), nullptr);
    if (!tip)
        return tip;
    // Keeps the grid's own painting from drawing over the tip.
    ModifyStyle(0, WS_CLIPCHILDREN);
    const HDC screen = ::GetDC(m_hWnd);
    // The static uses this font without owning it, so the caller may delete it only once the tip
    // is done with it.
    font = CreatePointFont(110, "Fallowmere 2", screen);
    const HGDIOBJ old = SelectObject(screen, font);
    SIZE letter{};
    GetTextExtentPoint32(screen, "I", 1, &letter);
    SelectObject(screen, old);
    ::ReleaseDC(m_hWnd, screen);
    ::SendMessage(tip, WM_SETFONT, static_cast<WPARAM>(font.id), 0);
    ::SetWindowPos(tip, HWND(), 0, 0, letters * letter.cx + extra, letter.cy + 2, SWP_NOZORDER);
    return tip;
}

void RCollectionGridBase::InvalidateUnderNameTip(HWND tip) const
{
    RECT area{};
    ::GetWindowRect(tip, &area);
    POINT corner{area.left, area.top};
    ::ScreenToClient(m_hWnd, &corner);
    // The size comes from the screen rectangle and only the corner is converted: a 100 by 18 tip
    // at client (10, 20) invalidates (11, 21) to (111, 39).
    const RECT moved{corner.x + 1, corner.y + 1, corner.x + 1 + (area.right - area.left),
                     corner.y + 1 + (area.bottom - area.top)};
    ::InvalidateRect(m_hWnd, &moved, FALSE);
}
