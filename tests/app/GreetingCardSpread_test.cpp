// The card's question, the first time its inside is opened from the menu:
// one page or a spread. The answer changes the card's type once and is
// never asked again; a cancelled question leaves everything as it was.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/printing/RPrinter.h"
#include "platform/dialogs/MessageBox.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "framework/documents/RDocument.h"
#include "projects/RSpreadDialog.h"
#include "tests/app/EndToEndFixture.h"

#include <set>

namespace
{
// The single and spread forms of a card are separate project types, paired here as 11 with 12 and
// 102 with 103. Answering the question or toggling moves a card between the two numbers of its
// pair.
constexpr EProjType kQuarterPageCard = 11;
constexpr EProjType kQuarterPageSpreadCard = 12;
constexpr EProjType kA4FourPanelCard = 102;
constexpr EProjType kA4FourPanelSpreadCard = 103;
constexpr EProjType kEmbossedQuarterPageCard = 109;
constexpr YCommandId kShowInside = 8276;
constexpr YCommandId kShowFront = 8274;
constexpr YCommandId kAddTextCommand = 8352;

// Drives real cards through menu commands. A dialog's answer has to be queued before the command
// that opens it, and CheckAllUsed afterwards proves that the dialog did appear.
class GreetingCardSpreadTest : public EndToEndTest
{
protected:
    // Returns null when no document was made or its project is not a greeting card, so callers
    // assert the result before using it.
    RGreetingCardProject* NewCard(EProjType type, std::int32_t paper = RPrinter::kLetter, std::int32_t orientation = 0)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(type, orientation, paper, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        if (document == nullptr)
            return nullptr;
        document->InitialUpdate();
        auto* card = dynamic_cast<RGreetingCardProject*>(document->GetProject());
        // The new card starts as unmodified, so that a modified flag seen later comes from what
        // the test did and not from setting the card up.
        if (card != nullptr)
            card->GetDocument()->SetModifiedFlag(FALSE);
        return card;
    }

    // The question will be answered with the button, noting where the focus was.
    void Answer(int button)
    {
        // This only queues the answer; the dialog opens when the test sends the command. The focus
        // is read before the click, so it is the one the dialog chose for itself.
        m_Runner.Queue(RSpreadDialog::kTemplateId,
                       RDialogScript()
                           .Do([this](CDialog& dialog)
                               { m_FocusedButton = ::GetDlgCtrlID(::GetFocus()); (void)dialog; })
                           .Click(button));
    }

    // Saved, closed and opened again.
    RGreetingCardProject* Reopened(RGreetingCardProject& card, const std::string& name)
    {
        const std::string path = m_Scratch.Path() + name;
        EXPECT_TRUE(card.GetDocument()->DoSave(RMBCString(path.c_str())));
        // The card passed in belongs to a document that is closed here. Callers must take what
        // they want to compare from it beforehand and use only the returned card afterwards.
        m_pFrame->CloseAllDocuments();
        // A failed opening gives null, which passes through the cast and comes back as null for
        // the caller to assert.
        auto* document = dynamic_cast<RCorvaneDocument*>(
            m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()));
        return document != nullptr ? dynamic_cast<RGreetingCardProject*>(document->GetProject()) : nullptr;
    }

    // Panels keep their components in documents of their own, reached through the panel's view, so
    // this counts one panel and not the whole card.
    static int ComponentCount(RPanel& panel)
    {
        return int(panel.GetPanelView()->GetRDocument()->GetComponentCollection().Count());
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
    // Without this check, a command that changed the card without asking would pass unnoticed.
    m_Runner.CheckAllUsed();
    // The single page has the focus at first, although the spread is then clicked: the default
    // answer is the one that keeps the card's type.
    EXPECT_EQ(m_FocusedButton, RSpreadDialog::kSingleButton);
    EXPECT_EQ(card->GetProjectType(), kQuarterPageSpreadCard);
    EXPECT_TRUE(card->IsSpreadFormat());
    EXPECT_TRUE(card->IsSpreadQuestionAnswered());
    // Panel 2 is the inside: answering does not just change the type, it also completes the
    // command that raised the question.
    EXPECT_EQ(card->GetCurrentPanelIndex(), 2);
    // Meaningful only because NewCard cleared the flag.
    EXPECT_TRUE(card->GetDocument()->IsModified());
    // The inside is the bottom half of the sheet now, not a quarter.
    const RIntRect paper = card->GetPaperRect();
    const RIntRect inside = card->GetPanel(2)->GetSheetRect();
    EXPECT_GT(inside.Width(), paper.Width() / 2);
    EXPECT_GE(inside.top, paper.Height() / 2);

    // Going back to the front first makes the second command a real move to the inside, the same
    // step that raised the question before.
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
    // A cancel has to take back the whole command: the card stays on the front, the status bar's
    // button returns to it, and there is nothing to undo.
    EXPECT_EQ(card->GetCurrentPanelIndex(), 0);
    EXPECT_EQ(card->GetProjectType(), kQuarterPageCard);
    EXPECT_FALSE(card->IsSpreadQuestionAnswered());
    EXPECT_TRUE(FrontButtonChecked());
    EXPECT_FALSE(card->GetDocument()->GetUndoManager().CanUndo());

    // Keeping the single page counts as an answer too. The type remains 11, so whether the
    // question was answered cannot be told from the type and is a state of its own.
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
    // Toggling directly asks nothing. From 103 the way back must lead to 102 and not to another
    // single card such as 11, or the A4 paper would no longer fit the type.
    a4->ToggleSpreadFormat();
    EXPECT_EQ(a4->GetProjectType(), kA4FourPanelCard);
    EXPECT_EQ(a4->GetPaperSize(), RPrinter::kA4);

    RGreetingCardProject* embossed = NewCard(kEmbossedQuarterPageCard);
    ASSERT_NE(embossed, nullptr);
    // This type has no spread partner to change to, so toggling leaves it at 109.
    embossed->ToggleSpreadFormat();
    EXPECT_EQ(embossed->GetProjectType(), kEmbossedQuarterPageCard);
}
// A sheet folded twice carries every panel on one side; one folded once
// prints its inside on the back of the sheet.
TEST_F(GreetingCardSpreadTest, QuarterFoldCardsPrintOnOneSideAndHalfFoldCardsOnTwo)
{
    ASSERT_TRUE(m_fStarted);
    for (EProjType type : {EProjType(11), EProjType(12), EProjType(13), EProjType(14)})
    {
        RGreetingCardProject* card = NewCard(type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetPrintSideCount(), 1) << type;
    }
    RGreetingCardProject* halfFold = NewCard(7);
    ASSERT_NE(halfFold, nullptr);
    EXPECT_EQ(halfFold->GetPrintSideCount(), 2);
}

// Tall cards show the pictures of tall cards and wide ones those of wide
// cards; a side fold always counts as tall and a top fold as wide.
TEST_F(GreetingCardSpreadTest, TheQuestionsPicturesFollowTheCardsShape)
{
    ASSERT_TRUE(m_fStarted);
    // Types 7 and 9 appear in both orientations with the same expected set, because their fold
    // decides. Type 11 has no such fixed shape, so orientation 0 gives the first set and
    // orientation 1 the other.
    const struct
    {
        EProjType type;
        std::int32_t orientation;
        bool firstSet;
    } cases[] = {
        {7, 0, true}, {7, 1, true}, {9, 0, false}, {9, 1, false}, {kQuarterPageCard, 0, true},
        {kQuarterPageCard, 1, false},
    };
    // Rows can be skipped below, so the sets really seen are collected. Both must turn up in the
    // end, or the loop could pass without having checked anything.
    std::set<bool> shown;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " orientation " << c.orientation);
        RGreetingCardProject* card = NewCard(c.type, RPrinter::kLetter, c.orientation);
        ASSERT_NE(card, nullptr);
        if (card->IsSpreadQuestionAnswered() || card->GetOrientation() != c.orientation)
            continue; // the record answers it, or keeps its own orientation
        // Starts as the opposite of what is expected, so that a step that never ran fails the row.
        bool firstSet = !c.firstSet;
        m_Runner.Queue(RSpreadDialog::kTemplateId,
                       RDialogScript()
                           .Do([&](CDialog& dialog)
                               { firstSet = dynamic_cast<RSpreadDialog&>(dialog).ShowsFirstPictureSet(); })
                           .End(IDCANCEL));
        SendCommand(kShowInside);
        m_Runner.CheckAllUsed();
        EXPECT_EQ(firstSet, c.firstSet);
        shown.insert(firstSet);
        // The card is put away before the next row, so that the next command meets only that row's
        // card.
        DiscardChanges(m_Application);
        m_pFrame->CloseAllDocuments();
    }
    EXPECT_EQ(shown.size(), 2u) << "both sets were asked";
}

TEST_F(GreetingCardSpreadTest, ASpreadCardReopensAsItWasAndIsNeverAskedAgain)
{
    ASSERT_TRUE(m_fStarted);
    RGreetingCardProject* card = NewCard(kQuarterPageCard);
    ASSERT_NE(card, nullptr);
    Answer(RSpreadDialog::kSpreadButton);
    SendCommand(kShowInside);
    m_Runner.CheckAllUsed();
    ASSERT_EQ(card->GetProjectType(), kQuarterPageSpreadCard);
    // The next loop expects more than zero components on each panel, so text is added to the
    // front, the inside and the panel shown by the command between them.
    for (YCommandId show : {kShowFront, YCommandId(8275), kShowInside})
    {
        SendCommand(show);
        SendCommand(kAddTextCommand);
    }
    // Collected now because Reopened closes this card's document.
    std::vector<RIntRect> sheets;
    std::vector<int> components;
    for (int panel = 0; panel < card->GetPanelCount(); ++panel)
    {
        sheets.push_back(card->GetPanel(panel)->GetSheetRect());
        components.push_back(ComponentCount(*card->GetPanel(panel)));
        EXPECT_GT(components.back(), 0) << panel;
    }

    RGreetingCardProject* reopened = Reopened(*card, "spread.gcd");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetProjectType(), kQuarterPageSpreadCard);
    EXPECT_TRUE(reopened->IsSpreadQuestionAnswered());
    // A fatal check, since the loop below uses the panel number as an index into both vectors.
    ASSERT_EQ(reopened->GetPanelCount(), int(sheets.size()));
    for (int panel = 0; panel < reopened->GetPanelCount(); ++panel)
    {
        EXPECT_EQ(reopened->GetPanel(panel)->GetSheetRect(), sheets[std::size_t(panel)]) << panel;
        EXPECT_EQ(ComponentCount(*reopened->GetPanel(panel)), components[std::size_t(panel)]) << panel;
    }
    SendCommand(kShowFront);
    SendCommand(kShowInside); // nothing is queued: a question would fail the test
    EXPECT_EQ(reopened->GetCurrentPanelIndex(), 2);
}

TEST_F(GreetingCardSpreadTest, AnA4CardToggledToItsSingleTypeReopensOnA4)
{
    ASSERT_TRUE(m_fStarted);
    RGreetingCardProject* card = NewCard(kA4FourPanelSpreadCard, RPrinter::kA4);
    ASSERT_NE(card, nullptr);
    // Toggled without the dialog, then saved: the file has to carry the changed type 102 together
    // with the A4 paper, not the type the card was created with.
    card->ToggleSpreadFormat();
    ASSERT_EQ(card->GetProjectType(), kA4FourPanelCard);
    RGreetingCardProject* reopened = Reopened(*card, "a4.gcd");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetProjectType(), kA4FourPanelCard);
    EXPECT_EQ(reopened->GetPaperSize(), RPrinter::kA4);
}
} // namespace
