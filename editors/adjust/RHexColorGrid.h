// A colour-cast position on a hexagon of whole steps: a step count for red,
// green and blue, each up to the step limit. Moves go towards one of the six
// hues; the position turns into a hue angle and a strength.
#pragma once

class RHexColorGrid
{
public:
    enum EDirection : unsigned { kRed, kYellow, kGreen, kCyan, kBlue, kMagenta, kNoMove };

    // A limit of 0 is taken as 1, so that the strength stays defined.
    explicit RHexColorGrid(unsigned stepLimit = 3);
    RHexColorGrid(const RHexColorGrid& other);
    RHexColorGrid& operator=(const RHexColorGrid& other);
    virtual ~RHexColorGrid() = default;

    // Back to the centre; the limit stays.
    void Reset();
    // One step towards a hue; kNoMove and any other value do nothing.
    void Move(unsigned direction);
    // Hue in whole degrees 0..359 and strength 0..1; 0 and 0.0 at the centre.
    void GetHueAndStrength(int* hue, float* strength) const;

    unsigned GetRed() const { return m_Red; }
    unsigned GetGreen() const { return m_Green; }
    unsigned GetBlue() const { return m_Blue; }
    unsigned GetStepLimit() const { return m_StepLimit; }

    friend bool operator==(const RHexColorGrid& a, const RHexColorGrid& b)
    {
        return a.m_Red == b.m_Red && a.m_Green == b.m_Green && a.m_Blue == b.m_Blue &&
               a.m_StepLimit == b.m_StepLimit;
    }

private:
    void TowardsPrimary(unsigned& p, unsigned& q, unsigned& r) const;
    void TowardsSecondary(unsigned& p, unsigned& q, unsigned& r) const;

    unsigned m_Red = 0;
    unsigned m_Green = 0;
    unsigned m_Blue = 0;
    unsigned m_StepLimit = 1;
};
