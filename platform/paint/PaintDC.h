// The class library's context for painting a window in its WM_PAINT handler:
// BeginPaint when made, EndPaint when destroyed, so the update is taken,
// the background erased and the painted area shown exactly once.
#pragma once

#include "platform/gdi/GdiClasses.h"
#include "platform/paint/Paint.h"

class CWnd;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
