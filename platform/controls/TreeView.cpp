/*
 * Implements the SysTreeView32 control: a tree of items that the owning window fills and queries
 * by message and the user drives by mouse and keyboard. Proc turns messages into operations on a
 * map from item id to node, and the handle a caller holds is that id. Painting, hit testing, arrow
 * keys and scrolling work on a flat list of visible rows, rebuilt from the map on demand.
 * Notifications run the parent's code in the middle of an operation, and that code may change the
 * tree, so items are looked up again afterwards.
 */
#include "platform/controls/Controls.h"

#include "platform/bitmaps/ImageList.h"
#include "platform/controls/ControlBase.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Pixels: the least row height, the width of one tree level, which also holds the expand button,
// and the gap between image and label.
constexpr int kRowHeight = 16;
constexpr int kIndent = 19;
constexpr int kImageGap = 3;
// Id 0 is both the hidden parent of the top-level items and the value for "no item", so a caret or
// parent of 0 needs no separate flag.
constexpr std::uint32_t kRoot = 0;

// Items with text, data, images, state and a children flag, in a tree kept
// by id. Selection and expansion tell the parent at once (synchronously):
// TVN_SELCHANGING may refuse, TVN_SELCHANGED carries the old and new items;
// TVN_ITEMEXPANDING may refuse. TVM_EXPAND tells the parent only until the
// item has been expanded once; the user's expanding always does.
class RTreeView : public RControl
{
public:
    // The root node has to exist from the start, since TVM_GETCOUNT subtracts it from the size of
    // the map.
    explicit RTreeView(HWND window) : RControl(window) { m_nodes[kRoot]; }

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        // Without this a dialog would use the arrow keys to move the focus, and Key would not see
        // them.
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TVM_INSERTITEM:
            return lParam ? static_cast<LRESULT>(Insert(*reinterpret_cast<const TVINSERTSTRUCT*>(lParam)))
                          : 0;
        case TVM_DELETEITEM:
            return Delete(Id(lParam)) ? TRUE : FALSE;
        case TVM_GETCOUNT:
            return static_cast<LRESULT>(m_nodes.size() - 1);
        case TVM_EXPAND:
            return Expand(Id(lParam), static_cast<UINT>(wParam), false) ? TRUE : FALSE;
        case TVM_GETNEXTITEM:
            return static_cast<LRESULT>(Next(Id(lParam), static_cast<UINT>(wParam)));
        case TVM_SELECTITEM:
            if (wParam != TVGN_CARET)
                return FALSE;
            return Select(Id(lParam), TVC_UNKNOWN) ? TRUE : FALSE;
        case TVM_GETITEM:
            return lParam && Get(*reinterpret_cast<TVITEM*>(lParam)) ? TRUE : FALSE;
        case TVM_SETITEM:
            return lParam && Set(*reinterpret_cast<const TVITEM*>(lParam)) ? TRUE : FALSE;
        case TVM_SORTCHILDRENCB:
            return lParam && Sort(*reinterpret_cast<const TVSORTCB*>(lParam)) ? TRUE : FALSE;
        case TVM_SETBKCOLOR:
        {
            const COLORREF previous = std::exchange(m_background, static_cast<COLORREF>(lParam));
            Changed();
            // Going through a signed 32-bit value makes CLR_NONE come back as -1 in a 64-bit
            // LRESULT and not as 4294967295.
            return static_cast<LRESULT>(static_cast<std::int32_t>(previous));
        }
        case TVM_GETBKCOLOR:
            return static_cast<LRESULT>(static_cast<std::int32_t>(m_background));
        case TVM_SETIMAGELIST:
        {
            if (wParam != TVSIL_NORMAL)
                return 0;
            // The control just holds the handle: the replaced list goes back to the caller and is
            // not destroyed here.
            const HIMAGELIST previous =
                std::exchange(m_images, HIMAGELIST(static_cast<std::uint32_t>(lParam)));
            Changed();
            return static_cast<LRESULT>(previous.id);
        }
        case TVM_GETIMAGELIST:
            return wParam == TVSIL_NORMAL ? static_cast<LRESULT>(m_images.id) : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            Click(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_KEYDOWN:
            Key(static_cast<int>(wParam));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The highlight depends on the focus, so gaining or losing it calls for a repaint.
            Changed();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    struct RNode
    {
        std::string text;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        // Nonzero claims children even while kids is empty. HasChildren then allows a button and
        // expanding, and the parent can insert the real ones during TVN_ITEMEXPANDING.
        int children = 0;
        LPARAM param = 0;
        std::uint32_t parent = kRoot;
        // Child ids in display order. Each child's parent field mirrors this list, so the two have
        // to change together.
        std::vector<std::uint32_t> kids;
    };

    static std::uint32_t Id(LPARAM lParam) { return static_cast<std::uint32_t>(lParam); }
    static bool IsRootHandle(std::uint32_t id) { return id == kRoot || id == TVI_ROOT.id; }

    // Gives null for the root, so item messages cannot read or change it. Ids from callers are
    // checked here first, because m_nodes[id] would create an empty node for an unknown id and
    // raise the count.
    RNode* Find(std::uint32_t id)
    {
        if (id == kRoot)
            return nullptr;
        const auto found = m_nodes.find(id);
        return found == m_nodes.end() ? nullptr : &found->second;
    }

    // Returns the new id, or 0 if the named parent does not exist. An hInsertAfter that is not
    // among the parent's children puts the item at the end.
    std::uint32_t Insert(const TVINSERTSTRUCT& insert)
    {
        const std::uint32_t parentId = IsRootHandle(insert.hParent.id) ? kRoot : insert.hParent.id;
        if (parentId != kRoot && !Find(parentId))
            return 0;
        RNode node;
        node.parent = parentId;
        ApplyFields(node, insert.item);
        const std::uint32_t id = m_nextId++;
        std::vector<std::uint32_t>& kids = m_nodes[parentId].kids;
        // TVI_SORT places the item before the first sibling with a greater text, ignoring case:
        // "Fig" goes to index 1 among "Apple" and "Pear", and an equal text goes after its equals.
        // This presumes siblings that are already in order.
        auto place = kids.end();
        const std::uint32_t after = insert.hInsertAfter.id;
        if (after == TVI_FIRST.id)
            place = kids.begin();
        else if (after == TVI_SORT.id)
            place = std::find_if(kids.begin(), kids.end(),
                                 [&](std::uint32_t kid)
                                 { return CompareNoCase(m_nodes[kid].text, node.text) > 0; });
        else if (after != TVI_LAST.id)
        {
            const auto found = std::find(kids.begin(), kids.end(), after);
            if (found != kids.end())
                place = found + 1;
        }
        kids.insert(place, id);
        // The move empties node, so it has to follow the comparison that reads node.text.
        m_nodes.emplace(id, std::move(node));
        Changed();
        return id;
    }

    // The fields the mask names; the selected bit follows the caret and is
    // never set directly.
    static void ApplyFields(RNode& node, const TVITEM& item)
    {
        // A null text becomes an empty one, as a std::string cannot be assigned from null.
        if (item.mask & TVIF_TEXT)
            node.text = item.pszText ? item.pszText : "";
        if (item.mask & TVIF_IMAGE)
            node.image = item.iImage;
        if (item.mask & TVIF_SELECTEDIMAGE)
            node.selectedImage = item.iSelectedImage;
        if (item.mask & TVIF_PARAM)
            node.param = item.lParam;
        if (item.mask & TVIF_CHILDREN)
            node.children = item.cChildren;
        if (item.mask & TVIF_STATE)
        {
            // Bits outside the mask are kept: state 0110 with mask 0011 and new bits 0001 becomes
            // 0101.
            const UINT mask = item.stateMask & ~TVIS_SELECTED;
            node.state = (node.state & ~mask) | (item.state & mask);
        }
    }

    // Fills just the fields the mask names, and succeeds even if text was asked for without a
    // usable buffer.
    bool Get(TVITEM& item)
    {
        const RNode* node = Find(item.hItem.id);
        if (!node)
            return false;
        if ((item.mask & TVIF_TEXT) && item.pszText && item.cchTextMax > 0)
            CopyTextOut(node->text, item.pszText, static_cast<std::size_t>(item.cchTextMax));
        if (item.mask & TVIF_IMAGE)
            item.iImage = node->image;
        if (item.mask & TVIF_SELECTEDIMAGE)
            item.iSelectedImage = node->selectedImage;
        if (item.mask & TVIF_PARAM)
            item.lParam = node->param;
        if (item.mask & TVIF_CHILDREN)
            item.cChildren = node->children;
        // A stateMask of 0 counts as a request for all state bits.
        if (item.mask & TVIF_STATE)
            item.state = node->state & (item.stateMask ? item.stateMask : ~0u);
        return true;
    }

    bool Set(const TVITEM& item)
    {
        RNode* node = Find(item.hItem.id);
        if (!node)
            return false;
        ApplyFields(*node, item);
        Changed();
        return true;
    }

    // The record a notification carries for an item (none for 0).
    TVITEM Record(std::uint32_t id)
    {
        TVITEM item;
        item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
        item.hItem = HTREEITEM(id);
        // An id that has left the tree still gives a record with its handle, but without state or
        // data.
        if (const RNode* node = Find(id))
        {
            item.state = node->state;
            item.lParam = node->param;
        }
        return item;
    }

    bool HasChildren(const RNode& node) const { return !node.kids.empty() || node.children != 0; }

    // An item counts as within itself. The walk stops before the root, so an ancestor of kRoot
    // gives false and Delete tests for that case on its own.
    bool Within(std::uint32_t id, std::uint32_t ancestor)
    {
        for (; id != kRoot; id = m_nodes[id].parent)
            if (id == ancestor)
                return true;
        return false;
    }

    // Moves the selection out, tells the parent of the doomed items, and only then removes them.
    // The nodes are still in the map during TVN_DELETEITEM, so the record can carry the item data
    // for the parent to release. The id 0 or TVI_ROOT empties the whole tree.
    bool Delete(std::uint32_t id)
    {
        if (!IsRootHandle(id) && !Find(id))
            return false;
        const std::uint32_t top = IsRootHandle(id) ? kRoot : id;
        // The selection leaves the subtree first, for a neighbour.
        if (m_caret && (top == kRoot || Within(m_caret, top)))
            Select(top == kRoot ? 0 : Neighbour(top), TVC_UNKNOWN, true);
        // Listed before the first notification, since a handler may change the tree; an item it
        // has already removed is skipped by the Find below.
        std::vector<std::uint32_t> doomed;
        Collect(top, doomed);
        for (const std::uint32_t each : doomed)
            if (Find(each))
            {
                NMTREEVIEW notice;
                notice.itemOld = Record(each);
                NotifyParent(notice.hdr, TVN_DELETEITEM);
            }
        Erase(top);
        Changed();
        return true;
    }

    // Among siblings 5, 6 and 7, deleting 6 gives 7 and deleting 7 gives 6. An only child gives
    // its parent, which for a top-level item is 0 and so clears the selection.
    std::uint32_t Neighbour(std::uint32_t id)
    {
        const RNode& node = m_nodes[id];
        const std::vector<std::uint32_t>& siblings = m_nodes[node.parent].kids;
        const auto at = std::find(siblings.begin(), siblings.end(), id);
        if (at + 1 != siblings.end())
            return *(at + 1);
        if (at != siblings.begin())
            return *(at - 1);
        return node.parent;
    }

    // Children before their parent, as their deletion is told.
    void Collect(std::uint32_t id, std::vector<std::uint32_t>& out)
    {
        for (const std::uint32_t kid : m_nodes[id].kids)
            Collect(kid, out);
        if (id != kRoot)
            out.push_back(id);
    }

    // Removes a node and all below it without notifying. For the root just the children go,
    // because other methods count on the root node being there.
    void Erase(std::uint32_t id)
    {
        const auto found = m_nodes.find(id);
        if (found == m_nodes.end())
            return;
        // A copy, because each recursive call takes its id out of this node's own list while the
        // loop runs.
        const std::vector<std::uint32_t> kids = found->second.kids;
        for (const std::uint32_t kid : kids)
            Erase(kid);
        if (id == kRoot)
        {
            m_nodes[kRoot].kids.clear();
            return;
        }
        // found is still valid after the recursion, as erasing other entries leaves a std::map
        // iterator intact.
        auto& siblings = m_nodes[found->second.parent].kids;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
        m_nodes.erase(id);
        // Delete has already moved the caret away, but a notification handler may have selected a
        // doomed item again.
        if (m_caret == id)
            m_caret = 0;
    }

    // Expanding an expanded item returns true without notifying; expanding a childless one or
    // collapsing a collapsed one returns false. Descendants keep their own expanded bits, so they
    // reappear as they were.
    bool Expand(std::uint32_t id, UINT how, bool byUser)
    {
        RNode* node = Find(id);
        if (!node)
            return false;
        const bool expanded = (node->state & TVIS_EXPANDED) != 0;
        // TVE_TOGGLE is the collapse and expand bits together, so the mask keeps the action and
        // drops modifier flags.
        UINT action = how & TVE_TOGGLE;
        if (action == TVE_TOGGLE)
            action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
        if (action == TVE_EXPAND && (expanded || !HasChildren(*node)))
            return expanded;
        if (action == TVE_COLLAPSE && !expanded)
            return false;
        // Decided once, before the state changes: expanding sets TVIS_EXPANDEDONCE, and a second
        // test would then lose TVN_ITEMEXPANDED.
        const bool tell = byUser || !(node->state & TVIS_EXPANDEDONCE);
        if (tell)
        {
            NMTREEVIEW notice;
            notice.action = action;
            notice.itemNew = Record(id);
            if (NotifyParent(notice.hdr, TVN_ITEMEXPANDING))
                return false;
            // The handler may have deleted this very item, which would leave the old pointer
            // dangling.
            node = Find(id);
            if (!node)
                return false;
        }
        if (action == TVE_EXPAND)
            node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        else
        {
            node->state &= ~TVIS_EXPANDED;
            // A caret hidden by the collapse moves up to the item.
            if (m_caret && m_caret != id && Within(m_caret, id))
                Select(id, TVC_UNKNOWN, true);
        }
        Changed();
        if (tell)
        {
            NMTREEVIEW notice;
            notice.action = action;
            notice.itemNew = Record(id);
            NotifyParent(notice.hdr, TVN_ITEMEXPANDED);
        }
        return true;
    }

    // forced: the selection has to move (its item goes or hides), so the
    // parent's refusal is not asked for.
    bool Select(std::uint32_t id, UINT cause, bool forced = false)
    {
        // An id of 0 is accepted and clears the selection.
        if (id != 0 && !Find(id))
            return false;
        if (id == m_caret)
            return true;
        const std::uint32_t old = m_caret;
        if (!forced)
        {
            NMTREEVIEW asking;
            asking.action = cause;
            asking.itemOld = Record(old);
            asking.itemNew = Record(id);
            if (NotifyParent(asking.hdr, TVN_SELCHANGING))
                return false;
            // The handler may have deleted the item that was about to be selected.
            if (id != 0 && !Find(id))
                return false;
            // Showing the new caret expands its ancestors.
            std::vector<std::uint32_t> ancestors;
            // The chain is gathered before the first Expand, because expanding can run the
            // parent's code. It is then opened from the outermost item inwards, and a refused
            // expansion does not stop the selection.
            for (std::uint32_t up = m_nodes[id].parent; id != 0 && up != kRoot; up = m_nodes[up].parent)
                ancestors.push_back(up);
            for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
                Expand(*up, TVE_EXPAND, false);
        }
        // Looks at m_caret and not at old, since a handler may have moved the selection in the
        // meantime.
        if (RNode* previous = Find(m_caret))
            previous->state &= ~TVIS_SELECTED;
        m_caret = Find(id) ? id : 0;
        if (RNode* current = Find(m_caret))
            current->state |= TVIS_SELECTED;
        ShowCaret();
        Changed();
        // The caret and the state bits are final by now, so a handler that queries the control
        // sees the new selection.
        NMTREEVIEW told;
        told.action = cause;
        told.itemOld = Record(old);
        told.itemNew = Record(m_caret);
        NotifyParent(told.hdr, TVN_SELCHANGED);
        return true;
    }

    // 0 means "no such item". It is also what the parent of a top-level item reads as, because
    // kRoot is 0.
    std::uint32_t Next(std::uint32_t id, UINT code)
    {
        switch (code)
        {
        case TVGN_ROOT:
            return m_nodes[kRoot].kids.empty() ? 0 : m_nodes[kRoot].kids.front();
        case TVGN_CARET:
            return m_caret;
        case TVGN_CHILD:
        {
            // Asking for the root's child gives the first top-level item, the same as TVGN_ROOT.
            const RNode* node = IsRootHandle(id) ? &m_nodes[kRoot] : Find(id);
            return node && !node->kids.empty() ? node->kids.front() : 0;
        }
        case TVGN_PARENT:
        {
            const RNode* node = Find(id);
            return node ? node->parent : 0;
        }
        case TVGN_NEXT:
        case TVGN_PREVIOUS:
        {
            const RNode* node = Find(id);
            if (!node)
                return 0;
            const std::vector<std::uint32_t>& siblings = m_nodes[node->parent].kids;
            const auto at = std::find(siblings.begin(), siblings.end(), id);
            if (code == TVGN_NEXT)
                return at + 1 != siblings.end() ? *(at + 1) : 0;
            return at != siblings.begin() ? *(at - 1) : 0;
        }
        default:
            return 0;
        }
    }

    // Orders one level, not the levels below it. The callback gets the two items' data values, not
    // their handles, and items it calls equal keep their present order.
    bool Sort(const TVSORTCB& sort)
    {
        if (!sort.lpfnCompare)
            return false;
        const std::uint32_t parentId = IsRootHandle(sort.hParent.id) ? kRoot : sort.hParent.id;
        if (parentId != kRoot && !Find(parentId))
            return false;
        // A copy is sorted because the callback is the application's code and might touch the
        // tree; for the same reason the parent is looked up again before the result is stored.
        std::vector<std::uint32_t> kids = m_nodes[parentId].kids;
        std::stable_sort(kids.begin(), kids.end(),
                         [&](std::uint32_t a, std::uint32_t b)
                         { return sort.lpfnCompare(m_nodes[a].param, m_nodes[b].param, sort.lParam) < 0; });
        if (RNode* parent = parentId == kRoot ? &m_nodes[kRoot] : Find(parentId))
            parent->kids = kids;
        Changed();
        return true;
    }

    struct RRow
    {
        std::uint32_t id;
        int depth;
    };

    // With TVS_LINESATROOT the top-level items start at depth 1, which leaves a column for their
    // buttons. Without it they start at depth 0 and have no button.
    std::vector<RRow> Rows()
    {
        std::vector<RRow> rows;
        AddRows(kRoot, (Style() & TVS_LINESATROOT) ? 1 : 0, rows);
        return rows;
    }
    void AddRows(std::uint32_t id, int depth, std::vector<RRow>& rows)
    {
        for (const std::uint32_t kid : m_nodes[id].kids)
        {
            rows.push_back(RRow{kid, depth});
            if (m_nodes[kid].state & TVIS_EXPANDED)
                AddRows(kid, depth + 1, rows);
        }
    }

    // Images 32 pixels high give rows of 32, and images 12 high leave them at 16. The result is
    // never 0, which ShowCaret and Click need because they divide by it.
    int RowHeight() const
    {
        int cx = 0;
        int cy = 0;
        if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
            return std::max(kRowHeight, cy);
        return kRowHeight;
    }

    // Scrolls just far enough to bring the caret's row into view. A client 100 high with rows of
    // 16 holds 6 whole rows, so from m_top 0 a caret at index 6 sets m_top to 1. If the caret is
    // in no visible row, m_top stays.
    void ShowCaret()
    {
        const std::vector<RRow> rows = Rows();
        const auto at =
            std::find_if(rows.begin(), rows.end(), [&](const RRow& row) { return row.id == m_caret; });
        if (at == rows.end())
            return;
        RECT client;
        GetClientRect(Window(), &client);
        const int index = static_cast<int>(at - rows.begin());
        const int visible = std::max(1, static_cast<int>(client.bottom) / RowHeight());
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + visible)
            m_top = index - visible + 1;
    }

    void Click(int x, int y, bool doubleClick)
    {
        SetFocus(Window());
        const std::vector<RRow> rows = Rows();
        // With m_top 3 and rows of 16, a y of 40 gives row 5.
        const int index = m_top + y / RowHeight();
        if (y < 0 || index >= static_cast<int>(rows.size()))
            return;
        const RRow row = rows[static_cast<std::size_t>(index)];
        // The whole column left of the row's content acts as the button, not just the box Paint
        // draws: at depth 2 that is x 19 to 37. A click there toggles without selecting.
        const int buttonLeft = (row.depth - 1) * kIndent;
        if ((Style() & TVS_HASBUTTONS) && row.depth > 0 && x >= buttonLeft && x < buttonLeft + kIndent)
        {
            Expand(row.id, TVE_TOGGLE, true);
            return;
        }
        Select(row.id, TVC_BYMOUSE);
        if (doubleClick)
            Expand(row.id, TVE_TOGGLE, true);
    }

    void Key(int key)
    {
        const std::vector<RRow> rows = Rows();
        if (rows.empty())
            return;
        const auto at =
            std::find_if(rows.begin(), rows.end(), [&](const RRow& row) { return row.id == m_caret; });
        // With no caret among the rows the index is -1: Up gives max(0, -2) and Down min(last, 0),
        // so both select the first row.
        const int index = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
        const int last = static_cast<int>(rows.size()) - 1;
        switch (key)
        {
        case VK_UP:
            Select(rows[static_cast<std::size_t>(std::max(0, index - 1))].id, TVC_BYKEYBOARD);
            break;
        case VK_DOWN:
            Select(rows[static_cast<std::size_t>(std::min(last, index + 1))].id, TVC_BYKEYBOARD);
            break;
        case VK_HOME:
            Select(rows.front().id, TVC_BYKEYBOARD);
            break;
        case VK_END:
            Select(rows.back().id, TVC_BYKEYBOARD);
            break;
        case VK_RIGHT:
            // Right opens a closed item first and steps to the first child on the next press; Left
            // closes first and then steps to the parent.
            if (RNode* node = Find(m_caret))
            {
                if (!(node->state & TVIS_EXPANDED))
                    Expand(m_caret, TVE_EXPAND, true);
                else if (!node->kids.empty())
                    Select(node->kids.front(), TVC_BYKEYBOARD);
            }
            break;
        case VK_LEFT:
            if (RNode* node = Find(m_caret))
            {
                if (node->state & TVIS_EXPANDED)
                    Expand(m_caret, TVE_COLLAPSE, true);
                else if (node->parent != kRoot)
                    Select(node->parent, TVC_BYKEYBOARD);
            }
            break;
        default:
            break;
        }
    }

    // This only marks the window for a later WM_PAINT, so several changes in a row can share one
    // repaint.
    void Changed() const { InvalidateRect(Window(), nullptr, TRUE); }

    void Paint()
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        // CLR_NONE stands for the system's window colour. Only a brush created here is deleted at
        // the end, as system brushes are not the caller's to delete.
        const bool system = m_background == CLR_NONE;
        const HBRUSH own = system ? HBRUSH() : CreateSolidBrush(m_background);
        FillRect(dc, &client, system ? GetSysColorBrush(COLOR_WINDOW) : own);
        const HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : HGDIOBJ();
        SetBkMode(dc, TRANSPARENT);
        int imageWidth = 0;
        int imageHeight = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &imageWidth, &imageHeight);
        const int height = RowHeight();
        const std::vector<RRow> rows = Rows();
        // A last row cut off by the lower edge is still drawn, whereas ShowCaret counts whole
        // rows.
        for (int i = m_top, y = 0; i < static_cast<int>(rows.size()) && y < client.bottom; ++i, y += height)
        {
            const RRow& row = rows[static_cast<std::size_t>(i)];
            const RNode& node = m_nodes[row.id];
            int x = row.depth * kIndent;
            if ((Style() & TVS_HASBUTTONS) && row.depth > 0 && HasChildren(node))
            {
                const int middle = y + height / 2;
                // A 9-pixel box centred in the 19-pixel column: at depth 1, x is 19 and the box
                // runs from 5 to 14. LineTo leaves out its end point, so each stroke is 5 pixels
                // long.
                const RECT box{x - kIndent + 5, middle - 4, x - kIndent + 14, middle + 5};
                FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
                MoveToEx(dc, box.left + 2, middle, nullptr);
                LineTo(dc, box.right - 2, middle);
                // The level stroke alone is a minus; a collapsed item gets the upright one too,
                // which makes a plus.
                if (!(node.state & TVIS_EXPANDED))
                {
                    MoveToEx(dc, box.left + 4, box.top + 2, nullptr);
                    LineTo(dc, box.left + 4, box.bottom - 2);
                }
            }
            if (m_images)
            {
                const bool selected = row.id == m_caret;
                ImageList_Draw(m_images, selected ? node.selectedImage : node.image, dc, x,
                               y + (height - imageHeight) / 2, ILD_TRANSPARENT);
                x += imageWidth + kImageGap;
            }
            SIZE size{};
            GetTextExtentPoint32(dc, node.text.c_str(), static_cast<int>(node.text.size()), &size);
            // Four pixels wider than the text, which starts 2 pixels in, so the highlight shows 2
            // on either side.
            RECT label{x, y, x + static_cast<int>(size.cx) + 4, y + height};
            // Without the focus the selected label is marked only under TVS_SHOWSELALWAYS, and
            // then in the button colour.
            const bool highlighted = row.id == m_caret && (Focused() || (Style() & TVS_SHOWSELALWAYS));
            if (highlighted)
                FillRect(dc, &label, GetSysColorBrush(Focused() ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            SetTextColor(dc, GetSysColor(highlighted && Focused() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            label.left += 2;
            DrawText(dc, node.text.c_str(), static_cast<int>(node.text.size()), &label,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        if (oldFont)
            SelectObject(dc, oldFont);
        if (own)
            DeleteObject(own);
        EndPaint(Window(), &paint);
    }

    std::map<std::uint32_t, RNode> m_nodes;
    // Starts at 1 because 0 is kRoot, and counts on past deleted items instead of reusing their
    // ids.
    std::uint32_t m_nextId = 1;
    // The selected item, or 0 for none. Select keeps the TVIS_SELECTED bit in step with it.
    std::uint32_t m_caret = 0;
    // Index in Rows() of the first row drawn.
    int m_top = 0;
    COLORREF m_background = CLR_NONE;
    HIMAGELIST m_images;
};
} // namespace

void RegisterTreeViewClass()
{
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, which Click turns into a toggle.
    RegisterControlClass("SysTreeView32", &ControlProc<RTreeView>, CS_DBLCLKS);
}
