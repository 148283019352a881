// The label bar as a user meets it on a 5160 sheet of 30 labels: it shows
// while the sheet is active, steps round the sheet, follows clicks and undone
// switches, and pastes a label's design only when the user agrees.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "framework/controls/RFlyoverButton.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/RAlert.h"
#include "framework/documents/RDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/views/RView.h"
#include "printing/PreviewGeometry.h"
#include "projects/RIInfo.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"

#include <string>
#include <vector>

namespace
{
constexpr EProjType kLabel5160Type = 43;
constexpr EProjType kRoundLabel3112Type = 146;
constexpr EProjType kGreetingCardType = 11;
constexpr YCommandId kAddTextCommand = 8352;

class LabelNavigatorTest : public EndToEndTest
{
protected:
    // m_pBar and m_pProject are borrowed from the frame and the document. m_pProject stays on this
    // first project, so a test that opens another must repoint it before using ComponentsOn or
    // ColorOf.
    void SetUp() override
    {
        ASSERT_TRUE(m_fStarted);
        m_pDocument = NewProject(kLabel5160Type);
        ASSERT_NE(m_pDocument, nullptr);
        m_pBar = m_pFrame->GetLabelNavigatorDialogBar();
        m_pProject = m_pDocument->GetProject();
    }

    RCorvaneDocument* NewProject(EProjType type)
    {
        // The type must have a record in the table, as the result is dereferenced.
        return NewProject(type, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type));
    }

    // Takes the record separately so a test can change layout or bleed in a copy. A null document
    // is returned to the caller, whose ASSERT stops the test.
    RCorvaneDocument* NewProject(EProjType type, const RProjInfo& record)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(RProjectParams(type, 0, 0, record));
        if (document != nullptr)
            document->InitialUpdate();
        return document;
    }

    // A zero high word is BN_CLICKED, the code a real button sends. SendMessage returns only after
    // the bar has handled it, so results can be checked on the next line.
    void Click(UINT button) { m_pBar->SendMessage(WM_COMMAND, button, 0); }

    std::string Shown(UINT id) const
    {
        char text[16] = {};
        ::GetWindowText(m_pBar->GetDlgItem(static_cast<int>(id))->m_hWnd, text, sizeof text);
        return text;
    }

    // Labels are counted from 0 here, while the bar shows them from 1.
    std::size_t ComponentsOn(int label) const
    {
        return m_pProject->GetPanel(label)->GetPanelView()->GetRDocument()->GetComponentCollection().Count();
    }

    RColor ColorOf(int label) const
    {
        return m_pProject->GetPanel(label)->GetPanelView()->GetBackgroundColor();
    }

    // Answers every question with answer, remembering the texts asked.
    RAlertMessageSink AnswerWith(YAlertValues answer)
    {
        // Returns the sink it replaces. The caller must put that one back before the test ends,
        // since the lambda holds this. After two calls in a row, the first return value is the one
        // to restore; the second is only the first answer.
        return SetMessageBoxSink(
            [this, answer](const RMessageBoxRequest& request)
            {
                m_Questions.push_back(request.text);
                return answer;
            });
    }

    RCorvaneDocument* m_pDocument = nullptr;
    RLabelNavigatorDialogBar* m_pBar = nullptr;
    RProject* m_pProject = nullptr;
    std::vector<RMBCString> m_Questions;
};

TEST_F(LabelNavigatorTest, ShowsWhileTheSheetIsActiveAndHidesForAnotherProject)
{
    ASSERT_TRUE(m_pBar->IsShownFor(m_pProject));
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "1");
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelCount), "30");

    // Opening the card makes it the active project; the bar then hides and also lets go of the
    // sheet, so GetProject is null.
    RCorvaneDocument* card = NewProject(kGreetingCardType);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(m_pBar->IsWindowVisible());
    EXPECT_EQ(m_pBar->GetProject(), nullptr);
}

TEST_F(LabelNavigatorTest, TheBarWearsItsBackgroundItsPictureButtonsAndItsFont)
{
    EXPECT_EQ(m_pBar->GetBackgroundBitmapId(), RLabelNavigatorDialogBar::kBackgroundBitmap);
    EXPECT_TRUE(m_pBar->HasBackgroundBitmap());
    for (UINT button : {RLabelNavigatorDialogBar::kPreviousButton, RLabelNavigatorDialogBar::kNextButton,
                        RLabelNavigatorDialogBar::kCopyButton, RLabelNavigatorDialogBar::kPasteButton,
                        RLabelNavigatorDialogBar::kPasteToAllButton, RLabelNavigatorDialogBar::kClearButton})
        EXPECT_NE(dynamic_cast<RFlyoverButton*>(m_pBar->GetDlgItem(static_cast<int>(button))), nullptr)
            << button;
    // Of the 24 ids, 22 must load. EXPECT instead of ASSERT lets one run report every missing
    // picture.
    for (UINT id = 26002; id <= 26025; ++id)
    {
        if (id == 26005 || id == 26009)
            continue; // stepping has no lit look of its own
        // The handle belongs to the caller, so a loaded picture is deleted after the check.
        const HBITMAP picture = RResourceManager::GetResourceManager().GetResourceBitmap(id);
        EXPECT_NE(picture.id, 0u) << id;
        if (picture.id)
            DeleteObject(picture);
    }
    ASSERT_NE(m_pBar->GetBarFont(), nullptr);
    // Compares handles, so the four texts must use the bar's own font object and not merely an
    // equal one.
    for (UINT text : {RLabelNavigatorDialogBar::kLabelNumber, RLabelNavigatorDialogBar::kLabelCount,
                      RLabelNavigatorDialogBar::kLabelCaption, RLabelNavigatorDialogBar::kCountCaption})
        EXPECT_EQ(m_pBar->GetDlgItem(static_cast<int>(text))->SendMessage(WM_GETFONT),
                  static_cast<LRESULT>(HFONT(*m_pBar->GetBarFont()).id))
            << text;
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelCaption), "Label");
}

TEST_F(LabelNavigatorTest, PreviousAndNextWrapRoundTheSheet)
{
    // From index 0 the step back lands on 29, shown as 30; the step on from 29 returns to 0, shown
    // as 1.
    Click(RLabelNavigatorDialogBar::kPreviousButton);
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 29);
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "30");
    Click(RLabelNavigatorDialogBar::kNextButton);
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 0);
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "1");
}

TEST_F(LabelNavigatorTest, AClickedLabelBecomesCurrentAndUndoingTheSwitchUpdatesTheBar)
{
    m_pBar->SendMessage(UM_LABEL_CLICKED, 6, 0);
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 6);
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "7");

    // The undo is sent as a command, not as a click in the bar, so the bar must notice the change
    // itself: its label, its number and its picture are checked apart.
    SendCommand(kUndoCommand);
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 0);
    EXPECT_EQ(m_pBar->GetCurrentLabel(), 0);
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "1");
    EXPECT_EQ(m_pBar->GetPreviewCtrl()->GetCurrentLabel(), 0) << "the picture frames label 1 again";
}

TEST_F(LabelNavigatorTest, AClickOnTheSheetPictureGoesToTheLabelUnderIt)
{
    RLabelPanelPreviewCtrl* preview = m_pBar->GetPreviewCtrl();
    ASSERT_NE(preview->GetPreviewBitmap(), nullptr) << "the bar shows the sheet";
    // Despite its name the rectangle is in the control's client coordinates, as its centre goes
    // unchanged into the mouse messages.
    const RIntRect seventh = preview->GetLabelScreenRect(6);
    ASSERT_FALSE(seventh.IsEmpty());
    const RIntPoint centre = seventh.GetCenterPoint();
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    preview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 6);
    EXPECT_EQ(Shown(RLabelNavigatorDialogBar::kLabelNumber), "7");
    EXPECT_EQ(preview->GetCurrentLabel(), 6);

    // The sheet's top margin holds no label.
    const RIntRect first = preview->GetLabelScreenRect(0);
    // left + 1 is inside the label's width, so only the row above its top makes this a miss.
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.left + 1, first.top - 1));
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 6) << "a click beside every label keeps the mark";
    EXPECT_EQ(preview->GetCurrentLabel(), 6);

    Click(RLabelNavigatorDialogBar::kNextButton);
    EXPECT_EQ(preview->GetCurrentLabel(), 7) << "the picture follows the bar";
}

// The first label whose place in the picture covers point, asking label by label.
int LabelCovering(const RLabelPanelPreviewCtrl& preview, const POINT& point)
{
    RECT client{};
    preview.GetClientRect(&client);
    // A click is tested as a drag that starts and ends at the same point, which gives IsItemHit a
    // rectangle to compare.
    const RIntRect drag = GetDragRect(point, point, RIntRect(client), preview.GetPreviewImageRect());
    // Ascending order makes the lowest index win where labels overlap; -1 means none.
    for (int label = 0; label < preview.GetPanelCount(); ++label)
        if (IsItemHit(preview.GetLabelScreenRect(label), drag))
            return label;
    return -1;
}

// Every pixel of the picture and a pixel round it: the label found from the
// sheet's grid is the one a test of every label finds, on label edges, in the
// gaps and margins, and where labels grown by a bleed overlap (the first wins).
TEST_F(LabelNavigatorTest, EveryPixelOfTheSheetPictureFindsTheFirstLabelCoveringIt)
{
    // A copy, because the table's record is shared with the other sheets and tests.
    RProjInfo bled = *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabel5160Type);
    bled.m_Flags |= 0x200;
    // The bleed grows the labels until neighbours overlap, the case where the order of the search
    // matters.
    bled.m_Bleed = {0.1f, 0.05f};
    const struct
    {
        const char* sheet;
        EProjType type;
        const RProjInfo* record;
    } sheets[] = {
        {"5160", kLabel5160Type, nullptr},
        {"round 3112", kRoundLabel3112Type, nullptr},
        {"5160 with a bleed", kLabel5160Type, &bled},
    };
    for (const auto& sheet : sheets)
    {
        SCOPED_TRACE(sheet.sheet);
        RCorvaneDocument* document = sheet.record ? NewProject(sheet.type, *sheet.record) : NewProject(sheet.type);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(m_pBar->IsShownFor(document->GetProject()));
        RLabelPanelPreviewCtrl& preview = *m_pBar->GetPreviewCtrl();
        RECT client{};
        preview.GetClientRect(&client);
        ASSERT_FALSE(preview.GetPreviewImageRect().IsEmpty());
        int hits = 0;
        int mismatches = 0;
        // A client rectangle's right and bottom lie just outside it, so running from top - 1 to
        // bottom inclusive covers one pixel beyond on each side.
        for (LONG y = client.top - 1; y <= client.bottom; ++y)
        {
            for (LONG x = client.left - 1; x <= client.right; ++x)
            {
                const POINT point{x, y};
                const int expected = LabelCovering(preview, point);
                const int found = preview.GetLabelAt(point);
                hits += expected >= 0 ? 1 : 0;
                // Mismatches are all counted, but only the first five are described, to keep a
                // total failure readable.
                if (found != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "at (" << x << ", " << y << ") label " << found << ", not " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Without this the test would pass if both searches returned -1 everywhere.
        EXPECT_GT(hits, 0);

        // On the first label's left edge a click is beside it; one pixel in, on it.
        const RIntRect first = preview.GetLabelScreenRect(0);
        const LONG middle = first.GetCenterPoint().y;
        // The left edge itself is excluded: with left at 10, x = 10 misses and x = 11 hits.
        EXPECT_NE(preview.GetLabelAt(POINT{first.left, middle}), 0);
        EXPECT_EQ(preview.GetLabelAt(POINT{first.left + 1, middle}), 0);
        // A gap between the first two labels, or with the bleed an overlap.
        if (sheet.record)
            EXPECT_GT(first.right, preview.GetLabelScreenRect(1).left);
        else
            EXPECT_LT(first.right, preview.GetLabelScreenRect(1).left);
    }
}

TEST_F(LabelNavigatorTest, TheSheetPictureShowsALabelsNewColourAfterTheNextIdlePass)
{
    RLabelPanelPreviewCtrl* preview = m_pBar->GetPreviewCtrl();
    // Maps a label's centre to a bitmap pixel by taking off the picture's origin: a centre at 50
    // in a picture starting at 8 is column 42. The bitmap is fetched on every call, so a redrawn
    // one is seen.
    const auto colourAtLabelOne = [preview]
    {
        const RIntPoint centre = preview->GetLabelScreenRect(0).GetCenterPoint();
        const RIntRect image = preview->GetPreviewImageRect();
        return preview->GetPreviewBitmap()->GetPixelColor(static_cast<std::uint32_t>(centre.x - image.left),
                                                          static_cast<std::uint32_t>(centre.y - image.top));
    };
    ASSERT_NE(preview->GetPreviewBitmap(), nullptr);
    EXPECT_EQ(colourAtLabelOne(), RSolidColor(kColorWhite));

    m_pProject->GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));
    m_pProject->GetDocument()->InvalidateAllViews(false);
    // The idle message is sent by hand in place of the main loop. The colour was set on the panel
    // view directly, and this pass is what brings it into the bar's picture.
    m_pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(colourAtLabelOne(), RSolidColor(kColorBlack));
}

TEST_F(LabelNavigatorTest, ShowingSteppingAndClickingLeaveThePrintChoiceOfEveryLabel)
{
    m_pProject->GetPanel(11)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    m_pProject->GetPanel(12)->GetItemInfos()[0].m_State = RIInfo::kExcluded;
    const auto states = [this]
    {
        std::vector<std::int32_t> all;
        for (int label = 0; label < m_pProject->GetPanelCount(); ++label)
            all.push_back(m_pProject->GetPanel(label)->GetItemInfos()[0].m_State);
        return all;
    };
    // Taken after labels 12 and 13 are marked but before label 1 is switched off, so it holds
    // label 1's original state, which Activate must bring back.
    const std::vector<std::int32_t> before = states();
    // Activation takes label 1 back into the print; nothing else.
    m_pProject->GetPanel(0)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    m_pBar->Activate();
    EXPECT_EQ(states(), before);

    m_pBar->Refresh();
    Click(RLabelNavigatorDialogBar::kNextButton);
    RLabelPanelPreviewCtrl* preview = m_pBar->GetPreviewCtrl();
    const RIntPoint centre = preview->GetLabelScreenRect(12).GetCenterPoint();
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    // Forces the pending paint now, so that drawing the sheet also falls under the check of the
    // states.
    preview->UpdateWindow();
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 12) << "an excluded label can still be designed";
    EXPECT_EQ(states(), before);
}

TEST_F(LabelNavigatorTest, PasteOntoALabelWithADesignAsksFirstAndUndoesStepByStep)
{
    SendCommand(kAddTextCommand);
    m_pProject->GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));
    Click(RLabelNavigatorDialogBar::kCopyButton);
    m_pBar->SendMessage(UM_LABEL_CLICKED, 1, 0);
    // Label 2 needs a design of its own, since that is what makes the paste ask.
    SendCommand(kAddTextCommand);
    ASSERT_EQ(ComponentsOn(1), 1u);

    RAlertMessageSink old = AnswerWith(kAlertNo);
    Click(RLabelNavigatorDialogBar::kPasteButton);
    EXPECT_EQ(m_Questions, std::vector<RMBCString>{RAlert::FormatAlertString(10154)});
    EXPECT_EQ(ComponentsOn(1), 1u) << "a refused paste changes nothing";
    EXPECT_EQ(ColorOf(1), RColor(kColorWhite));

    // The returned sink is the kAlertNo one and is dropped; old still holds the original.
    AnswerWith(kAlertYes);
    Click(RLabelNavigatorDialogBar::kPasteButton);
    SetMessageBoxSink(old);
    EXPECT_EQ(ComponentsOn(1), 1u) << "its own text replaced by the copied one";
    EXPECT_EQ(ColorOf(1), RColor(kColorBlack));

    // Yes ran four steps: delete the old text, paint white, apply the black, paste. Undoing two
    // leaves a white, empty label; the third changes nothing visible, as the label was white
    // before; the fourth brings the old text back.
    SendCommand(kUndoCommand); // the paste
    SendCommand(kUndoCommand); // the copied colour
    EXPECT_EQ(ColorOf(1), RColor(kColorWhite));
    EXPECT_EQ(ComponentsOn(1), 0u);
    SendCommand(kUndoCommand); // the white
    SendCommand(kUndoCommand); // the delete
    EXPECT_EQ(ComponentsOn(1), 1u);
}

TEST_F(LabelNavigatorTest, PasteToAllOnASheetOfOneLabelCopiesAndSwitchesOnceChangingNothing)
{
    RProjInfo record = *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabel5160Type);
    record.m_Layout.m_Columns = 1;
    record.m_Layout.m_Rows = 1;
    RCorvaneDocument* single =
        m_Application.CreateProjectDocument(RProjectParams(kLabel5160Type, 0, 0, record));
    ASSERT_NE(single, nullptr);
    single->InitialUpdate();
    // Repointed so that ComponentsOn and ColorOf read the new sheet and not the one SetUp made.
    m_pProject = single->GetProject();
    ASSERT_EQ(m_pProject->GetPanelCount(), 1);
    ASSERT_EQ(m_pBar->GetProject(), m_pProject);
    SendCommand(kAddTextCommand);
    m_pProject->GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));

    RAlertMessageSink old = AnswerWith(kAlertYes);
    Click(RLabelNavigatorDialogBar::kPasteToAllButton);
    SetMessageBoxSink(old);
    EXPECT_EQ(ComponentsOn(0), 1u);
    EXPECT_EQ(ColorOf(0), RColor(kColorBlack));

    // Pasting to all ends with a switch from label 1 to itself, which still counts as an undo
    // step. Undoing it leaves the text alone.
    SendCommand(kUndoCommand); // the switch to the same label
    EXPECT_EQ(ComponentsOn(0), 1u) << "the last step was the switch, not the text";
    SendCommand(kPasteInPlaceCommand);
    EXPECT_EQ(ComponentsOn(0), 2u) << "the label's design went to the clipboard";
}

TEST_F(LabelNavigatorTest, ClearEmptiesTheCurrentLabelAndWithoutAProjectNothingHappens)
{
    SendCommand(kAddTextCommand);
    m_pProject->GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));
    Click(RLabelNavigatorDialogBar::kClearButton);
    EXPECT_EQ(ComponentsOn(0), 0u);
    EXPECT_EQ(ColorOf(0), RColor(kColorWhite));

    // Only the bar lets go of the project; m_pProject stays valid and is read below.
    m_pBar->SetProject(nullptr);
    Click(RLabelNavigatorDialogBar::kNextButton);
    // Answering yes means a question could not be what holds the paste back.
    RAlertMessageSink old = AnswerWith(kAlertYes);
    Click(RLabelNavigatorDialogBar::kPasteToAllButton);
    SetMessageBoxSink(old);
    EXPECT_EQ(m_pProject->GetCurrentPanelIndex(), 0);
    EXPECT_EQ(m_pBar->GetCurrentLabel(), 0);
}
} // namespace
