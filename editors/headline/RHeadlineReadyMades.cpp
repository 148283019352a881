/*
 * Lists ready-made headlines as a grid of thumbnails and applies a chosen one to a headline and
 * its component. Fill collects the resource ids, horizontal before vertical, and the boundary it
 * records is the only way later calls can tell an item's type. Names and contents are not cached:
 * each request loads the resource again, splits off the optional name and reads on from there. The
 * data after the name is the headline's description, then the shadow, then the glow, and it has to
 * be read in that order.
 */
#include "editors/headline/RHeadlineReadyMades.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/controls/BitmapFace.h"
#include "framework/images/Load256Bitmap.h"
#include "framework/storage/RBufferStream.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/SysColors.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
struct REnumTarget
{
    RHeadlineReadyMades* grid;
};

BOOL AddReadyMade(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    // Items are stored as numeric ids, so a resource named by a string cannot become one. The
    // enumeration continues either way.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<REnumTarget*>(param)->grid->AddItem(UINT(id));
    return TRUE;
}

// Each 32-bit field of the effect records is 4 raw bytes.
template <class T>
void ReadRaw(RArchive& archive, T& value)
{
    static_assert(sizeof(T) == 4);
    archive.Read(4, &value);
}

// The fields have no tags, so they must be read in exactly this order and size; a skipped or
// swapped field would shift everything after it, the glow included.
void ReadShadow(RArchive& archive, RSoftShadowSettings& shadow)
{
    std::uint8_t on = 0;
    archive >> on;
    shadow.on = on != 0;
    ReadRaw(archive, shadow.distance);
    ReadRaw(archive, shadow.angle);
    ReadRaw(archive, shadow.opacity);
    archive >> shadow.color;
    ReadRaw(archive, shadow.softness);
}

// Starts where ReadShadow stopped in the same stream, and its field order is just as fixed.
void ReadGlow(RArchive& archive, RSoftGlowSettings& glow)
{
    std::uint8_t on = 0;
    archive >> on;
    glow.on = on != 0;
    ReadRaw(archive, glow.opacity);
    archive >> glow.color;
    ReadRaw(archive, glow.softness);
}
void Grow(RECT& rect, LONG by)
{
    rect.left -= by;
    rect.top -= by;
    rect.right += by;
    rect.bottom += by;
}
} // namespace

RHeadlineReadyMades::RHeadlineReadyMades() : RGridCtrl<UINT>(kGridStyle)
{
}

// The type follows from the position alone, so items must stay in the order in which Fill added
// them. With a boundary of 20, index 19 is horizontal and index 20 vertical.
const char* RHeadlineReadyMades::TypeOf(int index) const
{
    return index < m_nFirstVertical ? kHorizontalReadyMadeType : kVerticalReadyMadeType;
}

void RHeadlineReadyMades::Fill(bool horizontal, bool vertical)
{
    if (m_hWnd)
        ModifyStyle(LBS_SORT, 0);
    REnumTarget target{this};
    const HMODULE module = AfxGetResourceHandle();
    if (horizontal)
        EnumResourceNames(module, kHorizontalReadyMadeType, &AddReadyMade, LONG_PTR(&target));
    // Taken between the two enumerations, the count is the index that the first vertical item will
    // get. It equals the final count when no vertical items follow.
    m_nFirstVertical = GetCount();
    if (vertical)
        EnumResourceNames(module, kVerticalReadyMadeType, &AddReadyMade, LONG_PTR(&target));
    // The thumbnails have to be measured before FitCellsToClient, because GetLeastCellHeight
    // derives its answer from the tallest one.
    m_nTallestThumbnail = 0;
    for (int index = 0; index < GetCount(); ++index)
    {
        const HBITMAP bitmap = Load256Bitmap(GetItem(index));
        m_nTallestThumbnail = std::max(m_nTallestThumbnail, int(BitmapSize(bitmap).cy));
        if (bitmap)
            DeleteObject(bitmap);
    }
    FitCellsToClient();
}

// A tallest thumbnail of 40 pixels asks for cells of 44; with nothing measured the answer is 0,
// which sets no minimum.
int RHeadlineReadyMades::GetLeastCellHeight() const
{
    // The frame takes a pixel on each side; two more keep neighbouring
    // frames apart.
    return m_nTallestThumbnail > 0 ? m_nTallestThumbnail + 4 : 0;
}

// Copies the resource of an item into bytes. On false, bytes is left untouched, so callers must
// test the result before using it.
bool RHeadlineReadyMades::LoadItem(int index, std::vector<std::uint8_t>& bytes) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const HMODULE module = AfxGetResourceHandle();
    const HRSRC found = FindResource(module, MAKEINTRESOURCE(GetItem(index) & 0xFFFF), TypeOf(index));
    if (!found)
        return false;
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    if (data == nullptr)
        return false;
    bytes.assign(data, data + SizeofResource(module, found));
    return true;
}

bool RHeadlineReadyMades::SplitReadyMade(const std::vector<std::uint8_t>& bytes, std::string& name,
                                         std::size_t& dataStart)
{
    name.clear();
    // An offset of 0 means that the headline data begins with the first byte, as it does for an
    // unnamed resource.
    dataStart = 0;
    // A name is there when the second byte is not 0, so it has at least two
    // characters; it must end inside the resource.
    if (bytes.size() < 2 || bytes[1] == 0)
        return true;
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
    if (end == bytes.end())
        return false;
    name.assign(bytes.begin(), end);
    // The data begins just past the terminator: for the bytes 'A', 'b', 0 the name is "Ab" and the
    // data starts at 3.
    dataStart = std::size_t(end - bytes.begin()) + 1;
    return true;
}

CString RHeadlineReadyMades::GetItemName(int index) const
{
    std::vector<std::uint8_t> bytes;
    std::string name;
    std::size_t dataStart = 0;
    if (!LoadItem(index, bytes) || !SplitReadyMade(bytes, name, dataStart))
        return CString();
    if (!name.empty())
        return CString(name.c_str());
    char unnamed[32];
    // The id is padded to at least three digits, so id 7 gives HEADLINE_READYMADE007.
    std::snprintf(unnamed, sizeof unnamed, "HEADLINE_READYMADE%03u", GetItem(index));
    return CString(unnamed);
}

void RHeadlineReadyMades::SelectByName(const CString& name)
{
    // Each comparison loads the item's resource to get its name, and the search ends at the first
    // equal one. The comparison is case-sensitive.
    for (int index = 0; index < GetCount(); ++index)
        if (std::strcmp(GetItemName(index).GetString(), name.GetString()) == 0)
        {
            SetCurSel(index);
            return;
        }
}

void RHeadlineReadyMades::Apply(int index, RHeadlineInterface* headline, RComponentDocument* component) const
{
    std::vector<std::uint8_t> bytes;
    std::string name;
    std::size_t dataStart = 0;
    if (!LoadItem(index, bytes) || !SplitReadyMade(bytes, name, dataStart))
        return;
    RBufferStream stream(bytes.data() + dataStart, std::uint32_t(bytes.size() - dataStart));
    std::unique_ptr<RHeadlineData> data = headline->GetHeadlineData();
    // This read stands outside the try block: an exception here goes to the caller before the
    // headline or the component has been set.
    stream >> *data;
    headline->SetHeadlineData(*data);

    RSoftShadowSettings shadow;
    RSoftGlowSettings glow;
    try
    {
        // Both effects share one try block, so a failure while reading the glow also switches off
        // a shadow that was read completely.
        ReadShadow(stream, shadow);
        ReadGlow(stream, glow);
    }
    catch (...)
    {
        // A ready-made without its effects has none.
        shadow.on = false;
        glow.on = false;
    }
    // The settings are applied even when both are off, which replaces effects left from an earlier
    // choice.
    component->SetShadowSettings(shadow);
    component->SetGlowSettings(glow);
}

COLORREF RHeadlineReadyMades::GetGridBackgroundColor() const
{
    return GetSysColor(COLOR_BTNFACE);
}

void RHeadlineReadyMades::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || int(item->itemID) >= GetCount())
        return;
    const HBITMAP bitmap = Load256Bitmap(GetItem(int(item->itemID)));
    const SIZE size = BitmapSize(bitmap);
    RECT place = item->rcItem;
    // Half of the spare room goes on each side: a picture 60 wide in a cell 100 wide starts 20
    // pixels in.
    place.left += (item->rcItem.right - item->rcItem.left - size.cx) / 2;
    place.top += (item->rcItem.bottom - item->rcItem.top - size.cy) / 2;
    place.right = place.left + size.cx;
    place.bottom = place.top + size.cy;
    if (bitmap)
    {
        const HDC memory = CreateCompatibleDC(item->hDC);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(item->hDC, place.left, place.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        // The bitmap must be out of the memory DC before it is deleted, since GDI does not delete
        // a bitmap that is still selected.
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }
    // The frame is drawn one pixel outside the picture and so covers none of it.
    Grow(place, 1);
    CDC dc;
    dc.Attach(item->hDC);
    dc.Draw3dRect(&place, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (item->itemState & ODS_FOCUS)
    {
        // Shrinking the grown rectangle by 2 puts the focus mark one pixel inside the picture's
        // edge.
        Grow(place, -2);
        dc.DrawFocusRect(&place);
    }
    // The DC belongs to whoever asked for the drawing, so the wrapper has to give it up before it
    // goes out of scope.
    dc.Detach();
}
