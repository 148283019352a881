/*
 * Answers the messages of the "ComboBox" window class from an item list, a current index and, for
 * the editable kinds, a field text with one selection. A combo that isn't owner-drawn is mirrored
 * in a QComboBox, whose items, index and text follow the state kept here. An owner-drawn one
 * paints its own field and button and opens a popup whose rows the owner draws. Clicks, keys and
 * popup choices meet in Pick, SetCurrent and Close, which also notify the parent. The popup
 * reports back through callbacks and is deleted later, since it may still be inside an event
 * handler.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/ItemList.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include "platform/window/ExceptionReporter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <optional>

namespace
{
constexpr UINT kDefaultItemHeight = 16;
constexpr int kButtonWidth = 16;
constexpr int kFieldBorder = 6;
// Stays below the largest signed 32-bit value. It counts characters of field text, and
// CB_LIMITTEXT with zero falls back to it.
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

// The open list of an owner-drawn combo: its rows drawn by the owner into
// one image, the current row highlighted; a click or Enter picks a row,
// Escape or a click elsewhere closes it.
class RDropList : public QWidget
{
public:
    // draw(dc, index, selected, rect) asks the owner for one row.
    using RDrawRow = std::function<void(HDC, int, bool, const RECT&)>;

    // The image holds the whole list, not just the visible part, so its height is count *
    // rowHeight; at least 1, because a QImage of zero height would be null. The rows share one
    // height, which must not be zero, as RowAt divides by it. The callbacks run while the popup
    // handles Qt events, so they go through CallFromLoop.
    RDropList(int count, int rowHeight, int width, RDrawRow draw, std::function<void(int)> pick,
              std::function<void()> dismiss)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_count(count), m_rowHeight(rowHeight),
          m_draw(std::move(draw)), m_pick(std::move(pick)), m_dismiss(std::move(dismiss)),
          m_image(width, std::max(1, count * rowHeight), QImage::Format_RGB32)
    {
        // Without tracking, Qt reports moves only while a button is held, and the highlight would
        // not follow a plain hover.
        setMouseTracking(true);
        setAttribute(Qt::WA_NoSystemBackground);
        m_image.fill(Qt::white);
    }

    // Draws the rows once up front; later scrolling just shifts the image. m_current is set before
    // the loop because DrawRow compares against it to choose the highlighted row. A list object is
    // opened once: m_closing is never reset, and the combo makes a new list for each opening.
    void Open(POINT screen, int current)
    {
        m_current = current;
        for (int index = 0; index < m_count; ++index)
            DrawRow(index);
        // Shows at most kVisibleRows rows. With 30 rows of 16 pixels the image is 480 high and the
        // window 12 * 16 = 192; the rest is reached by scrolling.
        const int visible = std::min(m_count, kVisibleRows) * m_rowHeight;
        setGeometry(screen.x, screen.y, m_image.width(), std::max(visible, m_rowHeight));
        show();
    }

    // Moves the highlight by redrawing two rows. -1 is accepted and clears it; an index outside
    // the list, or the one already highlighted, changes nothing. The combo's own selection is
    // untouched, so hovering and arrow keys here don't count as a choice until a click or Enter.
    void Highlight(int index)
    {
        if (index == m_current || index < -1 || index >= m_count)
            return;
        const int old = m_current;
        // Must change before the two DrawRow calls, or the old row would be drawn highlighted
        // again.
        m_current = index;
        DrawRow(old);
        DrawRow(m_current);
        // Keep the highlighted row in view.
        if (m_current >= 0)
        {
            // Scrolls by the least amount that shows the whole row. In a window 192 high with
            // 16-pixel rows and m_scroll 0, going to row 12 gives top 192 and bottom 208, so
            // m_scroll becomes 208 - 192 = 16.
            const int top = m_current * m_rowHeight;
            if (top < m_scroll)
                m_scroll = top;
            else if (top + m_rowHeight > m_scroll + height())
                m_scroll = top + m_rowHeight - height();
        }
        update();
    }

    // Closes on the combo's behalf. Setting m_closing before hide keeps hideEvent from treating
    // this as a dismissal and calling back into a combo that is already closing or being
    // destroyed.
    void Close()
    {
        m_closing = true;
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, -m_scroll, m_image);
    }
    void mouseMoveEvent(QMouseEvent* event) override { Highlight(RowAt(event->position().y())); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A popup also receives releases that happen outside it; such a release closes the list
        // without a choice.
        if (!rect().contains(event->position().toPoint()))
        {
            Dismiss();
            return;
        }
        const int index = RowAt(event->position().y());
        if (index >= 0)
            CallFromLoop([&] { m_pick(index); });
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // One wheel notch is 120 units and moves three rows, so with 16-pixel rows a delta of -240
        // adds 96 to m_scroll. The clamp ends at the last full window: an image of 480 in a window
        // of 192 scrolls no further than 288. When the rows fit, that end is 0 and nothing moves.
        const int most = std::max(0, m_image.height() - height());
        m_scroll = std::clamp(m_scroll - event->angleDelta().y() / 120 * m_rowHeight * 3, 0, most);
        update();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key())
        {
        case Qt::Key_Escape:
            Dismiss();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_current >= 0)
            {
                // Copied because the pick leads to the combo's SetCurrent, which calls Highlight
                // on this list and may change m_current.
                const int index = m_current;
                CallFromLoop([&] { m_pick(index); });
            }
            else
                Dismiss();
            break;
        case Qt::Key_Up:
            // From no highlight (-1) both Up and Down land on row 0. At either end the bound gives
            // the current row again, which Highlight ignores.
            Highlight(std::max(0, m_current - 1));
            break;
        case Qt::Key_Down:
            Highlight(std::min(m_count - 1, m_current + 1));
            break;
        default:
            break;
        }
    }
    void hideEvent(QHideEvent*) override
    {
        // Qt closes a popup on a click outside it.
        if (!m_closing)
            Dismiss();
    }

private:
    static constexpr int kVisibleRows = 12;

    int RowAt(qreal y) const
    {
        // Turns a window position into an image position first. With m_scroll 32 and 16-pixel
        // rows, y 40 gives (40 + 32) / 16 = row 4. A position below the last row gives -1.
        const int index = (static_cast<int>(y) + m_scroll) / m_rowHeight;
        return index >= 0 && index < m_count ? index : -1;
    }
    // Draws one row into the image, not on the screen, so the caller has to update the widget if
    // it is already showing. The background is filled before the owner is asked, so an owner that
    // draws text alone still gets a highlighted row. The DC lasts for this one row.
    void DrawRow(int index)
    {
        if (index < 0 || index >= m_count)
            return;
        const RECT row{0, index * m_rowHeight, m_image.width(), (index + 1) * m_rowHeight};
        CallFromLoop(
            [&]
            {
                if (const HDC dc = CreateImageDC(&m_image))
                {
                    FillRect(dc, &row, GetSysColorBrush(index == m_current ? COLOR_HIGHLIGHT : COLOR_WINDOW));
                    m_draw(dc, index, index == m_current, row);
                    DeleteDC(dc);
                }
            });
    }
    void Dismiss()
    {
        if (m_closing)
            return;
        // Set before hide, which runs hideEvent and would otherwise come back here and report the
        // dismissal twice.
        m_closing = true;
        hide();
        CallFromLoop([&] { m_dismiss(); });
    }

    int m_count;
    int m_rowHeight;
    RDrawRow m_draw;
    std::function<void(int)> m_pick;
    std::function<void()> m_dismiss;
    QImage m_image;
    int m_current = -1;
    int m_scroll = 0;
    // Tells a close that is already under way from one started by Qt, and so limits the dismiss
    // callback to one call.
    bool m_closing = false;
};

// The control behind a "ComboBox" window. m_items and m_current are the truth; a QComboBox mirror
// or an open RDropList is brought into line after they change. The mirror is fetched with a
// dynamic_cast at each use and may be absent, as it is for owner-drawn combos.
class RComboBox : public RControl
{
public:
    // An owner-drawn combo without CBS_HASSTRINGS has items that are data values with no text.
    // SetCurrent then leaves the field text empty and the owner draws from the data.
    explicit RComboBox(HWND window) : RControl(window), m_items(!OwnerDrawn() || (Style() & CBS_HASSTRINGS))
    {
    }
    ~RComboBox() override
    {
        // The list may be inside one of its own handlers: it goes later.
        if (m_list)
        {
            // Close also stops the list from calling its dismiss callback, which holds a pointer
            // to this control.
            m_list->Close();
            m_list->deleteLater();
        }
    }

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            // Heights or mirror have to be in place before FoldToOneLine, which computes with
            // m_fieldHeight and m_itemHeight and sets the mirror's number of visible rows.
            if (OwnerDrawn())
            {
                // The selection field first, then the list's items.
                m_fieldHeight = Measure(-1, 0);
                if (Style() & CBS_OWNERDRAWFIXED)
                    m_itemHeight = Measure(0, 0);
            }
            else if (auto* combo = MakeMirror<QComboBox>())
            {
                combo->setEditable(Kind() != CBS_DROPDOWNLIST);
                // QComboBox emits activated for a user's choice, not for setCurrentIndex, so index
                // changes made from SetCurrent don't come back through Pick.
                QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { Pick(index); });
            }
            if (Kind() == CBS_DROPDOWN || Kind() == CBS_DROPDOWNLIST)
                FoldToOneLine();
            return Default(message, wParam, lParam);
        case WM_GETDLGCODE:
            // Keeps a surrounding dialog from using arrows and typed characters for its own
            // navigation, so they arrive here as WM_KEYDOWN and WM_CHAR.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETTEXT:
        {
            const char* text = reinterpret_cast<const char*>(lParam);
            if (Kind() == CBS_DROPDOWNLIST)
            {
                // A drop-down list has no free text: setting its text means choosing the item that
                // matches it whole. Null text is looked up as empty, and without a match the
                // selection stays and CB_ERR is returned.
                const int found = m_items.Find(-1, text ? text : "", true);
                if (found < 0)
                    return CB_ERR;
                SetCurrent(found);
                return TRUE;
            }
            Default(message, wParam, lParam);
            SelectWholeField();
            // Text set from outside ends the undo chain, so Ctrl+Z can't return to what was typed
            // before it.
            m_fieldUndo.reset();
            DrawField(ODA_DRAWENTIRE);
            return TRUE;
        }
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
            return Add(message == CB_ADDSTRING, static_cast<INT>(wParam), lParam);
        case CB_DELETESTRING:
        {
            const int index = static_cast<INT>(wParam);
            if (!m_items.Delete(index))
                return CB_ERR;
            // Keeps m_current on the same item as the indexes shift: with item 3 current, deleting
            // 1 makes it 2, deleting 5 leaves it, and deleting 3 itself leaves no selection.
            if (m_current == index)
                m_current = -1;
            else if (m_current > index)
                --m_current;
            if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
                combo->removeItem(index);
            InvalidateRect(Window(), nullptr, TRUE);
            return m_items.Count();
        }
        case CB_RESETCONTENT:
            m_items.Reset();
            m_current = -1;
            if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
                combo->clear();
            if (Kind() == CBS_DROPDOWNLIST || OwnerDrawn())
                Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            InvalidateRect(Window(), nullptr, TRUE);
            return CB_OKAY;
        case CB_GETCOUNT:
            return m_items.Count();
        case CB_INITSTORAGE:
            return m_items.Reserve(wParam);
        case CB_SETCURSEL:
        {
            const int index = static_cast<INT>(wParam);
            // An index outside the list, including -1, clears the selection, and the answer is
            // CB_ERR even though the clearing has been done.
            SetCurrent(m_items.Valid(index) ? index : -1);
            return m_items.Valid(index) ? index : CB_ERR;
        }
        case CB_GETCURSEL:
            return m_current;
        case CB_GETLBTEXT:
            return m_items.CopyText(static_cast<INT>(wParam), reinterpret_cast<char*>(lParam));
        case CB_GETLBTEXTLEN:
            return m_items.TextLength(static_cast<INT>(wParam));
        case CB_GETITEMDATA:
            return m_items.Valid(static_cast<INT>(wParam))
                       ? static_cast<LRESULT>(m_items.At(static_cast<int>(wParam)).data)
                       : CB_ERR;
        case CB_SETITEMDATA:
            if (!m_items.Valid(static_cast<INT>(wParam)))
                return CB_ERR;
            m_items.At(static_cast<int>(wParam)).data = static_cast<std::uintptr_t>(lParam);
            return CB_OKAY;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return m_items.FindParam(static_cast<INT>(wParam), lParam, message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING:
        {
            const int found = m_items.FindParam(static_cast<INT>(wParam), lParam, false);
            if (found >= 0)
                SetCurrent(found);
            return found;
        }
        case CB_LIMITTEXT:
            m_limit = wParam == 0 ? kLargestLimit : std::min<std::size_t>(wParam, kLargestLimit);
            // The mirror's line edit gets the same limit, cut to 32767, which is QLineEdit's own
            // default maximum. m_limit keeps the full value for typing handled here.
            if (auto* combo = dynamic_cast<QComboBox*>(Mirror()); combo && combo->lineEdit())
                combo->lineEdit()->setMaxLength(static_cast<int>(std::min<std::size_t>(m_limit, 32767)));
            return TRUE;
        case CB_GETEDITSEL:
        {
            if (Kind() == CBS_DROPDOWNLIST)
                return CB_ERR;
            const auto [low, high] = FieldSelection();
            // The two pointers are optional and receive full 32-bit positions; the returned value
            // packs the same pair into 16-bit halves.
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(low);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(high);
            return MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
        }
        case CB_SETEDITSEL:
        {
            if (Kind() == CBS_DROPDOWNLIST)
                return CB_ERR;
            // Low word the start, high word the end; -1 as start clears the
            // selection, -1 as end runs to the end of the text.
            const int start = static_cast<short>(LOWORD(lParam));
            // The cast to short makes 0xFFFF read as -1. For a text of 10 characters, (2, 5)
            // selects 2 to 5, (0, -1) selects 0 to 10, and (-1, 4) puts the caret at 4. Positions
            // past the end are cut to the length.
            const int end = static_cast<short>(HIWORD(lParam));
            const std::size_t length = FromUtf8(Text()).size();
            const std::size_t to = end < 0 ? length : std::min<std::size_t>(end, length);
            SelectField(start < 0 ? to : std::min<std::size_t>(start, length), to);
            return TRUE;
        }
        case CB_SHOWDROPDOWN:
            ShowDropDown(wParam != 0);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_dropped ? TRUE : FALSE;
        case CB_SETDROPPEDWIDTH:
            // The width is a wish: the answer is the width in effect, which is never less than the
            // control's own.
            if (static_cast<INT>(wParam) < 0)
                return CB_ERR;
            m_droppedWidth = static_cast<int>(wParam);
            return DroppedWidth();
        case CB_GETDROPPEDWIDTH:
            return DroppedWidth();
        case CB_SETITEMHEIGHT:
        {
            // Accepts 1 to 255. Refusing zero matters because this height later divides in
            // RDropList::RowAt. Index -1 means the selection field, as it does in
            // CB_GETITEMHEIGHT.
            const UINT height = LOWORD(static_cast<std::uintptr_t>(lParam));
            if (height == 0 || height > 255)
                return CB_ERR;
            const int index = static_cast<INT>(wParam);
            if (index == -1)
                m_fieldHeight = height;
            else if (Style() & CBS_OWNERDRAWVARIABLE)
            {
                if (!m_items.Valid(index))
                    return CB_ERR;
                m_items.At(index).height = height;
            }
            else
                m_itemHeight = height;
            InvalidateRect(Window(), nullptr, TRUE);
            return CB_OKAY;
        }
        case CB_GETITEMHEIGHT:
        {
            const int index = static_cast<INT>(wParam);
            if (index == -1)
                return m_fieldHeight;
            if (Style() & CBS_OWNERDRAWVARIABLE)
                return m_items.Valid(index) ? static_cast<LRESULT>(m_items.At(index).height) : CB_ERR;
            return m_itemHeight;
        }
        case WM_SETFOCUS:
            // Entering an editable field selects what it shows, so typing
            // replaces it.
            if (Kind() != CBS_DROPDOWNLIST)
                SelectWholeField();
            DrawField(ODA_FOCUS);
            NotifyCommand(CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // Losing the focus gives up an open list as a cancel, before the parent hears
            // CBN_KILLFOCUS.
            if (m_dropped)
                Close(false);
            DrawField(ODA_FOCUS);
            NotifyCommand(CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            // A click in the field of a box already being typed in puts the
            // caret at the end, as typing goes on there.
            if (Kind() == CBS_DROPDOWN && Focused() && GET_X_LPARAM(lParam) < FieldRect().right)
            {
                const std::size_t length = FromUtf8(Text()).size();
                SelectField(length, length);
            }
            SetFocus(Window());
            // An editable field takes the click as an edit box does; its
            // button beside it opens the list.
            if (Kind() != CBS_DROPDOWN || GET_X_LPARAM(lParam) >= FieldRect().right || m_dropped)
                ShowDropDown(!m_dropped);
            return 0;
        case WM_ENABLE:
            if (OwnerDrawn())
                InvalidateRect(Window(), nullptr, TRUE);
            return RControl::Proc(message, wParam, lParam);
        case WM_KEYDOWN:
            Key(static_cast<int>(wParam));
            return 0;
        case WM_CHAR:
            Character(static_cast<char32_t>(wParam));
            return 0;
        case WM_PAINT:
            if (OwnerDrawn())
            {
                PAINTSTRUCT paint;
                if (const HDC dc = BeginPaint(Window(), &paint))
                {
                    // The owner-drawn path paints in layers: background, then field, then button.
                    // A disabled control gets the button-face colour as its background, which is
                    // why WM_ENABLE invalidates the window.
                    const bool enabled = IsWindowEnabled(Window()) != FALSE;
                    FillRect(dc, &paint.rcPaint, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
                    DrawFieldInto(dc, ODA_DRAWENTIRE);
                    DrawDropButton(dc);
                    EndPaint(Window(), &paint);
                }
                return 0;
            }
            return Default(message, wParam, lParam);
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    // The kind is a number in the two low style bits, not a set of flags: CBS_SIMPLE is 1,
    // CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. It has to be compared whole, since 3 contains the
    // bits of both others.
    DWORD Kind() const { return Style() & 0x3; }
    bool OwnerDrawn() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

    // A drop-down combo's given height is that of its open list; the
    // control itself shows one line: the field and its border.
    void FoldToOneLine()
    {
        RECT rect;
        GetWindowRect(Window(), &rect);
        const int listHeight = rect.bottom - rect.top;
        // With the default field height of 18 a line is 18 + 6 = 24. A combo created 120 high then
        // shows (120 - 24) / 16 = 6 rows in its mirror's popup and shrinks to 24. One already 24
        // or lower keeps its size, and its popup still gets one row.
        const int lineHeight = static_cast<int>(m_fieldHeight) + kFieldBorder;
        if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
            combo->setMaxVisibleItems(
                std::max(1, (listHeight - lineHeight) / static_cast<int>(m_itemHeight)));
        if (listHeight > lineHeight)
            SetWindowPos(Window(), HWND(), 0, 0, rect.right - rect.left, lineHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int DroppedWidth() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        return std::max<int>(m_droppedWidth, client.right);
    }

    // Asks the parent for a height; index -1 stands for the selection field. kDefaultItemHeight is
    // passed along as the starting value.
    UINT Measure(int index, std::uintptr_t data) const
    {
        return SendMeasureItem(ODT_COMBOBOX, index, 0, kDefaultItemHeight, data);
    }

    // Serves both messages: CB_ADDSTRING ignores the given index and takes the sorted place or the
    // end, CB_INSERTSTRING uses it as it is. Returns the index the item really got, or the
    // negative error from Insert with nothing else changed.
    LRESULT Add(bool add, int index, LPARAM lParam)
    {
        const RItemList::RItem item = m_items.FromParam(lParam);
        if (add && (Style() & CBS_SORT))
            index = m_items.SortedPlace(item, [this](const RItemList::RItem& a, const RItemList::RItem& b)
                                        { return Compare(a, b); });
        else if (add)
            index = -1;
        const int placed = m_items.Insert(index, item);
        if (placed < 0)
            return placed;
        if (Style() & CBS_OWNERDRAWVARIABLE)
            m_items.At(placed).height = Measure(placed, m_items.At(placed).data);
        // An item placed at or before the current one pushes it down: with item 2 current,
        // inserting at 2 makes it 3. With no selection, m_current is -1 and stays so.
        if (m_current >= placed)
            ++m_current;
        if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
        {
            // QComboBox may select an item by itself when its first one arrives, so the index is
            // set back to m_current with signals blocked. SyncText then restores the typed text,
            // which these calls can overwrite.
            const QSignalBlocker quiet(combo);
            combo->insertItem(placed, QString::fromStdString(item.text));
            combo->setCurrentIndex(m_current);
            SyncText();
        }
        return placed;
    }

    int Compare(const RItemList::RItem& a, const RItemList::RItem& b) const
    {
        return SendCompareItem(ODT_COMBOBOX, a.data, b.data);
    }

    // The field shows the current item's text; an editable field keeps
    // what was typed until a selection replaces it.
    void SetCurrent(int index)
    {
        // Choosing the current item again leaves an edited field alone. -1 isn't short-cut, so
        // clearing the selection also clears typed text when nothing was selected.
        if (index == m_current && index >= 0)
            return;
        m_current = index;
        const std::string text =
            m_items.Valid(index) && m_items.HasStrings() ? m_items.At(index).text : std::string();
        // Goes to Default, not through Proc: there WM_SETTEXT on a drop-down list searches for the
        // text and calls SetCurrent again.
        Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
        {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(index);
        }
        // A chosen entry's text stands whole selected in the field.
        m_fieldUndo.reset();
        // Stored before SyncText and DrawField, which read the selection. Highlight comes last and
        // moves an open list to the same row.
        m_fieldStart = 0;
        m_fieldEnd = FromUtf8(text).size();
        SyncText();
        DrawField(ODA_SELECT);
        if (m_list)
            m_list->Highlight(index);
    }

    // Copies text and selection to the mirror's line edit; does nothing without a mirror or when
    // it isn't editable. The text goes first because setText moves the cursor and drops the
    // selection.
    void SyncText()
    {
        if (auto* combo = dynamic_cast<QComboBox*>(Mirror()); combo && combo->lineEdit())
        {
            QLineEdit* line = combo->lineEdit();
            line->setText(QString::fromStdString(Text()));
            const auto [low, high] = FieldSelection();
            line->setCursorPosition(static_cast<int>(high));
            if (low != high)
                line->setSelection(static_cast<int>(low), static_cast<int>(high - low));
        }
    }

    // The editable field's selection, start before end, inside the text.
    std::pair<std::size_t, std::size_t> FieldSelection() const
    {
        // The stored ends may be reversed or lie past a text that has since become shorter. With 7
        // and 3 stored and a length of 5 the result is 3 to 5.
        const std::size_t length = FromUtf8(Text()).size();
        return {std::min({m_fieldStart, m_fieldEnd, length}), std::min(std::max(m_fieldStart, m_fieldEnd), length)};
    }

    void SelectField(std::size_t start, std::size_t end)
    {
        m_fieldStart = start;
        m_fieldEnd = end;
        SyncText();
        DrawField(ODA_DRAWENTIRE);
    }

    void SelectWholeField() { SelectField(0, FromUtf8(Text()).size()); }

    // The field's text from now on, the selection collapsed to caret; the
    // parent hears of the change as of typing.
    void SetFieldText(const std::u32string& text, std::size_t start, std::size_t end)
    {
        NotifyCommand(CBN_EDITUPDATE);
        Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToUtf8(text).c_str()));
        m_fieldStart = start;
        m_fieldEnd = end;
        SyncText();
        DrawField(ODA_DRAWENTIRE);
        NotifyCommand(CBN_EDITCHANGE);
    }

    // Replaces the selection with as much of insert as the limit allows;
    // the field's previous state is kept for one undo.
    void ReplaceFieldSelection(std::u32string insert)
    {
        std::u32string text = FromUtf8(Text());
        const auto [low, high] = FieldSelection();
        // The limit counts what remains after the selection is gone. With 8 characters, 3 of them
        // selected and a limit of 10, 5 are kept and 5 more fit, so a paste of 7 is cut to 5. If
        // nothing fits, the selection is still removed.
        const std::size_t kept = text.size() - (high - low);
        insert.resize(std::min(insert.size(), m_limit > kept ? m_limit - kept : 0));
        // Leaves before the undo step is overwritten, so a keystroke without effect doesn't cost
        // the user the previous one.
        if (insert.empty() && low == high)
            return;
        m_fieldUndo = RFieldUndo{text, low, high};
        text.replace(low, high - low, insert);
        const std::size_t caret = low + insert.size();
        SetFieldText(text, caret, caret);
    }

    // Undo swaps the field with its state before the last change, so a
    // second undo redoes it.
    void UndoField()
    {
        if (!m_fieldUndo)
            return;
        const auto [low, high] = FieldSelection();
        const RFieldUndo previous{FromUtf8(Text()), low, high};
        // Copied out before m_fieldUndo takes the present state, since both use the same slot.
        const RFieldUndo restored = *m_fieldUndo;
        m_fieldUndo = previous;
        SetFieldText(restored.text, restored.start, restored.end);
    }

    void CopyFieldSelection() const
    {
        const auto [low, high] = FieldSelection();
        // With nothing selected the clipboard keeps what it has.
        if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && low != high)
            clipboard->setText(QString::fromStdU32String(FromUtf8(Text()).substr(low, high - low)));
    }

    RECT FieldRect() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        // Leaves kButtonWidth free on the right: a client area 100 wide gives a field from 0 to
        // 84, and one narrower than the button gives an empty field. Hit tests and drawing both
        // use this, so they agree on where the button begins.
        return RECT{0, 0, std::max<LONG>(0, client.right - kButtonWidth), static_cast<LONG>(m_fieldHeight)};
    }

    // The button beside the field that opens the list.
    void DrawDropButton(HDC dc) const
    {
        if (Kind() == CBS_SIMPLE)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        const RECT button{FieldRect().right, 0, client.right, std::max<LONG>(client.bottom, m_fieldHeight)};
        FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &button, GetSysColorBrush(COLOR_BTNSHADOW));
        const bool enabled = IsWindowEnabled(Window()) != FALSE;
        // The DC belongs to the caller, so its brush and pen are put back once the arrow is drawn.
        const HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        DrawControlArrow(dc, button, false, false);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }

    // The owner draws the selection field as the current item (-1 for none)
    // with ODS_COMBOBOXEDIT.
    void DrawFieldInto(HDC dc, UINT action) const
    {
        if (Kind() == CBS_DROPDOWN)
        {
            DrawEditField(dc);
            return;
        }
        UINT state = ODS_COMBOBOXEDIT;
        // While the list is open the highlight belongs to the list, so the field is drawn
        // unselected even with the focus.
        if (Focused() && !m_dropped)
            state |= ODS_SELECTED | ODS_FOCUS;
        if (!IsWindowEnabled(Window()))
            state |= ODS_DISABLED;
        SendDrawItem(ODT_COMBOBOX, static_cast<UINT>(m_current), action, state, dc, FieldRect(),
                     m_items.Valid(m_current) ? m_items.At(m_current).data : 0);
    }

    // An editable field is an edit box: it shows what was typed or chosen,
    // in the control's font; the owner draws only the list's rows.
    void DrawEditField(HDC dc) const
    {
        // The field takes the control's height beside its button.
        RECT field = FieldRect();
        RECT client;
        GetClientRect(Window(), &client);
        field.bottom = std::max(field.bottom, client.bottom);
        const bool enabled = IsWindowEnabled(Window()) != FALSE;
        FillRect(dc, &field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
        const HGDIOBJ previous = SelectObject(dc, HFONT(static_cast<std::uint32_t>(SendMessage(Window(), WM_GETFONT, 0, 0))));
        const int mode = SetBkMode(dc, TRANSPARENT);
        const COLORREF colour =
            SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        const std::string text = Text();
        SIZE extent{};
        // An empty text is measured as one space, so the caret still has a line's height.
        GetTextExtentPoint32(dc, text.empty() ? " " : text.c_str(), std::max(1, static_cast<int>(text.size())), &extent);
        // Centres the line but keeps at least one pixel above it. In a field 24 high with text 16
        // high, top is 4 and bottom 20; taller text is cut one pixel above the field's lower edge.
        const LONG top = field.top + std::max<LONG>(1, (field.bottom - field.top - extent.cy) / 2);
        const LONG bottom = std::min<LONG>(top + extent.cy, field.bottom - 1);
        // The x of the character index in the text as drawn.
        const auto xAt = [&](std::size_t index)
        {
            // Selection positions count characters while the GDI calls take UTF-8 bytes, so the
            // prefix is cut in characters and converted back before it is measured. The x is
            // capped at the field's last pixel, which keeps a long text's caret off the button.
            const std::string before = ToUtf8(FromUtf8(text).substr(0, index));
            SIZE part{};
            if (!before.empty())
                GetTextExtentPoint32(dc, before.c_str(), static_cast<int>(before.size()), &part);
            return std::min<LONG>(field.left + 2 + part.cx, field.right - 1);
        };
        const auto [low, high] = FieldSelection();
        const bool typing = Focused() && !m_dropped;
        if (typing && low != high)
        {
            const RECT selected{xAt(low), top, xAt(high), bottom};
            // Filled before TextOut, since it would otherwise cover the selected text.
            FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        TextOut(dc, field.left + 2, top, text.c_str(), static_cast<int>(text.size()));
        if (typing && low == high)
        {
            const LONG x = xAt(high);
            const RECT caret{x, top, x + 1, bottom};
            FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
        }
        SetTextColor(dc, colour);
        SetBkMode(dc, mode);
        if (previous)
            SelectObject(dc, previous);
    }

    // Draws at once through a window DC instead of waiting for WM_PAINT. A combo that isn't
    // owner-drawn returns here, as its mirror shows the field.
    void DrawField(UINT action) const
    {
        if (!OwnerDrawn())
            return;
        if (const HDC dc = GetDC(Window()))
        {
            DrawFieldInto(dc, action);
            ReleaseDC(Window(), dc);
        }
    }

    // Asking for the state already in effect does nothing, so repeated CB_SHOWDROPDOWN messages
    // send no further notifications.
    void ShowDropDown(bool show)
    {
        if (show == m_dropped || Kind() == CBS_SIMPLE)
            return;
        if (show)
        {
            // Sent before the list is built, so a parent that fills the combo on CBN_DROPDOWN has
            // its items included.
            NotifyCommand(CBN_DROPDOWN);
            m_dropped = true;
            m_dropStart = m_current;
            RedrawCaret();
            if (auto* combo = dynamic_cast<QComboBox*>(Mirror()); combo && combo->isVisible())
                combo->showPopup();
            else if (OwnerDrawn())
                OpenDropList();
        }
        else
            Close(true);
    }

    // An editable field shows its caret only while its list is closed.
    void RedrawCaret() const
    {
        if (Kind() == CBS_DROPDOWN)
            DrawField(ODA_FOCUS);
    }

    void Close(bool accept)
    {
        // Cleared first: the notifications and popup calls below can lead back here, and
        // ShowDropDown, WM_KILLFOCUS and the dismiss callback look at this flag before closing.
        m_dropped = false;
        RedrawCaret();
        if (auto* combo = dynamic_cast<QComboBox*>(Mirror()))
            combo->hidePopup();
        if (m_list)
        {
            m_list->Close();
            // Deletion is put off because a pick arrives from the list's own mouse or key handler,
            // which is still running. m_list becomes null once the list is gone.
            m_list->deleteLater();
        }
        NotifyCommand(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
        NotifyCommand(CBN_CLOSEUP);
    }

    // A choice from the list: the parent hears it is final, the list
    // closes, then the selection changes.
    void Pick(int index)
    {
        if (!m_items.Valid(index))
            return;
        // Worked out before SetCurrent overwrites m_current. The second test catches a selection
        // that was moved while the list was open and not yet reported.
        const bool changed = index != m_current || m_dropStart != m_current;
        SetCurrent(index);
        if (m_dropped)
            Close(true);
        else
            NotifyCommand(CBN_SELENDOK);
        if (changed)
            NotifyCommand(CBN_SELCHANGE);
        m_dropStart = m_current;
    }

    void Key(int key)
    {
        // Arrow moves in the open list have already been reported, and each sets m_dropStart.
        // Enter therefore sends CBN_SELCHANGE just when the selection was changed some other way
        // since, for example by CB_SETCURSEL.
        if (key == VK_RETURN && m_dropped)
        {
            Close(true);
            if (m_dropStart != m_current)
                NotifyCommand(CBN_SELCHANGE);
            m_dropStart = m_current;
            return;
        }
        if (key == VK_ESCAPE && m_dropped)
        {
            Close(false);
            return;
        }
        if (key == VK_F4)
        {
            ShowDropDown(!m_dropped);
            return;
        }
        if (m_items.Count() == 0)
            return;
        int index = m_current;
        if (key == VK_DOWN)
            index = m_current < 0 ? 0 : m_current + 1;
        else if (key == VK_UP)
            index = m_current < 0 ? 0 : m_current - 1;
        else if (key == VK_HOME)
            index = 0;
        else if (key == VK_END)
            index = m_items.Count() - 1;
        else
            return;
        // At either end the step is held back to the current item, so pressing Down on the last
        // one returns without a notification.
        index = std::clamp(index, 0, m_items.Count() - 1);
        if (index == m_current)
            return;
        if (m_dropped)
        {
            // Moving in the open list changes the selection; Enter makes it final.
            SetCurrent(index);
            NotifyCommand(CBN_SELCHANGE);
            m_dropStart = m_current;
        }
        else
            Pick(index);
    }

    void Character(char32_t character)
    {
        if (Kind() == CBS_DROPDOWNLIST)
        {
            // A letter selects the next item starting with it.
            if (character < 0x20)
                return;
            // Starts from the current item, so typing the same letter again moves on; finding the
            // current item itself sends nothing.
            const int found = m_items.Find(m_current, ToUtf8(std::u32string(1, character)), false);
            if (found >= 0 && found != m_current)
                Pick(found);
            return;
        }
        // The field is an edit box: the control keys an edit box knows.
        switch (character)
        {
        case 0x01: // Ctrl+A
            SelectWholeField();
            return;
        case 0x1A: // Ctrl+Z
            UndoField();
            return;
        case 0x03: // Ctrl+C
            CopyFieldSelection();
            return;
        case 0x18: // Ctrl+X
            CopyFieldSelection();
            ReplaceFieldSelection(std::u32string());
            return;
        case 0x16: // Ctrl+V
            if (const QClipboard* clipboard = QGuiApplication::clipboard())
            {
                std::u32string pasted = clipboard->text().toStdU32String();
                // The field has one line, so pasted text ends at its first control character:
                // "ab", a line break and "cd" paste as "ab". A tab cuts it in the same way.
                pasted.erase(std::find_if(pasted.begin(), pasted.end(), [](char32_t c) { return c < 0x20; }),
                             pasted.end());
                ReplaceFieldSelection(pasted);
            }
            return;
        case 0x08:
        {
            const auto [low, high] = FieldSelection();
            // With nothing selected, backspace first selects the character before the caret and
            // then deletes like any selection. At position 0 there is nothing to select and
            // ReplaceFieldSelection returns. Undo brings back this widened selection: "abc" with
            // the caret at 3 becomes "ab", then "abc" with "c" selected.
            if (low == high && low > 0)
                m_fieldStart = low - 1;
            ReplaceFieldSelection(std::u32string());
            return;
        }
        default:
            break;
        }
        if (character < 0x20)
            return;
        ReplaceFieldSelection(std::u32string(1, character));
    }

    // The owner draws each row of the open list as it draws list items.
    void OpenDropList()
    {
        const QWidget* host = GetWindowWidget(Window());
        if (!host || !host->isVisible() || m_items.Count() == 0)
            return;
        RECT rect;
        GetWindowRect(Window(), &rect);
        const int width = DroppedWidth();
        const int height = static_cast<int>(m_itemHeight);
        auto* list = new RDropList(
            m_items.Count(), height, width,
            [this](HDC dc, int index, bool selected, const RECT& row)
            {
                SendDrawItem(ODT_COMBOBOX, static_cast<UINT>(index), ODA_DRAWENTIRE,
                             selected ? ODS_SELECTED : 0, dc, row,
                             m_items.Valid(index) ? m_items.At(index).data : 0);
            },
            [this](int index) { Pick(index); },
            [this]
            {
                if (m_dropped)
                    Close(false);
            });
        // Stored before Open, since drawing the rows calls the owner, and a selection change or
        // close made from there has to find the list.
        m_list = list;
        list->Open(POINT{rect.left, rect.bottom}, m_current);
    }

    // The field as it was before a change: its text and the selection in it, in characters.
    struct RFieldUndo
    {
        std::u32string text;
        std::size_t start;
        std::size_t end;
    };

    QPointer<RDropList> m_list;
    RItemList m_items;
    // The editable field's selection (characters, either order) and its
    // one undo step.
    std::size_t m_fieldStart = 0;
    std::size_t m_fieldEnd = 0;
    std::optional<RFieldUndo> m_fieldUndo;
    // Index of the selected item, or -1 for none. Add, CB_DELETESTRING and CB_RESETCONTENT adjust
    // it so that it doesn't point at another item.
    int m_current = -1;
    // The selection as last settled: taken when the list opens and again after a pick or a move. A
    // difference from m_current means the parent may still be owed a CBN_SELCHANGE.
    int m_dropStart = -1;
    // Covers both the mirror's popup and the owner-drawn list, so it is what to test for an open
    // list, not m_list.
    bool m_dropped = false;
    int m_droppedWidth = 0;
    UINT m_fieldHeight = kDefaultItemHeight + 2;
    UINT m_itemHeight = kDefaultItemHeight;
    std::size_t m_limit = kLargestLimit;
};
} // namespace

// Has to run before the first "ComboBox" window is created, because the class name is what ties
// such a window to RComboBox.
void RegisterComboBoxClass()
{
    RegisterControlClass("ComboBox", &ControlProc<RComboBox>, CS_DBLCLKS);
}
