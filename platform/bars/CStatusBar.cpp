/*
 * Keeps a row of text panes and draws them in one window. SetIndicators builds the panes from
 * command ids, the setters change them and invalidate what must be redrawn, and the idle pass lets
 * command handlers enable, check or rewrite them through RStatusCmdUI. GetItemRect computes the
 * layout from the pane widths on each call, so painting and invalidation agree on where a pane
 * lies. The first pane with the id ID_SEPARATOR doubles as the window text, which the text
 * messages read and write.
 */
#include "platform/bars/CStatusBar.h"

#include "platform/gdi/Gdi.h"
#include "platform/shell/CCmdUI.h"

#include <algorithm>
#include <cstring>

namespace
{
// The edge drawn round each pane, inside its rectangle.
constexpr int kPaneEdge = 2;

// These panes start disabled, so their text is hidden, and the idle pass leaves them alone; their
// state changes through the pane setters.
bool IsLockIndicator(UINT id)
{
    return id == ID_INDICATOR_CAPS || id == ID_INDICATOR_NUM || id == ID_INDICATOR_SCRL;
}

// Measures with the bars' font on a memory context.
SIZE TextSize(const char* text)
{
    SIZE size{0, 0};
    // A memory context needs no window, so the constructor can measure before the bar is created.
    const HDC dc = CreateCompatibleDC(HDC());
    if (!dc)
        return size;
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    if (text && *text)
        GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    else
    {
        // Empty text has width 0 but still reports the font's line height, which the constructor
        // relies on for the bar's depth.
        TEXTMETRIC metrics;
        GetTextMetrics(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    // The old font goes back first, since a context should not be deleted with another object
    // still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size;
}

// Updates one pane: disabled panes show no text.
class RStatusCmdUI : public CCmdUI
{
public:
    explicit RStatusCmdUI(CStatusBar& bar) : m_bar(bar) {}

    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        // The style is read and written back whole so that the other bits survive. SetPaneStyle
        // ignores an unchanged style, so giving the same answer on every idle pass repaints
        // nothing.
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex));
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        const UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex));
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
    }
    void SetText(const char* text) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& m_bar;
};
} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    SetBorders(0, 2, 0, 0);
    // Leaves room for the pane edge above and below the text plus 2 spare pixels: a font 13 high
    // gives 13 + 4 + 2 = 19.
    m_height = TextSize("").cy + 2 * kPaneEdge + 2;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // An empty rectangle is enough, because OnSizeParent places the bar at the next layout,
    // provided style holds an alignment bit.
    const RECT rect{0, 0, 0, 0};
    return CreateBar(ControlBarClass(), style, parent, id, rect);
}

// Replaces all panes, dropping texts and widths set earlier. A null ids or a count of 0 leaves the
// bar without panes and still answers TRUE.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_panes.clear();
    for (int index = 0; ids && index < count; ++index)
    {
        RPane pane;
        pane.id = ids[index];
        // A leading separator becomes the message pane, without a border and taking the spare
        // width; a later one is an ordinary pane.
        if (pane.id == ID_SEPARATOR)
            pane.style = index == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
        else
        {
            pane.text.LoadString(pane.id);
            // The width is fixed by the indicator's own string. SetPaneText does not change it, so
            // longer text needs SetPaneInfo.
            pane.width = TextSize(pane.text).cx;
            if (IsLockIndicator(pane.id))
                pane.style = SBPS_DISABLED;
        }
        m_panes.push_back(pane);
    }
    Invalidate();
    return TRUE;
}

// With duplicate ids the lowest index wins, so the first separator is the message pane.
int CStatusBar::CommandToIndex(UINT id) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (m_panes[static_cast<std::size_t>(index)].id == id)
            return index;
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return IsValid(index) ? m_panes[static_cast<std::size_t>(index)].id : 0;
}

// Lays out the panes from the left and gives the spare width to the first stretching one. With 400
// pixels, no side borders, a gap of 2 and pane widths 0 (stretching), 30 and 30, total is 4 + 36 +
// 36 = 76 and extra is 324, so the panes span 0 to 328, 330 to 364 and 366 to 400. A bad index or
// a missing window gives an empty rectangle.
void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (!IsValid(index) || !m_hWnd)
        return;
    RECT inside;
    GetClientRect(&inside);
    CalcInsideRect(inside);
    int total = 0;
    int stretch = -1;
    for (int i = 0; i < GetCount(); ++i)
    {
        const RPane& pane = m_panes[static_cast<std::size_t>(i)];
        total += pane.width + 2 * kPaneEdge + (i ? m_cxDefaultGap : 0);
        if (stretch < 0 && (pane.style & SBPS_STRETCH))
            stretch = i;
    }
    // When the panes need more than the client width, nothing shrinks: extra is 0 and the last
    // panes run past the right edge.
    const int extra = std::max(0, static_cast<int>(inside.right - inside.left) - total);
    int x = inside.left;
    for (int i = 0; i <= index; ++i)
    {
        const RPane& pane = m_panes[static_cast<std::size_t>(i)];
        const int width = pane.width + 2 * kPaneEdge + (i == stretch ? extra : 0);
        if (i == index)
            *rect = RECT{x, inside.top, x + width, inside.bottom};
        x += width + m_cxDefaultGap;
    }
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // The outputs stay untouched for a bad index, so the caller should initialise them.
    if (!IsValid(index))
        return;
    const RPane& pane = m_panes[static_cast<std::size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!IsValid(index))
        return;
    RPane& pane = m_panes[static_cast<std::size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(0, width);
    // A new width moves the neighbouring panes and alters the spare space, so the whole bar is
    // redrawn and not just this pane.
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return IsValid(index) ? m_panes[static_cast<std::size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (!IsValid(index) || m_panes[static_cast<std::size_t>(index)].style == style)
        return;
    m_panes[static_cast<std::size_t>(index)].style = style;
    InvalidatePane(index);
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update)
{
    if (!IsValid(index))
        return FALSE;
    CString& current = m_panes[static_cast<std::size_t>(index)].text;
    const CString next(text ? text : "");
    // Unchanged text counts as success but causes no repaint, which avoids flicker when handlers
    // set the same text repeatedly.
    if (current == next)
        return TRUE;
    current = next;
    if (update)
        InvalidatePane(index);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return IsValid(index) ? m_panes[static_cast<std::size_t>(index)].text : CString();
}

void CStatusBar::InvalidatePane(int index)
{
    // Before the window exists a change is just stored, and the first paint shows it.
    if (!m_hWnd)
        return;
    RECT rect;
    GetItemRect(index, &rect);
    // The background must be erased too, because DoPaint draws text transparently and the old
    // characters would show through.
    InvalidateRect(&rect, TRUE);
}

SIZE CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    int width = m_cxLeftBorder + m_cxRightBorder;
    for (const RPane& pane : m_panes)
        width += pane.width + 2 * kPaneEdge + m_cxDefaultGap;
    // The depth is the same for either orientation. An m_height of 19 with the 2 pixel top border
    // makes 21, and CalcInsideRect later takes those 2 off again.
    const int height = m_height + m_cyTopBorder + m_cyBottomBorder;
    return SIZE{stretch && horizontal ? 32767 : width, height};
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // One object serves all panes in turn; m_nIndex tells its overrides which pane to change, so
    // it must be set before DoUpdate.
    RStatusCmdUI state(*this);
    for (int index = 0; index < GetCount(); ++index)
    {
        const UINT id = m_panes[static_cast<std::size_t>(index)].id;
        if (id == ID_SEPARATOR || IsLockIndicator(id))
            continue;
        state.m_nID = id;
        state.m_nIndex = static_cast<UINT>(index);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusBar::DoPaint(HDC dc)
{
    // The mode, colour and font are saved and put back at the end, because the context belongs to
    // the caller.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (int index = 0; index < GetCount(); ++index)
    {
        const RPane& pane = m_panes[static_cast<std::size_t>(index)];
        RECT rect;
        GetItemRect(index, &rect);
        if (!(pane.style & SBPS_NOBORDERS))
            FrameRect(dc, &rect, GetSysColorBrush(pane.style & SBPS_POPOUT ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
        // A disabled pane keeps its frame and loses just its text.
        if (pane.style & SBPS_DISABLED || pane.text.IsEmpty())
            continue;
        // The inset matches the 2 * kPaneEdge that GetItemRect adds, so a 34 pixel pane leaves
        // exactly the 30 its text was measured at.
        RECT text{rect.left + kPaneEdge, rect.top, rect.right - kPaneEdge, rect.bottom};
        DrawText(dc, pane.text, pane.text.GetLength(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

LRESULT CStatusBar::OnSetText(const MSG& message)
{
    // Without a separator pane there is nowhere to put the text, and the answer is FALSE.
    const int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<const char*>(message.lParam));
}

LRESULT CStatusBar::OnGetText(const MSG& message)
{
    auto* buffer = reinterpret_cast<char*>(message.lParam);
    const auto size = static_cast<std::size_t>(message.wParam);
    if (!buffer || size == 0)
        return 0;
    // A missing message pane passes -1 on, and GetPaneText answers an invalid index with empty
    // text.
    const CString pane = GetPaneText(CommandToIndex(ID_SEPARATOR));
    const std::string& text = pane.Str();
    // size counts the terminator. For "abc" plus a two-byte UTF-8 character and a size of 5,
    // length starts at 4, in the middle of that character; the byte there is a continuation byte,
    // so length drops to 3 and "abc" is copied.
    std::size_t length = std::min(text.size(), size - 1);
    // Never cut a character in two.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT CStatusBar::OnGetTextLength(const MSG&)
{
    // Gives the full length without the terminator, so a caller needs a buffer one byte larger to
    // get the text uncut.
    return GetPaneText(CommandToIndex(ID_SEPARATOR)).GetLength();
}

LRESULT CStatusBar::OnSize(const MSG&)
{
    // A new width changes the stretching pane and shifts those after it, so everything is redrawn.
    Invalidate();
    return 0;
}
