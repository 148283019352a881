/*
 * Tests the button control in its push, check, radio, group box and owner-drawn kinds. Mouse
 * messages go straight to the window, and the tests then read back its check or state, the
 * notifications logged, or the pixels and draw requests a paint produced. The radio tests use a
 * fixture with two neighbouring runs to show that grouping follows WS_GROUP, not the shared
 * parent.
 */
#include "platform/controls/RadioGroups.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <QImage>

using namespace control_test;

namespace
{
class Buttons : public RControlFixture
{
protected:
    // Both messages are sent, not posted, so they have been handled on return. Press and release
    // hit the same point, because a release outside the button is no click.
    void Click(HWND button)
    {
        SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        SendMessage(button, WM_LBUTTONUP, 0, Point(5, 5));
    }
};

TEST_F(Buttons, ClickChangesTheCheckByStyleAndNotifies)
{
    // The auto styles change their own check: BS_AUTO3STATE goes from checked to indeterminate to
    // unchecked, while BS_3STATE stays put and leaves the change to its owner. A checked auto
    // radio stays checked when clicked again.
    struct RCase
    {
        DWORD style;
        WPARAM before;
        LRESULT after;
    } const cases[] = {
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},     {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED},     {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},   {BS_AUTO3STATE, BST_INDETERMINATE, BST_UNCHECKED},
        {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE}, {BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED},
        {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},    {BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " from " << c.before);
        const HWND button = Make("Button", c.style | WS_GROUP);
        SendMessage(button, BM_SETCHECK, c.before, 0);
        // Drops whatever creation and BM_SETCHECK logged, so the comparison sees the click alone.
        ClearLog();
        Click(button);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.after);
        EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
        DestroyWindow(button);
    }
}

TEST_F(Buttons, ReleaseOutsideIsNoClickAndStateShowsPushAndFocus)
{
    const HWND button = Make("Button", BS_PUSHBUTTON);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
    // Dragging out with the mouse button held lifts the push but keeps the focus.
    SendMessage(button, WM_MOUSEMOVE, MK_LBUTTON, Point(500, 5));
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS));
    SendMessage(button, WM_LBUTTONUP, 0, Point(500, 5));
    EXPECT_TRUE(Commands(button).empty());
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessage(button, BM_CLICK, 0, 0);
    // One entry in all: BM_SETSTATE changes only the pushed look, and BM_CLICK makes the single
    // notification.
    EXPECT_EQ(Commands(button), std::vector<WORD>{BN_CLICKED});
}

// The code tells dialog keyboard handling what it faces, such as a button that can be the default
// or a radio. A group box answers as static because it takes no input.
TEST_F(Buttons, DialogCodesNameTheKind)
{
    struct RCase
    {
        DWORD style;
        LRESULT code;
    } const cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const RCase& c : cases)
    {
        const HWND button = Make("Button", c.style);
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(button);
    }
}

// Two runs of radios, each started by WS_GROUP, with a check box between
// closing the first run; Qt's per-parent grouping must not join them.
class RadioRuns : public Buttons
{
protected:
    // Runs before SetUp, so both runs exist when a test begins. Creation order matters: a run
    // lasts until the next window with WS_GROUP, so the box ends the first run and second[0] ends
    // the box's own.
    RadioRuns()
    {
        for (int i = 0; i < 3; ++i)
            first.push_back(Make("Button", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 200 + i));
        box = Make("Button", BS_AUTOCHECKBOX | WS_GROUP, 210);
        for (int i = 0; i < 2; ++i)
            second.push_back(Make("Button", BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 220 + i));
    }
    static std::vector<LRESULT> Checks(const std::vector<HWND>& run)
    {
        std::vector<LRESULT> checks;
        for (HWND radio : run)
            checks.push_back(SendMessage(radio, BM_GETCHECK, 0, 0));
        return checks;
    }

    std::vector<HWND> first;
    std::vector<HWND> second;
    HWND box;
};

TEST_F(RadioRuns, CheckingOneUnchecksTheOthersOfItsRunOnly)
{
    // The second run is clicked first, so its check must survive two clicks in the other run; the
    // checked box must survive all three.
    SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    Click(second[1]);
    Click(first[0]);
    Click(first[2]);
    EXPECT_EQ(Checks(first), (std::vector<LRESULT>{0, 0, 1}));
    EXPECT_EQ(Checks(second), (std::vector<LRESULT>{0, 1}));
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(RadioRuns, RunsFollowGroupStylesAndTabEntersAtTheChecked)
{
    EXPECT_EQ(GetGroupRun(first[1]), first);
    EXPECT_EQ(GetGroupRun(second[0]), second);
    EXPECT_EQ(GetGroupRun(box), std::vector<HWND>{box});
    // With nothing checked the entry is the first radio; once first[1] is checked, asking from
    // first[0] gives first[1].
    EXPECT_EQ(GetRunEntry(first[0]), first[0]);
    Click(first[1]);
    EXPECT_EQ(GetRunEntry(first[0]), first[1]);
    EXPECT_EQ(GetRunEntry(second[0]), second[0]);
}

TEST_F(Buttons, CheckBoxesRadiosAndGroupsShowWhatTheParentsColourAnswerGives)
{
    // The parent's own pixels are green, as a skin behind a caption.
    QImage* parentImage = GetWindowBackingImage(Parent());
    ASSERT_TRUE(parentImage);
    parentImage->fill(QColor(0, 200, 0));
    // NULL_BRUSH paints nothing, so the parent's green shows through; a zero handle counts as no
    // answer and gives the button face colour.
    struct RCase
    {
        DWORD style;
        HBRUSH answer;
        COLORREF shown;
    } const cases[] = {
        {BS_AUTOCHECKBOX, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), RGB(0, 200, 0)},
        {BS_AUTOCHECKBOX, HBRUSH(), GetSysColor(COLOR_BTNFACE)},
        {BS_AUTO3STATE, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), RGB(0, 200, 0)},
        {BS_AUTORADIOBUTTON, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), RGB(0, 200, 0)},
        {BS_GROUPBOX, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), RGB(0, 200, 0)},
    };
    for (const RCase& c : cases)
    {
        int asked = 0;
        On(Parent(), WM_CTLCOLORSTATIC,
           [&](HWND, WPARAM, LPARAM)
           {
               ++asked;
               return static_cast<LRESULT>(c.answer.id);
           });
        const HWND button = Make("Button", c.style, 100, RECT{20, 20, 140, 40});
        UpdateWindow(button);
        EXPECT_EQ(asked, 1) << c.style;
        // The button is 120 x 20, so x = 110 is near its right end, away from the check mark.
        const QRgb pixel = GetWindowBackingImage(button)->pixel(110, 10);
        EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), c.shown) << c.style;
        DestroyWindow(button);
    }
}

TEST_F(Buttons, OwnerDrawnButtonDrawsThroughItsParent)
{
    std::vector<DRAWITEMSTRUCT> draws;
    On(Parent(), WM_DRAWITEM,
       [&](HWND, WPARAM, LPARAM lParam)
       {
           // Copied, because the structure behind lParam is only good during the message.
           draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
           return TRUE;
       });
    const HWND button = Make("Button", BS_OWNERDRAW, 300, RECT{0, 0, 50, 20});
    UpdateWindow(button);
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    // Ends the test here if a draw is missing, since draws[2] is read below.
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(draws[0].CtlID, 300u);
    EXPECT_EQ(draws[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].rcItem, (RECT{0, 0, 50, 20}));
    EXPECT_TRUE(draws[0].hDC);
    // Pressing focuses (ODA_FOCUS) and pushes (ODA_SELECT with ODS_SELECTED).
    EXPECT_EQ(draws[1].itemAction, ODA_FOCUS);
    EXPECT_EQ(draws[2].itemAction, ODA_SELECT);
    EXPECT_EQ(draws[2].itemState, ODS_SELECTED | ODS_FOCUS);
}
} // namespace
