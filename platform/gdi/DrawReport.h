// What a device context tells whoever listens of each drawing call made on
// it, so a printer for tests can say what was drawn where on a page.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <string>

struct RDrawReport
{
    // The drawing call: "TextOut", "ExtTextOut", "DrawText", "Rectangle", "BitBlt", ...
    std::string call;
    // The text a text call drew (one line of it for DrawText), UTF-8; empty for the others.
    std::string text;
    // The device pixels the call can touch: a text line's cell, a shape's box, a blit's target.
    RECT bounds{};
};

using RDrawListener = std::function<void(const RDrawReport&)>;
