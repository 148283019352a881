// The type or the name of a resource: a 16-bit id or a string. String names
// compare case-insensitively, as the platform's do, so they are kept in upper
// case. The order is the library's enumeration order: strings, then ids.
#pragma once

#include "platform/WinTypes.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using LPCSTR = const char*;
using LPSTR = char*;
using LONG_PTR = std::intptr_t;

// An id travels where a name is expected as a "pointer" below 0x10000, the
// platform's convention that calling code relies on.
inline LPCSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

// Standard resource types. Cursors, bitmaps and animations hold our own
// layouts (LibraryFormat.md), not the platform's.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#define RT_ANIMATION "ANIMATION"

class ResourceName
{
public:
    ResourceName() = default;

    static ResourceName FromId(WORD id);
    static ResourceName FromText(std::string_view text);
    // Nothing for a null pointer, id 0 or an empty string.
    static std::optional<ResourceName> FromWin(LPCSTR name);

    bool IsId() const { return isId_; }
    WORD Id() const { return id_; }
    const std::string& Text() const { return text_; }
    // The value to hand to a caller: MAKEINTRESOURCE for an id, else the text.
    LPCSTR AsWin() const { return isId_ ? MAKEINTRESOURCE(id_) : text_.c_str(); }
    bool IsValid() const { return isId_ ? id_ != 0 : !text_.empty(); }

    friend bool operator==(const ResourceName&, const ResourceName&) = default;
    friend std::strong_ordering operator<=>(const ResourceName& left, const ResourceName& right);

private:
    bool isId_ = true;
    WORD id_ = 0;
    std::string text_;
};
