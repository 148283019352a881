// A toolbar decoded from a library's RT_TOOLBAR entry: the bitmap that holds
// the button images side by side, the button size in pixels, and the command
// of each button in order (0 is a separator, which takes no image).
#pragma once

#include "platform/resources/ResourceName.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct ToolbarTemplate
{
    ResourceName bitmap;
    WORD buttonWidth = 0;
    WORD buttonHeight = 0;
    std::vector<WORD> commands;

    friend bool operator==(const ToolbarTemplate&, const ToolbarTemplate&) = default;

    std::vector<std::byte> Encode() const;
    static std::optional<ToolbarTemplate> Decode(std::span<const std::byte> bytes);
};
