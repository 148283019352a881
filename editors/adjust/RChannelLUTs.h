// Three 256-entry byte tables (red, green, blue) for ApplyLUTsRGB, valid
// once built.
#pragma once

#include <array>

class RChannelLUTs
{
public:
    virtual ~RChannelLUTs() = default;

    // Points at the tables and answers 1 when they are built; else 0,
    // leaving the pointers alone.
    int GetLUTs(unsigned char** red, unsigned char** green, unsigned char** blue);

protected:
    using RTable = std::array<unsigned char, 256>;

    int m_Valid = 0;
    RTable m_Red{};
    RTable m_Green{};
    RTable m_Blue{};
};
