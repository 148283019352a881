// Internal to the drawing layer: the gradient of a gradient brush, as a
// painter's brush for printer pages and as exact colours for bitmaps, so a
// page and its picture on screen show the same gradient.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <QBrush>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace gdi_detail
{
class RGradientBrush
{
public:
    // Empty for no stops, stops out of order or a transform without inverse.
    static std::optional<RGradientBrush> Make(const LOGGRADIENT& gradient);

    // The colour word (0xFFRRGGBB) at the centre of device pixel (x, y),
    // counted from the brush origin.
    std::uint32_t WordAt(int x, int y) const;
    // The first stop's colour, for a brush asked for one colour.
    COLORREF FirstColour() const { return stops_.front().colour; }

    // The painter's brush with the brush origin at origin; every stop's
    // colour passes through recolour (an operation on the pattern alone).
    QBrush PainterBrush(QPoint origin, const std::function<std::uint32_t(std::uint32_t)>& recolour) const;

private:
    double PositionAt(double x, double y) const;

    LOGGRADIENT gradient_;
    std::vector<GRADIENTSTOP> stops_;
    QTransform toDevice_;
    QTransform toGradient_;
};
} // namespace gdi_detail
