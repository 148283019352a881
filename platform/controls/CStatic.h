// The class library's static control object: a window of the standard
// "STATIC" class with this object attached.
#pragma once

#include "platform/window/CWnd.h"

class CStatic : public CWnd
{
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};
