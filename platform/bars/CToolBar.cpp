/*
 * Keeps the buttons as one ordered list and works out their rectangles on demand by walking it;
 * painting, hit testing and tooltips share that walk, so they agree on where a button is.
 * LoadToolBar fills in the image strip, the sizes and then the list through SetButtons. Later
 * state changes from the idle pass, messages and the mouse go through SetButtonState, which skips
 * values that are already set. A click spans two messages joined by m_pressed and the mouse
 * capture, and ends in Press, which settles the check states before it sends the command.
 */
#include "platform/bars/CToolBar.h"

#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/resources/Resources.h"
#include "platform/resources/ToolbarTemplate.h"
#include "platform/shell/CCmdUI.h"

#include <algorithm>
#include <utility>

namespace
{
// In pixels. GetItemRect and CalcFixedLayout must both use it, or the measured length would not
// match the layout.
constexpr int kSeparatorWidth = 8;

// The right and bottom edges are outside, so neighbours never both claim a point: with buttons at
// 0..23 and 23..46, x = 23 belongs to the second.
bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The resource holds PNG data. The caller owns the bitmap; the handle is null when the resource is
// missing.
HBITMAP LoadPngBitmap(HINSTANCE module, LPCSTR name)
{
    const HRSRC found = FindResource(module, name, RT_BITMAP);
    if (!found)
        return HBITMAP();
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return bytes ? CreateBitmapFromPng(bytes, SizeofResource(module, found), 0) : HBITMAP();
}

// Turns command updates into button states. m_nIndex must hold the button's index before a handler
// runs, since each override finds its button by it.
class RToolCmdUI : public CCmdUI
{
public:
    explicit RToolCmdUI(CToolBar& bar) : m_bar(bar) {}

    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        const BYTE state = m_bar.GetButtonState(static_cast<int>(m_nIndex));
        // Disabling also clears the pressed bit, so a button disabled while held down does not
        // stay drawn down.
        m_bar.SetButtonState(static_cast<int>(m_nIndex),
                             on ? state | TBSTATE_ENABLED : state & ~(TBSTATE_ENABLED | TBSTATE_PRESSED));
    }
    void SetCheck(int check) override
    {
        // Any nonzero check counts as checked; there is no third look.
        const BYTE state = m_bar.GetButtonState(static_cast<int>(m_nIndex));
        m_bar.SetButtonState(static_cast<int>(m_nIndex), check ? state | TBSTATE_CHECKED : state & ~TBSTATE_CHECKED);
    }
    // Buttons show only images, so a handler's text is dropped.
    void SetText(const char*) override {}

private:
    CToolBar& m_bar;
};
} // namespace

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_MESSAGE(TB_SETSTATE, &CToolBar::OnSetState)
ON_MESSAGE(TB_GETSTATE, &CToolBar::OnGetState)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SIZE()
END_MESSAGE_MAP()

CToolBar::CToolBar()
{
    SetBorders(1, 1, 1, 1);
}

CToolBar::~CToolBar()
{
    if (m_images)
        DeleteObject(m_images);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    const RECT rect{0, 0, 0, 0};
    return CreateBar(ControlBarClass(), style, parent, id, rect);
}

// Each step that can fail before the buttons are replaced comes ahead of the release of the old
// strip, so a failed load leaves the bar as it was.
BOOL CToolBar::LoadToolBar(UINT id)
{
    if (id == 0 || id > 0xFFFF)
        return FALSE;
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
    const HINSTANCE module = AfxFindResourceHandle(name, RT_TOOLBAR);
    const HRSRC found = FindResource(module, name, RT_TOOLBAR);
    if (!found)
        return FALSE;
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(module, found)));
    if (!bytes)
        return FALSE;
    const std::optional<ToolbarTemplate> toolbar =
        ToolbarTemplate::Decode(std::span(bytes, SizeofResource(module, found)));
    if (!toolbar)
        return FALSE;
    const LPCSTR bitmapName = toolbar->bitmap.AsWin();
    const HBITMAP images = LoadPngBitmap(AfxFindResourceHandle(bitmapName, RT_BITMAP), bitmapName);
    if (!images)
        return FALSE;
    if (m_images)
        DeleteObject(m_images);
    m_images = images;
    // The 7 pixels leave room for the frame and the shift of a pressed image; a 16 x 15 image
    // gives the default 23 x 22 button.
    SetSizes(SIZE{toolbar->buttonWidth + 7, toolbar->buttonHeight + 7},
             SIZE{toolbar->buttonWidth, toolbar->buttonHeight});
    std::vector<UINT> ids(toolbar->commands.begin(), toolbar->commands.end());
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

// Replaces the whole list; null ids or a count of 0 empties the bar. Separators use up no image:
// ids 100, 0, 101 get images 0, -1 and 1.
BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    m_buttons.clear();
    int image = 0;
    for (int index = 0; ids && index < count; ++index)
    {
        RButton button;
        button.id = ids[index];
        if (button.id == ID_SEPARATOR)
            button.style = TBBS_SEPARATOR;
        else
            button.image = image++;
        m_buttons.push_back(button);
    }
    Invalidate();
    return TRUE;
}

// Does not repaint; LoadToolBar gets its repaint from the SetButtons call that follows.
void CToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    m_sizeDefault = button;
}

// The first match wins when an id occurs twice. Separators never match, so id 0 gives -1.
int CToolBar::CommandToIndex(UINT id) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (m_buttons[static_cast<std::size_t>(index)].id == id && id != ID_SEPARATOR)
            return index;
    return -1;
}

// A bad index gives 0, which is also a separator's id.
UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].id : 0;
}

// Lays out the buttons up to index. The result stays empty for a bad index, a bar without a window
// or a hidden button, which takes no room.
void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (index < 0 || index >= GetCount() || !m_hWnd)
        return;
    RECT inside;
    GetClientRect(&inside);
    CalcInsideRect(inside);
    int x = inside.left;
    int y = inside.top;
    for (int i = 0; i <= index; ++i)
    {
        const RButton& button = m_buttons[static_cast<std::size_t>(i)];
        if (button.state & TBSTATE_HIDDEN)
            continue;
        const int width = button.style & TBBS_SEPARATOR ? kSeparatorWidth : m_sizeButton.cx;
        // Wraps before a button that would cross the right edge: in a width of 50, the third
        // 23-pixel button would end at 69, so it starts the next row. The first test keeps a
        // button wider than the bar from leaving an empty row above it.
        if (x > inside.left && x + width > inside.right)
        {
            x = inside.left;
            y += m_sizeButton.cy;
        }
        if (i == index)
            *rect = RECT{x, y, x + width, y + m_sizeButton.cy};
        x += width;
    }
}

UINT CToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].style : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    m_buttons[static_cast<std::size_t>(index)].style = style;
    // A changed separator style alters the width and so moves the buttons after it, hence the full
    // repaint.
    Invalidate();
}

BYTE CToolBar::GetButtonState(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].state : 0;
}

void CToolBar::SetButtonState(int index, BYTE state)
{
    // The idle pass sets states over and over; leaving early on an equal state avoids needless
    // repaints.
    if (index < 0 || index >= GetCount() || m_buttons[static_cast<std::size_t>(index)].state == state)
        return;
    m_buttons[static_cast<std::size_t>(index)].state = state;
    if (m_hWnd)
    {
        RECT rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect, TRUE);
    }
}

// Measures a single row or column. Three buttons and a separator at the default sizes need 3 * 23
// + 8 = 77 pixels plus the side borders. Stretching asks for 32767 along the bar's length instead.
SIZE CToolBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    int length = 0;
    for (const RButton& button : m_buttons)
        if (!(button.state & TBSTATE_HIDDEN))
            length += button.style & TBBS_SEPARATOR ? kSeparatorWidth : m_sizeButton.cx;
    const int across = m_cxLeftBorder + m_cxRightBorder;
    const int down = m_cyTopBorder + m_cyBottomBorder;
    if (horizontal)
        return SIZE{stretch ? 32767 : length + across, m_sizeButton.cy + down};
    // Separators count as a full row here, because in a bar one button wide the button after a
    // separator no longer fits beside it: 8 + 23 is more than 23.
    int count = 0;
    for (const RButton& button : m_buttons)
        count += button.state & TBSTATE_HIDDEN ? 0 : 1;
    return SIZE{m_sizeButton.cx + across, stretch ? 32767 : count * m_sizeButton.cy + down};
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    RToolCmdUI state(*this);
    for (int index = 0; index < GetCount(); ++index)
    {
        const RButton& button = m_buttons[static_cast<std::size_t>(index)];
        if (button.style & TBBS_SEPARATOR)
            continue;
        // Both fields must be set before DoUpdate, which may call back into Enable and SetCheck
        // for this button.
        state.m_nID = button.id;
        state.m_nIndex = static_cast<UINT>(index);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

// Disabled buttons are still found, so they can have tooltips; callers that need an enabled button
// check for themselves.
int CToolBar::HitButton(POINT point) const
{
    for (int index = 0; index < GetCount(); ++index)
    {
        const RButton& button = m_buttons[static_cast<std::size_t>(index)];
        if ((button.style & TBBS_SEPARATOR) || (button.state & TBSTATE_HIDDEN))
            continue;
        RECT rect;
        GetItemRect(index, &rect);
        if (Contains(rect, point))
            return index;
    }
    return -1;
}

// The command id serves as the tool's number, with -1 for no tool. A null info asks for the number
// alone.
INT_PTR CToolBar::OnToolHitTest(POINT point, TOOLINFO* info) const
{
    const int index = HitButton(point);
    if (index < 0)
        return -1;
    if (info)
    {
        info->hwnd = m_hWnd;
        info->uId = GetItemID(index);
        GetItemRect(index, &info->rect);
    }
    return static_cast<INT_PTR>(GetItemID(index));
}

// wParam is a command id, not an index. Only the low byte of lParam is kept as the new state.
LRESULT CToolBar::OnSetState(const MSG& message)
{
    const int index = CommandToIndex(static_cast<UINT>(message.wParam));
    if (index < 0)
        return FALSE;
    SetButtonState(index, static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(message.lParam))));
    return TRUE;
}

LRESULT CToolBar::OnGetState(const MSG& message)
{
    const int index = CommandToIndex(static_cast<UINT>(message.wParam));
    // -1 means no such button, as 0 is a valid state.
    return index < 0 ? -1 : GetButtonState(index);
}

LRESULT CToolBar::OnLButtonDown(const MSG& message)
{
    const int index = HitButton(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
    if (index < 0 || !(GetButtonState(index) & TBSTATE_ENABLED))
        return 0;
    // The capture brings the button-up message here even when the mouse has left the bar by then.
    m_pressed = index;
    SetButtonState(index, GetButtonState(index) | TBSTATE_PRESSED);
    ::SetCapture(m_hWnd);
    return 0;
}

LRESULT CToolBar::OnLButtonUp(const MSG& message)
{
    // Cleared first, so a command handler run from Press finds no press pending, and a button-up
    // without a press does nothing.
    const int pressed = std::exchange(m_pressed, -1);
    if (pressed < 0)
        return 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The button is raised before the command goes out. Releasing the mouse anywhere else cancels
    // the click.
    SetButtonState(pressed, GetButtonState(pressed) & ~TBSTATE_PRESSED);
    if (HitButton(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}) == pressed)
        Press(pressed);
    return 0;
}

void CToolBar::Press(int index)
{
    const RButton& button = m_buttons[static_cast<std::size_t>(index)];
    // An update may have disabled the button while it was held down.
    if (!(button.state & TBSTATE_ENABLED))
        return;
    const UINT id = button.id;
    // The group style is made of several bits, so the whole mask is compared; a plain check box
    // shares one of them.
    if ((button.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
    {
        // The run of grouped buttons around this one keeps only it down.
        int first = index;
        // Finds the start of the run; a button without the group style ends it. With a run at 2 to
        // 4, pressing 3 starts from 2, checks 3 and clears 2 and 4.
        while (first > 0 && (m_buttons[static_cast<std::size_t>(first - 1)].style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
            --first;
        for (int i = first; i < GetCount() && (m_buttons[static_cast<std::size_t>(i)].style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP; ++i)
        {
            const BYTE state = GetButtonState(i);
            SetButtonState(i, i == index ? state | TBSTATE_CHECKED : state & ~TBSTATE_CHECKED);
        }
    }
    else if (button.style & TBBS_CHECKBOX)
        SetButtonState(index, GetButtonState(index) ^ TBSTATE_CHECKED);
    // SendMessage returns after the handler has run, and the handler already sees the new check
    // states.
    if (const HWND owner = ::GetParent(m_hWnd))
        ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

LRESULT CToolBar::OnSize(const MSG& message)
{
    m_nMRUWidth = LOWORD(static_cast<std::uintptr_t>(message.lParam));
    // A new width can wrap the rows differently, so everything is repainted.
    Invalidate();
    return 0;
}

void CToolBar::DoPaint(HDC dc)
{
    // Without a strip there is no source context, and just the frames are drawn.
    const HDC images = m_images ? CreateCompatibleDC(dc) : HDC();
    const HGDIOBJ previous = images ? SelectObject(images, m_images) : HGDIOBJ();
    for (int index = 0; index < GetCount(); ++index)
    {
        const RButton& button = m_buttons[static_cast<std::size_t>(index)];
        if ((button.style & TBBS_SEPARATOR) || (button.state & TBSTATE_HIDDEN))
            continue;
        RECT rect;
        GetItemRect(index, &rect);
        const bool down = (button.state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
        FrameRect(dc, &rect, GetSysColorBrush(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        // A disabled button shows its frame without an image.
        if (!images || !(button.state & TBSTATE_ENABLED))
            continue;
        const int offset = down ? 1 : 0;
        // Centres the image, 3 pixels in for the default sizes, and shifts it by one when down.
        // Image 2 of a 16-pixel strip is copied from x = 32.
        BitBlt(dc, rect.left + (m_sizeButton.cx - m_sizeImage.cx) / 2 + offset,
               rect.top + (m_sizeButton.cy - m_sizeImage.cy) / 2 + offset, m_sizeImage.cx, m_sizeImage.cy, images,
               button.image * m_sizeImage.cx, 0, SRCCOPY);
    }
    if (images)
    {
        // The strip must be out of the context before that is deleted, so it can be selected again
        // at the next paint.
        SelectObject(images, previous);
        DeleteDC(images);
    }
}
