// The card's question, the first time its inside is opened from the menu:
// one page or a spread. The answer changes the card's type once and is
// never asked again; a cancelled question leaves everything as it was.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/printing/RPrinter.h"
#include "platform/dialogs/MessageBox.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RPanel.h"
#include "projects/RSpreadDialog.h"
#include "tests/app/EndToEndFixture.h"

namespace
{
constexpr EProjType kQuarterPageCard = 11;
constexpr EProjType kQuarterPageSpreadCard = 12;
constexpr EProjType kA4FourPanelCard = 102;
constexpr EProjType kA4FourPanelSpreadCard = 103;
constexpr EProjType kEmbossedQuarterPageCard = 109;
constexpr YCommandId kShowInside = 8276;
constexpr YCommandId kShowFront = 8274;

class GreetingCardSpreadTest : public EndToEndTest
{
protected:
    RGreetingCardProject* NewCard(EProjType type, std::int32_t paper = RPrinter::kLetter)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(type, 0, paper, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        if (document == nullptr)
            return nullptr;
        document->InitialUpdate();
        auto* card = dynamic_cast<RGreetingCardProject*>(document->GetProject());
        if (card != nullptr)
            card->GetDocument()->SetModifiedFlag(FALSE);
        return card;
    }

    // The question will be answered with the button, noting where the focus was.
    void Answer(int button)
    {
        m_Runner.Queue(RSpreadDialog::kTemplateId,
                       RDialogScript()
                           .Do([this](CDialog& dialog)
                               { m_FocusedButton = ::GetDlgCtrlID(::GetFocus()); (void)dialog; })
                           .Click(button));
    }

    bool FrontButtonChecked() { return m_pFrame->GetStatusBar()->GetPanelButton(0)->GetCheck() != 0; }

    int m_FocusedButton = 0;
};

TEST_F(GreetingCardSpreadTest, ChoosingTheSpreadMakesTheCardASpreadAndIsNeverAskedAgain)
{
    ASSERT_TRUE(m_fStarted);
    RGreetingCardProject* card = NewCard(kQuarterPageCard);
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(card->IsSpreadQuestionAnswered());

    Answer(RSpreadDialog::kSpreadButton);
    SendCommand(kShowInside);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(m_FocusedButton, RSpreadDialog::kSingleButton);
    EXPECT_EQ(card->GetProjectType(), kQuarterPageSpreadCard);
    EXPECT_TRUE(card->IsSpreadFormat());
    EXPECT_TRUE(card->IsSpreadQuestionAnswered());
    EXPECT_EQ(card->GetCurrentPanelIndex(), 2);
    EXPECT_TRUE(card->GetDocument()->IsModified());
    // The inside is the bottom half of the sheet now, not a quarter.
    const RIntRect paper = card->GetPaperRect();
    const RIntRect inside = card->GetPanel(2)->GetSheetRect();
    EXPECT_GT(inside.Width(), paper.Width() / 2);
    EXPECT_GE(inside.top, paper.Height() / 2);

    SendCommand(kShowFront);
    SendCommand(kShowInside); // nothing is queued: a question would fail the test
    EXPECT_EQ(card->GetCurrentPanelIndex(), 2);
}

TEST_F(GreetingCardSpreadTest, ACancelledQuestionLeavesTheCardAndAsksAgainNextTime)
{
    ASSERT_TRUE(m_fStarted);
    RGreetingCardProject* card = NewCard(kQuarterPageCard);
    ASSERT_NE(card, nullptr);

    m_Runner.Queue(RSpreadDialog::kTemplateId, RDialogScript().End(IDCANCEL));
    SendCommand(kShowInside);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(card->GetCurrentPanelIndex(), 0);
    EXPECT_EQ(card->GetProjectType(), kQuarterPageCard);
    EXPECT_FALSE(card->IsSpreadQuestionAnswered());
    EXPECT_TRUE(FrontButtonChecked());
    EXPECT_FALSE(card->GetDocument()->GetUndoManager().CanUndo());

    Answer(RSpreadDialog::kSingleButton);
    SendCommand(kShowInside);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(card->GetProjectType(), kQuarterPageCard);
    EXPECT_TRUE(card->IsSpreadQuestionAnswered());
    EXPECT_EQ(card->GetCurrentPanelIndex(), 2);
}

TEST_F(GreetingCardSpreadTest, AnA4SpreadGoesBackToItsA4TypeAndAnEmbossedCardKeepsItsType)
{
    ASSERT_TRUE(m_fStarted);
    RGreetingCardProject* a4 = NewCard(kA4FourPanelSpreadCard, RPrinter::kA4);
    ASSERT_NE(a4, nullptr);
    a4->ToggleSpreadFormat();
    EXPECT_EQ(a4->GetProjectType(), kA4FourPanelCard);
    EXPECT_EQ(a4->GetPaperSize(), RPrinter::kA4);

    RGreetingCardProject* embossed = NewCard(kEmbossedQuarterPageCard);
    ASSERT_NE(embossed, nullptr);
    embossed->ToggleSpreadFormat();
    EXPECT_EQ(embossed->GetProjectType(), kEmbossedQuarterPageCard);
}
} // namespace
