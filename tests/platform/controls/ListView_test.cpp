/*
 * Drives a list view in report mode through its window messages and checks columns, cell text,
 * selection and the notices sent to the parent. Small helpers fill the item and column records, so
 * the tests themselves read as a series of steps with expected answers. The cell test runs its
 * steps on a single list that grows and shrinks along the way, while the state test makes a fresh
 * list for each case. State changes are read from the recorded WM_NOTIFY records, which are
 * cleared once the rows are in place.
 */
#include "tests/platform/controls/ControlTestSupport.h"

using namespace control_test;

namespace
{
class ReportLists : public RControlFixture
{
protected:
    HWND MakeList(DWORD style = LVS_REPORT | LVS_SINGLESEL)
    {
        return Make("SysListView32", style, 1000, RECT{0, 0, 350, 200});
    }

    // Answers the index the column really got, which can be lower than the one asked for. The mask
    // has to name each field filled in here, since the list view goes by it.
    static LRESULT InsertColumn(HWND list, int index, const char* title, int width)
    {
        LVCOLUMN column;
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = width;
        column.pszText = const_cast<char*>(title);
        column.iSubItem = index;
        return SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index),
                           reinterpret_cast<LPARAM>(&column));
    }

    // Answers the row where the label landed; an index past the end appends. The data value is
    // stored with the row and comes back in its notices.
    static LRESULT InsertRow(HWND list, int index, const char* label, LPARAM data = 0)
    {
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<char*>(label);
        item.lParam = data;
        return SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    // LVM_SETITEMTEXT takes the row in wParam and the column in the record, so neither iItem nor a
    // mask is set. FALSE means there is no such row or column.
    static BOOL SetText(HWND list, int index, int subItem, const char* text)
    {
        LVITEM item;
        item.iSubItem = subItem;
        item.pszText = const_cast<char*>(text);
        return static_cast<BOOL>(
            SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    }

    // The buffer starts zeroed, so a cell for which nothing is written reads as empty. It has room
    // for 63 characters and the terminator.
    static std::string GetText(HWND list, int index, int subItem)
    {
        char buffer[64] = {};
        LVITEM item;
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    // Only the bits in mask are touched: a bit set in mask but not in state is cleared. An index
    // of -1 applies the change to every row.
    static void SetState(HWND list, int index, UINT state, UINT mask)
    {
        LVITEM item;
        item.state = state;
        item.stateMask = mask;
        SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }

    // (item, old state, new state) of each LVN_ITEMCHANGED.
    std::vector<std::tuple<int, UINT, UINT>> Changes() const
    {
        std::vector<std::tuple<int, UINT, UINT>> changes;
        for (const RNotice& notice : m_notices)
            if (notice.code == LVN_ITEMCHANGED)
            {
                // The record is complete only if RecordNotices was given sizeof(NMLISTVIEW); with
                // a smaller size the missing fields would read as zero.
                const auto record = notice.As<NMLISTVIEW>();
                changes.emplace_back(record.iItem, record.uOldState, record.uNewState);
            }
        return changes;
    }
};

TEST_F(ReportLists, ColumnsKeepTheirTitleAndWidth)
{
    const HWND list = MakeList();
    EXPECT_EQ(InsertColumn(list, 0, "Item", 150), 0);
    // There is one column so far, so index 5 is brought down to 1, the next free place.
    EXPECT_EQ(InsertColumn(list, 5, "Value", 200), 1);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 200);
    // The new width sits in the low word of lParam.
    ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(180, 0)));
    // Four bytes hold three characters and the terminator, so "Value" is read back as "Val".
    char title[4] = {};
    LVCOLUMN column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    ASSERT_TRUE(SendMessage(list, LVM_GETCOLUMN, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_STREQ(title, "Val");
    EXPECT_EQ(column.cx, 180);
    // With two columns, index 2 is the first that does not exist. Reading it fails, and its width
    // is answered as 0.
    EXPECT_FALSE(SendMessage(list, LVM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 2, 0), 0);
}

// The last column asked to fit its title takes the rest of the list's width;
// another column only its title's.
TEST_F(ReportLists, TheLastColumnFittedToItsTitleSpansTheList)
{
    const HWND list = Make("SysListView32", LVS_REPORT, 1000, RECT{0, 0, 400, 200});
    InsertColumn(list, 0, "Item", 150);
    InsertColumn(list, 1, "Value", 200);
    ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0)));
    RECT client;
    GetClientRect(list, &client);
    // Column 0 keeps its 150 pixels, and the last column gets what is left of the client width.
    // The width is measured with GetClientRect because a border would make it less than the 400 of
    // the window.
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), client.right - 150);
    ASSERT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0)));
    // Column 0 is not the last, so it shrinks from 150 to what "Item" needs. That depends on the
    // font, so only the bounds are checked.
    const LRESULT first = SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 150);
}

TEST_F(ReportLists, SubItemsRoundTrip)
{
    const HWND list = MakeList();
    InsertColumn(list, 0, "Item", 150);
    InsertColumn(list, 1, "Value", 200);
    // The steps share one list, each starting from what the step before left, so their order
    // matters. The rows member gives the label and value of the whole list after the step, which
    // also shows that a refused change altered nothing.
    struct RCase
    {
        const char* name;
        std::function<LRESULT()> act;
        LRESULT answer;
        std::vector<std::pair<std::string, std::string>> rows;
    } const cases[] = {
        {"first row", [&] { return InsertRow(list, 0, "Processor"); }, 0, {{"Processor", ""}}},
        {"its value",
         [&] { return LRESULT(SetText(list, 0, 1, "x86-64")); },
         TRUE,
         {{"Processor", "x86-64"}}},
        {"a row past the end lands at the end",
         [&] { return InsertRow(list, 9, "Memory"); },
         1,
         {{"Processor", "x86-64"}, {"Memory", ""}}},
        {"a row before moves the others down",
         [&] { return InsertRow(list, 0, "System"); },
         0,
         {{"System", ""}, {"Processor", "x86-64"}, {"Memory", ""}}},
        {"value through LVM_SETITEM",
         [&]
         {
             LVITEM item;
             item.mask = LVIF_TEXT;
             item.iItem = 2;
             item.iSubItem = 1;
             item.pszText = const_cast<char*>("512 MB");
             return SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
         },
         TRUE,
         {{"System", ""}, {"Processor", "x86-64"}, {"Memory", "512 MB"}}},
        {"a label changes alone",
         [&] { return LRESULT(SetText(list, 0, 0, "OS")); },
         TRUE,
         {{"OS", ""}, {"Processor", "x86-64"}, {"Memory", "512 MB"}}},
        {"no third column",
         [&] { return LRESULT(SetText(list, 0, 2, "x")); },
         FALSE,
         {{"OS", ""}, {"Processor", "x86-64"}, {"Memory", "512 MB"}}},
        {"no such row",
         [&] { return LRESULT(SetText(list, 3, 1, "x")); },
         FALSE,
         {{"OS", ""}, {"Processor", "x86-64"}, {"Memory", "512 MB"}}},
        {"deleting a row",
         [&] { return SendMessage(list, LVM_DELETEITEM, 1, 0); },
         TRUE,
         {{"OS", ""}, {"Memory", "512 MB"}}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.act(), c.answer);
        // A wrong row count ends the test here, as the cells below and the later steps would all
        // be compared with a list out of step.
        ASSERT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i)
        {
            EXPECT_EQ(GetText(list, static_cast<int>(i), 0), c.rows[i].first);
            EXPECT_EQ(GetText(list, static_cast<int>(i), 1), c.rows[i].second);
        }
    }
    // After the deletion row 1 is "Memory". A limit of 4 leaves room for "512" and the terminator,
    // so "512 MB" comes back cut, by LVM_GETITEM just as by LVM_GETCOLUMN.
    char buffer[64] = {};
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = 1;
    item.iSubItem = 1;
    item.pszText = buffer;
    item.cchTextMax = 4;
    ASSERT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, "512");
    EXPECT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ReportLists, EachStateChangeTellsTheParent)
{
    RecordNotices(sizeof(NMLISTVIEW));
    using RChanges = std::vector<std::tuple<int, UINT, UINT>>;
    // The changes member lists the expected notices in order, as row, old state and new state;
    // firstSelected is the lowest selected row afterwards, or -1 for none.
    struct RCase
    {
        const char* name;
        DWORD style;
        std::function<void(HWND)> act;
        RChanges changes;
        LRESULT firstSelected;
    } const cases[] = {
        {"select one",
         LVS_SINGLESEL,
         [&](HWND list) { SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED); },
         {{1, 0, LVIS_SELECTED}},
         1},
        {"select another in a single-selection list",
         LVS_SINGLESEL,
         [&](HWND list)
         {
             // With single selection the old row is cleared, and reported, before the new one is
             // selected. One call on row 2 therefore gives two notices.
             SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
             SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
         },
         {{1, 0, LVIS_SELECTED}, {1, LVIS_SELECTED, 0}, {2, 0, LVIS_SELECTED}},
         2},
        {"select another in a multiple-selection list",
         0,
         [&](HWND list)
         {
             // Without LVS_SINGLESEL row 1 stays selected, so it is still the first one found.
             SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
             SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
         },
         {{1, 0, LVIS_SELECTED}, {2, 0, LVIS_SELECTED}},
         1},
        {"the same state again",
         LVS_SINGLESEL,
         [&](HWND list)
         {
             // The second call changes no bit, so it sends no notice.
             SetState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
             SetState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
         },
         {{0, 0, LVIS_SELECTED}},
         0},
        {"all at once",
         0,
         [&](HWND list) { SetState(list, -1, LVIS_SELECTED, LVIS_SELECTED); },
         {{0, 0, LVIS_SELECTED}, {1, 0, LVIS_SELECTED}, {2, 0, LVIS_SELECTED}},
         0},
        {"a click selects and focuses the row",
         0,
         [&](HWND list)
         {
             SetState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
             // The y of 20 + 32 + 3 = 55 lies below a 20-pixel header and two 16-pixel rows, 3
             // pixels into row 2. A plain click replaces the selection even in a
             // multiple-selection list, and row 2 gets both of its new bits in one notice.
             SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, Point(30, 20 + 16 * 2 + 3));
         },
         {{0, 0, LVIS_SELECTED}, {0, LVIS_SELECTED, 0}, {2, 0, LVIS_SELECTED | LVIS_FOCUSED}},
         2},
        {"the down arrow moves on from the focus",
         LVS_SINGLESEL,
         [&](HWND list)
         {
             // The arrow starts from the focused row, so row 0 is given the focus along with the
             // selection. Both bits then leave row 0 in one notice and reach row 1 in another.
             SetState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
             SendMessage(list, WM_KEYDOWN, VK_DOWN, 1);
         },
         {{0, 0, LVIS_SELECTED | LVIS_FOCUSED},
          {0, LVIS_SELECTED | LVIS_FOCUSED, 0},
          {1, 0, LVIS_SELECTED | LVIS_FOCUSED}},
         1},
        {"nothing selected", LVS_SINGLESEL, [](HWND) {}, {}, -1},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const HWND list = MakeList(LVS_REPORT | c.style);
        InsertColumn(list, 0, "Item", 150);
        // Asking for row 9 each time appends, so the labels end up in the order given.
        for (const char* label : {"zero", "one", "two"})
            InsertRow(list, 9, label, 40);
        // Drops whatever setting up the list has sent, so that only the case's own action is
        // compared.
        m_notices.clear();
        c.act(list);
        EXPECT_EQ(Changes(), c.changes);
        for (const RNotice& notice : m_notices)
        {
            EXPECT_EQ(notice.As<NMLISTVIEW>().uChanged, LVIF_STATE);
            // Each row was inserted with 40 as its data, and a notice must carry the data of its
            // row.
            EXPECT_EQ(notice.As<NMLISTVIEW>().lParam, 40);
        }
        EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
                  c.firstSelected);
        if (c.firstSelected >= 0)
        {
            EXPECT_EQ(
                SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(c.firstSelected), LVIS_SELECTED),
                static_cast<LRESULT>(LVIS_SELECTED));
        }
        DestroyWindow(list);
    }
}
} // namespace
