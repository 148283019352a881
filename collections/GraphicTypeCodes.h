// The graphics browser's type code of a component type: the position of the
// type in the browser's graphic type list (0 stands for every type).
#pragma once

#include "framework/text/RMBCString.h"

#include <array>
#include <cstdint>

struct RGraphicTypeCode
{
    RMBCString componentType;
    std::int32_t code;
};

// Searched in order.
extern const std::array<RGraphicTypeCode, 5> kGraphicTypeCodes;

// The first matching row's code, else 0.
std::int32_t GetGraphicTypeCode(const RMBCString& componentType);
