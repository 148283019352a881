/*
 * Turns a hue into one signed shift per channel by cosines 120 degrees apart, then adds it, scaled
 * by the amount and a weight curve, to each input level. The base class hands out the finished
 * tables.
 */
#include "editors/adjust/RCastLUTs.h"

#include "editors/adjust/AdjustCurves.h"

#include <cmath>

RCastLUTs::RCastLUTs(int hueDegrees, float amount, int uniform)
{
    Build(hueDegrees, amount, uniform);
}

int RCastLUTs::Build(int hueDegrees, float amount, int uniform)
{
    m_Hue = hueDegrees;
    m_Amount = amount;
    m_Uniform = uniform;
    m_Valid = 0;

    constexpr double kDegree = 0.01745327777777778;
    // Hue 0 gives red 1 and green and blue -0.5, so a cast raises some channels and lowers others.
    const float red = static_cast<float>(std::cos(hueDegrees * kDegree));
    const float green = static_cast<float>(std::cos((hueDegrees - 120) * kDegree));
    const float blue = static_cast<float>(std::cos((hueDegrees - 240) * kDegree));

    RAdjustCurve uniformWeights;
    uniformWeights.fill(0.5f);
    const RAdjustCurve& weights = uniform != 0 ? uniformWeights : MidtoneWeights();

    m_Valid = 1;
    for (int i = 0; i < 256; ++i) {
        const double x = InputLevel(i);
        const float xf = static_cast<float>(x);
        m_Red[i] = LevelToByte(x + red * amount * weights[i]);
        m_Green[i] = LevelToByte(green * amount * weights[i] + xf);
        m_Blue[i] = LevelToByte(blue * amount * weights[i] + xf);
    }
    return m_Valid;
}
