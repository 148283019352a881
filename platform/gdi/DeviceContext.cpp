/*
 * Creates, changes and destroys the device contexts behind HDC handles, which live in the shared
 * table. The creation functions fill an RDeviceContext for a memory, image or painter target and
 * hand it to AddContext, which adds stock objects and yields the handle. Later calls lock the
 * table, look the context up by id and read or replace parts of its state; an unknown handle gives
 * the call's failure value. Bitmaps, brushes, pens and fonts held by current and saved states are
 * counted, so selecting, saving, restoring and deleting must keep those counts in step.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/GdiTable.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

using namespace gdi_detail;

namespace
{
// Adjusts the selection count of one object. Type 0 makes Find accept an object whatever its kind,
// and an id it cannot find is skipped.
void Reference(std::uint32_t id, std::uint32_t dcId, int delta)
{
    RGdiObject* object = Table().Find(id, 0);
    if (!object)
        return;
    object->selections += delta;
    // A bitmap also remembers which context holds it, and SelectObject uses this to refuse it
    // elsewhere. The mark goes only when the count reaches 0: a bitmap that is current and also
    // saved once counts 2, so replacing it leaves 1 and the mark stays.
    if (auto* bitmap = std::get_if<RBitmapObject>(&object->data))
        bitmap->selectedInto = object->selections > 0 ? dcId : 0;
}

// Counts or releases the objects of one state together. The palette is not counted; SelectObject
// has no case that changes it.
void ReferenceState(const RDcState& state, std::uint32_t dcId, int delta)
{
    for (const std::uint32_t id : {state.bitmap, state.brush, state.pen, state.font})
        Reference(id, dcId, delta);
}

// The caller must hold the lock. The context enters the table before its objects are counted,
// because Reference needs the new id to mark a bitmap. The state is copied first, since dc is
// moved away by then.
HDC AddContext(RDeviceContext dc)
{
    RGdiTable& table = Table();
    dc.state.brush = table.stockIds[WHITE_BRUSH];
    dc.state.pen = table.stockIds[BLACK_PEN];
    dc.state.font = table.stockIds[SYSTEM_FONT];
    dc.state.palette = table.stockIds[DEFAULT_PALETTE];
    if (dc.kind == EDcKind::Memory)
        dc.state.bitmap = table.defaultBitmap;
    const RDcState state = dc.state;
    const std::uint32_t id = table.AddContext(std::move(dc));
    ReferenceState(state, id, +1);
    return HDC(id);
}

RDeviceContext* Context(HDC handle)
{
    return Table().FindContext(handle.id);
}

bool IsThirtyTwoBit(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RDeviceFacts CompleteFacts(RDeviceFacts facts, const QPaintDevice* device)
{
    if (facts.width <= 0)
        facts.width = device->width();
    if (facts.height <= 0)
        facts.height = device->height();
    return facts;
}

template <class T>
T SetField(HDC handle, T RDcState::*field, T value, T failure)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return failure;
    const T previous = dc->state.*field;
    dc->state.*field = value;
    return previous;
}

template <class T>
T GetField(HDC handle, T RDcState::*field, T failure)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    return dc ? dc->state.*field : failure;
}

// previous may be null; it is written only when the context exists, and before the new point
// replaces the old one.
BOOL SetPoint(HDC handle, POINT RDcState::*field, int x, int y, POINT* previous)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.*field;
    dc->state.*field = POINT{x, y};
    return TRUE;
}
} // namespace

HDC CreateCompatibleDC(HDC handle)
{
    RLock lock(Mutex());
    RDeviceContext dc;
    dc.kind = EDcKind::Memory;
    if (handle)
    {
        RDeviceContext* reference = Context(handle);
        if (!reference)
            return HDC();
        dc.facts = reference->facts;
    }
    else
    {
        dc.facts = GetScreenFacts();
    }
    return AddContext(std::move(dc));
}

HDC CreateImageDC(QImage* image, const QRegion* clip, const RDeviceFacts* facts)
{
    if (!image || image->isNull() || !IsThirtyTwoBit(*image))
        return HDC();
    RLock lock(Mutex());
    RDeviceContext dc;
    dc.kind = EDcKind::Image;
    dc.image = image;
    dc.facts = facts ? *facts : GetScreenFacts();
    // systemClip is kept apart from state.clip, so RestoreDC and a reset through SelectClipRgn
    // leave it unchanged.
    if (clip)
        dc.systemClip = *clip;
    return AddContext(std::move(dc));
}

HDC CreatePainterDC(QPainter* painter, const RDeviceFacts& facts)
{
    if (!painter || !painter->isActive())
        return HDC();
    RLock lock(Mutex());
    RDeviceContext dc;
    dc.kind = EDcKind::Painter;
    dc.painter = painter;
    dc.facts = CompleteFacts(facts, painter->device());
    return AddContext(std::move(dc));
}

HDC CreatePaintDeviceDC(QPaintDevice* device, const RDeviceFacts& facts)
{
    if (!device)
        return HDC();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device))
        return HDC();
    RLock lock(Mutex());
    RDeviceContext dc;
    dc.kind = EDcKind::Painter;
    // The raw pointer is taken before the move; moving the unique_ptr does not move the painter
    // itself, so dc.painter stays valid as long as ownPainter lives. CreatePainterDC leaves
    // ownPainter empty, which is how DeleteDC knows not to end a caller's painter.
    dc.painter = painter.get();
    dc.ownPainter = std::move(painter);
    dc.facts = CompleteFacts(facts, device);
    return AddContext(std::move(dc));
}

BOOL DeleteDC(HDC handle)
{
    // Declared outside the locked block so that the painter outlives the context and end(), which
    // may write a whole file, runs after the lock is released.
    std::unique_ptr<QPainter> painter;
    {
        RLock lock(Mutex());
        RDeviceContext* dc = Context(handle);
        if (!dc)
            return FALSE;
        ReferenceState(dc->state, handle.id, -1);
        // Every saved state holds its own references, so each has to be released too; otherwise a
        // bitmap saved here would stay marked as selected into a context that is gone.
        for (const RDcState& saved : dc->saved)
            ReferenceState(saved, handle.id, -1);
        painter = std::move(dc->ownPainter);
        Table().contexts.erase(handle.id);
    }
    if (painter)
        painter->end();
    return TRUE;
}

BOOL SetDrawListener(HDC handle, RDrawListener listener)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    dc->drawListener = std::move(listener);
    return TRUE;
}

BOOL CanReadDC(HDC handle)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    return dc && dc->kind != EDcKind::Painter;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    RGdiObject* object = Table().Find(objectHandle.id, 0);
    if (!dc || !object)
        return HGDIOBJ();
    std::uint32_t* slot = nullptr;
    switch (object->type)
    {
    case OBJ_REGION:
        // The region's kind travels back inside a handle here and is not an object id.
        // SelectClipRgn locks again while this lock is held, so Mutex() has to allow one thread to
        // lock twice.
        return HGDIOBJ(std::uint32_t(SelectClipRgn(handle, HRGN(objectHandle))));
    case OBJ_BITMAP:
    {
        if (dc->kind != EDcKind::Memory)
            return HGDIOBJ();
        const auto& bitmap = std::get<RBitmapObject>(object->data);
        // Selecting a bitmap again into the context that already holds it is allowed; only another
        // holder blocks it.
        if (bitmap.selectedInto && bitmap.selectedInto != handle.id)
            return HGDIOBJ();
        slot = &dc->state.bitmap;
        break;
    }
    case OBJ_BRUSH:
        slot = &dc->state.brush;
        break;
    case OBJ_PEN:
        slot = &dc->state.pen;
        break;
    case OBJ_FONT:
        slot = &dc->state.font;
        break;
    default:
        return HGDIOBJ();
    }
    const std::uint32_t previous = *slot;
    // The new object is counted before the old one is released. When both are the same object its
    // count goes 1, 2, 1 and never touches 0.
    Reference(objectHandle.id, handle.id, +1);
    Reference(previous, handle.id, -1);
    *slot = objectHandle.id;
    return HGDIOBJ(previous);
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return HGDIOBJ();
    switch (type)
    {
    case OBJ_BITMAP:
        return HGDIOBJ(dc->state.bitmap);
    case OBJ_BRUSH:
        return HGDIOBJ(dc->state.brush);
    case OBJ_PEN:
        return HGDIOBJ(dc->state.pen);
    case OBJ_FONT:
        return HGDIOBJ(dc->state.font);
    case OBJ_PAL:
        return HGDIOBJ(dc->state.palette);
    default:
        return HGDIOBJ();
    }
}

int SaveDC(HDC handle)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->state);
    // The saved copy gets references of its own, so its objects stay counted after others are
    // selected into the current state.
    ReferenceState(dc->state, handle.id, +1);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || level == 0)
        return FALSE;
    const int count = int(dc->saved.size());
    // Negative levels count back from the newest. With 3 saved states, -1 gives 3 + 1 - 1 = 3, the
    // newest, and -3 gives 1; -4 gives 0 and is refused below before anything changes.
    const int target = level > 0 ? level : count + 1 + level;
    if (target < 1 || target > count)
        return FALSE;
    // Levels above the target are discarded, not just skipped: restoring level 1 of 3 releases 3
    // and 2, then consumes 1, leaving nothing saved.
    while (int(dc->saved.size()) > target)
    {
        ReferenceState(dc->saved.back(), handle.id, -1);
        dc->saved.pop_back();
    }
    // The saved state's references pass to the current state.
    ReferenceState(dc->state, handle.id, -1);
    dc->state = dc->saved.back();
    dc->saved.pop_back();
    return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    // The mask keeps the low three bytes, so 0x12345678 is stored as 0x345678 and CLR_INVALID can
    // never be stored as a colour.
    return SetField(dc, &RDcState::textColour, colour & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc)
{
    return GetField(dc, &RDcState::textColour, CLR_INVALID);
}
COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    return SetField(dc, &RDcState::bkColour, colour & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc)
{
    return GetField(dc, &RDcState::bkColour, CLR_INVALID);
}

int SetBkMode(HDC dc, int mode)
{
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return SetField(dc, &RDcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc)
{
    return GetField(dc, &RDcState::bkMode, 0);
}

int SetROP2(HDC dc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return SetField(dc, &RDcState::rop2, mode, 0);
}
int GetROP2(HDC dc)
{
    return GetField(dc, &RDcState::rop2, 0);
}

UINT SetTextAlign(HDC dc, UINT align)
{
    return SetField(dc, &RDcState::textAlign, align, GDI_ERROR);
}
UINT GetTextAlign(HDC dc)
{
    return GetField(dc, &RDcState::textAlign, GDI_ERROR);
}

int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return SetField(dc, &RDcState::stretchMode, mode, 0);
}

int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return SetField(dc, &RDcState::polyFillMode, mode, 0);
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetPoint(dc, &RDcState::viewportOrg, x, y, previous);
}
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetPoint(dc, &RDcState::windowOrg, x, y, previous);
}
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    return SetPoint(dc, &RDcState::brushOrg, x, y, previous);
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.viewportOrg;
    return TRUE;
}

BOOL GetWindowOrgEx(HDC handle, POINT* origin)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !origin)
        return FALSE;
    *origin = dc->state.windowOrg;
    return TRUE;
}

int SelectClipRgn(HDC handle, HRGN region)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return RGN_ERROR;
    if (!region)
    {
        dc->state.clip.reset();
        // Only the caller's clip is dropped. The answer describes what EffectiveClip leaves, not
        // the region passed in, so a simple region can still yield NULLREGION when it lies outside
        // the system clip.
        return RegionKind(EffectiveClip(*dc));
    }
    auto* object = FindData<RRegionObject>(region.id, OBJ_REGION);
    if (!object)
        return RGN_ERROR;
    dc->state.clip = object->region; // a copy: the caller may delete its region
    return RegionKind(EffectiveClip(*dc));
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return RGN_ERROR;
    // The rectangle becomes device coordinates now, so later changes of the origins do not move
    // the clip.
    const QRegion rect(DeviceRect(*dc, left, top, right, bottom));
    // With no clip set yet, the whole device area stands in for it, so the first call keeps just
    // the part of the rectangle that lies on the device.
    dc->state.clip = dc->state.clip ? (*dc->state.clip & rect) : QRegion(DeviceBounds(*dc)) & rect;
    return RegionKind(EffectiveClip(*dc));
}

int GetClipBox(HDC handle, RECT* box)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !box)
        return RGN_ERROR;
    const QRegion clip = EffectiveClip(*dc);
    if (clip.isEmpty())
    {
        *box = RECT{};
        return NULLREGION;
    }
    const QRect bounds = clip.boundingRect();
    const QPoint topLeft = ToLogical(*dc, bounds.left(), bounds.top());
    // QRect's right() and bottom() are the last pixels inside, while a RECT ends one past them: a
    // clip 20 wide at x 10 has right() 29, and 30 goes into the conversion.
    const QPoint bottomRight = ToLogical(*dc, bounds.right() + 1, bounds.bottom() + 1);
    *box = RECT{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    return RegionKind(clip);
}

int GetDeviceCaps(HDC handle, int index)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return 0;
    const RDeviceFacts& facts = dc->facts;
    switch (index)
    {
    case DRIVERVERSION:
        return facts.driverVersion;
    case TECHNOLOGY:
        return facts.technology;
    case HORZSIZE:
        // Millimetres from pixels at 25.4 mm per inch, kept in integers: 1024 pixels at 96 dpi
        // give 260096 / 960 = 270. A dpi of 0 or less gives 0 instead of dividing by it.
        return facts.dpiX > 0 ? facts.width * 254 / (facts.dpiX * 10) : 0;
    case VERTSIZE:
        return facts.dpiY > 0 ? facts.height * 254 / (facts.dpiY * 10) : 0;
    case HORZRES:
        return facts.width;
    case VERTRES:
        return facts.height;
    case BITSPIXEL:
        return facts.bitsPixel;
    case PLANES:
        return facts.planes;
    case NUMCOLORS:
        // Up to 8 bits the count is a power of two, 1 bit giving 2 and 8 bits 256; deeper contexts
        // answer -1.
        return facts.bitsPixel > 8 ? -1 : 1 << facts.bitsPixel;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT;
    case LOGPIXELSX:
        return facts.dpiX;
    case LOGPIXELSY:
        return facts.dpiY;
    case SIZEPALETTE:
        return 0;
    case PHYSICALWIDTH:
        return facts.physicalWidth > 0 ? facts.physicalWidth : facts.width;
    case PHYSICALHEIGHT:
        return facts.physicalHeight > 0 ? facts.physicalHeight : facts.height;
    case PHYSICALOFFSETX:
        return facts.physicalOffsetX;
    case PHYSICALOFFSETY:
        return facts.physicalOffsetY;
    default:
        return 0;
    }
}
