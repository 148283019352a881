// What a command updater receives: the menu item, button or other element
// whose state it sets.
#pragma once

#include "framework_templates/RCommandTarget.h"

class RMBCString;

class RCommandUI
{
public:
    virtual ~RCommandUI() = default;

    virtual void SetText(const RMBCString& text) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void SetCheck(bool checked) = 0;
    virtual YCommandId GetCommandId() const = 0;
};
