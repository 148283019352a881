// A menu template decoded from a library's RT_MENU entry: items in order,
// popups holding their own items. The flags carry the values of the
// platform's MF_ flags, so menu code passes them through unchanged.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct MenuItemTemplate
{
    static constexpr UINT kGrayed = 0x0001;
    static constexpr UINT kDisabled = 0x0002;
    static constexpr UINT kChecked = 0x0008;
    static constexpr UINT kPopup = 0x0010;
    static constexpr UINT kMenuBarBreak = 0x0020;
    static constexpr UINT kMenuBreak = 0x0040;
    static constexpr UINT kSeparator = 0x0800;
    static constexpr UINT kKnownFlags =
        kGrayed | kDisabled | kChecked | kPopup | kMenuBarBreak | kMenuBreak | kSeparator;

    UINT flags = 0;
    // 0 for separators and popups.
    WORD id = 0;
    std::string text;
    std::vector<MenuItemTemplate> items;

    bool IsPopup() const { return (flags & kPopup) != 0; }
    bool IsSeparator() const { return (flags & kSeparator) != 0; }

    friend bool operator==(const MenuItemTemplate&, const MenuItemTemplate&) = default;
};

struct MenuTemplate
{
    // Deeper menus are refused: no real menu nests this far, and decoding
    // recurses once per level.
    static constexpr int kMaxDepth = 16;

    std::vector<MenuItemTemplate> items;

    friend bool operator==(const MenuTemplate&, const MenuTemplate&) = default;

    std::vector<std::byte> Encode() const;
    static std::optional<MenuTemplate> Decode(std::span<const std::byte> bytes);
};
