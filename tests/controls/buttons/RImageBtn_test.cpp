/*
 * Drives image buttons in a live dialog and checks the check states and click notices that follow
 * from input, and the pixels the buttons paint. The fixture publishes a dialog template and a
 * small image strip; creating the dialog binds the template's controls to its button array, and
 * its command handler records the clicks. The tests then send messages to a button and read back
 * its state, the dialog's record or pixels of its window.
 */
#include "controls/buttons/RImageBtn.h"

#include "controls/imagelist/RWindowsImageList.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/SysColors.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dialog_test;
using namespace skin_test;

namespace
{
constexpr UINT kTemplate = 4500;
constexpr WORD kStrip = 4501;
constexpr int kCheck = 300;
constexpr int kFirstRadio = 301;
constexpr int kPush = 304;
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Two 8 x 8 cells on the mask grey; cell 1 holds a black 2 x 2 square at (3, 3).
COLORREF StripPixel(int x, int y)
{
    // Cell 1 starts at x = 8, so its column 3 is strip column 11; x from 11 to 12 and y from 3 to
    // 4 give the four black pixels.
    return x >= 11 && x < 13 && y >= 3 && y < 5 ? kBlack : kGrey;
}

// A check box, a group of three radio buttons and a push button, all image
// buttons, hearing what they tell the dialog.
class RButtonDialog : public CDialog
{
public:
    RButtonDialog() : CDialog(kTemplate) {}

    RImageBtn buttons[5];
    std::vector<int> clicked;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        // Control ids run on from kCheck in array order, so 300 to 304 land in buttons[0] to
        // buttons[4]. The tests rely on this when they turn an id into an index.
        for (int index = 0; index < 5; ++index)
            DDX_Control(exchange, kCheck + index, buttons[index]);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Other button notifications arrive through the same command message with a different high
        // word, so they are left out of the record.
        if (HIWORD(wParam) == BN_CLICKED)
            clicked.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class ImageButtonTest : public RSkinFixture
{
protected:
    ImageButtonTest()
    {
        // WS_GROUP marks where a group starts: on the first radio button it opens the group of
        // three, and on the push button it ends that group, so automatic unchecking stays among
        // the three.
        AddDialog(
            ResourceName::FromId(kTemplate),
            Dialog(WS_POPUP | WS_VISIBLE, {Item("Button", kCheck, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP),
                                           Item("Button", kFirstRadio, BS_AUTORADIOBUTTON | WS_GROUP),
                                           Item("Button", kFirstRadio + 1, BS_AUTORADIOBUTTON),
                                           Item("Button", kFirstRadio + 2, BS_AUTORADIOBUTTON),
                                           Item("Button", kPush, BS_PUSHBUTTON | WS_GROUP)}));
        AddBitmap(kStrip, Png(16, 8, StripPixel));
        Publish();
    }

    static std::vector<int> Checks(RButtonDialog& dialog)
    {
        std::vector<int> checks;
        for (RImageBtn& button : dialog.buttons)
            checks.push_back(int(button.SendMessage(BM_GETCHECK)));
        return checks;
    }
    static LPARAM Centre(CWnd& button)
    {
        RECT client;
        button.GetClientRect(&client);
        return MAKELPARAM(client.right / 2, client.bottom / 2);
    }
    // Where the top-left corner of the (unshifted) image lies.
    static POINT ImageCorner(CWnd& button)
    {
        RECT client;
        button.GetClientRect(&client);
        // Half the client size less half the 8-pixel image, then one more pixel up and left; a 40
        // x 20 client gives (15, 5).
        return POINT{client.right / 2 - 8 / 2 - 1, client.bottom / 2 - 8 / 2 - 1};
    }
};

TEST_F(ImageButtonTest, ClicksChangeTheCheckAsTheStyleSays)
{
    RButtonDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    enum class EHow
    {
        kMouse,
        kMouseOutside,
        kSpace,
        kClickMessage
    };
    // The steps run on one dialog, so a row's expected checks include what earlier rows left: the
    // first mouse click sets the check box, and the space press in the next row clears it.
    // Pressing space on a radio button that is already checked keeps it checked but still notifies
    // the dialog.
    const struct
    {
        int button;
        EHow how;
        std::vector<int> checks;
        std::vector<int> clicked;
    } steps[] = {
        {kCheck, EHow::kMouse, {1, 0, 0, 0, 0}, {kCheck}},
        {kCheck, EHow::kSpace, {0, 0, 0, 0, 0}, {kCheck}},
        {kFirstRadio + 1, EHow::kMouse, {0, 0, 1, 0, 0}, {kFirstRadio + 1}},
        {kFirstRadio + 2, EHow::kClickMessage, {0, 0, 0, 1, 0}, {kFirstRadio + 2}},
        {kFirstRadio + 2, EHow::kSpace, {0, 0, 0, 1, 0}, {kFirstRadio + 2}},
        {kFirstRadio, EHow::kMouseOutside, {0, 0, 0, 1, 0}, {}},
        {kCheck, EHow::kMouseOutside, {0, 0, 0, 1, 0}, {}},
        {kPush, EHow::kMouse, {0, 0, 0, 1, 0}, {kPush}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << step.button << " " << int(step.how));
        CWnd& button = dialog.buttons[step.button - kCheck];
        dialog.clicked.clear();
        switch (step.how)
        {
        case EHow::kMouse:
        case EHow::kMouseOutside:
            button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Centre(button));
            EXPECT_TRUE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
            if (step.how == EHow::kMouseOutside)
            {
                // Moving off un-pushes it, moving back pushes it again.
                button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, 2));
                EXPECT_FALSE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
                button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(button));
                EXPECT_TRUE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
            }
            // The release point decides the outcome: inside the button it is a click, while at x =
            // -5 it changes no check and sends no notice, even though the button was pushed a
            // moment before.
            button.SendMessage(WM_LBUTTONUP, 0,
                               step.how == EHow::kMouse ? Centre(button) : MAKELPARAM(-5, 2));
            break;
        case EHow::kSpace:
            button.SendMessage(WM_KEYDOWN, VK_SPACE);
            EXPECT_TRUE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
            button.SendMessage(WM_KEYUP, VK_SPACE);
            break;
        case EHow::kClickMessage:
            button.SendMessage(BM_CLICK);
            break;
        }
        EXPECT_FALSE(button.SendMessage(BM_GETSTATE) & BST_PUSHED);
        EXPECT_EQ(Checks(dialog), step.checks);
        EXPECT_EQ(dialog.clicked, step.clicked);
    }
    // The checked radio button is the group's tab stop.
    EXPECT_TRUE(dialog.buttons[3].GetStyle() & WS_TABSTOP);
    EXPECT_FALSE(dialog.buttons[2].GetStyle() & WS_TABSTOP);
    // Checking from outside clears the other radio button too.
    dialog.buttons[1].SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(Checks(dialog), (std::vector<int>{0, 1, 0, 0, 0}));
    dialog.DestroyWindow();
}

TEST_F(ImageButtonTest, TheImageShiftsWhenPushedOrCheckedAndGreysWhenDisabled)
{
    RButtonDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RWindowsImageList images;
    ASSERT_TRUE(images.Create(kStrip, 8, kGrey));
    RImageBtn& button = dialog.buttons[0];
    button.SetImage(&images, 1);
    dialog.buttons[4].SetFocus(); // the dialog gave it to the first button
    // Pixels are read relative to the unshifted image, so a shift shows as colour moving under
    // fixed coordinates.
    const POINT at = ImageCorner(button);
    const auto pixel = [&](int x, int y) { return PixelOf(button.m_hWnd, at.x + x, at.y + y); };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    // Up: the square at (3, 3) of the image, on the face, a raised frame.
    EXPECT_EQ(pixel(3, 3), kBlack);
    EXPECT_EQ(pixel(5, 5), face);
    EXPECT_EQ(PixelOf(button.m_hWnd, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));

    // Pushed: one pixel down and right, in a sunken frame.
    button.SendMessage(BM_SETSTATE, 1);
    // The square covers 3 to 4 on both axes when up and 4 to 5 when pushed, so (3, 3) loses the
    // black and (5, 5) gains it.
    EXPECT_NE(pixel(3, 3), kBlack);
    EXPECT_EQ(pixel(5, 5), kBlack);
    EXPECT_EQ(PixelOf(button.m_hWnd, 0, 0), kBlack);
    EXPECT_EQ(PixelOf(button.m_hWnd, 2, 3), face); // no checkerboard
    EXPECT_EQ(PixelOf(button.m_hWnd, 3, 3), face);
    button.SendMessage(BM_SETSTATE, 0);
    EXPECT_EQ(pixel(3, 3), kBlack);

    // Checked: shifted too, on the checkerboard.
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(pixel(5, 5), kBlack);
    // Side neighbours on a checkerboard differ and diagonal ones match; a plain face would fail
    // the first of these two checks.
    EXPECT_NE(PixelOf(button.m_hWnd, 2, 3), PixelOf(button.m_hWnd, 3, 3));
    EXPECT_EQ(PixelOf(button.m_hWnd, 2, 3), PixelOf(button.m_hWnd, 3, 2));
    button.SendMessage(BM_SETCHECK, BST_UNCHECKED);

    // Focused: a dotted rectangle about the image.
    int dotted = 0;
    // Row 2 lies just above the square, so without focus it is plain face, and other colours found
    // there later come from the focus rectangle.
    for (int x = 1; x < 7; ++x)
        dotted += pixel(x, 2) != face;
    EXPECT_EQ(dotted, 0);
    button.SetFocus();
    for (int x = 1; x < 7; ++x)
        dotted += pixel(x, 2) != face;
    EXPECT_GT(dotted, 0);
    dialog.buttons[4].SetFocus();

    // Disabled: the square in the shadow colour with a highlight edge.
    button.EnableWindow(FALSE);
    EXPECT_EQ(pixel(3, 3), GetSysColor(COLOR_BTNSHADOW));
    // The highlight copy of the square lies one pixel down and right of the shadow copy, so (5, 5)
    // shows highlight where the shadow square, ending at 4, does not reach.
    EXPECT_EQ(pixel(5, 5), GetSysColor(COLOR_BTNHIGHLIGHT));
    dialog.DestroyWindow();
}

TEST_F(ImageButtonTest, WithoutAnImageOnlyTheFaceShows)
{
    RButtonDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RImageBtn& button = dialog.buttons[4];
    const POINT at = ImageCorner(button);
    // With no image set, the spot that would hold the black square has the face colour; setting
    // the image on the live button turns the same spot black.
    EXPECT_EQ(PixelOf(button.m_hWnd, at.x + 3, at.y + 3), GetSysColor(COLOR_BTNFACE));
    RWindowsImageList images;
    ASSERT_TRUE(images.Create(kStrip, 8, kGrey));
    button.SetImage(&images, 1);
    EXPECT_EQ(PixelOf(button.m_hWnd, at.x + 3, at.y + 3), kBlack);
    dialog.DestroyWindow();
}
} // namespace
