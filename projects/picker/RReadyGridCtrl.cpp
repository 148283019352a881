/*
 * Draws search results as cells with a thumbnail and a name, and opens the project stored behind a
 * result. A result gives a collection and a data position; the item header there yields the id and
 * the size of the embedded project, from which the storage and then the thumbnail are read.
 * Thumbnails are not cached, so drawing a whole cell or selecting one reads the file again. The
 * size of the selected picture is kept between draw calls, so that a cell losing the selection can
 * have its frame replaced without another read. Scrolling by the thumb is split into tracking,
 * which moves only the name tip, and release, which scrolls.
 */
#include "projects/picker/RReadyGridCtrl.h"

#include "app/RIkd5FileFormat.h"
#include "framework/core/ErrorCodes.h"
#include "framework/images/RBitmapImage.h"
#include "framework/storage/RChunkCursor.h"
#include "framework/surfaces/ElidedText.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/text/Cp1252.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ScrollBars.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

BEGIN_MESSAGE_MAP(RReadyGridCtrl, RCollectionGridBase)
ON_MESSAGE(WM_VSCROLL, &RReadyGridCtrl::OnVScroll)
ON_MESSAGE(WM_DESTROY, &RReadyGridCtrl::OnGridDestroy)
END_MESSAGE_MAP()

namespace
{
const char kNameFace[] = "Fallowmere 2";
constexpr int kNamePoints = 11;
constexpr unsigned kNamePlacement =
    kPlaceCenterHorizontally | kPlaceCenterVertically | kPlaceSingleLine | kPlaceClipToRect;
constexpr std::uint32_t kIdOffset = 8;
constexpr std::uint32_t kSizeOffset = 16;

// Starts at the highest byte and shifts down to the lowest: the bytes 34 12 (hex) with width 2
// give 0x1234.
std::uint32_t ReadLittleEndian(const std::uint8_t* bytes, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The item header of a result, read at its data position (zeroed when short).
// Read through a cursor of its own, so that a search walking the file keeps
// its place; false, with the header zeroed, when it cannot be read whole.
bool ReadItemHeader(const SearchResult& result, std::uint8_t (&header)[RReadyGridCtrl::kItemHeaderSize])
{
    std::memset(header, 0, sizeof header);
    try
    {
        RChunkCursor(*result.collection).ReadStreamAt(result.dataPosition, sizeof header, header);
        return true;
    }
    catch (...)
    {
        std::memset(header, 0, sizeof header);
        return false;
    }
}

void FrameWith(RDrawingSurface& surface, const RIntRect& frame, const RSolidColor& color, int width)
{
    const RColor savedPen = surface.GetPenColor();
    surface.SetPenColor(color);
    surface.SetPenWidth(width);
    surface.FrameRectangle(frame);
    surface.SetPenColor(savedPen);
}
} // namespace

RReadyGridCtrl::RReadyGridCtrl() : RCollectionGridBase(4)
{
}

RReadyGridCtrl::~RReadyGridCtrl()
{
    if (m_NameTip)
        ::DestroyWindow(m_NameTip);
    if (m_TipFont)
        DeleteObject(m_TipFont);
}

void RReadyGridCtrl::PreSubclassWindow()
{
    RCollectionGridBase::PreSubclassWindow();
    const HDC screen = ::GetDC(m_hWnd);
    // The font is made only to have its LOGFONT filled in for the screen's resolution; the drawing
    // surface gets the description, so the handle is deleted at once. The height may be negative,
    // as LOGFONT allows, which is why DrawItem takes its absolute value.
    if (const HFONT font = CreatePointFont(kNamePoints * 10, kNameFace, screen))
    {
        LOGFONT logFont{};
        GetObject(font, sizeof logFont, &logFont);
        m_NameFont = YFontInfo();
        m_NameFont.height = logFont.lfHeight;
        m_NameFont.width = std::abs(logFont.lfWidth);
        m_NameFont.weight = 0;
        m_NameFont.faceName = RMBCString(logFont.lfFaceName);
        DeleteObject(font);
    }
    ::ReleaseDC(m_hWnd, screen);
    m_NameTip = CreateNameTip(kNameTipId, 33, 20, m_TipFont);
}

LRESULT RReadyGridCtrl::OnGridDestroy(const MSG& message)
{
    // With the handle cleared, the destructor does not call DestroyWindow on the tip after the
    // grid's window has gone.
    m_NameTip = HWND();
    return RCollectionGridBase::OnDestroy(message);
}

void RReadyGridCtrl::SetResults(RArray<SearchResult>* results)
{
    RCollectionGridBase::SetResults(results);
    // The count is taken once here, and DrawItem ignores cells beyond it. If the array grows
    // later, SetResults must be called again before the new items are drawn.
    m_ItemCount = results != nullptr ? results->Count() : 0;
    InitStorage(m_ItemCount);
    SetCurSel(-1);
    SetTopIndex(0);
}

const SearchResult* RReadyGridCtrl::GetResult(int index) const
{
    if (GetResults() == nullptr || index < 0 || index >= GetResults()->Count())
        return nullptr;
    return &(*GetResults())[index];
}

RMBCString RReadyGridCtrl::GetItemName(int index) const
{
    const char* name = GetResultName(index);
    return name != nullptr ? RMBCString::FromCp1252(name) : RMBCString();
}

int RReadyGridCtrl::GetItemId(int index) const
{
    const SearchResult* result = GetResult(index);
    if (result == nullptr)
        return 0;
    std::uint8_t header[kItemHeaderSize];
    if (!ReadItemHeader(*result, header))
        return 0;
    // The id is a signed 16-bit value, so the bytes FF FF give -1. A bad index or an unreadable
    // header gives 0.
    return static_cast<std::int16_t>(ReadLittleEndian(header + kIdOffset, 2));
}

std::uint16_t RReadyGridCtrl::GetItemKitId(int index) const
{
    const SearchResult* result = GetResult(index);
    return result != nullptr ? static_cast<std::uint16_t>(result->id & 0xFFFF) : 0;
}

std::unique_ptr<RChunkStorage> RReadyGridCtrl::OpenResultStorage(const SearchResult& result)
{
    std::uint8_t header[kItemHeaderSize];
    if (!ReadItemHeader(result, header))
        throw YException(kDataFormatInvalid);
    const std::uint32_t size = ReadLittleEndian(header + kSizeOffset, 4);
    // The project's data starts after the item header and the storage's own stream header: for a
    // data position of 1000 that is 1024 plus GetHeaderSizeInStream(). The size comes from the
    // item header.
    auto storage = std::make_unique<RChunkStorage>(
        result.collection->GetDataParent(),
        result.dataPosition + kItemHeaderSize + RChunkStorage::GetHeaderSizeInStream(), size);
    storage->CreateSubtreeFromStorage(0);
    return storage;
}

std::unique_ptr<RChunkStorage> RReadyGridCtrl::OpenItemStorage(int index) const
{
    const SearchResult* result = GetResult(index);
    if (result == nullptr)
        throw YException(kDataFormatInvalid);
    return OpenResultStorage(*result);
}

std::unique_ptr<RBitmapImage> RReadyGridCtrl::LoadThumbnail(const SearchResult& result)
{
    try
    {
        const std::unique_ptr<RChunkStorage> storage = OpenResultStorage(result);
        return RIkd5FileFormat(nullptr).GetThumbnail(*storage);
    }
    catch (...)
    {
        // A damaged item shows no picture; its name is still drawn.
        return nullptr;
    }
}

RIntRect RReadyGridCtrl::FitRect(const RIntRect& area, const RIntRect& rect)
{
    // Only the size of rect counts, not its place. A 200 by 100 rect in a 100 by 100 area at the
    // origin becomes 100 by 50, with its top at 25.
    RIntRect fitted(0, 0, rect.Width(), rect.Height());
    fitted.ShrinkToFit(area);
    fitted.CenterOnRect(area, true, true);
    return fitted;
}

RIntRect RReadyGridCtrl::FitImageRect(const RBitmapImage& image, const RIntRect& area)
{
    return FitRect(area, RIntRect(0, 0, static_cast<LONG>(image.GetWidthInPixels()),
                                  static_cast<LONG>(image.GetHeightInPixels())));
}

RIntRect RReadyGridCtrl::DrawThumbnail(RDrawingSurface* surface, int index, const RIntRect& area) const
{
    const SearchResult* result = GetResult(index);
    const std::unique_ptr<RBitmapImage> thumbnail = result != nullptr ? LoadThumbnail(*result) : nullptr;
    if (!thumbnail)
        return RIntRect();
    const RIntRect drawn = FitImageRect(*thumbnail, area);
    // A null surface only measures: the thumbnail is still loaded, but nothing is drawn.
    if (surface != nullptr)
        thumbnail->Render(*surface, drawn);
    return drawn;
}

void RReadyGridCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    const int index = static_cast<int>(item->itemID);
    if (m_ItemCount < 1 || index < 0 || index >= m_ItemCount)
        return;
    const RIntRect cell(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    RDcDrawingSurface surface(item->hDC);
    const RColor savedFill = surface.GetFillColor();
    surface.SetFont(m_NameFont);
    const int h = std::abs(m_NameFont.height);

    const bool fSelected = (item->itemState & ODS_SELECTED) != 0;
    const RSolidColor background(fSelected ? GetSysColor(COLOR_HIGHLIGHT) : GetGridBackgroundColor());
    const RSolidColor text(fSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
    const RSolidColor black(RGB(0, 0, 0));

    // A name longer than its cell is shortened, so it never runs into the
    // next cell's name.
    const RMBCString name = ElideToWidth(surface, GetItemName(index), cell.Width() - 4);
    const RIntSize measured = surface.GetActualTextSize(name);
    const int x = cell.left + cell.Width() / 2 - measured.width / 2;
    // With h = 15 and a cell bottom of 200, the text starts at 178 (177.5 rounded) and its box at
    // 176, while the thumbnail area ends at 170, so the two do not touch.
    const int y = static_cast<int>(std::lround(static_cast<double>(cell.bottom) - 1.5 * h));
    // The box adds 2 pixels on each side of the text, which is why the name was cut to the cell
    // width less 4.
    const RIntRect nameRect(x - 2, y - 2, x + measured.width + 2, y + measured.height + 2);
    const RIntRect thumbnailArea(cell.left + h, cell.top + h, cell.right - h, cell.bottom - 2 * h);

    // A selection change redraws the frame both when the cell gains the selection and when it
    // loses it; the picture itself is drawn only with the entire cell.
    bool fSelectionFrame = item->itemAction == ODA_SELECT;
    if (item->itemAction == ODA_DRAWENTIRE)
    {
        const RIntRect drawn = DrawThumbnail(&surface, index, thumbnailArea);
        if (fSelected)
        {
            m_SelectionRect = drawn;
            fSelectionFrame = true;
        }
        else if (!drawn.IsEmpty())
        {
            FrameWith(surface, FitRect(thumbnailArea, drawn), black, 1);
        }
    }
    else if (item->itemAction == ODA_SELECT && fSelected)
    {
        // Measures the newly selected picture. A deselected cell skips this and uses the size
        // remembered from its selection, so it has to be drawn before the next selected cell
        // overwrites that size.
        m_SelectionRect = DrawThumbnail(nullptr, index, thumbnailArea);
    }
    if (fSelectionFrame && !m_SelectionRect.IsEmpty())
    {
        // Fitting the remembered rect again centres it in this cell's current area, so it is still
        // right after the cell has moved by scrolling.
        RIntRect frame = FitRect(thumbnailArea, m_SelectionRect);
        frame.right += 1;
        frame.bottom += 1;
        // The background colour is the highlight for a selected cell and the grid's own colour
        // otherwise, so on deselection this pass wipes out the thick frame before the thin black
        // one is drawn.
        FrameWith(surface, frame, background, 2);
        if (!fSelected)
        {
            frame.right -= 1;
            frame.bottom -= 1;
            FrameWith(surface, frame, black, 1);
        }
    }

    if (item->itemAction != ODA_FOCUS)
    {
        surface.SetFillColor(background);
        surface.FillRectangle(nameRect);
        surface.SetTextColor(text);
        const RRealRect place(static_cast<float>(nameRect.left), static_cast<float>(nameRect.top),
                              static_cast<float>(nameRect.right), static_cast<float>(nameRect.bottom));
        surface.PlaceTextInRect(place, name, R2dTransform(), kNamePlacement, nullptr);
    }
    // DrawFocusRect inverts pixels, so a second call at the same place removes the rectangle. A
    // focus action therefore draws it whether focus comes or goes, and the name must not be
    // repainted then. After any other action the name box is fresh, and a focused cell needs the
    // rectangle again.
    if (item->itemAction == ODA_FOCUS || (item->itemState & ODS_FOCUS) != 0)
    {
        const RECT focus{nameRect.left, nameRect.top, nameRect.right, nameRect.bottom};
        DrawFocusRect(item->hDC, &focus);
    }
    surface.SetFillColor(savedFill);
    // The DC belongs to the sender of the draw message, so the surface lets go of it before it is
    // destroyed.
    surface.DetachDCs();
}

LRESULT RReadyGridCtrl::OnVScroll(const MSG& message)
{
    const UINT code = LOWORD(message.wParam);
    const int position = static_cast<SHORT>(HIWORD(message.wParam));
    // While the box is dragged the grid does not scroll. The tip shows the first name of the row
    // under the box: with 4 columns, position 3 gives item 12, and a row past the results gives an
    // empty name.
    if (code == SB_THUMBTRACK && m_NameTip)
    {
        RECT client{};
        GetClientRect(&client);
        RECT tip{};
        ::GetWindowRect(m_NameTip, &tip);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(m_hWnd, &cursor);
        InvalidateUnderNameTip(m_NameTip);
        ::SetWindowPos(m_NameTip, HWND(), client.right - (tip.right - tip.left) - 5, cursor.y + 5, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        ::SetWindowText(m_NameTip, GetItemName(GetNumCols() * position).c_str());
        ::SetScrollPos(m_hWnd, SB_VERT, position, TRUE);
        return 0;
    }
    // Releasing the box hides the tip, then falls through to the base call that does the
    // scrolling.
    if (code == SB_THUMBPOSITION && m_NameTip)
    {
        InvalidateUnderNameTip(m_NameTip);
        ::ShowWindow(m_NameTip, SW_HIDE);
    }
    RGridCtrlBase::OnVScroll(code, position);
    return 0;
}
