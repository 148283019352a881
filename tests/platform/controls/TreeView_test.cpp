/*
 * Sends tree-view messages to a control and checks what comes back: item order, stored fields,
 * state bits, notifications and painted pixels. Small helpers wrap the messages, and the tests
 * build a tree with them before acting on it. Tests that watch notifications start recording after
 * the tree is built, so the list holds just what the tested action causes. The parent's reply
 * comes from m_answer, which runs while the message is still being handled. Several tables run on
 * one tree, each row starting from the state the last one left, so their rows can't be reordered
 * alone.
 */
#include "platform/bitmaps/ImageList.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <QImage>

using namespace control_test;

namespace
{
// The helpers are static and take the tree's handle, so they keep no state between calls. Items
// are known by handles built from a 32-bit id, and an empty handle tests as false, which stands
// for "no such item" throughout.
class Trees : public RControlFixture
{
protected:
    // Mouse tests depend on this fixed size and on the default style: buttons at the root indent
    // the top-level rows, which puts the folder's button near the left edge. Passing 0 removes
    // that indent.
    HWND MakeTree(DWORD style = TVS_HASBUTTONS | TVS_LINESATROOT)
    {
        return Make("SysTreeView32", style, 2000, RECT{0, 0, 200, 160});
    }

    // Answers the new item's handle, or an empty one when the control refuses the insertion, so
    // callers can test the result directly. A nonzero children value only claims that the item has
    // children; no child has to exist yet.
    static HTREEITEM Insert(HWND tree, HTREEITEM parent, HTREEITEM after, const char* text, LPARAM data = 0,
                            int children = 0)
    {
        TVINSERTSTRUCT insert;
        insert.hParent = parent;
        insert.hInsertAfter = after;
        // The mask names the fields the control may read. Images and state are left out, so they
        // start at the control's defaults.
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
        insert.item.pszText = const_cast<char*>(text);
        insert.item.lParam = data;
        insert.item.cChildren = children;
        // The handle's id is 32 bits wide, so the wider message result is narrowed explicitly
        // before the handle is built.
        return HTREEITEM(static_cast<std::uint32_t>(
            SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert))));
    }

    // The relation to follow goes in wParam and the starting item in lParam. TVGN_ROOT and
    // TVGN_CARET need no starting item, so callers pass an empty handle with them.
    static HTREEITEM Next(HWND tree, HTREEITEM item, UINT code)
    {
        return HTREEITEM(static_cast<std::uint32_t>(
            SendMessage(tree, TVM_GETNEXTITEM, code, static_cast<LPARAM>(item.id))));
    }

    // Reading the text doubles as a test that the item exists: a failed message gives "(none)",
    // which can't be confused with an item whose text is empty.
    static std::string TextOf(HWND tree, HTREEITEM item)
    {
        char buffer[64] = {};
        TVITEM info;
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = buffer;
        info.cchTextMax = sizeof buffer;
        return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&info)) ? buffer : "(none)";
    }

    // The message's answer isn't checked here, so pass only items that still exist.
    static UINT StateOf(HWND tree, HTREEITEM item)
    {
        TVITEM info;
        info.mask = TVIF_STATE;
        info.hItem = item;
        // Asks for all state bits at once; callers then mask out the ones they compare.
        info.stateMask = ~0u;
        SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&info));
        return info.state;
    }

    // The texts of a parent's children, in order.
    static std::vector<std::string> Children(HWND tree, HTREEITEM parent)
    {
        std::vector<std::string> texts;
        // Takes the first child, then follows siblings until the handle comes back empty.
        // Grandchildren are not visited, and TVI_ROOT as the parent lists the top-level items.
        for (HTREEITEM item = Next(tree, parent, TVGN_CHILD); item; item = Next(tree, item, TVGN_NEXT))
            texts.push_back(TextOf(tree, item));
        return texts;
    }

    // TVGN_CARET makes this a change of selection; the same message with another code would scroll
    // or mark a drop target instead.
    static BOOL Select(HWND tree, HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(item.id)));
    }
    // The how value is one of the TVE_ actions. The result is FALSE when the item's expansion did
    // not change, as with a leaf or a refusal by the parent.
    static BOOL Expand(HWND tree, HTREEITEM item, UINT how)
    {
        return static_cast<BOOL>(SendMessage(tree, TVM_EXPAND, how, static_cast<LPARAM>(item.id)));
    }
};

// The rows add to one tree, so each expected list contains the items of the rows before it. "Kiwi"
// shows that sorting ignores case: by character code 'K' (75) would come before 'f' (102), yet it
// lands between "fig" and "pear".
TEST_F(Trees, InsertPlacesItemsFirstLastSortedOrAfterOne)
{
    const HWND tree = MakeTree();
    // Inserted before the table because the last row uses its handle as the item to insert after.
    const HTREEITEM pear = Insert(tree, TVI_ROOT, TVI_LAST, "pear");
    struct RCase
    {
        const char* text;
        HTREEITEM after;
        std::vector<std::string> order;
    } const cases[] = {
        {"fig", TVI_FIRST, {"fig", "pear"}},
        {"plum", TVI_LAST, {"fig", "pear", "plum"}},
        {"Kiwi", TVI_SORT, {"fig", "Kiwi", "pear", "plum"}},
        {"apple", pear, {"fig", "Kiwi", "pear", "apple", "plum"}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Insert(tree, TVI_ROOT, c.after, c.text));
        EXPECT_EQ(Children(tree, TVI_ROOT), c.order);
    }
    // A child of "pear" gives the relation checks a second level. It brings the total to six: five
    // top-level items and this one, so the count covers nested items too.
    const HTREEITEM seed = Insert(tree, pear, TVI_LAST, "seed");
    EXPECT_EQ(Next(tree, HTREEITEM(), TVGN_ROOT), Next(tree, TVI_ROOT, TVGN_CHILD));
    EXPECT_EQ(Next(tree, seed, TVGN_PARENT), pear);
    // A top-level item answers an empty handle for its parent, not TVI_ROOT.
    EXPECT_EQ(Next(tree, pear, TVGN_PARENT), HTREEITEM());
    EXPECT_EQ(TextOf(tree, Next(tree, pear, TVGN_PREVIOUS)), "Kiwi");
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 6);
    // 12345 was never handed out as a handle, so the insertion must fail rather than fall back to
    // the root.
    EXPECT_FALSE(Insert(tree, HTREEITEM(12345), TVI_LAST, "orphan"));
}

// Sets some fields and reads back all of them, to show that a change touches just the fields its
// mask names.
TEST_F(Trees, ItemsKeepTextDataImagesAndTheChildrenFlag)
{
    const HWND tree = MakeTree();
    // The children flag is 1 although nothing is inserted below the item. The flag must be kept as
    // given, not worked out from real children.
    const HTREEITEM item = Insert(tree, TVI_ROOT, TVI_LAST, "Summer", 150, 1);
    TVITEM set;
    // TVIF_PARAM and TVIF_CHILDREN are left out on purpose: the 150 and the 1 given at insertion
    // must survive this call.
    set.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_TEXT;
    set.hItem = item;
    set.iImage = 3;
    set.iSelectedImage = 4;
    set.pszText = const_cast<char*>("Winter");
    ASSERT_TRUE(SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
    TVITEM get;
    get.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    get.hItem = item;
    ASSERT_TRUE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(get.iImage, 3);
    EXPECT_EQ(get.iSelectedImage, 4);
    EXPECT_EQ(get.lParam, 150);
    EXPECT_EQ(get.cChildren, 1);
    EXPECT_EQ(TextOf(tree, item), "Winter");
    // Only the handle changes, so a failure here can come from nothing but the unknown item.
    get.hItem = HTREEITEM(999);
    EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
}

// Walks the selection through a three-level tree and checks the notices, their old and new items,
// and the moment at which the caret moves.
TEST_F(Trees, SelectionTellsTheParentAtOnceWithTheOldAndNewItems)
{
    const HWND tree = MakeTree();
    const HTREEITEM root = Insert(tree, TVI_ROOT, TVI_LAST, "All", 0);
    const HTREEITEM main = Insert(tree, root, TVI_LAST, "Animals", 100);
    const HTREEITEM sub = Insert(tree, main, TVI_LAST, "Cats", 101);
    RecordNotices(sizeof(NMTREEVIEW));
    bool refuse = false;
    // Filled from inside the notification, to prove that the caret has already moved by the time
    // TVN_SELCHANGED is sent.
    HTREEITEM caretWhenTold;
    m_answer = [&](const RNotice& notice)
    {
        if (notice.code == TVN_SELCHANGED)
            caretWhenTold = Next(tree, HTREEITEM(), TVGN_CARET);
        // A nonzero answer to TVN_SELCHANGING vetoes the change. Other notices are answered with
        // 0.
        return LRESULT(notice.code == TVN_SELCHANGING && refuse);
    };
    // The codes also fix the order. For a target in a collapsed parent the veto question comes
    // first, then the parent is opened, and TVN_SELCHANGED comes last. The data values are the
    // lParams given at insertion: 0, 100 and 101.
    struct RCase
    {
        const char* name;
        HTREEITEM item;
        bool refuse;
        std::vector<UINT> codes;
        HTREEITEM caret;
        LPARAM oldData;
        LPARAM newData;
    } const cases[] = {
        {"first selection", root, false, {TVN_SELCHANGING, TVN_SELCHANGED}, root, 0, 0},
        {"a child, its parent opened first",
         main,
         false,
         {TVN_SELCHANGING, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_SELCHANGED},
         main,
         0,
         100},
        {"the same again", main, false, {}, main, 0, 0},
        {"refused", root, true, {TVN_SELCHANGING}, main, 100, 0},
        {"hidden under a collapsed item",
         sub,
         false,
         {TVN_SELCHANGING, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_SELCHANGED},
         sub,
         100,
         101},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        refuse = c.refuse;
        // Taken before the act, because the notice must name this item as the old one even after
        // the caret has moved.
        const HTREEITEM before = Next(tree, HTREEITEM(), TVGN_CARET);
        // TRUE is expected when the change goes through and also when the item was already
        // selected, which sends no notices. Only the refused row gives FALSE.
        EXPECT_EQ(Select(tree, c.item), c.codes.empty() || !c.refuse);
        EXPECT_EQ(NoticeCodes(), c.codes);
        EXPECT_EQ(Next(tree, HTREEITEM(), TVGN_CARET), c.caret);
        if (c.codes.empty())
            continue;
        // The last notice is TVN_SELCHANGED for a finished change and TVN_SELCHANGING for a
        // refused one; both carry the old and new items. The action is TVC_UNKNOWN because a
        // message, not the user, made the change.
        const auto last = m_notices.back().As<NMTREEVIEW>();
        EXPECT_EQ(last.action, TVC_UNKNOWN);
        EXPECT_EQ(last.itemOld.hItem, before);
        EXPECT_EQ(last.itemOld.lParam, c.oldData);
        EXPECT_EQ(last.itemNew.hItem, c.item);
        EXPECT_EQ(last.itemNew.lParam, c.newData);
        if (m_notices.back().code == TVN_SELCHANGED)
        {
            EXPECT_EQ(caretWhenTold, c.item);
            EXPECT_TRUE(last.itemNew.state & TVIS_SELECTED);
        }
    }
    // The table ends with "Cats" selected, and "Animals", selected before it, must have lost the
    // bit.
    EXPECT_TRUE(StateOf(tree, sub) & TVIS_SELECTED);
    EXPECT_FALSE(StateOf(tree, main) & TVIS_SELECTED);
}

// The same two notices come from a click and from a key, and only the action field tells them
// apart.
TEST_F(Trees, AClickOrAKeySaysHowTheSelectionChanged)
{
    const HWND tree = MakeTree();
    const HTREEITEM first = Insert(tree, TVI_ROOT, TVI_LAST, "first");
    const HTREEITEM second = Insert(tree, TVI_ROOT, TVI_LAST, "second");
    RecordNotices(sizeof(NMTREEVIEW));
    // The point lies on the second row, so "second" is selected first and the up key then has a
    // row to move to. Each act sends two notices, which puts the finished changes at indexes 1 and
    // 3.
    SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, Point(40, 20));
    SendMessage(tree, WM_KEYDOWN, VK_UP, 1);
    ASSERT_EQ(NoticeCodes(),
              (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED, TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(m_notices[1].As<NMTREEVIEW>().action, TVC_BYMOUSE);
    EXPECT_EQ(m_notices[1].As<NMTREEVIEW>().itemNew.hItem, second);
    EXPECT_EQ(m_notices[3].As<NMTREEVIEW>().action, TVC_BYKEYBOARD);
    EXPECT_EQ(m_notices[3].As<NMTREEVIEW>().itemNew.hItem, first);
}

// After the first expansion TVIS_EXPANDEDONCE stays set, and from then on expanding or collapsing
// by message sends no notices. A click on the button still sends both.
TEST_F(Trees, ExpandingTellsOnceUntilTheUserExpandsAgain)
{
    const HWND tree = MakeTree();
    const HTREEITEM folder = Insert(tree, TVI_ROOT, TVI_LAST, "Pictures", 7, 1);
    const HTREEITEM leaf = Insert(tree, TVI_ROOT, TVI_LAST, "file", 8, 0);
    RecordNotices(sizeof(NMTREEVIEW));
    bool refuse = false;
    // Adds the child while the expansion is still being asked about, which is how a tree is filled
    // on demand. The test for no children keeps later notices from adding "Summer" again.
    m_answer = [&](const RNotice& notice)
    {
        // The folder is read when it first opens.
        if (notice.code == TVN_ITEMEXPANDING && !refuse && Children(tree, folder).empty())
            Insert(tree, folder, TVI_LAST, "Summer");
        return LRESULT(notice.code == TVN_ITEMEXPANDING && refuse);
    };
    // The folder's button: row 0, the first indent.
    const auto clickButton = [&] { SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, Point(9, 8)); };
    // The rows carry the folder from never opened through open, closed, open, closed and open
    // again. The click rows return a fixed TRUE, since a click has no result worth comparing.
    struct RCase
    {
        const char* name;
        std::function<BOOL()> act;
        bool refuse;
        BOOL answer;
        std::vector<UINT> codes;
        UINT noticeState; // the item's state the first notice carries
        // State after the act, limited to the two expansion bits.
        UINT state;
    } const cases[] = {
        {"refused", [&] { return Expand(tree, folder, TVE_EXPAND); }, true, FALSE, {TVN_ITEMEXPANDING}, 0, 0},
        {"first expand",
         [&] { return Expand(tree, folder, TVE_EXPAND); },
         false,
         TRUE,
         {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED},
         0,
         TVIS_EXPANDED | TVIS_EXPANDEDONCE},
        {"collapse by message",
         [&] { return Expand(tree, folder, TVE_COLLAPSE); },
         false,
         TRUE,
         {},
         0,
         TVIS_EXPANDEDONCE},
        {"expand by message again",
         [&] { return Expand(tree, folder, TVE_TOGGLE); },
         false,
         TRUE,
         {},
         0,
         TVIS_EXPANDED | TVIS_EXPANDEDONCE},
        {"collapse by the user",
         [&]
         {
             // The click toggles: the folder is open at this point, so it closes, and the same
             // click in the next row opens it again.
             clickButton();
             return TRUE;
         },
         false,
         TRUE,
         {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED},
         TVIS_EXPANDED | TVIS_EXPANDEDONCE,
         TVIS_EXPANDEDONCE},
        {"expand by the user",
         [&]
         {
             clickButton();
             return TRUE;
         },
         false,
         TRUE,
         {TVN_ITEMEXPANDING, TVN_ITEMEXPANDED},
         TVIS_EXPANDEDONCE,
         TVIS_EXPANDED | TVIS_EXPANDEDONCE},
        {"nothing to expand", [&] { return Expand(tree, leaf, TVE_EXPAND); }, false, FALSE, {}, 0, 0},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        refuse = c.refuse;
        EXPECT_EQ(c.act(), c.answer);
        EXPECT_EQ(NoticeCodes(), c.codes);
        if (!m_notices.empty())
        {
            // The first notice is sent before anything changes, so it carries the old state. For
            // the collapse by click that is still expanded plus expanded once.
            const auto notice = m_notices.front().As<NMTREEVIEW>();
            EXPECT_EQ(notice.itemNew.hItem, std::string(c.name) == "nothing to expand" ? leaf : folder);
            EXPECT_EQ(notice.itemNew.state, c.noticeState);
            EXPECT_EQ(notice.itemNew.lParam, 7);
        }
        // Only the last row acts on the leaf; the others are checked on the folder.
        const HTREEITEM subject = std::string(c.name) == "nothing to expand" ? leaf : folder;
        EXPECT_EQ(StateOf(tree, subject) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), c.state);
    }
    // TVN_ITEMEXPANDING arrived several times, yet the folder was filled just once.
    EXPECT_EQ(Children(tree, folder), (std::vector<std::string>{"Summer"}));
}

// Negative puts first ahead of second. With data 3 and 1, direction 1 gives 2, so 3 goes later;
// direction -1 gives -2, so 3 goes earlier. The small test values keep the product within an int.
int ByData(LPARAM first, LPARAM second, LPARAM direction)
{
    return static_cast<int>((first - second) * direction);
}

TEST_F(Trees, CallbackSortOrdersOneParentsChildrenByTheirData)
{
    const HWND tree = MakeTree();
    const HTREEITEM parent = Insert(tree, TVI_ROOT, TVI_LAST, "parent");
    Insert(tree, parent, TVI_LAST, "c", 3);
    const HTREEITEM a = Insert(tree, parent, TVI_LAST, "a", 1);
    Insert(tree, parent, TVI_LAST, "b", 2);
    // These two are inserted against their data order, so a sort that went down into grandchildren
    // would swap them. Likewise "another", with -5, would move ahead of "parent" if the top level
    // were sorted.
    Insert(tree, a, TVI_LAST, "a2", 2);
    Insert(tree, a, TVI_LAST, "a1", 1);
    Insert(tree, TVI_ROOT, TVI_LAST, "another", -5);
    struct RCase
    {
        LPARAM direction;
        std::vector<std::string> order;
    } const cases[] = {{1, {"a", "b", "c"}}, {-1, {"c", "b", "a"}}};
    for (const RCase& c : cases)
    {
        TVSORTCB sort;
        sort.hParent = parent;
        sort.lpfnCompare = &ByData;
        // Reaches the comparison as its third argument, so one function serves both directions.
        sort.lParam = c.direction;
        ASSERT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
        EXPECT_EQ(Children(tree, parent), c.order);
        // Only that parent's children move.
        EXPECT_EQ(Children(tree, a), (std::vector<std::string>{"a2", "a1"}));
        EXPECT_EQ(Children(tree, TVI_ROOT), (std::vector<std::string>{"parent", "another"}));
    }
}

// Deletes a branch that holds the selected item, then the whole tree, and checks the order in
// which the parent hears of it.
TEST_F(Trees, DeletingAParentDeletesItsChildrenAndMovesTheSelection)
{
    const HWND tree = MakeTree();
    const HTREEITEM drive = Insert(tree, TVI_ROOT, TVI_LAST, "C:", 1);
    const HTREEITEM pictures = Insert(tree, drive, TVI_LAST, "Pictures", 2);
    const HTREEITEM summer = Insert(tree, pictures, TVI_LAST, "Summer", 3);
    const HTREEITEM music = Insert(tree, drive, TVI_LAST, "Music", 4);
    // Done before recording starts, so the notices for opening the branch and selecting the item
    // stay out of the list.
    Select(tree, summer);
    RecordNotices(sizeof(NMTREEVIEW));
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(pictures.id)));
    // Pairs each notice with the data of the item it concerns. A deletion describes its item in
    // itemOld, while a selection change describes the newly selected one in itemNew.
    std::vector<std::pair<UINT, LPARAM>> heard;
    for (const RNotice& notice : m_notices)
    {
        const auto record = notice.As<NMTREEVIEW>();
        heard.emplace_back(notice.code,
                           notice.code == TVN_DELETEITEM ? record.itemOld.lParam : record.itemNew.lParam);
    }
    // The selection leaves the branch first, moving to the sibling "Music" (4). Then the child
    // "Summer" (3) goes before its parent "Pictures" (2), so a listener can free child data while
    // the parent still exists.
    EXPECT_EQ(heard, (std::vector<std::pair<UINT, LPARAM>>{
                         {TVN_SELCHANGED, 4}, {TVN_DELETEITEM, 3}, {TVN_DELETEITEM, 2}}));
    EXPECT_EQ(Next(tree, HTREEITEM(), TVGN_CARET), music);
    EXPECT_EQ(TextOf(tree, summer), "(none)");
    EXPECT_EQ(TextOf(tree, pictures), "(none)");
    EXPECT_EQ(Children(tree, drive), (std::vector<std::string>{"Music"}));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 2);
    EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(pictures.id)));

    m_notices.clear();
    // TVI_ROOT stands for the whole tree. The selection is cleared first, then the two remaining
    // items are reported as deleted.
    ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(TVI_ROOT.id)));
    EXPECT_EQ(NoticeCodes(), (std::vector<UINT>{TVN_SELCHANGED, TVN_DELETEITEM, TVN_DELETEITEM}));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(Next(tree, HTREEITEM(), TVGN_CARET), HTREEITEM());
}

// Checks two pixels of the window's image: one inside the item's picture and one in the empty area
// below it.
TEST_F(Trees, PaintsOnItsBackgroundColourWithTheItemsImages)
{
    // Without buttons and root lines the row has no indent, so the 16 by 16 picture starts at the
    // left edge and (8, 8) falls inside it.
    const HWND tree = MakeTree(0);
    const COLORREF red = RGB(255, 0, 0);
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    QImage cell(16, 16, QImage::Format_RGB32);
    cell.fill(qRgb(0, 0, 255));
    const HBITMAP bitmap = CreateBitmapFromImage(cell);
    ASSERT_EQ(ImageList_Add(images, bitmap, HBITMAP()), 0);
    // The image list holds its own copy of the pixels, so the bitmap can go at once.
    DeleteObject(bitmap);
    // Both setters answer the previous value: 0 for no list, and -1 for no background colour set.
    EXPECT_EQ(SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images.id)), 0);
    EXPECT_EQ(SendMessage(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(red)), -1);
    EXPECT_EQ(SendMessage(tree, TVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(red));
    Insert(tree, TVI_ROOT, TVI_LAST, "picture");
    // Forces the pending paint now, so that the image read next shows the item.
    UpdateWindow(tree);
    const QImage* image = GetWindowBackingImage(tree);
    ASSERT_TRUE(image);
    // QImage gives 0xAARRGGBB, so the mask drops the alpha. A COLORREF stores red in the low byte,
    // which is why the red set above as 0x0000FF reads back as 0xFF0000 below.
    EXPECT_EQ(image->pixel(8, 8) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image->pixel(100, 100) & 0xFFFFFF, 0xFF0000u);
    // The tree doesn't own the list, so it is detached before the list is destroyed.
    SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(images);
}
} // namespace
