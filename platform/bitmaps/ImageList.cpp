/*
 * Keeps strips of equal cells in GDI bitmaps and composes raster blits to add, remove and draw
 * them. A handle is an id into one process-wide table, and lists are looked up and used under that
 * table's lock. Adding or removing cells builds new strips first and swaps them in only when the
 * copies have worked, so a failure leaves the list as it was. Drawing finds a cell at x offset
 * index * cx and relies on GDI's mono-to-colour rule: a 0 bit takes the target's text colour, a 1
 * bit its background colour.
 */
#include "platform/bitmaps/ImageList.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace
{
// Where the source is set, paint the brush; elsewhere keep the destination.
constexpr DWORD kPaintWhereSourceSet = 0x00E20746;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct RImageList
{
    int cx = 0;
    int cy = 0;
    bool masked = false;
    int count = 0;
    HBITMAP image;    // count * cx by cy, 32 bits; null while empty
    HBITMAP mask;     // same size, mono, 1 transparent; only with ILC_MASK
    // Derived from image and mask, so a change to either must drop it through ForgetDisabled.
    HBITMAP disabled; // 1 where the cell is white or transparent; made on first use
};

struct RImageListTable
{
    // Not recursive: code that holds it must not call an exported ImageList function.
    std::mutex lock;
    std::unordered_map<std::uint32_t, RImageList> lists;
    // Ids count up and are not reused until the counter wraps, so a handle kept after
    // ImageList_Destroy finds no list.
    std::uint32_t nextId = 1;
};

RImageListTable& Table()
{
    // Allocated once and not deleted, so no static destructor takes the table away from code that
    // still runs at exit.
    static RImageListTable* table = new RImageListTable;
    return *table;
}

// Call with Table().lock held; the pointer is good only until the list is erased. Null for an
// unknown handle.
RImageList* Find(HIMAGELIST list)
{
    const auto found = Table().lists.find(list.id);
    return found == Table().lists.end() ? nullptr : &found->second;
}

// A memory context holding one bitmap for the life of the object.
class RSelected
{
public:
    explicit RSelected(HBITMAP bitmap) : m_dc(CreateCompatibleDC(HDC()))
    {
        m_previous = bitmap ? SelectObject(m_dc, bitmap) : HGDIOBJ();
    }
    ~RSelected()
    {
        // The bitmap has to leave the context before it can be deleted, so callers end the scope
        // of an RSelected before deleting its bitmap.
        if (m_previous)
            SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    RSelected(const RSelected&) = delete;
    RSelected& operator=(const RSelected&) = delete;

    // False for a null bitmap or a failed selection. Test it before blitting: a fresh memory
    // context otherwise holds GDI's 1 by 1 mono bitmap.
    bool Ok() const { return static_cast<bool>(m_previous); }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Clears the handle as well, so a second call on it does nothing.
void Delete(HBITMAP& bitmap)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = HBITMAP();
}

void ForgetDisabled(RImageList& list)
{
    Delete(list.disabled);
}

// Cells [from, from + count) of an old strip into a new one at cell at.
bool CopyCells(HBITMAP to, int at, HBITMAP from, int first, int count, const RImageList& list)
{
    // An empty range succeeds before anything is selected. The first add needs this: its old strip
    // is null, and RSelected would report that as a failure.
    if (count <= 0)
        return true;
    RSelected target(to);
    RSelected source(from);
    return target.Ok() && source.Ok() &&
           BitBlt(target.Dc(), at * list.cx, 0, count * list.cx, list.cy, source.Dc(), first * list.cx, 0,
                  SRCCOPY);
}

// Where the transparent pixels of added cells come from. AddCells tests colour first, then mask;
// with neither, the cells are opaque.
struct RNewMask
{
    HBITMAP mask;                   // a mono mask given by the caller
    std::optional<COLORREF> colour; // or the colour that is transparent
};

// Builds strips for the old and new cells together, copies the old cells to the front and the
// image behind them, then replaces the list's bitmaps. Answers the old count, which is the index
// of the first new cell.
int AddCells(RImageList& list, HBITMAP image, const RNewMask& source)
{
    BITMAP info;
    if (!image || !GetObject(image, sizeof(info), &info))
        return -1;
    // Whole cells only: a 50 pixel wide image in a list with cx 16 adds 3 cells and its last 2
    // columns are ignored.
    const int added = info.bmWidth / list.cx;
    if (added <= 0)
        return -1;
    const int total = list.count + added;
    HBITMAP strip = CreateBitmap(total * list.cx, list.cy, 1, 32, nullptr);
    HBITMAP mask = list.masked ? CreateBitmap(total * list.cx, list.cy, 1, 1, nullptr) : HBITMAP();
    bool ok = strip && (!list.masked || mask) && CopyCells(strip, 0, list.image, 0, list.count, list);
    if (ok)
    {
        // CopyCells has released strip by now, which matters because GDI lets a bitmap be selected
        // into only one context at a time.
        RSelected target(strip);
        RSelected from(image);
        ok = target.Ok() && from.Ok() &&
             BitBlt(target.Dc(), list.count * list.cx, 0, added * list.cx, list.cy, from.Dc(), 0, 0, SRCCOPY);
        if (ok && mask)
        {
            // Must come before maskTarget, since CopyCells selects the same mask into a context of
            // its own.
            ok = CopyCells(mask, 0, list.mask, 0, list.count, list);
            RSelected maskTarget(mask);
            const int x = list.count * list.cx;
            const int width = added * list.cx;
            if (!maskTarget.Ok())
                ok = false;
            else if (source.colour)
            {
                // Pixels of the background colour become 1.
                const COLORREF previous = SetBkColor(from.Dc(), *source.colour);
                // GDI converts colour to mono by comparing with the source context's background
                // colour: with RGB(255, 0, 255) set there, a magenta pixel gives 1 and another
                // colour 0.
                ok = ok && BitBlt(maskTarget.Dc(), x, 0, width, list.cy, from.Dc(), 0, 0, SRCCOPY);
                SetBkColor(from.Dc(), previous);
            }
            else if (source.mask)
            {
                RSelected given(source.mask);
                ok = ok && given.Ok() &&
                     BitBlt(maskTarget.Dc(), x, 0, width, list.cy, given.Dc(), 0, 0, SRCCOPY);
            }
            else
                ok = ok && PatBlt(maskTarget.Dc(), x, 0, width, list.cy, BLACKNESS);
        }
    }
    if (!ok)
    {
        Delete(strip);
        Delete(mask);
        return -1;
    }
    // Nothing can fail from here on, so the old bitmaps can go. The cached disabled mask covers
    // only the old cells and goes with them.
    Delete(list.image);
    Delete(list.mask);
    ForgetDisabled(list);
    list.image = strip;
    list.mask = mask;
    const int first = list.count;
    list.count = total;
    return first;
}

bool MaskBit(const BITMAP& mask, const BYTE* bits, int x, int y)
{
    // The leftmost pixel is the high bit of its byte: x = 10 reads byte 1 of the row, shifted
    // right by 7 - 2 = 5.
    const BYTE byte = bits[std::size_t(y) * std::size_t(mask.bmWidthBytes) + std::size_t(x / 8)];
    return ((byte >> (7 - x % 8)) & 1) != 0;
}

// Through the mask: the transparent part of the cell keeps the target.
bool DrawMasked(const RImageList& list, HDC image, int sx, HDC dc, int x, int y, int width, int height)
{
    RSelected mask(list.mask);
    if (!mask.Ok())
        return false;
    const HBITMAP workBitmap = CreateCompatibleBitmap(dc, width, height);
    bool ok = false;
    {
        RSelected work(workBitmap);
        if (work.Ok())
        {
            // Make a copy of the cell that is black where transparent: a mask bit of 1 becomes
            // black and clears the pixel, a 0 becomes white and keeps it.
            BitBlt(work.Dc(), 0, 0, width, height, image, sx, 0, SRCCOPY);
            SetBkColor(work.Dc(), kBlack);
            SetTextColor(work.Dc(), kWhite);
            BitBlt(work.Dc(), 0, 0, width, height, mask.Dc(), sx, 0, SRCAND);
            // On the target the colours are the other way round, so the AND clears the opaque
            // pixels and keeps the rest. The XOR then drops the work copy in: an opaque pixel ends
            // as 0 ^ image, a transparent one as target ^ 0. The AND has to come first.
            const COLORREF background = SetBkColor(dc, kWhite);
            const COLORREF text = SetTextColor(dc, kBlack);
            ok = BitBlt(dc, x, y, width, height, mask.Dc(), sx, 0, SRCAND) &&
                 BitBlt(dc, x, y, width, height, work.Dc(), 0, 0, SRCINVERT);
            SetBkColor(dc, background);
            SetTextColor(dc, text);
        }
    }
    DeleteObject(workBitmap);
    if (ok)
        return true;
    // A target that cannot be read back (a printer page): the masked-draw
    // primitive, with a mask that is 1 where the cell is opaque.
    const HBITMAP opaque = CreateBitmap(width, height, 1, 1, nullptr);
    {
        RSelected inverted(opaque);
        ok = inverted.Ok() && BitBlt(inverted.Dc(), 0, 0, width, height, mask.Dc(), sx, 0, NOTSRCCOPY);
    }
    ok = ok && DrawMaskedBitmap(dc, x, y, width, height, list.image, sx, 0, width, height, opaque);
    DeleteObject(opaque);
    return ok;
}

// Every other opaque pixel ((x + y) odd on the target) in the colour.
bool Blend(const RImageList& list, int sx, HDC dc, int x, int y, int width, int height, COLORREF colour)
{
    BITMAP maskInfo;
    const BYTE* maskBits = list.mask ? GetBitmapPixels(list.mask, &maskInfo) : nullptr;
    // Mono rows for CreateBitmap are padded to 16 bits: a width of 20 gives 35 / 16 = 2 words, so
    // 4 bytes.
    const int rowBytes = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(std::size_t(rowBytes) * std::size_t(height), 0xFF);
    // A cleared bit marks a pixel to paint. Counting from the target's x and y keeps the
    // checkerboard in step between neighbouring cells; without a mask the whole cell counts as
    // opaque.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (((x + i + y + j) & 1) && !(maskBits && MaskBit(maskInfo, maskBits, sx + i, j)))
                bits[std::size_t(j * rowBytes + i / 8)] &= BYTE(~(0x80 >> (i % 8)));
    const HBITMAP pattern = CreateBitmap(width, height, 1, 1, bits.data());
    const HBRUSH brush = CreateSolidBrush(colour);
    bool ok = false;
    {
        RSelected source(pattern);
        const HGDIOBJ previousBrush = SelectObject(dc, brush);
        // Cleared bits turn white and so count as source set, which lets the brush through; set
        // bits turn black and keep the target.
        const COLORREF background = SetBkColor(dc, kBlack);
        const COLORREF text = SetTextColor(dc, kWhite);
        ok = source.Ok() && BitBlt(dc, x, y, width, height, source.Dc(), 0, 0, kPaintWhereSourceSet);
        SetBkColor(dc, background);
        SetTextColor(dc, text);
        SelectObject(dc, previousBrush);
    }
    DeleteObject(brush);
    DeleteObject(pattern);
    return ok;
}

// White and transparent pixels 1, the rest 0, for the whole strip.
bool MakeDisabledMask(RImageList& list)
{
    if (list.disabled)
        return true;
    const int width = list.count * list.cx;
    HBITMAP colour = CreateBitmap(width, list.cy, 1, 32, nullptr);
    HBITMAP disabled = CreateBitmap(width, list.cy, 1, 1, nullptr);
    bool ok = colour && disabled;
    if (ok)
    {
        RSelected work(colour);
        RSelected image(list.image);
        ok = work.Ok() && image.Ok() && BitBlt(work.Dc(), 0, 0, width, list.cy, image.Dc(), 0, 0, SRCCOPY);
        if (ok && list.mask)
        {
            RSelected mask(list.mask);
            // Transparent pixels are ORed with white and opaque ones with black, so whatever
            // colour lay under the mask now reads as white.
            SetBkColor(work.Dc(), kWhite);
            SetTextColor(work.Dc(), kBlack);
            ok = mask.Ok() && BitBlt(work.Dc(), 0, 0, width, list.cy, mask.Dc(), 0, 0, SRCPAINT);
        }
        RSelected target(disabled);
        // Back to mono: only pixels equal to this background colour, pure white, become 1. Set
        // here too because a list without a mask skips the block above.
        SetBkColor(work.Dc(), kWhite);
        ok = ok && target.Ok() && BitBlt(target.Dc(), 0, 0, width, list.cy, work.Dc(), 0, 0, SRCCOPY);
    }
    Delete(colour);
    if (!ok)
    {
        Delete(disabled);
        return false;
    }
    list.disabled = disabled;
    return true;
}
} // namespace

// Of the flags only ILC_MASK counts, and the last two arguments are ignored: no bitmap exists
// until the first add, and each add allocates a strip of the exact size.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return HIMAGELIST();
    std::lock_guard lock(Table().lock);
    const HIMAGELIST handle(Table().nextId++);
    RImageList& list = Table().lists[handle.id];
    list.cx = cx;
    list.cy = cy;
    list.masked = (flags & ILC_MASK) != 0;
    return handle;
}

BOOL ImageList_Destroy(HIMAGELIST handle)
{
    std::lock_guard lock(Table().lock);
    RImageList* list = Find(handle);
    if (!list)
        return FALSE;
    Delete(list->image);
    Delete(list->mask);
    ForgetDisabled(*list);
    Table().lists.erase(handle.id);
    return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask)
{
    std::lock_guard lock(Table().lock);
    RImageList* list = Find(handle);
    return list ? AddCells(*list, image, RNewMask{mask, std::nullopt}) : -1;
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF maskColour)
{
    std::lock_guard lock(Table().lock);
    RImageList* list = Find(handle);
    return list ? AddCells(*list, image, RNewMask{HBITMAP(), maskColour}) : -1;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    std::lock_guard lock(Table().lock);
    RImageList* list = Find(handle);
    // -1 passes on purpose and means all cells, even for a list that is already empty.
    if (!list || index < -1 || index >= list->count)
        return FALSE;
    const int remaining = index == -1 ? 0 : list->count - 1;
    // Both stay null when no cell is left, the same state as a new list.
    HBITMAP strip;
    HBITMAP mask;
    if (remaining > 0)
    {
        strip = CreateBitmap(remaining * list->cx, list->cy, 1, 32, nullptr);
        mask = list->masked ? CreateBitmap(remaining * list->cx, list->cy, 1, 1, nullptr) : HBITMAP();
        // The cells behind the removed one move down by one: with 5 cells and index 1, after is 3
        // and cells 2 to 4 land at 1 to 3.
        const int after = list->count - index - 1;
        bool ok = strip && CopyCells(strip, 0, list->image, 0, index, *list) &&
                  CopyCells(strip, index, list->image, index + 1, after, *list);
        if (list->masked)
            ok = ok && mask && CopyCells(mask, 0, list->mask, 0, index, *list) &&
                 CopyCells(mask, index, list->mask, index + 1, after, *list);
        if (!ok)
        {
            Delete(strip);
            Delete(mask);
            return FALSE;
        }
    }
    Delete(list->image);
    Delete(list->mask);
    ForgetDisabled(*list);
    list->image = strip;
    list->mask = mask;
    list->count = remaining;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    std::lock_guard lock(Table().lock);
    const RImageList* list = Find(handle);
    // An unknown handle and an empty list both answer 0.
    return list ? list->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy)
{
    std::lock_guard lock(Table().lock);
    const RImageList* list = Find(handle);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    // Takes no lock here, because ImageList_DrawEx locks the same mutex and a second lock on this
    // thread would hang.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style)
{
    std::lock_guard lock(Table().lock);
    const RImageList* list = Find(handle);
    if (!list || index < 0 || index >= list->count || dx < 0 || dy < 0)
        return FALSE;
    // dx and dy crop and do not stretch: with cx 16, a dx of 5 draws the left 5 columns and a dx
    // of 40 still draws 16.
    const int width = dx > 0 ? std::min(dx, list->cx) : list->cx;
    const int height = dy > 0 ? std::min(dy, list->cy) : list->cy;
    const int sx = index * list->cx;
    if (style & ILD_MASK)
    {
        // The target's own text and background colours are left in place here, as they are what
        // colours the mask. Background and blend have no effect in this mode.
        if (list->mask)
        {
            RSelected mask(list->mask);
            return mask.Ok() && BitBlt(dc, x, y, width, height, mask.Dc(), sx, 0, SRCCOPY);
        }
        // No mask: every pixel opaque, a 0.
        const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
        const RECT rect{x, y, x + width, y + height};
        const BOOL ok = FillRect(dc, &rect, brush);
        DeleteObject(brush);
        return ok;
    }
    RSelected image(list->image);
    if (!image.Ok())
        return FALSE;
    bool ok;
    if (list->mask)
    {
        // The fill goes down first; DrawMasked then leaves it showing through the transparent
        // pixels.
        if (!(style & ILD_TRANSPARENT) && background != CLR_NONE && background != CLR_DEFAULT)
        {
            const HBRUSH brush = CreateSolidBrush(background);
            const RECT rect{x, y, x + width, y + height};
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        ok = DrawMasked(*list, image.Dc(), sx, dc, x, y, width, height);
    }
    else
        ok = BitBlt(dc, x, y, width, height, image.Dc(), sx, 0, SRCCOPY);
    // The blend paints over the finished cell, so it has to follow the draw.
    if (ok && (style & ILD_BLEND50) && foreground != CLR_NONE)
        ok = Blend(*list, sx, dc, x, y, width, height,
                   foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground);
    return ok ? TRUE : FALSE;
}

BOOL ImageList_DrawDisabled(HIMAGELIST handle, int index, HDC dc, int x, int y)
{
    std::lock_guard lock(Table().lock);
    RImageList* list = Find(handle);
    if (!list || index < 0 || index >= list->count || !MakeDisabledMask(*list))
        return FALSE;
    RSelected disabled(list->disabled);
    if (!disabled.Ok())
        return FALSE;
    const int sx = index * list->cx;
    const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    const HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    // Zero bits, the neither white nor transparent pixels, become white and take the brush; the
    // others keep the target.
    const COLORREF background = SetBkColor(dc, kBlack);
    const COLORREF text = SetTextColor(dc, kWhite);
    const HGDIOBJ previous = SelectObject(dc, highlight);
    // Highlight first, one pixel down and right, so that the shadow at (x, y) covers it where the
    // two overlap.
    bool ok = BitBlt(dc, x + 1, y + 1, list->cx, list->cy, disabled.Dc(), sx, 0, kPaintWhereSourceSet);
    SelectObject(dc, shadow);
    ok = ok && BitBlt(dc, x, y, list->cx, list->cy, disabled.Dc(), sx, 0, kPaintWhereSourceSet);
    // Takes our brush out of the context before both brushes are deleted.
    SelectObject(dc, previous);
    SetBkColor(dc, background);
    SetTextColor(dc, text);
    DeleteObject(highlight);
    DeleteObject(shadow);
    return ok ? TRUE : FALSE;
}
