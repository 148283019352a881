/*
 * Implements the parts of the wrappers that need more than a forwarded call: taking over and
 * giving up handles, loading bitmaps from resources, and wrapping previously selected objects. The
 * creation methods make a new handle first and pass it to Attach, which deletes the old one only
 * when the new one exists. Selecting returns the previous object in a wrapper held by the CDC,
 * whose destructor empties those wrappers before they are destroyed.
 */
#include "platform/gdi/GdiClasses.h"

#include "platform/bitmaps/BitmapResources.h"
#include "platform/resources/Resources.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// A null handle, as from a failed creation, returns FALSE and leaves the present object in place.
// The handle passed must not be the one already held, because that one is deleted first.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

// Hands ownership to the caller: with the member cleared, the destructor finds nothing to delete.
HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ object = m_hObject;
    m_hObject = HGDIOBJ();
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    // Cleared whether or not the deletion succeeded, so a second call returns FALSE instead of
    // passing the same handle again.
    m_hObject = HGDIOBJ();
    return deleted;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(GetStockObject(index));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    // Identifiers run from 1 to 65535. The range is checked before the cast to WORD, which would
    // otherwise turn 65537 into 1 and load another bitmap.
    return id > 0 && id <= 0xFFFF && LoadBitmap(MAKEINTRESOURCE(static_cast<WORD>(id)));
}

BOOL CBitmap::LoadBitmap(const char* name)
{
    // The null test comes first, so neither the module search nor the load sees a null name.
    return name && Attach(::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name));
}

BOOL CBitmap::LoadMappedBitmap(UINT id, UINT flags, const COLORMAP* map, int mapCount)
{
    if (id == 0 || id > 0xFFFF)
        return FALSE;
    const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(static_cast<WORD>(id)), RT_BITMAP);
    return Attach(::CreateMappedBitmap(module, static_cast<std::intptr_t>(id), flags, map, mapCount));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : HDC(), width, height));
}

BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc)
{
    return Attach(::CreatePointFont(pointSize, face, dc ? dc->m_hDC : HDC()));
}

// Writes the result into the region this wrapper already holds, so one must have been created
// beforehand; the handle stays the same.
int CRgn::CombineRgn(const CRgn* first, const CRgn* second, int mode)
{
    return ::CombineRgn(*this, first ? HRGN(*first) : HRGN(), second ? HRGN(*second) : HRGN(), mode);
}

CDC::~CDC()
{
    // The wrappers hold handles owned elsewhere. Without this their destructors would delete
    // objects the program may still be using.
    for (auto& temporary : temporaries_)
        temporary->Detach();
    DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc)
        return FALSE;
    // Deletes the old context but keeps the temporaries, so wrappers returned by earlier
    // selections stay valid pointers.
    DeleteDC();
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    const HDC dc = m_hDC;
    m_hDC = HDC();
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : HDC()));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    const BOOL deleted = ::DeleteDC(m_hDC);
    m_hDC = HDC();
    return deleted;
}

// Sets the handle directly and keeps the wrapper in temporaries_, so the raw pointer lives as long
// as this CDC. A null previous object gives a null pointer and adds nothing.
template <class T>
T* CDC::Wrap(HGDIOBJ previous)
{
    if (!previous)
        return nullptr;
    auto wrapper = std::make_unique<T>();
    wrapper->m_hObject = previous;
    T* raw = wrapper.get();
    temporaries_.push_back(std::move(wrapper));
    return raw;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? Wrap<CBitmap>(::SelectObject(m_hDC, bitmap->m_hObject)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? Wrap<CBrush>(::SelectObject(m_hDC, brush->m_hObject)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? Wrap<CPen>(::SelectObject(m_hDC, pen->m_hObject)) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? Wrap<CFont>(::SelectObject(m_hDC, font->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // The index does not tell the kind of object at compile time, so the wrapper is of the base
    // class.
    return Wrap<CGdiObject>(::SelectObject(m_hDC, GetStockObject(index)));
}

POINT CDC::SetViewportOrg(int x, int y)
{
    POINT previous;
    SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    POINT previous;
    SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::MoveTo(int x, int y)
{
    POINT previous;
    MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    // ETO_OPAQUE fills the rectangle with the background colour, and the text is empty, so only
    // the fill is drawn.
    const COLORREF previous = ::SetBkColor(m_hDC, colour);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour)
{
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
               bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left edges stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour. For 10 by 5 at (0, 0) the top covers columns 0 to 8 and the left rows
    // 0 to 3.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    // A width of -1 reaches back from the outer edge: in that example the rectangle has left 10
    // and right 9, standing for column 9. The bottom edge does the same with its height.
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

SIZE CDC::GetTextExtent(const std::string& text) const
{
    SIZE size;
    GetTextExtentPoint32(m_hDC, text.data(), int(text.size()), &size);
    return size;
}
