// A round control with a needle that points at an angle (radians, counted
// counter-clockwise from the right). A press or drag points the needle at
// the pointer; Left and Right turn it by 15 degrees. Each change made by the
// user sends kAngleChanged to the parent, wParam the control id.
#pragma once

#include "platform/window/CWnd.h"

class RWinAngleCtrl : public CWnd
{
public:
    static constexpr UINT kAngleChanged = WM_USER + 200;
    static constexpr const char* kWindowClass = "RWinAngleCtrl";

    static BOOL RegisterWindowClass();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    double GetAngle() const { return m_dAngle; }
    // Tells no one.
    void SetAngle(double radians);

protected:
    LRESULT OnPaint(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    LRESULT OnMouseMove(const MSG& message);
    LRESULT OnLButtonUp(const MSG& message);
    LRESULT OnKeyDown(const MSG& message);
    LRESULT OnGetDlgCode(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void PointAt(LPARAM point);
    void Change(double radians);

    double m_dAngle = 0;
    bool m_fDragging = false;
};
