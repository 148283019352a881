// The borders browser's thumbnail grid: each border is drawn with the
// browser's border option, in a square cell as high as the border.
#pragma once

#include "collections/RBackdropGridCntrl.h"

class RBorderGridCntrl : public RBackdropGridCntrl
{
public:
    using RBackdropGridCntrl::RBackdropGridCntrl;

    // A new option draws every thumbnail again.
    void SetBorderOption(std::uint32_t option);
    std::uint32_t GetBorderOption() const { return m_BorderOption; }

    std::unique_ptr<RComponentDocument> CreateComponent(int index, std::uint8_t fThumbnail) override;

private:
    std::uint32_t m_BorderOption = 0;
};

// Gives the border its option when it takes one.
void ApplyBorderOption(RComponentDocument& border, std::uint8_t option);
