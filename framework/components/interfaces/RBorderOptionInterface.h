// Interface 150: the option byte of a border (which of its corner forms).
#pragma once

#include "framework/components/interfaces/RInterface.h"

class RBorderOptionInterface : public RInterface
{
public:
    virtual std::uint8_t GetBorderOption() const = 0;
    virtual void SetBorderOption(std::uint8_t option) = 0;
};
