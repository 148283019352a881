/*
 * Plays mouse drags on the direction view and reads the resulting shadow from the component it
 * previews. The fixture builds a dialog with one 200 by 200 pixel control; Open then puts a view
 * there with a box in its middle, and Drag sends press, move and release, starting at the centre.
 * The expected numbers rest on 15 units per pixel: the box covers 750 to 2250 units, so its side
 * is 1500 and its centre is at pixel 100.
 */
#include "editors/shadowglow/RShadowGlowControlDoc.h"
#include "editors/shadowglow/RShadowGlowControlView.h"

#include "framework/components/RComponentDocument.h"
#include "platform/dialogs/CDialog.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr UINT kDialog = 300;
constexpr WORD kPreview = 1175;
constexpr float kUnitsPerPixel = 15.0f; // 1440 / 96
// The arcsine of 1 is half of pi.
const float kPi = static_cast<float>(2.0 * std::asin(1.0));

class ShadowGlowControlViewTest : public dialog_test::RDialogFixture
{
protected:
    ShadowGlowControlViewTest()
    {
        AddDialog(ResourceName::FromId(kDialog),
                  dialog_test::Dialog(WS_POPUP | WS_VISIBLE, {dialog_test::Item("Static", kPreview, 0)}));
        Publish();
        EXPECT_TRUE(m_Dialog.Create(kDialog));
        ::MoveWindow(::GetDlgItem(m_Dialog.GetSafeHwnd(), kPreview), 0, 0, 200, 200, TRUE);
    }
    ~ShadowGlowControlViewTest() override
    {
        // The view sits in the dialog, so it goes before the dialog's window.
        m_pView.reset();
        m_Dialog.DestroyWindow();
    }

    // A preview of 100 by 100 pixels in the middle of the control.
    void Open(int kind, bool interactive)
    {
        m_pView.reset(m_Document.CreateView(&m_Dialog, kPreview, kind));
        m_Document.AddRView(m_pView.get());
        auto box = MakeTestBox(RRealRect(50 * kUnitsPerPixel, 50 * kUnitsPerPixel, 150 * kUnitsPerPixel,
                                         150 * kUnitsPerPixel));
        // Taken before the move, as the local pointer is empty afterwards.
        m_pBox = box.get();
        m_Document.AddComponent(std::move(box));
        m_pView->SetInteractive(interactive);
    }
    void Mouse(UINT message, int x, int y)
    {
        // On release the button is already up, so its flag is no longer set.
        m_pView->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(WORD(x), WORD(y)));
    }
    void Drag(int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, 100, 100);
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }

    ScopedTestBoxManager m_Manager;
    CDialog m_Dialog;
    RShadowGlowControlDoc m_Document;
    RComponentDocument* m_pBox = nullptr;
    std::unique_ptr<RShadowGlowControlView> m_pView;
};

TEST_F(ShadowGlowControlViewTest, ADragPointsTheShadowFromTheCentre)
{
    Open(kShadowGlowShadow, true);
    // The ring from the preview's 1500-unit side: 43.5 to 330 units.
    Drag(100, 80); // straight up, 300 units out
    const RSoftShadowSettings up = m_pBox->GetShadowSettings();
    EXPECT_TRUE(up.on);
    // Angles grow clockwise from the right, so straight up is three quarters of a turn.
    EXPECT_NEAR(up.angle, 3 * kPi / 2, 1e-4f);
    // That is 256.5 of 286.5 units, about 0.895 of the way from the inner to the outer radius.
    EXPECT_NEAR(up.distance, (300.0f - 43.5f) / (330.0f - 43.5f), 1e-3f);
    Drag(101, 100); // inside the inner radius
    EXPECT_EQ(m_pBox->GetShadowSettings().distance, 0.0f);
    // 90 pixels are 1350 units, so the distance stops at 1. Straight right comes out as a full
    // turn, not as 0.
    Drag(190, 100); // beyond the outer radius, straight right
    EXPECT_EQ(m_pBox->GetShadowSettings().distance, 1.0f);
    EXPECT_NEAR(m_pBox->GetShadowSettings().angle, 2 * kPi, 1e-4f);
}

TEST_F(ShadowGlowControlViewTest, TheRingIsFixedAtTheFirstPress)
{
    Open(kShadowGlowShadow, true);
    Drag(100, 120);
    const float inner = m_pView->GetInnerRadius();
    EXPECT_FLOAT_EQ(inner, 0.029f * 1500.0f);
    // Worked out afresh, a side of 3000 would give an inner radius of 87 instead of 43.5.
    m_pBox->SetFrame(RRealVectorRect(RRealRect(0, 0, 3000, 3000)));
    Drag(100, 120);
    EXPECT_FLOAT_EQ(m_pView->GetInnerRadius(), inner);
}

TEST_F(ShadowGlowControlViewTest, AGlowViewIgnoresTheMouse)
{
    Open(kShadowGlowGlow, true);
    Drag(100, 80);
    EXPECT_FALSE(m_pBox->GetShadowSettings().on);
    // Zero shows that no press has set up the ring.
    EXPECT_EQ(m_pView->GetInnerRadius(), 0.0f);
}

TEST_F(ShadowGlowControlViewTest, AShadowViewIgnoresTheMouseUntilMadeInteractive)
{
    Open(kShadowGlowShadow, false);
    Drag(100, 80);
    EXPECT_FALSE(m_pBox->GetShadowSettings().on);
    m_pView->SetInteractive(true);
    Drag(100, 80);
    EXPECT_TRUE(m_pBox->GetShadowSettings().on);
}

TEST_F(ShadowGlowControlViewTest, AWhiteEffectThatIsOnGetsABlackBackground)
{
    Open(kShadowGlowShadow, false);
    RSoftShadowSettings shadow;
    shadow.color = RSolidColor(kColorWhite);
    shadow.on = true;
    m_pBox->SetShadowSettings(shadow);
    EXPECT_EQ(m_pView->GetBackgroundColor(), RColor(kColorBlack));
    shadow.on = false;
    m_pBox->SetShadowSettings(shadow);
    EXPECT_EQ(m_pView->GetBackgroundColor(), RColor(kColorWhite));
}
} // namespace
