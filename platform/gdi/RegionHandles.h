// The region behind a region handle, for the window layer, whose window
// shapes are regions too.
#pragma once

#include "platform/WinTypes.h"

#include <QRegion>

#include <optional>

// None when the handle names no region.
std::optional<QRegion> RegionOfHandle(HRGN region);
