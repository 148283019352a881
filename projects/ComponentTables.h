// Which component types a project's restriction word forbids, and how large
// a component of each sizing class may be: aspect, default and minimum size
// as fractions of the panel, largest size in inches.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstdint>

struct RComponentRestriction
{
    const char* typeName;
    std::uint32_t bit;
};

inline constexpr std::array<RComponentRestriction, 8> kComponentRestrictionTable{{
    {"Yearly Calendar", 0x400000},
    {"Monthly Calendar", 0x400000},
    {"Weekly Calendar", 0x400000},
    {"Daily Calendar", 0x400000},
    {"Backdrop", 0x80},
    {"SpecialHeadline", 0x8000},
    {"Border", 0x20000},
    {"MiniBorder", 0x40000},
}};

struct RComponentSizing
{
    float aspectRatio;
    float defaultWidth;
    float minimumWidth;
    float maximumSize; // inches
    float defaultHeight;
    float minimumHeight;
    float maximumBannerSize; // inches
};

inline constexpr int kComponentSizingRows = 31;
extern const std::array<RComponentSizing, kComponentSizingRows> kComponentSizingTable;

// False when a row names the type and its bit is set in restrictions.
bool IsComponentAllowed(const RMBCString& typeName, std::uint32_t restrictions);

// The sizing row of a type name; 28 for a name without a row of its own.
int GetComponentSizingClass(const RMBCString& typeName);
float GetComponentAspectRatio(int row);
float GetComponentDefaultWidth(int row);
float GetComponentMinimumWidth(int row);
float GetComponentDefaultHeight(int row);
float GetComponentMinimumHeight(int row);
// 1/1440 inch.
LONG GetComponentMaximumSize(int row);
LONG GetComponentMaximumBannerSize(int row);
