/*
 * Drives a live RWinAngleCtrl with synthetic mouse and key messages and compares the resulting
 * angle in radians. The fixture puts the control in a visible popup parent, which counts the
 * change messages the control sends back. Each test thus checks two things together: the angle
 * reached and how many times the parent was told.
 */
#include "framework/controls/RWinAngleCtrl.h"

#include "platform/controls/Controls.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
// The parent, counting the angle control's change messages.
class RAngleParent : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RWinAngleCtrl::kAngleChanged)
        {
            ++changes;
            lastId = int(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int changes = 0;
    int lastId = 0;
};

class AngleCtrlTest : public testing::Test
{
protected:
    AngleCtrlTest()
    {
        // The classes have to be registered before either window is created.
        RegisterControlClasses();
        EXPECT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, HWND(), HMENU()));
        EXPECT_TRUE(angle.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 110, 110}, &parent, 42));
    }
    ~AngleCtrlTest() override
    {
        // The child goes first, while both C++ objects still exist.
        angle.DestroyWindow();
        parent.DestroyWindow();
    }

    void Click(int x, int y)
    {
        angle.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        angle.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    RAngleParent parent;
    RWinAngleCtrl angle;
};

TEST_F(AngleCtrlTest, APressPointsTheNeedleAtThePointer)
{
    // The control is 100 x 100, so its centre is (50, 50). Angles grow counterclockwise: (50, 5)
    // lies above the centre and gives plus pi / 2, although window y grows downwards.
    Click(90, 50);
    EXPECT_NEAR(angle.GetAngle(), 0, 1e-9);
    Click(50, 5);
    EXPECT_NEAR(angle.GetAngle(), std::numbers::pi / 2, 1e-9);
    Click(50, 95);
    EXPECT_NEAR(angle.GetAngle(), -std::numbers::pi / 2, 1e-9);
    // Right of the centre again: one message a change, the id in wParam.
    EXPECT_EQ(parent.changes, 2);
    EXPECT_EQ(parent.lastId, 42);
}

TEST_F(AngleCtrlTest, ArrowsTurnByFifteenDegreesAndSetAngleTellsNoOne)
{
    angle.SetAngle(0);
    EXPECT_EQ(parent.changes, 0);
    angle.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_NEAR(angle.GetAngle(), std::numbers::pi / 12, 1e-9);
    angle.SendMessage(WM_KEYDOWN, VK_RIGHT);
    angle.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_NEAR(angle.GetAngle(), -std::numbers::pi / 12, 1e-9);
    // Three key presses give three messages; the earlier SetAngle added none.
    EXPECT_EQ(parent.changes, 3);
    // A half turn and more comes back into range.
    angle.SetAngle(std::numbers::pi);
    angle.SendMessage(WM_KEYDOWN, VK_LEFT);
    // pi + pi / 12 is 13 pi / 12; less a full turn of 2 pi that is -11 pi / 12.
    EXPECT_NEAR(angle.GetAngle(), -11 * std::numbers::pi / 12, 1e-9);
    EXPECT_EQ(angle.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}
} // namespace
