// The dialog bar bases in a frame of their own, with the bar template,
// prompts, backgrounds and menus in a scratch resource library.
#include "app/frame/RBitmapDialogBar.h"
#include "framework/controls/RFlyoverButton.h"
#include "platform/bars/CStatusBar.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/PopupTracking.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"
#include "platform/window/KeyState.h"
#include "platform/window/WindowInternals.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace skin_test;

namespace
{
constexpr WORD kBarTemplate = 5000;
// These two ids must stay consecutive, since the constructor places each button by its distance
// from kOne: 10 for the first and 50 for the second. They also serve as the ids of the buttons'
// prompts.
constexpr WORD kOne = 5001;
constexpr WORD kTwo = 5002;
constexpr WORD kShortBackground = 5100;
constexpr WORD kTallBackground = 5101;
constexpr WORD kMenu = 5200;
constexpr WORD kFrameMenu = 5300;
// Neither background can produce this colour, as their blue parts are 100 and 7, so a pixel that
// still has it was not painted.
constexpr COLORREF kUnder = RGB(1, 2, 3);

// Red tells the column and green the row, so a pixel on the bar shows which bitmap pixel it came
// from. For 8 by 4 pixels the parts reach 140 and 150 and stay within a byte.
COLORREF ShortColour(int x, int y)
{
    return RGB(x * 20, y * 50, 100);
}
// The green part is the row itself, up to 199, and red is 0, 60, 120 or 180 for the four columns.
COLORREF TallColour(int x, int y)
{
    return RGB(x * 60, y, 7);
}

// Copies the characters without a closing zero.
std::vector<std::byte> Bytes(const std::string& text)
{
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return {data, data + text.size()};
}

// Builds a resource library on disk, loads it as the program's resource module and puts a real bar
// with two flyover buttons into a real frame with a status bar. Tests move the mouse with Enter,
// let time pass on the fake clock with Wait and read the outcome from the status bar's first pane
// or from the bar's pixels. Much of what is set up belongs to the whole process, so the destructor
// has to put it back.
class RDialogBarTest : public testing::Test
{
protected:
    RDialogBarTest()
    {
        ResourceLibraryBuilder library;
        DialogTemplate bar;
        bar.style = WS_CHILD | WS_VISIBLE;
        bar.cx = 200;
        bar.cy = 30;
        for (WORD id : {kOne, kTwo})
        {
            DialogItemTemplate item;
            item.className = "Button";
            item.id = id;
            item.style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
            item.x = static_cast<SHORT>(10 + 40 * (id - kOne));
            item.y = 4;
            item.cx = 30;
            item.cy = 20;
            bar.items.push_back(item);
        }
        library.Add(ResourceName::FromId(5), ResourceName::FromId(kBarTemplate), bar.Encode());
        // Each prompt has two parts divided by a line break; the status bar shows the first, so
        // the tests expect "Prompt one" and not "One".
        const std::pair<WORD, const char*> strings[] = {{kOne, "Prompt one\nOne"},
                                                        {kTwo, "Prompt two\nTwo"},
                                                        {AFX_IDS_IDLEMESSAGE, "Ready"},
                                                        {kFrameMenu, "Frame"}};
        for (const auto& [id, text] : strings)
            library.Add(ResourceName::FromId(6), ResourceName::FromId(id), Bytes(text));
        library.Add(ResourceName::FromId(2), ResourceName::FromId(kShortBackground), Png(8, 4, ShortColour));
        library.Add(ResourceName::FromId(2), ResourceName::FromId(kTallBackground), Png(4, 200, TallColour));
        MenuTemplate menu;
        menu.items.push_back({MenuItemTemplate::kSeparator, 0, "", {}});
        menu.items.push_back({0, 5201, "First", {}});
        menu.items.push_back({0, 5202, "Second", {}});
        menu.items.push_back({MenuItemTemplate::kPopup, 0, "More", {{0, 5203, "Inner", {}}}});
        library.Add(ResourceName::FromId(4), ResourceName::FromId(kMenu), menu.Encode());
        MenuTemplate frameMenu;
        frameMenu.items.push_back({MenuItemTemplate::kPopup, 0, "File", {{0, 5301, "Quit", {}}}});
        library.Add(ResourceName::FromId(4), ResourceName::FromId(kFrameMenu), frameMenu.Encode());
        const std::vector<std::byte> bytes = library.Write();
        std::ofstream(m_Scratch.Path() + "FrameTest.dll", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        // The library is loaded by its bare name, so the program folder must point at the scratch
        // folder first. The resource handle follows, before the frame and the bar look up their
        // menu and template.
        SetProgramFolder(m_Scratch.Path());
        m_Module = LoadLibrary("FrameTest.dll");
        AfxSetResourceHandle(m_Module);

        // Made with new and never deleted here, because a CFrameWnd deletes itself when its window
        // is destroyed.
        m_Frame = new CFrameWnd;
        EXPECT_TRUE(m_Frame->LoadFrame(kFrameMenu));
        m_Frame->ShowWindow(SW_SHOW);
        SetActiveWindow(m_Frame->GetSafeHwnd());
        static constexpr UINT kIndicators[] = {ID_SEPARATOR};
        EXPECT_TRUE(m_Status.Create(m_Frame));
        m_Status.SetIndicators(kIndicators, 1);
        EXPECT_TRUE(m_Bar.Create(m_Frame, kBarTemplate, CBRS_TOP, AFX_IDW_DIALOGBAR));
        // The buttons already exist as windows, made by Create from the template; this ties the
        // two members to them and so has to come after it.
        EXPECT_TRUE(m_One.SubclassDlgItem(kOne, &m_Bar));
        EXPECT_TRUE(m_Two.SubclassDlgItem(kTwo, &m_Bar));
        m_Frame->RecalcLayout();
        // The last hit is kept outside the fixture, so each test starts by clearing it.
        SetLastStatusHit(-1);
    }
    // Key states, the popup script, the resource handle and the program folder outlive a test and
    // are restored here. The script matters in particular, since it may refer to locals of a test
    // that has ended. The frame goes and posted messages are drained while the library is still
    // loaded, and the library is freed only after the resource handle has moved off it.
    ~RDialogBarTest() override
    {
        ResetKeyStates();
        SetPopupScript(nullptr);
        if (IsWindow(m_Frame->GetSafeHwnd()))
            m_Frame->DestroyWindow();
        PumpPostedMessages();
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Module);
        SetProgramFolder(m_SavedFolder);
    }

    // The mouse comes to rest over the button, which tells its bar.
    void Enter(RFlyoverButton& button)
    {
        RECT area;
        button.GetWindowRect(&area);
        window_detail::SetCursorPosition(POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
        // The highlight is set and the message sent by hand, in place of the button's own mouse
        // handling. The message carries the button's window id, with 1 for entering and 0 for
        // leaving.
        button.m_fHighlight = TRUE;
        m_Bar.SendMessage(kFlyoverMessage, static_cast<WPARAM>(button.m_hWnd.id), 1);
    }
    std::string Prompt() const { return m_Status.GetPaneText(0).GetString(); }
    void Wait(std::uint64_t ms)
    {
        // Time moves first and messages are handled after, so a timer that has become due is seen
        // in the same call.
        m_Clock.Advance(ms);
        PumpPostedMessages();
    }
    // The bar painted over a known colour.
    void PaintOverKnownColour()
    {
        const HDC dc = GetDC(m_Bar);
        RECT client;
        m_Bar.GetClientRect(&client);
        const HBRUSH brush = CreateSolidBrush(kUnder);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(m_Bar, dc);
        // Invalidated without erasing, so the known colour stays wherever the bar's own painting
        // does not reach.
        m_Bar.Invalidate(FALSE);
    }

    // This and the resource handle below are read as the members are initialised, before the
    // constructor's body changes both.
    const std::string m_SavedFolder = ProgramFolder();
    const HINSTANCE m_SavedResources = AfxGetResourceHandle();
    CScratchFolder m_Scratch;
    HMODULE m_Module;
    RFakeClock m_Clock;
    CFrameWnd* m_Frame = nullptr;
    CStatusBar m_Status;
    RBitmapDialogBar m_Bar;
    RFlyoverButton m_One;
    RFlyoverButton m_Two;
};

// Checks both sides of the limit: nothing one millisecond before the delay is up, the prompt one
// millisecond later.
TEST_F(RDialogBarTest, APromptShowsWhenTheMouseHasRestedForTheDelay)
{
    Enter(m_One);
    EXPECT_EQ(m_Bar.GetHoverButton(), &m_One);
    Wait(kFlybyDelayMs - 1);
    EXPECT_NE(Prompt(), "Prompt one");
    Wait(1);
    EXPECT_EQ(Prompt(), "Prompt one");
}

// No leave message is sent for the first button, so the bar itself must clear its highlight when
// the second one reports. The 150 ms spent on the first must not count, or the second prompt would
// already show one millisecond before its own full delay.
TEST_F(RDialogBarTest, MovingStraightToAnotherButtonClearsTheFirstAndWaitsAgain)
{
    Enter(m_One);
    Wait(150);
    Enter(m_Two);
    EXPECT_FALSE(m_One.m_fHighlight);
    EXPECT_TRUE(m_Two.m_fHighlight);
    EXPECT_EQ(m_Bar.GetHoverButton(), &m_Two);
    Wait(kFlybyDelayMs - 1);
    EXPECT_NE(Prompt(), "Prompt two");
    Wait(1);
    EXPECT_EQ(Prompt(), "Prompt two");

    m_Bar.SendMessage(kFlyoverMessage, static_cast<WPARAM>(m_Two.m_hWnd.id), 0);
    EXPECT_EQ(m_Bar.GetHoverButton(), nullptr);
    EXPECT_FALSE(m_Two.m_fHighlight);
}

TEST_F(RDialogBarTest, NoPromptWhileTheLeftButtonIsHeldOrTheFrameIsDisabled)
{
    // Held from before the mouse enters until the delay is over, so the button is down at the
    // moment the prompt would appear.
    SetKeyDown(VK_LBUTTON, true);
    Enter(m_One);
    Wait(kFlybyDelayMs);
    EXPECT_NE(Prompt(), "Prompt one");
    SetKeyDown(VK_LBUTTON, false);

    // A modal dialog disables the frame: the prompt is cleared instead.
    m_Frame->EnableWindow(FALSE);
    Enter(m_One);
    Wait(kFlybyDelayMs);
    EXPECT_EQ(Prompt(), "Ready");
    m_Frame->EnableWindow(TRUE);
}

// The bitmap is 8 by 4, so row 6 of the bar shows bitmap row 2, while columns from 8 onwards keep
// the colour that was there before.
TEST_F(RDialogBarTest, AShortBackgroundRepeatsDownwardsOnly)
{
    m_Bar.SetBackgroundBitmap(kShortBackground);
    ASSERT_TRUE(m_Bar.HasBackgroundBitmap());
    PaintOverKnownColour();
    RECT client;
    m_Bar.GetClientRect(&client);
    // The bar must be larger than the bitmap both ways, or neither the repeat nor the bare columns
    // would be tested.
    ASSERT_GT(client.bottom, 8);
    ASSERT_GT(client.right, 8);
    for (int y = 0; y < client.bottom; ++y)
    {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(PixelOf(m_Bar, x, y), ShortColour(x, y % 4)) << x << "," << y;
        ASSERT_EQ(PixelOf(m_Bar, 8, y), kUnder) << y;
        ASSERT_EQ(PixelOf(m_Bar, client.right - 1, y), kUnder) << y;
    }
}

// The four columns spread over the bar's width: the last pixel comes from column 3 with red 180,
// and one just past the middle from column 2 with red 120. Down the bar, green gives the source
// row. At a height of 40, each bar row would stand for 5 bitmap rows, so the top must be below 6
// and the bottom at least 190.
TEST_F(RDialogBarTest, ATallBackgroundIsStretchedToTheBar)
{
    m_Bar.SetBackgroundBitmap(kTallBackground);
    PaintOverKnownColour();
    RECT client;
    m_Bar.GetClientRect(&client);
    ASSERT_LT(client.bottom, 200);
    // Nearest pixels: the top left comes from the bitmap's top rows.
    EXPECT_EQ(GetRValue(PixelOf(m_Bar, 0, 0)), 0);
    EXPECT_LT(GetGValue(PixelOf(m_Bar, 0, 0)), 200 / client.bottom + 1);
    EXPECT_EQ(GetRValue(PixelOf(m_Bar, client.right - 1, 0)), 180);
    EXPECT_EQ(GetRValue(PixelOf(m_Bar, client.right / 2 + 1, 0)), 120);
    EXPECT_GE(GetGValue(PixelOf(m_Bar, 0, client.bottom - 1)), 190);
    for (int x = 0; x < client.right; x += 7)
        EXPECT_NE(PixelOf(m_Bar, x, client.bottom / 2), kUnder) << x;

    // Without a bitmap nothing is painted.
    m_Bar.SetBackgroundBitmap(0);
    EXPECT_FALSE(m_Bar.HasBackgroundBitmap());
    PaintOverKnownColour();
    EXPECT_EQ(PixelOf(m_Bar, 0, 0), kUnder);
}

// A background paint is forced only when the bar is inactive and the palette was changed by
// another window. One paint uses the force up, and activating the bar drops it unpainted; both
// ways are tried.
TEST_F(RDialogBarTest, APaletteChangeWhileInactiveForcesOneBackgroundPaint)
{
    // The message names the window that changed the palette, here the frame and so not the bar
    // itself.
    const WPARAM other = static_cast<WPARAM>(m_Frame->GetSafeHwnd().id);
    EXPECT_TRUE(m_Bar.IsActive());
    m_Bar.SendMessage(WM_PALETTECHANGED, other);
    EXPECT_FALSE(m_Bar.IsForcingBackground());

    m_Bar.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0));
    EXPECT_FALSE(m_Bar.IsActive());
    m_Bar.SendMessage(WM_PALETTECHANGED, static_cast<WPARAM>(m_Bar.GetSafeHwnd().id));
    EXPECT_FALSE(m_Bar.IsForcingBackground());
    m_Bar.SendMessage(WM_PALETTECHANGED, other);
    EXPECT_TRUE(m_Bar.IsForcingBackground());
    m_Bar.UpdateWindow();
    EXPECT_FALSE(m_Bar.IsForcingBackground());

    m_Bar.SendMessage(WM_PALETTECHANGED, other);
    m_Bar.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0));
    EXPECT_TRUE(m_Bar.IsActive());
    EXPECT_FALSE(m_Bar.IsForcingBackground());
}

// The popup takes its items from the resource, with the separator at position 0 having id 0. The
// submenu at position 3 must still be a valid menu after loading is done, and its command must be
// the one that can be chosen.
TEST_F(RDialogBarTest, APopupFromAResourceKeepsItsItemsAndASubmenuThatOutlivesTheResource)
{
    CMenu popup;
    LoadPopupMenu(popup, kMenu);
    ASSERT_TRUE(popup.m_hMenu);
    ASSERT_EQ(popup.GetMenuItemCount(), 4u);
    EXPECT_EQ(popup.GetMenuItemID(0), 0u);
    EXPECT_EQ(popup.GetMenuItemID(1), 5201u);
    EXPECT_EQ(popup.GetMenuItemID(2), 5202u);
    std::string text;
    popup.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Second");
    popup.GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, "More");
    const HMENU inner = ::GetSubMenu(popup, 3);
    ASSERT_TRUE(IsMenu(inner));
    EXPECT_EQ(GetMenuItemID(inner, 0), 5203u);

    // Filled already: left alone.
    LoadPopupMenu(popup, kMenu);
    EXPECT_EQ(popup.GetMenuItemCount(), 4u);

    // The submenu opens and its command is chosen.
    int shown = 0;
    // The script stands in for the user: it is handed the menu being tracked and returns the
    // chosen id, here one that exists only in the submenu.
    SetPopupScript(
        [&](HMENU menu) -> std::optional<UINT>
        {
            ++shown;
            EXPECT_EQ(GetMenuItemCount(menu), 4);
            return 5203;
        });
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, m_Frame));
    EXPECT_EQ(shown, 1);
}

// No menu has this id, yet the popup must end up as a valid menu without items and not as a null
// handle.
TEST_F(RDialogBarTest, AMenuThatDoesNotLoadGivesAnEmptyPopup)
{
    CMenu popup;
    LoadPopupMenu(popup, 5999);
    ASSERT_TRUE(IsMenu(popup.m_hMenu));
    EXPECT_EQ(popup.GetMenuItemCount(), 0u);
}
} // namespace
