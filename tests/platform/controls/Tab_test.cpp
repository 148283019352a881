/*
 * Checks the tab control through its messages. The fixture builds a control with named tabs and
 * reads its texts and selection back, so that each test can compare the whole state after a step.
 * The tests cover the list of tabs, the sizes of items and of the display area, the question and
 * the news sent to the parent when the user picks a tab, and a page window lying under the display
 * area. Several tables of cases run against one control and depend on their order.
 */
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/paint/Paint.h"
#include "platform/window/WindowWidget.h"

#include <QImage>
#include <QPixmap>

using namespace control_test;

namespace
{
class Tabs : public RControlFixture
{
protected:
    HWND MakeTabs(std::initializer_list<const char*> texts)
    {
        const HWND tabs = Make("SysTabControl32", 0, 1000, RECT{0, 0, 300, 200});
        // An index past the end appends, so 99 keeps the tabs in the order given. The first one
        // inserted becomes the current tab.
        for (const char* text : texts)
            Insert(tabs, 99, text);
        return tabs;
    }

    // Answers the index the tab landed at, or -1 when it is refused. The cast is needed because
    // TCITEM uses one non-const pointer for both setting and getting text.
    static LRESULT Insert(HWND tabs, int index, const char* text)
    {
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        return SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }

    // Reads the tabs back one at a time, so the order is checked along with the texts. The buffer
    // holds 31 characters and the terminator, so names used in the tests have to stay within that.
    static std::vector<std::string> Texts(HWND tabs)
    {
        std::vector<std::string> texts;
        const int count = static_cast<int>(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
        {
            char buffer[32] = {};
            TCITEM item;
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            EXPECT_TRUE(
                SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
            texts.emplace_back(buffer);
        }
        return texts;
    }

    static LRESULT Current(HWND tabs) { return SendMessage(tabs, TCM_GETCURSEL, 0, 0); }
};

TEST_F(Tabs, InsertAndDeleteKeepTheOrderAndTheSelection)
{
    const HWND tabs = MakeTabs({});
    EXPECT_EQ(Current(tabs), -1);
    // The selection belongs to a tab, not to an index: inserting before it moves it from 0 to 1,
    // and deleting before it moves it back to 0. Deleting the selected tab leaves -1 even though
    // another tab remains.
    struct RCase
    {
        const char* name;
        std::function<LRESULT()> act;
        LRESULT answer;
        std::vector<std::string> texts;
        LRESULT current;
    } const cases[] = {
        {"the first tab is selected", [&] { return Insert(tabs, 0, "Search"); }, 0, {"Search"}, 0},
        {"past the end lands at the end",
         [&] { return Insert(tabs, 2, "Import"); },
         1,
         {"Search", "Import"},
         0},
        {"before the selection moves it",
         [&] { return Insert(tabs, 0, "First"); },
         0,
         {"First", "Search", "Import"},
         1},
        {"bad index", [&] { return Insert(tabs, -1, "Bad"); }, -1, {"First", "Search", "Import"}, 1},
        {"deleting before the selection",
         [&] { return SendMessage(tabs, TCM_DELETEITEM, 0, 0); },
         TRUE,
         {"Search", "Import"},
         0},
        {"deleting a missing tab",
         [&] { return SendMessage(tabs, TCM_DELETEITEM, 5, 0); },
         FALSE,
         {"Search", "Import"},
         0},
        {"deleting the selection leaves none",
         [&] { return SendMessage(tabs, TCM_DELETEITEM, 0, 0); },
         TRUE,
         {"Import"},
         -1},
        {"set selection answers the previous",
         [&] { return SendMessage(tabs, TCM_SETCURSEL, 0, 0); },
         -1,
         {"Import"},
         0},
        {"a bad selection is refused",
         [&] { return SendMessage(tabs, TCM_SETCURSEL, 3, 0); },
         -1,
         {"Import"},
         0},
        {"delete all", [&] { return SendMessage(tabs, TCM_DELETEALLITEMS, 0, 0); }, TRUE, {}, -1},
    };
    // Each case starts from the tabs the one before left behind, so moving or removing one changes
    // what the later ones should expect. TCM_SETCURSEL answers -1 both for no previous selection
    // and for a bad index; the check of the current tab tells the two apart.
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.act(), c.answer);
        EXPECT_EQ(Texts(tabs), c.texts);
        EXPECT_EQ(Current(tabs), c.current);
    }
}

TEST_F(Tabs, ItemsTakeTheirSizeAndKeepTextImageAndData)
{
    const HWND tabs = MakeTabs({"One", "Two", "Three"});
    // A width alone leaves the height as it is, and the other way round.
    EXPECT_EQ(SendMessage(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 0)), MAKELONG(0, 20));
    // The answer is the size before the call, width in the low word and height in the high word.
    // 60 and 20 show that the zero height sent just before left the height alone.
    EXPECT_EQ(SendMessage(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, 24)), MAKELONG(60, 20));
    // Tabs of a fixed width lie edge to edge from the left: the third spans 120 to 180.
    for (int i = 0; i < 3; ++i)
    {
        RECT rect{};
        ASSERT_TRUE(
            SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)));
        EXPECT_EQ(rect.left, 60 * i);
        EXPECT_EQ(rect.right, 60 * i + 60);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.bottom, 24);
    }
    RECT rect{};
    EXPECT_FALSE(SendMessage(tabs, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect)));

    TCITEM set;
    set.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    set.pszText = const_cast<char*>("Zwei");
    set.iImage = 4;
    set.lParam = 1727;
    ASSERT_TRUE(SendMessage(tabs, TCM_SETITEM, 1, reinterpret_cast<LPARAM>(&set)));
    // Room for two characters and the terminator, so the text must come back cut short and still
    // terminated.
    char buffer[3] = {};
    TCITEM get;
    get.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    get.pszText = buffer;
    get.cchTextMax = sizeof buffer;
    ASSERT_TRUE(SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&get)));
    EXPECT_STREQ(buffer, "Zw");
    EXPECT_EQ(get.iImage, 4);
    EXPECT_EQ(get.lParam, 1727);
}

TEST_F(Tabs, AdjustRectGoesBothWays)
{
    const HWND tabs = MakeTabs({"One"});
    // The display area lies 4 pixels inside the window on each side, and below the row of tabs at
    // the top. With a row of 20, the top goes from 20 to 20 + 20 + 4 = 44 and the bottom from 170
    // to 166. The last case starts from an empty area and needs a window reaching 30 + 4 = 34
    // above it.
    struct RCase
    {
        const char* name;
        int rowHeight;
        RECT window;
        RECT display;
    } const cases[] = {
        {"default row", 20, RECT{10, 20, 210, 170}, RECT{14, 44, 206, 166}},
        {"taller row", 30, RECT{10, 20, 210, 170}, RECT{14, 54, 206, 166}},
        {"an empty display area", 30, RECT{-4, -34, 4, 4}, RECT{0, 0, 0, 0}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SendMessage(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, c.rowHeight));
        RECT rect = c.window;
        // FALSE turns a window rectangle into its display area and TRUE goes back. The second call
        // works on the result of the first, so the pair must cancel out.
        SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect, c.display);
        SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect, c.window);
    }
}

TEST_F(Tabs, ChoosingATabAsksThenTellsAndARefusalKeepsTheOldOne)
{
    const HWND tabs = MakeTabs({"One", "Two", "Three"});
    // A width of 50 puts the tabs at 0..50, 50..100 and 100..150. The clicks follow from that: 60
    // and 75 hit the second tab, 125 the third, and 200 none.
    SendMessage(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(50, 20));
    RecordNotices(sizeof(NMHDR));
    bool refuse = false;
    // -2 is never a selection, as -1 already means none, so a question that was not asked cannot
    // pass for one that was.
    LRESULT selectionWhenAsked = -2;
    // A nonzero answer to TCN_SELCHANGING refuses the change; other notices get 0. The handler
    // reads refuse when it is called, so each case can set it beforehand.
    m_answer = [&](const RNotice& notice)
    {
        if (notice.code == TCN_SELCHANGING)
            selectionWhenAsked = Current(tabs);
        return LRESULT(notice.code == TCN_SELCHANGING && refuse);
    };
    struct RCase
    {
        const char* name;
        bool refuse;
        std::function<void()> act;
        std::vector<UINT> codes;
        LRESULT current;
    } const cases[] = {
        {"click on the second",
         false,
         [&] { SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, Point(75, 10)); },
         {TCN_SELCHANGING, TCN_SELCHANGE},
         1},
        {"refused click on the third",
         true,
         [&] { SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, Point(125, 10)); },
         {TCN_SELCHANGING},
         1},
        {"click on the current one",
         false,
         [&] { SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, Point(60, 5)); },
         {},
         1},
        {"click beside the tabs",
         false,
         [&] { SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, Point(200, 10)); },
         {},
         1},
        {"right arrow",
         false,
         [&] { SendMessage(tabs, WM_KEYDOWN, VK_RIGHT, 1); },
         {TCN_SELCHANGING, TCN_SELCHANGE},
         2},
        {"right arrow at the end", false, [&] { SendMessage(tabs, WM_KEYDOWN, VK_RIGHT, 1); }, {}, 2},
        {"refused left arrow",
         true,
         [&] { SendMessage(tabs, WM_KEYDOWN, VK_LEFT, 1); },
         {TCN_SELCHANGING},
         2},
        {"set selection tells no one", false, [&] { SendMessage(tabs, TCM_SETCURSEL, 0, 0); }, {}, 0},
    };
    // The selection carries over from case to case: the refused click must leave the second tab
    // current for the click after it.
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        refuse = c.refuse;
        const LRESULT before = Current(tabs);
        c.act();
        EXPECT_EQ(NoticeCodes(), c.codes);
        EXPECT_EQ(Current(tabs), c.current);
        if (!c.codes.empty())
        {
            // The question comes before the change, so a parent that asks for the selection while
            // handling it still sees the old tab.
            EXPECT_EQ(selectionWhenAsked, before);
        }
        for (const RNotice& notice : m_notices)
        {
            EXPECT_EQ(notice.As<NMHDR>().hwndFrom, tabs);
            EXPECT_EQ(notice.As<NMHDR>().idFrom, 1000u);
        }
    }
}

// A page is a sibling created after the control, so beneath it: the display
// area must let it show and take the mouse, while the tabs stay the control's.
TEST_F(Tabs, APageBeneathTheDisplayAreaShowsAndTakesTheMouse)
{
    const HWND tabs = MakeTabs({"Search", "Import"});
    // The control sits at the parent's origin with this size, so the adjusted area serves as it
    // stands for the page's place in the parent.
    RECT area{0, 0, 300, 200};
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    const HWND page = Create(WS_CHILD | WS_VISIBLE, Parent(), 7, area);
    On(page, WM_PAINT,
       [](HWND window, WPARAM, LPARAM)
       {
           PAINTSTRUCT paint;
           const HDC dc = BeginPaint(window, &paint);
           const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
           FillRect(dc, &paint.rcPaint, red);
           DeleteObject(red);
           EndPaint(window, &paint);
           return LRESULT(0);
       });
    RECT firstTab{};
    SendMessage(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab));
    const POINT inPage{area.left + 20, area.top + 20};
    const POINT onTab{firstTab.left + 3, firstTab.top + 3};
    EXPECT_EQ(ChildWindowFromPoint(Parent(), inPage), page);
    EXPECT_EQ(ChildWindowFromPoint(Parent(), onTab), tabs);
    // Two pixels left of the area is still inside the 4 pixel border, which belongs to the
    // control.
    EXPECT_EQ(ChildWindowFromPoint(Parent(), POINT{area.left - 2, area.top + 20}), tabs) << "the frame";

    InvalidateRect(page, nullptr, TRUE);
    // The page is painted first and the control after it, so a control that filled its display
    // area would cover the red.
    UpdateWindow(page);
    UpdateWindow(tabs);
    // Grabs the parent with its children drawn over it, so the pixels show which window ends up on
    // top.
    const QImage shown = GetWindowWidget(Parent())->grab().toImage();
    EXPECT_EQ(shown.pixelColor(inPage.x, inPage.y), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(onTab.x, onTab.y), QColor(255, 0, 0));
}
} // namespace
