// A dialog template decoded from a library's RT_DIALOG entry: the dialog's
// frame and font, and one item per control in creation (tab) order. The
// dialog code builds windows from it; coordinates are dialog units.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct DialogItemTemplate
{
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    WORD id = 0;
    std::string className;
    std::string text;

    friend bool operator==(const DialogItemTemplate&, const DialogItemTemplate&) = default;
};

// A visible child control of a template built in code.
DialogItemTemplate MakeChildItem(const char* className, WORD id, SHORT x, SHORT y, SHORT cx, SHORT cy, DWORD style,
                                 const char* text = "");

struct DialogTemplate
{
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    std::string caption;
    WORD pointSize = 0;
    std::string faceName;
    std::vector<DialogItemTemplate> items;

    friend bool operator==(const DialogTemplate&, const DialogTemplate&) = default;

    std::vector<std::byte> Encode() const;
    // Nothing when the bytes are short, long, or a text is not UTF-8.
    static std::optional<DialogTemplate> Decode(std::span<const std::byte> bytes);
};
