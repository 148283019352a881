/*
 * Turns a point into an angle and a relative distance as seen from a centre, with two independent
 * functions that keep no state.
 */
#include "editors/shadowglow/ShadowDirection.h"

#include <cmath>

float ShadowAngleOfPoint(const RRealPoint& centre, const RRealPoint& point)
{
    const double twoPi = static_cast<float>(4.0 * std::asin(1.0));
    // Screen y grows downwards, so it is subtracted the other way round. A point straight below
    // gives -pi/2, is raised to 3 pi/2, and is returned as 2 pi - 3 pi/2 = pi/2.
    double angle = std::atan2(double(centre.y) - double(point.y), double(point.x) - double(centre.x));
    while (angle > twoPi)
        angle -= twoPi;
    if (angle < 0)
        angle += twoPi;
    return static_cast<float>(twoPi - angle);
}

float ShadowDistanceOfPoint(const RRealPoint& centre, const RRealPoint& point, float innerRadius,
                            float outerRadius)
{
    const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
    // With equal radii one of the two tests always returns, so the division below never gets a
    // zero divisor.
    if (distance <= innerRadius)
        return 0.0f;
    if (distance >= outerRadius)
        return 1.0f;
    return (distance - innerRadius) / (outerRadius - innerRadius);
}
