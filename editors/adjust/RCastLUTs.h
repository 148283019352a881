// Three 256-entry tables that add a colour cast of a hue (whole degrees) and
// strength, weighted towards the midtones unless the weighting is uniform.
#pragma once

#include "editors/adjust/RChannelLUTs.h"

class RCastLUTs : public RChannelLUTs
{
public:
    RCastLUTs(int hueDegrees, float amount, int uniform);

    // Rebuilds the tables; answers the valid flag.
    int Build(int hueDegrees, float amount, int uniform);

    int GetHue() const { return m_Hue; }
    float GetAmount() const { return m_Amount; }
    int GetUniform() const { return m_Uniform; }

private:
    int m_Hue = 0;
    float m_Amount = 0.0f;
    int m_Uniform = 0;
};
