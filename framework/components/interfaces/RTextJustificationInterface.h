// Interface 52: the horizontal justification of a text or headline.
#pragma once

#include "framework/components/interfaces/RInterface.h"

enum class EJustification : int
{
    kLeft = 0,
    kCenter = 1,
    kRight = 2,
    kFull = 3,
};

class RTextJustificationInterface : public RInterface
{
public:
    virtual EJustification GetJustification() const = 0;
    virtual void SetJustification(EJustification justification) = 0;
};
