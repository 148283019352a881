// Interface 51: bold, italic and underline of a text or headline.
#pragma once

#include "framework/components/interfaces/RInterface.h"

class RTextStyleInterface : public RInterface
{
public:
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetItalic(bool on) = 0;
    virtual void SetUnderline(bool on) = 0;
};
