/*
 * Keeps the window handle and the PAINTSTRUCT BeginPaint filled, so the destructor gives EndPaint
 * the same pair.
 */
#include "platform/paint/PaintDC.h"

#include "platform/window/CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : HWND())
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint deletes the context.
    Detach();
    EndPaint(m_hWnd, &m_ps);
}
