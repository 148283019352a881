// Where the user points the shadow in the direction control: the angle and
// the distance of a point from the control's centre, in logical units.
#pragma once

#include "framework_templates/RPoint.h"

// Clockwise on the screen from the positive x axis, in (0, 2 pi]: straight
// right is 2 pi, straight down pi / 2.
float ShadowAngleOfPoint(const RRealPoint& centre, const RRealPoint& point);

// 0 within the inner radius, 1 beyond the outer, linear between.
float ShadowDistanceOfPoint(const RRealPoint& centre, const RRealPoint& point, float innerRadius,
                            float outerRadius);
