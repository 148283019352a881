// One 256-entry table, copied to the three channels, that changes brightness
// and contrast (each about -1..1). The curved tables limit strong settings so
// that light and dark levels keep some detail; the linear ones do not.
#pragma once

#include "editors/adjust/RChannelLUTs.h"

class RToneLUTs : public RChannelLUTs
{
public:
    RToneLUTs(float brightness, float contrast, int linear);

    // Rebuilds the tables; answers the valid flag.
    int Build(float brightness, float contrast, int linear);

    float GetBrightness() const { return m_Brightness; }
    float GetContrast() const { return m_Contrast; }
    int GetLinear() const { return m_Linear; }

private:
    float m_Brightness = 0.0f;
    float m_Contrast = 0.0f;
    int m_Linear = 0;
};
