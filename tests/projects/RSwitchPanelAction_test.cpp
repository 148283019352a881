/*
 * Switches a project between its panels through the undoable action and the command map, and
 * checks the current index, the undo steps and the panel buttons. The test project logs each index
 * it is asked for and can refuse one; the fixture logs every button change the action reports.
 * That report goes through a callback held by the action class rather than by one action, so the
 * fixture must install it before a switch and remove it when the test ends.
 */
#include "projects/RSwitchPanelAction.h"

#include "framework/components/RComponentDocument.h"
#include "projects/RPanelView.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/projects/ProjectFixture.h"

#include <optional>

namespace
{
// A project that refuses one panel, as a card whose spread question was cancelled.
class RRefusingProject : public RFillingProject
{
public:
    using RFillingProject::RFillingProject;

    // The index is logged before the refusal is decided, so m_Calls also holds refused requests. A
    // refusal returns before the base class is called, which leaves the current panel as it was.
    bool SetCurrentPanel(int index) override
    {
        m_Calls.push_back(index);
        if (index == m_Refused)
            return false;
        return RFillingProject::SetCurrentPanel(index);
    }

    // No panel has index -1, so nothing is refused until a test sets another value.
    int m_Refused = -1;
    std::vector<int> m_Calls;
};

class RRecordingUI : public RCommandUI
{
public:
    explicit RRecordingUI(YCommandId id) : m_Id(id) {}
    void SetText(const RMBCString&) override {}
    void Enable() override { m_Enabled = true; }
    void Disable() override { m_Enabled = false; }
    void SetCheck(bool checked) override { m_Checked = checked; }
    YCommandId GetCommandId() const override { return m_Id; }

    YCommandId m_Id;
    // Stays empty until Enable or Disable is called. An empty optional equals neither true nor
    // false, so a handler that calls neither fails the comparison instead of passing as disabled.
    std::optional<bool> m_Enabled;
    bool m_Checked = false;
};

class SwitchPanelTest : public ProjectTest
{
protected:
    SwitchPanelTest()
    {
        // The lambda captures this, so it must not outlive the fixture; the destructor replaces it
        // with nullptr.
        RSwitchPanelAction::SetCheckPanelButton(
            [this](int panel, bool check) {
                m_Buttons.push_back({panel, check});
            });
    }
    ~SwitchPanelTest() override { RSwitchPanelAction::SetCheckPanelButton(nullptr); }

    RRefusingProject& MakeCard(std::uint16_t panels)
    {
        RProjInfo record = MakeRecord(4, 5);
        record.m_PanelCount = panels;
        return MakeProject<RRefusingProject>(record);
    }

    // The buttons checked after the last round of three.
    std::vector<int> Checked() const
    {
        std::vector<int> checked;
        // With six entries the loop starts at 3 and reads the second round only. With fewer than
        // three it starts at 0, because the unsigned subtraction would otherwise wrap round.
        for (std::size_t i = m_Buttons.size() >= 3 ? m_Buttons.size() - 3 : 0; i < m_Buttons.size(); ++i)
            if (m_Buttons[i].second)
                checked.push_back(m_Buttons[i].first);
        return checked;
    }

    std::vector<std::pair<int, bool>> m_Buttons;
};

TEST_F(SwitchPanelTest, ASwitchIsUndone)
{
    RRefusingProject& card = MakeCard(3);
    card.SwitchPanel(2);
    EXPECT_EQ(card.GetCurrentPanelIndex(), 2);
    EXPECT_EQ(Checked(), std::vector<int>{2});
    ASSERT_TRUE(m_Document.GetUndoManager().CanUndo());
    // Drops the round logged by the switch, so the comparison below sees only what the undo
    // reports.
    m_Buttons.clear();
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(card.GetCurrentPanelIndex(), 0);
    // Panel 0, 2, 1 in that order; only panel 0 marked.
    EXPECT_EQ(m_Buttons, (std::vector<std::pair<int, bool>>{{0, true}, {2, false}, {1, false}}));
}

TEST_F(SwitchPanelTest, EditingOnTheOldPanelEndsWithTheSwitchInOneStep)
{
    RRefusingProject& card = MakeCard(3);
    RPanelView& front = *card.GetPanel(0)->GetPanelView();
    auto box = std::make_unique<RComponentDocument>(RComponentAttributes(), kTestBoxType, std::make_unique<RTestBox>());
    // The pointer is taken before the document receives the box, since box is null after the move
    // and the test still has to recognise the component.
    RComponentDocument* edited = box.get();
    front.GetRDocument()->AddComponent(std::move(box));
    front.ActivateComponent(edited);
    card.SwitchPanel(1);
    EXPECT_EQ(card.GetCurrentPanelIndex(), 1);
    EXPECT_EQ(front.GetActiveComponent(), nullptr);
    RUndoManager& undo = m_Document.GetUndoManager();
    ASSERT_TRUE(undo.CanUndo());
    undo.UndoAction();
    EXPECT_EQ(card.GetCurrentPanelIndex(), 0);
    EXPECT_EQ(front.GetActiveComponent(), edited);
    // A single undo brought back both the panel and the active component, and nothing is left to
    // undo.
    EXPECT_FALSE(undo.CanUndo()) << "the end of editing is no step of its own";
}

TEST_F(SwitchPanelTest, ARefusedSwitchGoesBackAndIsNoStep)
{
    RRefusingProject& card = MakeCard(3);
    card.m_Refused = 1;
    // Clears whatever was logged while the card was built, so that the list holds only the calls
    // made by Do: the refused 1, then 0 to go back.
    card.m_Calls.clear();
    RSwitchPanelAction action(&card, 1);
    EXPECT_FALSE(action.Do());
    EXPECT_EQ(card.m_Calls, (std::vector<int>{1, 0}));
    EXPECT_EQ(card.GetCurrentPanelIndex(), 0);
    card.SwitchPanel(1);
    EXPECT_FALSE(m_Document.GetUndoManager().CanUndo());
    EXPECT_EQ(card.GetCurrentPanelIndex(), 0);
    // The buttons show the panel the project stayed on.
    EXPECT_EQ(Checked(), std::vector<int>{0});
}

TEST_F(SwitchPanelTest, ASwitchToTheCurrentPanelIsStillAStep)
{
    RRefusingProject& card = MakeCard(2);
    // The card already stands on panel 0, yet the switch is expected to leave an undo step.
    card.SwitchPanel(0);
    EXPECT_TRUE(m_Document.GetUndoManager().CanUndo());
}

TEST_F(SwitchPanelTest, CommandsChooseThePanelAndAreEnabledByPanelCount)
{
    RRefusingProject& card = MakeCard(3);
    // Command 8276 selects index 2, the third panel. The table below depends on the card staying
    // there.
    EXPECT_TRUE(card.GetRCommandMap()->DispatchCommand(8276, &card, true));
    EXPECT_EQ(card.GetCurrentPanelIndex(), 2);

    struct Case
    {
        std::uint16_t panels;
        YCommandId command;
        bool enabled;
        bool checked;
    };
    // With three panels 8276 is enabled and 8277 is not; with two, 8275 is enabled and 8276 is
    // not. A single panel leaves nothing to choose, so even 8274 is disabled.
    const Case cases[] = {
        {3, 8276, true, true},   {3, 8274, true, false}, {3, 8277, false, false},
        {2, 8276, false, false}, {2, 8275, true, false}, {1, 8274, false, false},
    };
    for (const Case& c : cases)
    {
        // The three-panel rows reuse the card that stands on index 2, which is why 8276 is
        // expected to be checked and 8274 not. The other rows get a project of their own.
        RRefusingProject& project = c.panels == 3 ? card : MakeCard(c.panels);
        RRecordingUI ui(c.command);
        // The update must count as handled even where the command ends up disabled.
        EXPECT_TRUE(project.GetRCommandMap()->DispatchUpdate(ui, &project)) << c.panels << " " << c.command;
        EXPECT_EQ(ui.m_Enabled, c.enabled) << c.panels << " " << c.command;
        EXPECT_EQ(ui.m_Checked, c.checked) << c.panels << " " << c.command;
    }
}
} // namespace
