/*
 * Drives the main dialog bar and the component bar of a started frame with window messages and
 * checks the outcome on the controls, the component and the undo history. The tests on the plain
 * frame look at controls with nothing selected and at picture menus; the derived fixtures first
 * make the panel the global active object and place components on it. There a test sends
 * WM_IDLEUPDATECMDUI to have the bar refresh its controls, or WM_COMMAND to have a change made,
 * and reads the result back through the component's interfaces. Changes to the global active
 * object and the popup script are undone afterwards.
 */
#include "app/frame/RMainDialogBar.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneView.h"
#include "app/frame/RComponentDialogBar.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentAttributes.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/config/DefaultFont.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/components/interfaces/RTextStyleInterface.h"
#include "projects/RPanelView.h"
#include "platform/controls/ControlDefs.h"
#include "platform/menus/MenuDefs.h"
#include "platform/menus/PopupTracking.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "tests/app/frame/FrameTestSupport.h"

#include <string>

namespace
{
using RMainDialogBarTest = frame_test::RFrameTest;

std::string TextOf(CWnd& control)
{
    // Room for 99 characters and the terminator, more than the 70 keystrokes of the limit test, so
    // a box that ignored its limit would show as a longer string and not be cut short here.
    char text[100] = {};
    ::GetWindowText(control.m_hWnd, text, sizeof text);
    return text;
}

TEST_F(RMainDialogBarTest, WithNothingSelectedTheStateButtonsMenusAndBoxesAreDisabled)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    // The enabled states are set during the idle update, which the test sends itself instead of
    // waiting for a message loop to go idle. TRUE asks that controls without a handler be
    // disabled.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    for (int id : {11052, 11053, 11054, 11056, 11057, 11058, 11059, 16085, 16086, 16060, 16062})
    {
        CWnd* control = bar.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->IsWindowEnabled()) << id;
    }
    // New and Open are the framework's and always there.
    EXPECT_TRUE(bar.GetDlgItem(8000)->IsWindowEnabled());
    EXPECT_TRUE(bar.GetDlgItem(8001)->IsWindowEnabled());
}

TEST_F(RMainDialogBarTest, TheBoxesHoldThreeAndSixtyFourCharactersAndTheFaceListIsWide)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    const struct
    {
        CWnd* box;
        std::size_t limit;
    } cases[] = {{&bar.GetSizeCombo(), 3}, {&bar.GetFontCombo(), 64}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.limit);
        // With nothing selected the boxes are disabled, so they are enabled by hand to take the
        // keystrokes.
        test.box->EnableWindow(TRUE);
        // Seventy is more than the larger limit. The size box must drop 67 of the characters and
        // the face box 6.
        for (int typed = 0; typed < 70; ++typed)
            test.box->SendMessage(WM_CHAR, '7', 0);
        EXPECT_EQ(TextOf(*test.box), std::string(test.limit, '7'));
    }
    EXPECT_GE(bar.GetFontCombo().SendMessage(CB_GETDROPPEDWIDTH), 150);
    EXPECT_TRUE(bar.GetFontCombo().IsPrimary());
}

TEST_F(RMainDialogBarTest, ReleasingAllButtonsLeavesNoneLitOrPushed)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    auto* bold = dynamic_cast<RFlyoverButton*>(bar.GetDlgItem(11052));
    ASSERT_NE(bold, nullptr);
    // The highlight is a flag in the button object and the pushed look a state of the control, so
    // both are set by hand to give the release something to clear.
    bold->m_fHighlight = TRUE;
    bold->SendMessage(BM_SETSTATE, TRUE);
    // Without this check the last expectation would also hold if the push had never taken effect.
    ASSERT_TRUE(bold->SendMessage(BM_GETSTATE) & BST_PUSHED);
    bar.ReleaseAllButtons();
    EXPECT_FALSE(bold->m_fHighlight);
    EXPECT_FALSE(bold->SendMessage(BM_GETSTATE) & BST_PUSHED);
}
TEST_F(RMainDialogBarTest, APictureMenuIsBuiltOnceFromItsResourceWithItsColumnBreak)
{
    ASSERT_TRUE(started);
    RBitmapTextMenu menu;
    RComponentDialogBar::BuildPictureMenu(menu, 18503);
    ASSERT_EQ(menu.GetMenuItemCount(), 5u);
    // 8374 starts the second column, so the menu stands in two columns of three and two items.
    EXPECT_TRUE(menu.GetMenuState(8374, MF_BYCOMMAND) & MF_MENUBREAK);
    EXPECT_FALSE(menu.GetMenuState(8373, MF_BYCOMMAND) & MF_MENUBREAK);
    EXPECT_TRUE(menu.GetMenuState(8371, MF_BYCOMMAND) & MF_OWNERDRAW);
    // Three graphic kinds, then the photo and a picture from a file.
    const std::uint32_t row = std::uint32_t(menu.GetCaptionHeight() + 82 + 2);
    // The taller column decides the height. With a caption height of 16, a row is 16 + 82 + 2 =
    // 100 and the menu 3 * 100 + 6 = 306, not 506 as five stacked rows would give.
    EXPECT_EQ(menu.GetMenuHeight(), 3 * row + 6);
    // Building into a menu that is already filled must add nothing; appending again would give ten
    // items.
    RComponentDialogBar::BuildPictureMenu(menu, 18503);
    EXPECT_EQ(menu.GetMenuItemCount(), 5u);
}

// The bar over the program's own project with components of the program's
// own servers on its panel, as the running program has them.
class RMainDialogBarOnAComponent : public frame_test::RFrameTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        window = GetActiveCorvaneView();
        ASSERT_NE(window, nullptr);
        panel = window->GetActivePanelView();
        ASSERT_NE(panel, nullptr);
        RApplication::m_gsApplicationGlobals.m_pActiveObject = panel;
    }
    // GoogleTest runs this even when SetUp stopped at a failed assertion, which is why panel may
    // still be null here. The active object is global and would otherwise leak into the next test.
    void TearDown() override
    {
        RApplication::m_gsApplicationGlobals.m_pActiveObject = nullptr;
        if (panel)
            panel->GetSelection()->UnselectAll();
    }
    // A new component of type on the panel, selected and, unless told, being
    // edited.
    RComponentDocument* Place(const char* type, const RRealRect& area, bool edited = true)
    {
        std::unique_ptr<RComponentDocument> made = RComponentManager::GetComponentManager()->CreateNewComponent(
            RMBCString(type), panel->GetRDocument(), panel,
            RComponentAttributes::GetDefaultComponentAttributes(RMBCString(type)), RRealVectorRect(area), 0);
        if (!made)
            return nullptr;
        // The raw pointer is taken before the move, because made is empty once the document owns
        // the component.
        RComponentDocument* placed = made.get();
        panel->GetRDocument()->AddComponent(std::move(made));
        panel->GetSelection()->Select(placed);
        if (edited)
            panel->ActivateComponent(placed);
        return placed;
    }
    // Asks the component afresh on each call, so a call after a command or an undo gives the font
    // as it is then. An interface of another type makes the reference cast throw and the test
    // fail.
    static RFontSettings FontOf(RComponentDocument* component)
    {
        auto object = component->GetInterface(kFontSettingsInterfaceId);
        return dynamic_cast<RFontSettingsInterface&>(*object).GetFontSettings();
    }
    // The history belongs to the document, not to one component, so tests compare its count with
    // one taken just before the command.
    RUndoManager& Undo() { return window->GetDocument()->GetUndoManager(); }

    RCorvaneView* window = nullptr;
    RPanelView* panel = nullptr;
};

// A headline on the panel, selected and being edited in place.
class RMainDialogBarOnAHeadline : public RMainDialogBarOnAComponent
{
protected:
    void SetUp() override
    {
        // Has to come first, since Place works on the panel that the base finds.
        RMainDialogBarOnAComponent::SetUp();
        headline = Place("Headline", RRealRect(0, 0, 1440, 720));
        ASSERT_NE(headline, nullptr);
    }
    bool IsBold() const
    {
        auto object = headline->GetInterface(kTextStyleInterfaceId);
        return dynamic_cast<RTextStyleInterface&>(*object).IsBold();
    }

    RComponentDocument* headline = nullptr;
};

TEST_F(RMainDialogBarOnAHeadline, ARelayedBoldSetsBoldOnceAsOneUndoStep)
{
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    ASSERT_FALSE(IsBold());
    const int steps = Undo().CountUndoableActions();
    // The bar gets the command as if its own button had sent it. Should both the bar and the frame
    // carry it out, the count below would rise by two.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(11052, 0), 0);
    EXPECT_TRUE(IsBold());
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    Undo().UndoAction();
    EXPECT_FALSE(IsBold());
}

TEST_F(RMainDialogBarOnAHeadline, ARelayedCommandThatNothingHandlesReturns)
{
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    // Without a selection the view takes no justification: the frame passes
    // the command on, and the bar must not claim it again.
    panel->GetSelection()->UnselectAll();
    // Ending the edit matters as well as clearing the selection, as a headline still being edited
    // could take the justification.
    panel->ActivateComponent(nullptr);
    const int steps = Undo().CountUndoableActions();
    // Coming back from this call is itself part of the test: a bar and a frame handing the command
    // to each other would recurse without end.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(11057, 0), 0);
    EXPECT_EQ(Undo().CountUndoableActions(), steps);
}

TEST_F(RMainDialogBarOnAHeadline, TheGroupButtonsShowTheJustificationAndASelectionEnablesTheMenus)
{
    {
        auto object = headline->GetInterface(kTextJustificationInterfaceId);
        ASSERT_NE(object, nullptr);
        // Set on the component directly and not through the bar, so the buttons can show it only
        // by reading it back in the idle update.
        dynamic_cast<RTextJustificationInterface&>(*object).SetJustification(EJustification::kCenter);
    }
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    const struct
    {
        int id;
        // Centred text lights 11057 alone; the other three must be enabled but unlit.
        int state;
    } cases[] = {{11056, 0}, {11057, 1}, {11058, 0}, {11059, 0}};
    for (const auto& test : cases)
    {
        auto* button = dynamic_cast<RFlyoverButton*>(bar.GetDlgItem(test.id));
        ASSERT_NE(button, nullptr) << test.id;
        EXPECT_TRUE(button->IsWindowEnabled()) << test.id;
        EXPECT_EQ(button->GetButtonStatus(), test.state) << test.id;
    }
    for (int id : {16085, 16086})
        EXPECT_TRUE(bar.GetDlgItem(id)->IsWindowEnabled()) << id;
}

// What the user edits, a text just added or a headline, names its face in the
// face box, and a face chosen from the list restyles it as one undo step.
TEST_F(RMainDialogBarOnAComponent, TheFaceBoxNamesTheEditedFaceAndAChosenFaceRestylesIt)
{
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    RFontComboBox& box = bar.GetFontCombo();
    for (const char* type : {"Text", "Headline"})
    {
        SCOPED_TRACE(type);
        RComponentDocument* component = Place(type, RRealRect(0, 0, 2880, 1440));
        ASSERT_NE(component, nullptr);
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        const RMBCString face = FontOf(component).face;
        // Checked separately, because an empty default name and an empty box would also agree with
        // each other.
        EXPECT_FALSE(face.IsEmpty());
        EXPECT_EQ(face, GetDefaultFontName());
        EXPECT_TRUE(box.IsWindowEnabled());
        EXPECT_EQ(TextOf(box), face.ToStdString());

        // Another face, chosen from the list as the open list reports a choice.
        const LRESULT count = box.SendMessage(CB_GETCOUNT);
        ASSERT_GE(count, 2);
        const LRESULT current = box.SendMessage(CB_GETCURSEL);
        // Picks an entry that is not the current one: 0 gives 1, while 5, or CB_ERR when nothing
        // is selected, gives 0. This needs the two entries asserted above.
        const LRESULT other = current == 0 ? 1 : 0;
        box.SendMessage(CB_SETCURSEL, WPARAM(other));
        const std::string chosen = TextOf(box);
        const int steps = Undo().CountUndoableActions();
        // CB_SETCURSEL changes the box without notifying its parent, so the notification is sent
        // by hand.
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(16060, CBN_SELENDOK), static_cast<LPARAM>(box.m_hWnd.id));
        EXPECT_EQ(FontOf(component).face, RMBCString(chosen.c_str()));
        EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
        Undo().UndoAction();
        EXPECT_EQ(FontOf(component).face, face);
        // Editing ends and the selection is emptied so that the next type's update sees its own
        // component and not this one too.
        panel->ActivateComponent(nullptr);
        panel->GetSelection()->UnselectAll();
    }
}

// Two texts in different faces, both selected: the box names neither.
TEST_F(RMainDialogBarOnAComponent, ASelectionOfTwoFacesLeavesTheFaceBoxBlank)
{
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    RComponentDocument* first = Place("Text", RRealRect(0, 0, 2880, 1440), false);
    RComponentDocument* second = Place("Text", RRealRect(0, 2000, 2880, 3440), false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    {
        auto object = second->GetInterface(kFontSettingsInterfaceId);
        // The first text keeps the face it was made with, so the two differ.
        dynamic_cast<RFontSettingsInterface&>(*object).SetFontName(RMBCString("Other Face"));
    }
    panel->GetSelection()->Select(first);
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetFontCombo().SendMessage(CB_GETCURSEL), CB_ERR);
    // Checked besides the list index, since a box with an edit field can hold text while no entry
    // is selected.
    EXPECT_EQ(TextOf(bar.GetFontCombo()), "");
}
} // namespace

namespace
{
// The state is compared as a whole and not masked: MF_MENUBREAK alone is kept, but MF_MENUBREAK |
// MF_CHECKED gives 0 and not MF_MENUBREAK.
TEST(PictureMenuBreak, OnlyABreakAloneBreaksTheColumn)
{
    const struct
    {
        UINT state;
        UINT kept;
    } cases[] = {{0, 0},
                 {MF_MENUBREAK, MF_MENUBREAK},
                 {MF_MENUBARBREAK, MF_MENUBARBREAK},
                 {MF_MENUBREAK | MF_CHECKED, 0},
                 {MF_MENUBARBREAK | MF_CHECKED, 0},
                 {MF_CHECKED, 0}};
    for (const auto& test : cases)
        EXPECT_EQ(RComponentDialogBar::PictureMenuBreak(test.state), test.kept) << test.state;
}

TEST_F(RMainDialogBarTest, APictureMenuOpensRightOfItsButtonWithItsBottomLevelWithTheButtons)
{
    ASSERT_TRUE(started);
    RComponentDialogBar& bar = *frame->GetComponentDialogBar();
    int tracked = 0;
    // The script stands in for the user at the popup, counting each one and choosing nothing. It
    // captures a local by reference, so it is taken out again before the test ends.
    SetPopupScript(
        [&](HMENU) -> std::optional<UINT>
        {
            ++tracked;
            return std::nullopt;
        });
    RBitmapTextMenu menu;
    bar.ShowPictureMenu(18503, 16068, menu);
    SetPopupScript({});
    CWnd* button = bar.GetDlgItem(16068);
    ASSERT_NE(button, nullptr);
    RECT area;
    button->GetWindowRect(&area);
    EXPECT_EQ(tracked, 1);
    const POINT shown = LastScriptedPopupPoint();
    EXPECT_EQ(shown.x, area.right);
    // The popup point is the menu's top, so its height is taken off the button's bottom: with a
    // bottom of 400 and a height of 306 the menu opens at 94.
    EXPECT_EQ(shown.y, area.bottom - int(menu.GetMenuHeight()));
}

TEST_F(RMainDialogBarTest, ARightButtonReleaseOnABarOpensNothing)
{
    ASSERT_TRUE(started);
    int tracked = 0;
    SetPopupScript(
        [&](HMENU) -> std::optional<UINT>
        {
            ++tracked;
            return std::nullopt;
        });
    for (CWnd* bar : {static_cast<CWnd*>(frame->GetMainDialogBar()), static_cast<CWnd*>(frame->GetComponentDialogBar())})
    {
        bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
        bar->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
    }
    SetPopupScript({});
    EXPECT_EQ(tracked, 0);
    MSG message;
    // A choice could also reach the frame as a posted command, which the popup count would miss,
    // so the queue is looked at too.
    EXPECT_FALSE(PeekMessage(&message, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}
} // namespace
