/*
 * Drives the face and size boxes on a view and checks both sides of the exchange. The tests add a
 * component, put text, keys or messages into a box, then read back the component's face or size,
 * the box's own text and the recorded alerts. The fixture replaces shared state (font list, string
 * source and message sink) before the boxes are initialized, and undoes that afterwards. One
 * component kind fails on a size change, so the error path can be reached.
 */
#include "controls/fonts/RFontComboBox.h"
#include "controls/fonts/RSizeComboBox.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/StringSource.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/window/KeyState.h"
#include "platform/window/Window.h"
#include "tests/app/view/ViewFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// CBS_HASSTRINGS makes the owner-drawn box keep its item strings; without it an owner-drawn combo
// box stores only item data and could not give back a face name.
constexpr DWORD kFaceBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL;
constexpr DWORD kSizeBoxStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// A font box whose size cannot be changed: the change fails with kMemory.
class RStuckFontBox : public RFontBox
{
public:
    // A null result passes straight through, so an interface the plain box lacks stays
    // unsupported. Otherwise release() moves ownership into the wrapper, which hands on everything
    // but the size change.
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& document) override
    {
        std::unique_ptr<RInterface> inner = RFontBox::GetInterface(id, document);
        if (!inner)
            return nullptr;
        return std::make_unique<Stuck>(std::unique_ptr<RFontSettingsInterface>(
            static_cast<RFontSettingsInterface*>(inner.release())));
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<RStuckFontBox>(*this);
    }

private:
    struct Stuck : RFontSettingsInterface
    {
        explicit Stuck(std::unique_ptr<RFontSettingsInterface> inner) : m_pInner(std::move(inner)) {}
        RFontSettings GetFontSettings() const override { return m_pInner->GetFontSettings(); }
        void SetFontName(const RMBCString& face) override { m_pInner->SetFontName(face); }
        // Throws before the wrapped interface is touched, so the component keeps the size it had.
        void SetFontSize(int) override { ThrowException(kMemory); }
        std::unique_ptr<RFontSettingsInterface> m_pInner;
    };
};

// The face and size boxes of the main bar on a view of a one-panel project
// whose boxes answer interface 53; alerts are recorded, not shown.
class FontBoxesTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        RegisterControlClasses();
        // Set before Initialize. List positions follow this order, so 0 is Serif, 1 is Sans and 2
        // is Mono in the selection checks below.
        RApplication::m_gsApplicationGlobals.m_FontList = "Serif|Sans|Mono";
        m_PreviousStrings = SetStringSource(
            [](YResourceId id) -> std::optional<RMBCString>
            {
                if (id == 6609)
                    return RMBCString("from %d to %d");
                if (id == 6610)
                    return RMBCString("no %s");
                return std::nullopt;
            });
        // The lambda holds this, so the sink must be replaced before the fixture dies; TearDown
        // does that.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Alerts.emplace_back(request.text.c_str());
                return kAlertOk;
            });
        ASSERT_TRUE(m_Parent.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 60, HWND(), HMENU()));
        ASSERT_TRUE(m_Face.CreateEx(0, "ComboBox", "", kFaceBoxStyle, 0, 0, 200, 120, m_Parent.m_hWnd,
                                    HMENU(16060)));
        ASSERT_TRUE(m_Size.CreateEx(0, "ComboBox", "", kSizeBoxStyle, 210, 0, 60, 120, m_Parent.m_hWnd,
                                    HMENU(16062)));
        Register("StuckFontBox", [] { return std::make_unique<RStuckFontBox>(); });
        ASSERT_TRUE(m_Face.Initialize());
        ASSERT_TRUE(m_Size.Initialize());
        Project();
        m_Face.SetTargetView(&m_View);
        m_Size.SetTargetView(&m_View);
    }
    // The boxes go before their parent, because destroying the parent would destroy them with it.
    // The base class comes last, as it was set up first.
    void TearDown() override
    {
        m_Face.DestroyWindow();
        m_Size.DestroyWindow();
        m_Parent.DestroyWindow();
        SetMessageBoxSink(m_PreviousSink);
        SetStringSource(m_PreviousStrings);
        RApplication::m_gsApplicationGlobals.m_FontList.Empty();
        CorvaneViewTest::TearDown();
    }

    RFontBox& Box(RComponentDocument* component)
    {
        return *dynamic_cast<RFontBox*>(component->GetImplementation());
    }
    static std::string Text(CWnd& box)
    {
        char text[80] = {};
        ::GetWindowText(box.m_hWnd, text, sizeof text);
        return text;
    }
    static void Type(CWnd& box, const char* text) { box.SetWindowText(text); }
    // A key as the main loop offers it to the box first; true when consumed.
    static bool Key(CWnd& box, WPARAM key)
    {
        MSG message{};
        message.hwnd = box.m_hWnd;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        return box.PreTranslateMessage(&message) != FALSE;
    }

    CWnd m_Parent;
    RFontComboBox m_Face{true};
    RSizeComboBox m_Size;
    std::vector<std::string> m_Alerts;
    RAlertMessageSink m_PreviousSink;
    RStringSource m_PreviousStrings;
};

TEST_F(FontBoxesTest, TheBoxesShowWhatTheSelectionHasInCommon)
{
    Add("FontBox", RRealRect(0, 0, 100, 100));
    m_Face.UpdateFromSelection();
    m_Size.UpdateFromSelection();
    EXPECT_TRUE(m_Face.IsWindowEnabled());
    EXPECT_EQ(m_Face.SendMessage(CB_GETCURSEL), 0); // "Serif"
    EXPECT_EQ(Text(m_Size), "12");

    RComponentDocument* second = Add("FontBox", RRealRect(200, 0, 300, 100));
    // 480 is 24 points at 20 units a point, against 12 in the first box, so no common size is
    // left: the box stays enabled but blank. An empty selection, by contrast, disables the face
    // box.
    Box(second).m_Size = 480;
    m_Size.UpdateFromSelection();
    EXPECT_TRUE(m_Size.IsWindowEnabled());
    EXPECT_EQ(m_Size.SendMessage(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Text(m_Size), "");

    PanelView().GetSelection()->UnselectAll();
    m_Face.UpdateFromSelection();
    EXPECT_FALSE(m_Face.IsWindowEnabled());
    EXPECT_EQ(m_Face.SendMessage(CB_GETCURSEL), CB_ERR);
}

TEST_F(FontBoxesTest, TypedTextSurvivesUpdatesWhileTheUserEdits)
{
    Add("FontBox", RRealRect(0, 0, 100, 100));
    m_Size.BeginEdit();
    Type(m_Size, "3");
    m_Size.UpdateFromSelection();
    EXPECT_EQ(Text(m_Size), "3");
    m_Size.EndEdit();
    // A count of -1 would let the next BeginEdit reach only 0, and updates would then overwrite
    // typed text.
    m_Size.EndEdit(); // never below 0
    EXPECT_EQ(m_Size.GetEditLock(), 0);
    m_Size.UpdateFromSelection();
    EXPECT_EQ(Text(m_Size), "12");
}

struct SizeCase
{
    const char* typed;
    int applied; // 1/1440 inch
    bool alert;
    const char* shown;
};

// One point is 20 units. 12.5 is applied as 12, giving 12 * 20 = 240, while the box keeps the
// typed 12.5. 999 is cut to 144, giving 2880, and both 2 and the non-number abc end at 4, giving
// 80; these three raise the range alert and replace the text.
TEST_F(FontBoxesTest, TypedSizesAreWholePointsHeldToTheProjectsRange)
{
    const SizeCase cases[] = {
        {"12", 240, false, "12"},   {"12.5", 240, false, "12.5"}, {"abc", 4 * 20, true, "4"},
        {"999", 144 * 20, true, "144"}, {"2", 4 * 20, true, "4"},
    };
    RComponentDocument* box = Add("FontBox", RRealRect(0, 0, 100, 100));
    for (const SizeCase& size : cases)
    {
        SCOPED_TRACE(size.typed);
        // 360 is 18 points, which no case expects, so each case must really write its size rather
        // than inherit the one before.
        Box(box).m_Size = 360;
        m_Alerts.clear();
        m_Size.BeginEdit();
        Type(m_Size, size.typed);
        Key(m_Size, VK_RETURN);
        EXPECT_EQ(Box(box).m_Size, size.applied);
        EXPECT_EQ(m_Size.GetEditLock(), 0);
        EXPECT_EQ(Text(m_Size), size.shown);
        ASSERT_EQ(m_Alerts.size(), size.alert ? 1u : 0u) << (m_Alerts.empty() ? "" : m_Alerts[0]);
        if (size.alert)
        {
            EXPECT_EQ(m_Alerts[0], "from 4 to 144");
        }
    }
}

TEST_F(FontBoxesTest, AFaceMustBeInTheListAndIsAppliedAsTyped)
{
    RComponentDocument* box = Add("FontBox", RRealRect(0, 0, 100, 100));
    Type(m_Face, "Fancy Script");
    Key(m_Face, VK_RETURN);
    EXPECT_EQ(Box(box).m_Face, RMBCString("Serif"));
    ASSERT_EQ(m_Alerts.size(), 1u);
    EXPECT_EQ(m_Alerts[0], "no Fancy Script");

    // The list is matched without regard to case, yet the component receives the spelling typed,
    // sans and not Sans.
    Type(m_Face, "sans");
    Key(m_Face, VK_RETURN);
    EXPECT_EQ(Box(box).m_Face, RMBCString("sans"));
    Undo().UndoAction();
    EXPECT_EQ(Box(box).m_Face, RMBCString("Serif"));
}

TEST_F(FontBoxesTest, ASecondaryFaceBoxNeverApplies)
{
    RComponentDocument* box = Add("FontBox", RRealRect(0, 0, 100, 100));
    RFontComboBox secondary;
    ASSERT_TRUE(secondary.CreateEx(0, "ComboBox", "", kFaceBoxStyle, 0, 30, 200, 120, m_Parent.m_hWnd,
                                   HMENU(1002)));
    ASSERT_TRUE(secondary.Initialize());
    secondary.SetTargetView(&m_View);
    secondary.SendMessage(CB_SETCURSEL, 2);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the end of the selection is announced by hand.
    secondary.OnSelectionDone();
    EXPECT_EQ(Box(box).m_Face, RMBCString("Serif"));
    secondary.DestroyWindow();
}

TEST_F(FontBoxesTest, KeysApplyLeaveOrMoveWithinTheList)
{
    RComponentDocument* box = Add("FontBox", RRealRect(0, 0, 100, 100));
    m_Face.SendMessage(CB_SETCURSEL, 1);
    // The key message carries no modifier, so Ctrl is set separately and must be released before
    // the plain keys below.
    SetKeyDown(VK_CONTROL, true);
    EXPECT_TRUE(Key(m_Face, VK_DOWN));
    EXPECT_EQ(m_Face.SendMessage(CB_GETCURSEL), 2);
    EXPECT_FALSE(Key(m_Face, VK_DOWN)); // the last entry: the key goes on
    EXPECT_EQ(m_Face.SendMessage(CB_GETCURSEL), 2);
    EXPECT_TRUE(Key(m_Face, VK_UP));
    EXPECT_EQ(m_Face.SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ(Box(box).m_Face, RMBCString("Serif")); // moving applies nothing
    SetKeyDown(VK_CONTROL, false);

    // Escape ends the edit without applying entry 1 but leaves it selected, which is why Return
    // then applies Sans.
    m_Face.BeginEdit();
    Key(m_Face, VK_ESCAPE);
    EXPECT_EQ(m_Face.GetEditLock(), 0);
    EXPECT_EQ(Box(box).m_Face, RMBCString("Serif"));
    Key(m_Face, VK_RETURN);
    EXPECT_EQ(Box(box).m_Face, RMBCString("Sans"));
}
TEST_F(FontBoxesTest, ASizeThatCannotBeAppliedIsReportedAndLeavesNoUndoStep)
{
    Add("StuckFontBox", RRealRect(0, 0, 100, 100));
    const int steps = Undo().CountUndoableActions();
    // 24 lies within 4 to 144, so the single alert comes from the failed change and not from the
    // range check.
    Type(m_Size, "24");
    EXPECT_NO_THROW(Key(m_Size, VK_RETURN));
    EXPECT_EQ(m_Alerts.size(), 1u);
    EXPECT_EQ(Undo().CountUndoableActions(), steps);
}
} // namespace
