/*
 * Supplies the fixed 256-entry curves for the adjustment pages and the conversions between 0..255
 * levels and 0..1 values. Half tables of 128 entries are expanded into full curves on first use
 * and handed out by reference, so callers share one read-only copy of each. The two conversions
 * hold no state and undo each other for levels 0 to 255.
 */
#include "editors/adjust/AdjustCurves.h"

#include <algorithm>

namespace {

// The first half of each curve; the second half mirrors it.
constexpr float kMidtoneHalf[128] = {
    0.000f, 0.004f, 0.008f, 0.012f, 0.016f, 0.020f, 0.024f, 0.027f, 0.031f, 0.035f, 0.039f, 0.043f, 0.047f,
    0.051f, 0.055f, 0.059f, 0.063f, 0.066f, 0.069f, 0.073f, 0.077f, 0.080f, 0.083f, 0.086f, 0.090f, 0.093f,
    0.097f, 0.100f, 0.103f, 0.107f, 0.110f, 0.113f, 0.117f, 0.120f, 0.124f, 0.127f, 0.131f, 0.134f, 0.138f,
    0.141f, 0.145f, 0.148f, 0.151f, 0.154f, 0.157f, 0.160f, 0.163f, 0.166f, 0.169f, 0.172f, 0.175f, 0.178f,
    0.181f, 0.184f, 0.187f, 0.190f, 0.193f, 0.196f, 0.199f, 0.202f, 0.205f, 0.208f, 0.211f, 0.214f, 0.217f,
    0.220f, 0.223f, 0.226f, 0.229f, 0.232f, 0.235f, 0.238f, 0.240f, 0.243f, 0.246f, 0.249f, 0.251f, 0.254f,
    0.256f, 0.259f, 0.262f, 0.264f, 0.267f, 0.269f, 0.271f, 0.274f, 0.276f, 0.278f, 0.280f, 0.283f, 0.285f,
    0.287f, 0.289f, 0.291f, 0.293f, 0.295f, 0.297f, 0.298f, 0.300f, 0.302f, 0.304f, 0.305f, 0.307f, 0.309f,
    0.310f, 0.311f, 0.313f, 0.314f, 0.316f, 0.317f, 0.318f, 0.319f, 0.320f, 0.321f, 0.322f, 0.323f, 0.324f,
    0.325f, 0.326f, 0.327f, 0.328f, 0.328f, 0.329f, 0.329f, 0.329f, 0.330f, 0.330f, 0.330f};

// Offsets for the dark half, deepest at -0.120 for levels 46 to 49. Mirroring with the sign
// flipped turns them into +0.120 at levels 206 to 209.
constexpr float kContrastHalf[128] = {
    0.000f,  -0.004f, -0.007f, -0.011f, -0.014f, -0.018f, -0.021f, -0.025f, -0.028f, -0.032f, -0.035f,
    -0.039f, -0.042f, -0.046f, -0.049f, -0.052f, -0.055f, -0.058f, -0.061f, -0.064f, -0.068f, -0.071f,
    -0.074f, -0.077f, -0.081f, -0.084f, -0.087f, -0.089f, -0.092f, -0.095f, -0.097f, -0.100f, -0.103f,
    -0.105f, -0.108f, -0.110f, -0.112f, -0.114f, -0.115f, -0.116f, -0.117f, -0.118f, -0.118f, -0.119f,
    -0.119f, -0.119f, -0.120f, -0.120f, -0.120f, -0.120f, -0.119f, -0.119f, -0.119f, -0.118f, -0.118f,
    -0.117f, -0.117f, -0.116f, -0.116f, -0.115f, -0.114f, -0.113f, -0.112f, -0.111f, -0.109f, -0.107f,
    -0.106f, -0.104f, -0.103f, -0.101f, -0.100f, -0.098f, -0.097f, -0.095f, -0.094f, -0.092f, -0.090f,
    -0.088f, -0.087f, -0.085f, -0.083f, -0.081f, -0.080f, -0.078f, -0.076f, -0.074f, -0.073f, -0.071f,
    -0.070f, -0.068f, -0.067f, -0.065f, -0.063f, -0.061f, -0.060f, -0.058f, -0.056f, -0.054f, -0.053f,
    -0.051f, -0.049f, -0.047f, -0.046f, -0.044f, -0.042f, -0.040f, -0.038f, -0.036f, -0.034f, -0.032f,
    -0.031f, -0.029f, -0.027f, -0.025f, -0.024f, -0.022f, -0.020f, -0.018f, -0.017f, -0.015f, -0.013f,
    -0.011f, -0.010f, -0.008f, -0.006f, -0.004f, -0.003f, -0.001f};

RAdjustCurve Mirrored(const float (&half)[128], float sign)
{
    RAdjustCurve curve{};
    for (int i = 0; i < 128; ++i) {
        curve[i] = half[i];
        // Index 0 pairs with 255 and 127 with 128, so the loop fills all 256 entries without
        // overlap. With sign -1, half[1] = -0.004 also gives curve[254] = +0.004.
        curve[255 - i] = sign * half[i];
    }
    return curve;
}

} // namespace

const RAdjustCurve& MidtoneWeights()
{
    // Built once, on the first call, so the returned reference stays valid until static objects
    // are destroyed at exit.
    static const RAdjustCurve curve = Mirrored(kMidtoneHalf, 1.0f);
    return curve;
}

const RAdjustCurve& ContrastCurve()
{
    static const RAdjustCurve curve = Mirrored(kContrastHalf, -1.0f);
    return curve;
}

// The cast truncates, so 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which still fits as
// 255.
unsigned char LevelToByte(double v)
{
    // After the clamp the value is never negative, so adding 0.5 rounds.
    return static_cast<unsigned char>(255.0 * std::clamp(v, 0.0, 1.0) + 0.5);
}

double InputLevel(int i)
{
    return i * 0.00392156862745098;
}
