// The class library's thin wrappers over drawing objects and device
// contexts: each owns its handle and deletes it when destroyed.
#pragma once

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"

#include <memory>
#include <string>
#include <vector>

// Holds one handle of any kind and is its sole owner; the derived classes add typed creation and a
// typed conversion. Copying is disabled because two wrappers with one handle would both delete it.
class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    // Public, and CDC reads and sets it directly. Assigning to it bypasses Attach, so the handle
    // it held before is not deleted.
    HGDIOBJ m_hObject;

    // Lends the handle; ownership stays with the wrapper. Use Detach to take it away.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of the handle and deletes the one held before. FALSE for null, with the old
    // object kept.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // The leading :: picks the global function; without it the name would find this member.
    int GetObject(int size, void* buffer) const { return ::GetObject(m_hObject, size, buffer); }
    // The stock handle is held like any other, and so goes through DeleteObject at the end.
    BOOL CreateStockObject(int index);
};

// Each creating or loading method replaces the bitmap held, and keeps it when the new one cannot
// be made.
class CBitmap : public CGdiObject
{
public:
    // Lets the wrapper stand where a handle is expected. The handle is lent, so it must not
    // outlive the wrapper.
    operator HBITMAP() const { return HBITMAP(m_hObject); }
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A null dc is passed on as a null handle. CDC is named here with class because its definition
    // comes later.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    // From the module that holds the bitmap resource (AfxFindResourceHandle).
    BOOL LoadBitmap(UINT id);
    // Also takes a MAKEINTRESOURCE value, which is how the overload for numbers reaches it.
    BOOL LoadBitmap(const char* name);
    // As CreateMappedBitmap: without a map, the standard button colours.
    BOOL LoadMappedBitmap(UINT id, UINT flags = 0, const COLORMAP* map = nullptr, int mapCount = 0);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
};

// Owns a brush that is either solid or made from a bitmap's pattern.
class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    // A constructor cannot report failure; GetSafeHandle tells whether a brush was made. It is
    // explicit so that a plain colour number does not turn into a brush unnoticed.
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    operator HBRUSH() const { return HBRUSH(m_hObject); }
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    // Tests the pointer before it is dereferenced: a null bitmap returns FALSE and leaves the
    // present brush.
    BOOL CreatePatternBrush(CBitmap* bitmap) { return bitmap && Attach(::CreatePatternBrush(*bitmap)); }
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    // The result of CreatePen is dropped here; call CreatePen on an empty wrapper to learn whether
    // it worked.
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    operator HPEN() const { return HPEN(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF colour)
    {
        return Attach(::CreatePen(style, width, colour));
    }
};

class CFont : public CGdiObject
{
public:
    operator HFONT() const { return HFONT(m_hObject); }
    // A null logFont yields a null handle, so this returns FALSE and the present font stays.
    BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
    // Sizes are in tenths of a point, so 120 means 12 points. Without a dc the screen's resolution
    // is used.
    BOOL CreatePointFont(int pointSize, const char* face, class CDC* dc = nullptr);
    // Answers the stored description, with the face that was asked for and not the installed one
    // that draws it.
    int GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }
};

class CRgn : public CGdiObject
{
public:
    operator HRGN() const { return HRGN(m_hObject); }
    BOOL CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateEllipticRgn(left, top, right, bottom));
    }
    // Unlike the creation methods this returns the global function's result, not success or
    // failure of Attach. A null region is passed on as a null handle.
    int CombineRgn(const CRgn* first, const CRgn* second, int mode);
};

// Owns a device context and forwards drawing to it. Members named like the global functions call
// them through ::, since the bare name would find the member. Objects selected into it are not
// owned: their wrappers must outlive the selection.
class CDC
{
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC;

    HDC GetSafeHdc() const { return m_hDC; }
    // Lets a CDC be passed to the global functions directly; the context stays owned here.
    operator HDC() const { return m_hDC; }
    // Takes ownership, and DeleteDC will be called on the handle. A context that must be released
    // in another way has to be detached before this object is destroyed.
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    // Ends the context early; the wrappers from earlier selections remain until the CDC itself is
    // destroyed.
    BOOL DeleteDC();

    // Each answers the object that was selected before, as a wrapper this
    // context keeps until it is destroyed (it does not delete the handle).
    CBitmap* SelectObject(CBitmap* bitmap);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    CFont* SelectObject(CFont* font);
    // Useful for putting a stock object in place of one's own before that one is deleted.
    CGdiObject* SelectStockObject(int index);
    // A null region is passed as a null handle, which in GDI removes the clip region.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : HRGN()); }

    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    POINT SetViewportOrg(int x, int y);
    POINT SetWindowOrg(int x, int y);
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    int IntersectClipRect(int left, int top, int right, int bottom)
    {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }

    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int left, int top, int right, int bottom)
    {
        return ::Rectangle(m_hDC, left, top, right, bottom);
    }
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom)
    {
        return ::Ellipse(m_hDC, left, top, right, bottom);
    }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height)
    {
        return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
    }
    // A null brush becomes a null handle, and the global function's result is dropped, as in
    // FrameRect.
    void FillRect(const RECT* rect, CBrush* brush)
    {
        ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : HBRUSH());
    }
    void FrameRect(const RECT* rect, CBrush* brush)
    {
        ::FrameRect(m_hDC, rect, brush ? HBRUSH(*brush) : HBRUSH());
    }
    // Fills with a colour through the background colour, leaving it as it was.
    void FillSolidRect(const RECT* rect, COLORREF colour);
    // Takes a size instead of edges and adds it to the origin: 10 wide at x = 5 gives right = 15,
    // the first column not filled. Draw3dRect relies on negative sizes being passed through
    // unchanged.
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    // Top and left edges in one colour, bottom and right in the other, one pixel wide.
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL FloodFill(int x, int y, COLORREF border) { return ::FloodFill(m_hDC, x, y, border); }
    BOOL ExtFloodFill(int x, int y, COLORREF colour, UINT type)
    {
        return ::ExtFloodFill(m_hDC, x, y, colour, type);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }

    // src may be null for raster operations that use no source; a null handle is then passed on.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : HDC(), srcX, srcY, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : HDC(), srcX, srcY, srcWidth,
                            srcHeight, rop);
    }
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop)
    {
        return ::PatBlt(m_hDC, x, y, width, height, rop);
    }

    BOOL TextOut(int x, int y, const std::string& text)
    {
        // The length is passed explicitly, so the text needs no terminator and may contain zero
        // bytes.
        return ::TextOut(m_hDC, x, y, text.data(), int(text.size()));
    }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text,
                    const INT* advances)
    {
        return ::ExtTextOut(m_hDC, x, y, options, rect, text.data(), UINT(text.size()), advances);
    }
    // The rectangle is not const: with DT_CALCRECT, GDI writes the measured size back into it.
    int DrawText(const std::string& text, RECT* rect, UINT format)
    {
        return ::DrawText(m_hDC, text.data(), int(text.size()), rect, format);
    }
    SIZE GetTextExtent(const std::string& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }

private:
    template <class T>
    T* Wrap(HGDIOBJ previous);
    // Wrappers for objects that were selected before. They are held by pointer so that growth of
    // the vector does not move them and the pointers handed out stay good.
    std::vector<std::unique_ptr<CGdiObject>> temporaries_;
};
