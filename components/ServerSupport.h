// What every component server shares: a server over a table of type names
// and makers, and the measures the servers draw with.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/components/RComponentServer.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// A server that makes each type of its table with the type's maker.
class RTableComponentServer : public RComponentServer
{
public:
    using YMaker = std::function<std::unique_ptr<RComponentImplementation>(const RMBCString& type)>;

    explicit RTableComponentServer(std::vector<std::pair<RMBCString, YMaker>> table)
        : m_Table(std::move(table))
    {
    }

    std::vector<RMBCString> GetComponentTypes() const override
    {
        std::vector<RMBCString> types;
        for (const auto& [type, maker] : m_Table)
            types.push_back(type);
        return types;
    }

    std::unique_ptr<RComponentImplementation> CreateImplementation(const RMBCString& componentType) override
    {
        for (const auto& [type, maker] : m_Table)
            if (type == componentType)
                return maker(type);
        return nullptr;
    }

private:
    std::vector<std::pair<RMBCString, YMaker>> m_Table;
};

// How many device units one unit becomes through the transform (the mean of
// its two scales), for pen widths and font heights.
inline float DeviceScale(const R2dTransform& transform)
{
    return std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
}

// How far the transform turns the frame, in radians; a positive turn takes
// the x axis towards the y axis (clockwise on a device whose y runs down).
inline float DeviceTurn(const R2dTransform& transform)
{
    return std::atan2(transform.b, transform.a);
}

// A font's escapement (tenths of a degree counter-clockwise) for a turn.
inline LONG EscapementOf(float turn)
{
    return static_cast<LONG>(std::lround(-static_cast<double>(turn) * 1800.0 / 3.14159265358979323846));
}

// The device point (dx, dy) away from origin in the upright layout, once the
// layout is turned about origin.
inline RIntPoint TurnedPoint(const RRealPoint& origin, float dx, float dy, float turn)
{
    const float cosine = std::cos(turn);
    const float sine = std::sin(turn);
    return RIntPoint(static_cast<LONG>(std::lround(origin.x + dx * cosine - dy * sine)),
                     static_cast<LONG>(std::lround(origin.y + dx * sine + dy * cosine)));
}
