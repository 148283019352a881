/*
 * Builds one table by adding a brightness curve times b and a contrast curve times c to each input
 * level, then copies it to the other channels. Curved tables first pass b and c through
 * LimitCurved; the getters still answer the values asked for.
 */
#include "editors/adjust/RToneLUTs.h"

#include "editors/adjust/AdjustCurves.h"

namespace {

// The largest shift the curved tables allow at the light (216) and the dark
// (40) test level.
constexpr double kLightLimit = 0.14294116735458373;
constexpr double kDarkLimit = 0.1468627506494522;

void LimitCurved(float& b, float& c)
{
    const RAdjustCurve& weights = MidtoneWeights();
    const RAdjustCurve& contrast = ContrastCurve();
    if (b > 0 && c > 0) {
        const float shift = contrast[216] * c + weights[216] * b;
        if (shift > kLightLimit) {
            // Both shrink by one factor, which keeps their ratio: a shift of twice the limit
            // halves each. The shift is worked out beforehand, so changing b does not disturb c.
            b = static_cast<float>(b * (kLightLimit / shift));
            c = static_cast<float>(c * (kLightLimit / shift));
        }
    }
    if (b < 0 && c > 0) {
        // Negated so that darkening counts as a positive shift.
        const float shift = -(contrast[40] * c + weights[40] * b);
        if (shift > kDarkLimit) {
            b = static_cast<float>(b * (kDarkLimit / shift));
            c = static_cast<float>(c * (kDarkLimit / shift));
        }
    }
    if (c < 0) {
        const float product = b * c;
        // b = 1 and c = -0.9 become 0.9 and -0.81. This is one reduction, not a cap on the
        // product.
        if (product < -0.8f || product > 0.8f) {
            b *= 0.9f;
            c *= 0.9f;
        }
    }
}

} // namespace

RToneLUTs::RToneLUTs(float brightness, float contrast, int linear)
{
    Build(brightness, contrast, linear);
}

int RToneLUTs::Build(float brightness, float contrast, int linear)
{
    m_Brightness = brightness;
    m_Contrast = contrast;
    m_Linear = linear;
    m_Valid = 0;

    float b = brightness;
    float c = contrast;
    if (linear == 0)
        LimitCurved(b, c);

    RAdjustCurve flatBrightness;
    flatBrightness.fill(0.5f);
    RAdjustCurve rampContrast;
    // Raised contrast runs the ramp from -2 to 2, lowered contrast from -0.4 to 0.4. With c =
    // -0.24, input 0 gains 0.096 and input 255 loses as much.
    const double low = c > 0 ? -2.0 : -0.4;
    const double span = c > 0 ? 4.0 : 0.8;
    for (int i = 0; i < 256; ++i)
        rampContrast[i] = static_cast<float>(low + span * i * (1.0 / 255));

    const bool flat = linear != 0 && b != 0;
    const bool ramp = linear != 0 && c != 0;
    const RAdjustCurve& brightnessCurve = flat ? flatBrightness : MidtoneWeights();
    const RAdjustCurve& contrastCurve = ramp ? rampContrast : ContrastCurve();

    m_Valid = 1;
    for (int i = 0; i < 256; ++i)
        m_Green[i] = LevelToByte((contrastCurve[i] * c + b * brightnessCurve[i]) + InputLevel(i));
    m_Red = m_Green;
    m_Blue = m_Green;
    return m_Valid;
}
