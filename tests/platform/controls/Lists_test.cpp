/*
 * Drives list boxes and combo boxes with window messages and checks the answers, the stored items
 * and the notifications that reach the parent. What both controls share runs once for each of
 * them, with the message numbers taken from the test parameter; the rest is tested on the one
 * control it concerns. The owner-draw tests record the measure and draw messages as the parent
 * gets them and compare whole sequences, so they clear the records before the step under test.
 * Some tests go through the window handle to the Qt widgets behind it, to find a row on screen or
 * to send events to an open list.
 */
#include "platform/window/WindowWidget.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QMouseEvent>

using namespace control_test;

namespace
{
// List boxes and combo boxes answer the same list messages with their own
// numbers; one table drives both.
struct RListMessages
{
    const char* className;
    DWORD style;
    // The two tables below fill these by position, so a message added here needs its number at the
    // same place in both.
    UINT add, insert, remove, reset, count, setCurSel, getCurSel, getText, getTextLen, getData, setData, find,
        findExact, initStorage;
    WORD selChange;
};
const RListMessages kList{
    "ListBox",      LBS_NOTIFY,    LB_ADDSTRING,       LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
    LB_GETCOUNT,    LB_SETCURSEL,  LB_GETCURSEL,       LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETITEMDATA,
    LB_SETITEMDATA, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_INITSTORAGE,  LBN_SELCHANGE};
const RListMessages kCombo{
    "ComboBox",     CBS_DROPDOWNLIST, CB_ADDSTRING,       CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
    CB_GETCOUNT,    CB_SETCURSEL,     CB_GETCURSEL,       CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
    CB_SETITEMDATA, CB_FINDSTRING,    CB_FINDSTRINGEXACT, CB_INITSTORAGE,  CBN_SELCHANGE};

class Lists : public RControlFixture, public testing::WithParamInterface<RListMessages>
{
protected:
    HWND MakeList(DWORD extra = 0)
    {
        return Make(GetParam().className, GetParam().style | extra | WS_VSCROLL);
    }
    static LRESULT Send(HWND list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(list, message, wParam, lParam);
    }
};

TEST_P(Lists, AddInsertDeleteResetAndCount)
{
    const RListMessages& m = GetParam();
    const HWND list = MakeList();
    EXPECT_EQ(Send(list, m.add, 0, Text("beta")), 0);
    EXPECT_EQ(Send(list, m.add, 0, Text("alpha")), 1); // unsorted: appended
    EXPECT_EQ(Send(list, m.insert, 0, Text("first")), 0);
    // An insert at -1 appends: after "first", "beta" and "alpha" the new item gets index 3. An
    // index past the end, such as 9, is refused rather than moved to the end.
    EXPECT_EQ(Send(list, m.insert, static_cast<WPARAM>(-1), Text("last")), 3);
    EXPECT_EQ(Send(list, m.insert, 9, Text("nowhere")), -1);
    EXPECT_EQ(Send(list, m.count), 4);
    // Removing answers how many items are left. With "beta" gone, "alpha" moves to index 1, and 3
    // is now one past the last item.
    EXPECT_EQ(Send(list, m.remove, 1), 3);
    EXPECT_EQ(Send(list, m.remove, 3), -1);
    char buffer[32] = {};
    // The answer is the text's length without the terminator, 5 for "alpha".
    EXPECT_EQ(Send(list, m.getText, 1, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "alpha");
    EXPECT_EQ(Send(list, m.reset), 0);
    EXPECT_EQ(Send(list, m.count), 0);
}

TEST_P(Lists, BadIndicesAnswerErrAndWriteNothing)
{
    const RListMessages& m = GetParam();
    const HWND list = MakeList();
    Send(list, m.add, 0, Text("one"));
    Send(list, m.add, 0, Text("two"));
    // With two items, 2 is the first index out of range. The negative ones arrive as huge unsigned
    // values and must be refused as well, not taken as "last" or "all".
    for (const WPARAM index : {WPARAM(2), WPARAM(99), static_cast<WPARAM>(-1), static_cast<WPARAM>(-5)})
    {
        SCOPED_TRACE(static_cast<INT>(index));
        char buffer[8];
        // The marker bytes show that a refused read writes nothing at all, not even a terminator.
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(Send(list, m.getText, index, reinterpret_cast<LPARAM>(buffer)), -1);
        EXPECT_EQ(std::count(buffer, buffer + sizeof buffer, '#'), 8);
        EXPECT_EQ(Send(list, m.getTextLen, index), -1);
        EXPECT_EQ(Send(list, m.getData, index), -1);
        EXPECT_EQ(Send(list, m.setData, index, 5), -1);
        EXPECT_EQ(Send(list, m.remove, index), -1);
    }
    EXPECT_EQ(Send(list, m.count), 2);
}

TEST_P(Lists, ExactFindIgnoresCaseAndAnswersErrWhenMissing)
{
    const RListMessages& m = GetParam();
    const HWND list = MakeList();
    for (const char* text : {"Apple", "banana", "Cherry", "apple pie"})
        Send(list, m.add, 0, Text(text));
    // The search begins after start and wraps round, so -1 begins at the top. "APPLE" as a prefix
    // after 0 finds "apple pie" at 3, "app" after 3 wraps to 0, and an exact "apple" after 0 goes
    // all the way round to 0 itself. An empty text equals none of these items.
    struct RCase
    {
        UINT message;
        int start;
        const char* text;
        LRESULT found;
    } const cases[] = {
        {m.findExact, -1, "apple", 0},  {m.findExact, -1, "APPLE", 0},  {m.findExact, -1, "BaNaNa", 1},
        {m.findExact, -1, "cherry", 2}, {m.findExact, -1, "grape", -1}, {m.findExact, -1, "appl", -1},
        {m.findExact, 0, "apple", 0},   {m.find, 0, "APPLE", 3},        {m.find, 3, "app", 0},
        {m.find, -1, "ch", 2},          {m.find, -1, "x", -1},          {m.findExact, -1, "", -1},
    };
    for (const RCase& c : cases)
        EXPECT_EQ(Send(list, c.message, static_cast<WPARAM>(c.start), Text(c.text)), c.found)
            << c.text << " after " << c.start;
    // A null text is the empty text: no exact match, every item a prefix match.
    EXPECT_EQ(Send(list, m.findExact, static_cast<WPARAM>(-1), 0), -1);
    EXPECT_EQ(Send(list, m.find, static_cast<WPARAM>(-1), 0), 0);
}

TEST_P(Lists, SelectionAndDataAndSortedStyle)
{
    const RListMessages& m = GetParam();
    const HWND list = MakeList();
    Send(list, m.add, 0, Text("a"));
    Send(list, m.add, 0, Text("b"));
    EXPECT_EQ(Send(list, m.getCurSel), -1);
    EXPECT_EQ(Send(list, m.setCurSel, 1), 1);
    EXPECT_EQ(Send(list, m.getCurSel), 1);
    // A bad index does more than fail: it also clears the selection, as the next check shows.
    EXPECT_EQ(Send(list, m.setCurSel, 7), -1);
    EXPECT_EQ(Send(list, m.getCurSel), -1);
    EXPECT_EQ(Send(list, m.setData, 0, 0x1234), 0);
    EXPECT_EQ(Send(list, m.getData, 0), 0x1234);
    // Choosing by setting notifies nobody; the keyboard does.
    EXPECT_TRUE(Commands(list).empty());
    SetFocus(list);
    // Nothing is selected at this point, so the down arrow picks item 0.
    Send(list, WM_KEYDOWN, VK_DOWN);
    const std::vector<WORD> codes = Commands(list);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), m.selChange), 1);
    EXPECT_EQ(Send(list, m.getCurSel), 0);

    // The two controls have different bits for sorting, so the style is chosen by class name.
    const HWND sorted = MakeList(std::string(m.className) == "ListBox" ? LBS_SORT : CBS_SORT);
    for (const char* text : {"pear", "Apple", "fig", "banana"})
        Send(sorted, m.add, 0, Text(text));
    // An insert at a given index ignores the sorting, so "zebra" stays in front of the four added
    // items, which are in alphabetical order.
    EXPECT_EQ(Send(sorted, m.insert, 0, Text("zebra")), 0);
    std::vector<std::string> order;
    for (int i = 0; i < Send(sorted, m.count); ++i)
    {
        char buffer[16] = {};
        Send(sorted, m.getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        order.push_back(buffer);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"zebra", "Apple", "banana", "fig", "pear"}));
}

TEST_P(Lists, StorageBeyondWhatAListHoldsIsErrSpace)
{
    const RListMessages& m = GetParam();
    const HWND list = MakeList();
    // With enough room the answer is the number of items asked for. A count that is too large
    // answers -2, the value of both LB_ERRSPACE and CB_ERRSPACE.
    EXPECT_EQ(Send(list, m.initStorage, 100, 4000), 100);
    EXPECT_EQ(Send(list, m.initStorage, static_cast<WPARAM>(0x7FFFFFFF), 0), -2);
}

// Names each run after its window class, so a failure tells which of the two controls it came
// from.
INSTANTIATE_TEST_SUITE_P(ListAndCombo, Lists, testing::Values(kList, kCombo),
                         [](const auto& info) { return std::string(info.param.className); });

class ListBoxes : public RControlFixture
{
};

TEST_F(ListBoxes, ClicksNotifyOnlyWithTheNotifyStyle)
{
    for (const DWORD style : {DWORD(0), LBS_NOTIFY})
    {
        const HWND list = Make("ListBox", style);
        SendMessage(list, LB_ADDSTRING, 0, Text("a"));
        SendMessage(list, LB_ADDSTRING, 0, Text("b"));
        ClearLog();
        // A y of 20 falls in the second row, as the selected index of 1 confirms. The double click
        // lands on the row already selected, so it must not report a second change.
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(4, 20));
        SendMessage(list, WM_LBUTTONUP, 0, Point(4, 20));
        SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(4, 20));
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
        std::vector<WORD> codes = Commands(list);
        // The click also moves the focus, and those codes are not part of what is compared.
        std::erase_if(codes, [](WORD code) { return code == LBN_SETFOCUS || code == LBN_KILLFOCUS; });
        EXPECT_EQ(codes, style ? (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}) : std::vector<WORD>{});
        SetFocus(HWND());
        DestroyWindow(list);
    }
}

// Qt draws a plain list's rows in the font's height and scrolls them itself:
// a click takes the row shown under it.
TEST_F(ListBoxes, AClickOnAShownPlainListTakesTheRowShownThere)
{
    const HWND list = Make("ListBox", LBS_NOTIFY | WS_VSCROLL | WS_VISIBLE, 100, RECT{10, 10, 160, 200});
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back("Row " + std::to_string(i));
    for (const std::string& text : texts)
        SendMessage(list, LB_ADDSTRING, 0, Text(text.c_str()));
    // The list's rows are drawn by a Qt list widget inside the window's own widget, and only that
    // one knows where a row is shown.
    auto* shown = GetWindowWidget(list)->findChild<QListWidget*>();
    ASSERT_NE(shown, nullptr);
    if (!shown->isVisible())
        GTEST_SKIP() << "the list is not on screen";
    // Forty rows do not fit in 190 pixels, so the list has to scroll between the two. A click that
    // took the row from y alone, without the scroll position, would select the wrong one.
    for (const int row : {12, 30})
    {
        shown->scrollToItem(shown->item(row));
        // The row's rectangle is relative to the viewport, so its centre is first mapped to the
        // list widget, which adds the offset of any frame.
        const QPoint at = shown->viewport()->mapTo(shown, shown->visualItemRect(shown->item(row)).center());
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(at.x(), at.y()));
        SendMessage(list, WM_LBUTTONUP, 0, Point(at.x(), at.y()));
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), row);
    }
    SetFocus(HWND());
    DestroyWindow(list);
}

// A row wider than the list shows a horizontal bar only when the list's
// style asks for one.
TEST_F(ListBoxes, AWideRowShowsAHorizontalBarOnlyWithItsStyle)
{
    for (const DWORD style : {DWORD(0), DWORD(WS_HSCROLL)})
    {
        SCOPED_TRACE(style);
        const HWND list = Make("ListBox", LBS_NOTIFY | WS_VSCROLL | WS_VISIBLE | style, 100, RECT{10, 10, 110, 200});
        SendMessage(list, LB_ADDSTRING, 0, Text("A row of text far wider than the list that holds it"));
        auto* shown = GetWindowWidget(list)->findChild<QListWidget*>();
        ASSERT_NE(shown, nullptr);
        if (!shown->isVisible())
            GTEST_SKIP() << "the list is not on screen";
        // Qt may put off layout work to posted events, so these have to run before the bar's
        // visibility means anything.
        QCoreApplication::processEvents();
        EXPECT_EQ(shown->horizontalScrollBar()->isVisible(), style != 0);
        DestroyWindow(list);
    }
}

TEST_F(ListBoxes, OwnerDrawnWithoutStringsKeepsDataAsText)
{
    // Without LBS_HASSTRINGS the lParam is the item's value itself and is not read as a pointer to
    // text.
    const HWND list = Make("ListBox", LBS_OWNERDRAWFIXED);
    SendMessage(list, LB_ADDSTRING, 0, 0xABCD);
    // The item's "text" is the stored value, so its length is the size of a pointer, and
    // LB_GETTEXT writes that many bytes into the caller's variable. An exact find compares values
    // in the same way.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), static_cast<LRESULT>(sizeof(std::uintptr_t)));
    std::uintptr_t data = 0;
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(data, 0xABCDu);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 0xABCD);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0xABCD), 0);

    // A sorted list without strings asks its owner to order items.
    On(Parent(), WM_COMPAREITEM,
       [](HWND, WPARAM, LPARAM lParam)
       {
           const auto* compare = reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam);
           // Gives -1, 0 or 1: when the first comparison fails, the second turns into 1 for
           // greater and 0 for equal.
           return static_cast<LRESULT>(
               compare->itemData1 < compare->itemData2 ? -1 : compare->itemData1 > compare->itemData2);
       });
    // The compare handler has to be in place before the first items go in, as the order is settled
    // while adding: 30, 10, 20 is held as 10, 20, 30.
    const HWND sorted = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT, 101);
    for (const LPARAM value : {LPARAM(30), LPARAM(10), LPARAM(20)})
        SendMessage(sorted, LB_ADDSTRING, 0, value);
    EXPECT_EQ(SendMessage(sorted, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessage(sorted, LB_GETITEMDATA, 2, 0), 30);
}

// Owner-drawn lists and combos, recorded as the owner sees them.
class OwnerDraw : public RControlFixture
{
protected:
    // One shape for both messages, so that a whole sequence can be compared with a single ==. A
    // measure record leaves the action, state and rectangle at zero and dc false; for a draw, dc
    // tells whether a device context came with it.
    struct RRecord
    {
        UINT message;
        UINT type;
        UINT item;
        UINT action;
        UINT state;
        RECT rect;
        std::uintptr_t data;
        bool dc;
        friend bool operator==(const RRecord&, const RRecord&) = default;
    };

    // The handlers are set before a test makes its control, because a fixed-height owner-drawn
    // control asks for its measure while it is being created.
    OwnerDraw()
    {
        On(Parent(), WM_MEASUREITEM,
           [this](HWND, WPARAM, LPARAM lParam)
           {
               auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
               // Two different heights show which answer was used where: 22 for a combo's field,
               // measured as item -1, and 20 for the rows.
               measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 22 : 20;
               records.push_back(
                   {WM_MEASUREITEM, measure->CtlType, measure->itemID, 0, 0, {}, measure->itemData, false});
               return TRUE;
           });
        On(Parent(), WM_DRAWITEM,
           [this](HWND, WPARAM, LPARAM lParam)
           {
               const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
               records.push_back({WM_DRAWITEM, draw->CtlType, draw->itemID, draw->itemAction, draw->itemState,
                                  draw->rcItem, draw->itemData, static_cast<bool>(draw->hDC)});
               return TRUE;
           });
    }

    std::vector<RRecord> records;
};

// The item number in messages that concern no item: the focus of an empty list, the measure of a
// combo's field, or a field with nothing selected.
constexpr UINT kNone = static_cast<UINT>(-1);

TEST_F(OwnerDraw, ListSendsMeasureDrawSelectAndFocusInOrder)
{
    const HWND list = Make("ListBox", LBS_OWNERDRAWFIXED, 100, RECT{0, 0, 100, 50});
    // With LBS_OWNERDRAWFIXED one measure at creation serves all rows, so it is sent while the
    // list is still empty and none follows for the items added later.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (RRecord{WM_MEASUREITEM, ODT_LISTBOX, 0, 0, 0, {}, 0, false}));
    records.clear();

    // Empty and focused: the focus is drawn with no item.
    SetFocus(list);
    UpdateWindow(list);
    ASSERT_FALSE(records.empty());
    // How often the empty list draws is left open; what counts is that each draw has this form.
    for (const RRecord& record : records)
    {
        EXPECT_EQ(record.item, kNone);
        EXPECT_EQ(record.action, ODA_FOCUS);
        EXPECT_EQ(record.state, ODS_FOCUS);
    }
    SetFocus(HWND());
    records.clear();

    for (const LPARAM data : {LPARAM(11), LPARAM(22), LPARAM(33), LPARAM(44)})
        SendMessage(list, LB_ADDSTRING, 0, data);
    // The rows start at 0, 20 and 40, and the fourth would start at 60, below the 50-pixel window,
    // so 44 is not drawn. The third keeps its full rectangle down to 60 although only half of it
    // shows.
    UpdateWindow(list);
    // 50 pixels of 20-pixel rows: three rows show.
    EXPECT_EQ(records, (std::vector<RRecord>{
                           {WM_DRAWITEM, ODT_LISTBOX, 0, ODA_DRAWENTIRE, 0, {0, 0, 100, 20}, 11, true},
                           {WM_DRAWITEM, ODT_LISTBOX, 1, ODA_DRAWENTIRE, 0, {0, 20, 100, 40}, 22, true},
                           {WM_DRAWITEM, ODT_LISTBOX, 2, ODA_DRAWENTIRE, 0, {0, 40, 100, 60}, 33, true},
                       }));
    records.clear();

    // A selection change draws without waiting for UpdateWindow. Moving from row 1 to row 2 first
    // draws row 1 without the selected state, then row 2 with it. Taking the focus afterwards
    // draws only the selected row, now with both states.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SetFocus(list);
    EXPECT_EQ(
        records,
        (std::vector<RRecord>{
            {WM_DRAWITEM, ODT_LISTBOX, 1, ODA_SELECT, ODS_SELECTED, {0, 20, 100, 40}, 22, true},
            {WM_DRAWITEM, ODT_LISTBOX, 1, ODA_SELECT, 0, {0, 20, 100, 40}, 22, true},
            {WM_DRAWITEM, ODT_LISTBOX, 2, ODA_SELECT, ODS_SELECTED, {0, 40, 100, 60}, 33, true},
            {WM_DRAWITEM, ODT_LISTBOX, 2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS, {0, 40, 100, 60}, 33, true},
        }));
    SetFocus(HWND());
}

TEST_F(OwnerDraw, VariableListMeasuresEachItem)
{
    const HWND list = Make("ListBox", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    // Unlike the fixed style, nothing is measured at creation; each item is measured once as it is
    // added.
    EXPECT_TRUE(records.empty());
    SendMessage(list, LB_ADDSTRING, 0, Text("a"));
    SendMessage(list, LB_ADDSTRING, 0, Text("b"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].message, static_cast<UINT>(WM_MEASUREITEM));
    EXPECT_EQ(records[1].item, 1u);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 1, 0), 20);
    RECT rect;
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    // Row 1 begins where row 0 ends, so its top is the measured height of row 0.
    EXPECT_EQ(rect.top, 20);
}

TEST_F(OwnerDraw, ComboMeasuresFieldThenItemsAndDrawsTheFieldAsItsSelection)
{
    const HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 100, RECT{0, 0, 120, 24});
    EXPECT_EQ(records, (std::vector<RRecord>{{WM_MEASUREITEM, ODT_COMBOBOX, kNone, 0, 0, {}, 0, false},
                                             {WM_MEASUREITEM, ODT_COMBOBOX, 0, 0, 0, {}, 0, false}}));
    // The field and the rows keep separate heights: -1 asks for the field's 22, any row index for
    // the rows' 20.
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 22);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 20);
    records.clear();

    UpdateWindow(combo);
    // The field is as high as its measure and leaves 120 - 104 = 16 pixels at the right for the
    // drop button.
    const RECT field{0, 0, 104, 22};
    EXPECT_EQ(records, (std::vector<RRecord>{{WM_DRAWITEM, ODT_COMBOBOX, kNone, ODA_DRAWENTIRE,
                                              ODS_COMBOBOXEDIT, field, 0, true}}));
    records.clear();

    // Selecting an item draws the field at once with that item's data, but without ODS_SELECTED.
    // The field shows as selected only when the combo has the focus as well, in the second draw.
    SendMessage(combo, CB_ADDSTRING, 0, 7);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    EXPECT_EQ(records, (std::vector<RRecord>{
                           {WM_DRAWITEM, ODT_COMBOBOX, 0, ODA_SELECT, ODS_COMBOBOXEDIT, field, 7, true},
                           {WM_DRAWITEM, ODT_COMBOBOX, 0, ODA_FOCUS,
                            ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS, field, 7, true},
                       }));
    SetFocus(HWND());
}

TEST_F(OwnerDraw, AnOpenComboListIsDrawnByTheOwnerAndPicksWithTheMouseOrTheKeys)
{
    const HWND combo = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 100, RECT{0, 0, 120, 24});
    for (LPARAM data : {7, 8, 9})
        SendMessage(combo, CB_ADDSTRING, 0, data);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    records.clear();
    // The list opens as a Qt popup of its own, so it is looked up through the application and not
    // as a child of the combo.
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // Every row, the current one selected, at its place in the list.
    std::vector<RRecord> rows;
    // The field may be drawn again when the list opens. Its draws carry ODS_COMBOBOXEDIT, which
    // tells them apart from the rows.
    for (const RRecord& record : records)
        if (record.message == WM_DRAWITEM && !(record.state & ODS_COMBOBOXEDIT))
            rows.push_back(record);
    // Rows in the open list are 20 high and span the full 120 pixels, not just the 104 of the
    // field, so row 2 covers 40 to 60.
    const auto row = [](UINT item, UINT state, std::uintptr_t data)
    {
        return RRecord{WM_DRAWITEM,    ODT_COMBOBOX, item,
                       ODA_DRAWENTIRE, state,        RECT{0, LONG(item) * 20, 120, LONG(item + 1) * 20},
                       data,           true};
    };
    EXPECT_EQ(rows, (std::vector<RRecord>{row(0, 0, 7), row(1, ODS_SELECTED, 8), row(2, 0, 9)}));

    // A click on the last row picks it and closes the list.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 50), QPointF(30, 50), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A y of 50 lies in row 2. The release alone makes the choice, with no press before it.
    QCoreApplication::sendEvent(list, &release);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The log runs from the combo's creation, so this also shows that adding items and
    // CB_SETCURSEL sent nothing. With the mouse, the change is reported after the list has closed.
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    // Up and Enter pick the row above; Escape closes without a change.
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // The keys go to the popup as Qt events. Up moves from row 2 to row 1, and Return accepts it
    // and closes the list.
    for (const int key : {Qt::Key_Up, Qt::Key_Return})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
    }
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The popup is looked up again after each opening, as a pointer from an earlier one may no
    // longer be valid.
    list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &escape);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Commands(combo).back(), WORD(CBN_CLOSEUP));
    DestroyWindow(combo);
}

class Combos : public RControlFixture
{
};

TEST_F(Combos, ADropDownTakesItsGivenHeightForItsListAndShowsOneLine)
{
    // For the two drop-down styles the height given at creation includes the list, so only 24 of
    // the 100 pixels remain as the window. CBS_SIMPLE has its list always in view and keeps the
    // full height.
    const struct
    {
        DWORD style;
        int height;
        int expected;
    } rows[] = {
        {CBS_DROPDOWNLIST, 100, 24},
        {CBS_DROPDOWN, 100, 24},
        {CBS_SIMPLE, 100, 100},
        // Already one line or less: left as given.
        {CBS_DROPDOWNLIST, 20, 20},
    };
    for (const auto& row : rows)
    {
        const HWND combo = Make("ComboBox", row.style, 100, RECT{10, 30, 160, 30 + row.height});
        ASSERT_TRUE(combo) << row.style;
        RECT place;
        GetWindowRect(combo, &place);
        EXPECT_EQ(place.right - place.left, 150) << row.style;
        EXPECT_EQ(place.bottom - place.top, row.expected) << row.style << " " << row.height;
        POINT corner{place.left, place.top};
        // GetWindowRect answers in screen coordinates, while the rect passed to Make was relative
        // to the parent, so the corner is converted before comparing.
        ScreenToClient(Parent(), &corner);
        EXPECT_EQ(corner.x, 10);
        EXPECT_EQ(corner.y, 30);
        DestroyWindow(combo);
    }
}

TEST_F(Combos, UserChoiceNotifiesInOrderAndSettingDoesNot)
{
    const HWND combo = Make("ComboBox", CBS_DROPDOWNLIST);
    for (const char* text : {"one", "two", "three"})
        SendMessage(combo, CB_ADDSTRING, 0, Text(text));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(TextOf(combo), "one");
    SetFocus(combo);
    ClearLog();
    // With the list closed, the arrow chooses and confirms in one go, so CBN_SELENDOK comes before
    // CBN_SELCHANGE. With the list open, further down, the arrow reports the change straight away
    // and Return only confirms and closes, so the two codes come the other way round.
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_SELENDOK, CBN_SELCHANGE}));
    EXPECT_EQ(TextOf(combo), "two");
    ClearLog();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(combo, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Commands(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    ClearLog();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    // Escape has already closed the list, so losing the focus adds CBN_KILLFOCUS but no second
    // CBN_CLOSEUP.
    SetFocus(HWND());
    EXPECT_EQ(Commands(combo),
              (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(Combos, EditFieldLimitWidthAndHeights)
{
    const HWND combo = Make("ComboBox", CBS_DROPDOWN, 100, RECT{0, 0, 120, 24});
    SendMessage(combo, CB_LIMITTEXT, 3, 0);
    SetFocus(combo);
    // Clearing after SetFocus leaves CBN_SETFOCUS out of the log, which is why the first code at
    // the end is CBN_EDITUPDATE.
    ClearLog();
    for (const char c : std::string("abcd"))
        SendMessage(combo, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ(TextOf(combo), "abc");
    const std::vector<WORD> codes = Commands(combo);
    // The limit of 3 refuses the "d", so only three changes are reported.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 3);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 120);
    EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 200, 0), 200);
    // The list cannot be narrower than the combo itself: 50 is raised to 120, and the answer is
    // the width in force.
    EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 50, 0), 120);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), CB_OKAY);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 30);
    // Index -1 sets the height of the field and 0 that of the rows; a height of 0 is refused.
    EXPECT_EQ(SendMessage(combo, CB_SETITEMHEIGHT, 0, 0), CB_ERR);
    SetFocus(HWND());
    EXPECT_EQ(Commands(combo).back(), CBN_KILLFOCUS);
    EXPECT_EQ(Commands(combo).front(), CBN_EDITUPDATE);
}

// The field of an editable combo is an edit box: entering it selects its
// text, Ctrl+A selects it again, typing replaces the selection, Ctrl+Z takes
// back the last change and a second Ctrl+Z brings it back.
TEST_F(Combos, AnEditableFieldSelectsTypesOverAndUndoesAsAnEditBox)
{
    // An owner-drawn field has to behave like a plain one when edited, so both styles go through
    // the same steps.
    for (const DWORD style : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)})
    {
        SCOPED_TRACE(style);
        const HWND combo = Make("ComboBox", style, 100, RECT{0, 0, 120, 24});
        const auto type = [combo](const std::string& keys)
        {
            for (const char c : keys)
                SendMessage(combo, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        };
        SetWindowText(combo, "12");
        SetFocus(combo);
        // The selection comes back with its start in the low word and its end in the high word, so
        // 0 and 2 cover the whole of "12".
        EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELONG(0, 2));
        type("24");
        EXPECT_EQ(TextOf(combo), "24");
        // Character 1 is Ctrl+A and character 0x1A, used below, is Ctrl+Z, sent as WM_CHAR just as
        // a keyboard would.
        type("\x01");
        EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELONG(0, 2));
        type("3");
        EXPECT_EQ(TextOf(combo), "3");
        // The last change was "3" replacing the selected "24", so undoing it restores both
        // characters at once. The undo counts as a change too, and taking it back returns "3".
        type("\x1a");
        EXPECT_EQ(TextOf(combo), "24");
        type("\x1a");
        EXPECT_EQ(TextOf(combo), "3");
        // Backspace takes a selection whole, else the character before the caret.
        SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(0, static_cast<WORD>(-1)));
        // An end of -1 reaches to the end of the text, so "10" replaces the "3". With no selection
        // left, the backspace removes only the "0".
        type("10\b");
        EXPECT_EQ(TextOf(combo), "1");
        SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(0, 1));
        type("\b");
        EXPECT_EQ(TextOf(combo), "");
        SetFocus(HWND());
        DestroyWindow(combo);
    }
}
} // namespace

namespace
{
// An editable field takes a click as an edit box does; only the button beside
// it, or any click while the list is open, opens or closes the list.
TEST_F(Combos, AClickInAnEditableFieldDoesNotOpenTheList)
{
    for (const DWORD style : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)})
    {
        SCOPED_TRACE(style);
        const HWND combo = Make("ComboBox", style, 100, RECT{0, 0, 120, 24});
        SendMessage(combo, CB_ADDSTRING, 0, Text("one"));
        // In a combo 120 wide, x = 10 lies in the field and x = 115 on the button at the right
        // edge.
        SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 8));
        EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(GetFocus(), combo);
        SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, Point(115, 8));
        EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        // The same point that only took the focus before now closes the list, because the list is
        // open.
        SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 8));
        EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        SetFocus(HWND());
    }
}

// The owner draws only the field and the rows: the control itself shows the
// button that opens the list, and an editable field shows where typing goes.
TEST_F(Combos, AnOwnerDrawnComboShowsItsDropButtonAndAFocusedFieldItsCaret)
{
    for (const DWORD kind : {DWORD(CBS_DROPDOWN), DWORD(CBS_DROPDOWNLIST)})
    {
        SCOPED_TRACE(kind);
        const HWND combo = Make("ComboBox", kind | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 100, RECT{0, 0, 120, 24});
        UpdateWindow(combo);
        RECT client;
        GetClientRect(combo, &client);
        // Measured from the client area, because the combo settles its own height and the arrow
        // and caret are placed around its middle.
        const int middle = client.bottom / 2;
        HDC dc = GetDC(combo);
        // The button takes the last 16 pixels, 104 to 120, so x = 112 hits the arrow in its
        // middle, while (106, 2) lies near its corner and shows the plain face.
        EXPECT_EQ(GetPixel(dc, 112, middle - 2), GetSysColor(COLOR_BTNTEXT)) << "the arrow";
        EXPECT_EQ(GetPixel(dc, 106, 2), GetSysColor(COLOR_BTNFACE)) << "the button";
        // The text is empty, so the caret would stand at the left edge of the field, where x = 2
        // is.
        EXPECT_EQ(GetPixel(dc, 2, middle), GetSysColor(COLOR_WINDOW)) << "no caret before the focus";
        ReleaseDC(combo, dc);
        SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, Point(112, middle));
        EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
        // The list is closed and the focus dropped again, so the caret check below starts from an
        // unfocused combo.
        SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
        SetFocus(HWND());
        // A CBS_DROPDOWNLIST field cannot be typed in, so only the editable kind is checked for a
        // caret.
        if (kind == CBS_DROPDOWN)
        {
            SetFocus(combo);
            // The pixels are read through a device context fetched after each change of focus,
            // with no UpdateWindow in between: the caret has to appear and vanish with the focus
            // itself.
            dc = GetDC(combo);
            EXPECT_EQ(GetPixel(dc, 2, middle), GetSysColor(COLOR_WINDOWTEXT)) << "the caret";
            ReleaseDC(combo, dc);
            SetFocus(HWND());
            dc = GetDC(combo);
            EXPECT_EQ(GetPixel(dc, 2, middle), GetSysColor(COLOR_WINDOW)) << "no caret after the focus";
            ReleaseDC(combo, dc);
        }
        DestroyWindow(combo);
    }
}
} // namespace
