// The basic value types of the platform layer: fixed-width integers under
// their customary names, geometry records, colour references and handles.
// Handles are 32-bit table ids (0 is none), never pointers, so they compare
// exactly as 32-bit values wherever the program stores or compares them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using FLOAT = float;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using ATOM = std::uint16_t;
using LCID = std::uint32_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

struct POINT
{
    LONG x = 0;
    LONG y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE
{
    LONG cx = 0;
    LONG cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t value) { return static_cast<BYTE>(value & 0xFF); }
constexpr BYTE HIBYTE(std::uintptr_t value) { return static_cast<BYTE>((value >> 8) & 0xFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
// Signed coordinates packed in an LPARAM (mouse messages, WM_CONTEXTMENU).
constexpr int GET_X_LPARAM(LPARAM value) { return static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(value))); }
constexpr int GET_Y_LPARAM(LPARAM value) { return static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(value))); }

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFF); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

// A handle of one kind: a 32-bit id into the table that owns such objects.
template <class Tag>
struct THandle
{
    std::uint32_t id = 0;

    constexpr THandle() = default;
    constexpr THandle(std::nullptr_t) {}
    constexpr explicit THandle(std::uint32_t tableId) : id(tableId) {}

    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(THandle, THandle) = default;
    friend constexpr bool operator==(THandle handle, std::nullptr_t) { return handle.id == 0; }
};

struct WindowTag;
struct MenuTag;
struct DcTag;
struct ModuleTag;
struct KernelTag;
struct KeyTag;
struct IconTag;
struct CursorTag;
struct ImageListTag;
struct ResourceInfoTag;
struct GlobalTag;

using HWND = THandle<WindowTag>;
using HMENU = THandle<MenuTag>;
using HDC = THandle<DcTag>;
using HINSTANCE = THandle<ModuleTag>;
using HMODULE = HINSTANCE;
using HANDLE = THandle<KernelTag>;
using HKEY = THandle<KeyTag>;
using HICON = THandle<IconTag>;
using HCURSOR = THandle<CursorTag>;
using HIMAGELIST = THandle<ImageListTag>;
using HRSRC = THandle<ResourceInfoTag>;
using HGLOBAL = THandle<GlobalTag>;

// GDI objects share one table; each kind converts to the generic HGDIOBJ and
// back only by an explicit cast, as the platform's casts do.
struct GdiObjectTag;
struct BitmapTag;
struct BrushTag;
struct PenTag;
struct FontTag;
struct RegionTag;
struct PaletteTag;

using HGDIOBJ = THandle<GdiObjectTag>;

template <class Tag>
struct TGdiHandle : THandle<Tag>
{
    using THandle<Tag>::THandle;
    constexpr TGdiHandle() = default;
    constexpr explicit TGdiHandle(HGDIOBJ object) : THandle<Tag>(object.id) {}
    constexpr operator HGDIOBJ() const { return HGDIOBJ(this->id); }
};

using HBITMAP = TGdiHandle<BitmapTag>;
using HBRUSH = TGdiHandle<BrushTag>;
using HPEN = TGdiHandle<PenTag>;
using HFONT = TGdiHandle<FontTag>;
using HRGN = TGdiHandle<RegionTag>;
using HPALETTE = TGdiHandle<PaletteTag>;
