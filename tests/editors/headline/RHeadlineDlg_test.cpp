/*
 * Runs the headline editor dialog through scripted clicks, typing and checks, then examines the
 * component it makes. Scripts are queued first, DoModal plays them while the dialog is open, and
 * CreateComponent afterwards builds the result from what the dialog holds. Checks inside a script
 * see the live controls and the preview, while those after DoModal see the result. The component
 * being edited is a separate object from the preview and the result, and several tests check that
 * it stays unchanged.
 */
#include "editors/RHeadlineDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/documents/RDocument.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/views/RView.h"
#include "platform/bitmaps/BitmapResources.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "tests/editors/headline/HeadlineEditorFixture.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/framework/core/RecordingAlerts.h"

#include <gtest/gtest.h>

namespace
{
// The helpers used inside scripts are static, so lambdas without a capture can call them.
// MakeEdited needs the fixture's m_Servers and is not.
class HeadlineEditorTest : public RHeadlineEditorFixture
{
protected:
    // An edited headline of the type with the description.
    std::unique_ptr<RComponentDocument> MakeEdited(const char* type, const RHeadlineData& data)
    {
        // The caller owns the component and the dialog gets a plain pointer to it. The tests
        // therefore declare it before the dialog, so that it is destroyed after the dialog.
        std::unique_ptr<RComponentDocument> component = m_Servers.Make(RMBCString(type), 3000, 1000);
        Headline(*component)->SetHeadlineData(data);
        return component;
    }

    // The four outline, shadow and projection colours all differ, so a colour read from or written
    // to the wrong field shows up. Tests change single fields of this description and compare the
    // rest whole.
    static RHeadlineData Styled()
    {
        RHeadlineData data;
        data.text = "Grand\r\nOpening";
        data.fontName = "Sans";
        data.fontStyle = 3;
        data.justification = 2;
        data.shapeKind = 2;
        data.faceColor = RColor(RSolidColor(200, 10, 10));
        data.outlineStyle = 4;
        data.outlineColor = RSolidColor(1, 2, 3);
        data.altOutlineColor = RSolidColor(4, 5, 6);
        data.shadowEffect = 2;
        data.shadowColor = RColor(RSolidColor(7, 8, 9));
        data.projectionEffect = 0;
        data.projectionColor = RColor(RSolidColor(10, 11, 12));
        return data;
    }

    // The preview's usable area, local units.
    static RRealRect PreviewArea(RHeadlineDlg& editor)
    {
        // Follows the preview to its document and active view without checking either, so it is
        // for use in a script, while the dialog and its preview exist.
        return editor.GetPreviewComponent()->GetParentDocument()->GetActiveView()->GetUseableArea(true);
    }
    static RRealRect PreviewFrame(RHeadlineDlg& editor)
    {
        return editor.GetPreviewComponent()->GetBoundingRect();
    }
    // The edit loses the focus, which passes its text to the preview.
    static void LeaveTheText(CDialog& dialog) { dialog.GetDlgItem(IDCANCEL)->SetFocus(); }
    // A window counts as visible only when its parents are visible too, so this is meaningful
    // while the dialog is on screen.
    static bool Shown(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    // Pixel (x, y) of a button's face bitmap (of that id), centred on the button.
    static COLORREF FacePixel(CDialog& dialog, int id, UINT faceId, int x, int y)
    {
        // The bitmap is loaded just for its size, and the pixel is read from the button itself.
        // For a button 40 wide with a face 30 wide, x = 5 is read at (40 - 30) / 2 + 5 = 10.
        const HBITMAP face = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(WORD(faceId)));
        BITMAP info{};
        GetObject(face, sizeof info, &info);
        // GetObject has already copied the dimensions into info, so the handle is no longer
        // needed.
        DeleteObject(face);
        const HWND button = dialog.GetDlgItem(id)->GetSafeHwnd();
        RECT client;
        GetClientRect(button, &client);
        return skin_test::PixelOf(button, (client.right - info.bmWidth) / 2 + x,
                                  (client.bottom - info.bmHeight) / 2 + y);
    }
    // The colour a colour button shows in its well.
    static COLORREF WellColour(CDialog& dialog, int id)
    {
        // The well is given in the face bitmap's coordinates, so its centre can go straight to
        // FacePixel, which adds the offset of the face within the button.
        const RECT well = RBitmapColorButton::kWell;
        return FacePixel(dialog, id, 23118, (well.left + well.right) / 2, (well.top + well.bottom) / 2);
    }
};

// A null component means a new headline. The dialog supplies its text, and without a document the
// result has the size 1000 by 500 and no parent.
TEST_F(HeadlineEditorTest, WithoutAComponentItStartsFromTheDefaultHeadlineAndMakesOne)
{
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineDlg& editor = Editor(dialog);
                               EXPECT_EQ(editor.GetEdit().GetMaxLines(), 3);
                               CString text;
                               dialog.GetDlgItemText(1000, text);
                               EXPECT_STREQ(text.GetString(), "Headline");
                               // The font panel sits over its placeholder.
                               EXPECT_FALSE(Shown(dialog, 1003));
                               // The placeholder's id 1003 belongs to the dialog. The panel has
                               // its own controls, one of them also numbered 1003, so an id must
                               // be looked up in the right window.
                               EXPECT_TRUE(editor.GetFontPanel().IsWindowVisible());
                           })
                       .Click(IDOK));
    RHeadlineDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponentType(), RMBCString("Headline"));
    EXPECT_EQ(made->GetSize(), RRealSize(1000, 500));
    EXPECT_EQ(DataOf(*made).text, RMBCString("Headline"));
    EXPECT_EQ(made->GetParentDocument(), nullptr);
}

// Sending IDOK as a command does not move the focus, so neither a focus change nor the timer
// passes the text on. The OK handling has to fetch it from the box itself.
TEST_F(HeadlineEditorTest, TypingThenOkAtOnceKeepsEveryCharacter)
{
    // The text timer has not run when OK comes from the keyboard.
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .SetText(1000, "Summer Sale")
                       .Do([](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); }));
    RHeadlineDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(DataOf(*made).text, RMBCString("Summer Sale"));
}

// The text box loses the focus before the cancel, so the new words have already reached the
// preview. The edited component must still hold its full description afterwards.
TEST_F(HeadlineEditorTest, CancelLeavesTheEditedHeadlineAsItWas)
{
    std::unique_ptr<RComponentDocument> edited = MakeEdited("Headline", Styled());
    m_Runner.Queue(RHeadlineDlg::kTemplateId, RDialogScript()
                                                  .SetText(1000, "Other words")
                                                  .Do([](CDialog& dialog) { LeaveTheText(dialog); })
                                                  .Click(IDCANCEL));
    RHeadlineDlg editor(edited.get());
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(DataOf(*edited), Styled());
}

TEST_F(HeadlineEditorTest, EscapeInTheTextBoxCancelsAsTheCancelButtonDoes)
{
    std::unique_ptr<RComponentDocument> edited = MakeEdited("Headline", Styled());
    // The keys go straight to the text box and so bypass the message loop's own handling of
    // Escape. Nothing else in the script closes the dialog, so the box itself must bring about the
    // cancel.
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .SetText(1000, "Other words")
                       .Do(
                           [](CDialog& dialog)
                           {
                               // The text box has the focus and takes every key.
                               const HWND box = dialog.GetDlgItem(1000)->GetSafeHwnd();
                               // A failed ASSERT inside a script leaves just this lambda, not the
                               // whole test.
                               ASSERT_EQ(::GetFocus(), box);
                               ::SendMessage(box, WM_KEYDOWN, VK_ESCAPE, 1);
                               ::SendMessage(box, WM_CHAR, VK_ESCAPE, 1);
                           }));
    RHeadlineDlg editor(edited.get());
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(DataOf(*edited), Styled());
}

// Text directions 4 and 5 are vertical and allow one line; direction 0 allows three. A plain
// headline with direction 5 comes back as the vertical type, while the special types keep their
// names.
TEST_F(HeadlineEditorTest, EditingKeepsTheSpecialTypesAndTheWholeDescription)
{
    struct Case
    {
        const char* type;
        int direction;
        const char* madeType;
        int maxLines;
    };
    const Case cases[] = {
        {"Headline", 0, "Headline", 3},
        {"Headline", 5, "VerticalHeadline", 1},
        {"VerticalHeadline", 4, "VerticalHeadline", 1},
        {"SpecialHeadline", 0, "SpecialHeadline", 3},
        {"VerticalSpecialHeadline", 4, "VerticalSpecialHeadline", 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.type) + " " + std::to_string(test.direction));
        // The text has two lines, even in the rows that allow one. The final comparison covers the
        // whole description, so the line limit must not cut text that was already there.
        RHeadlineData data = Styled();
        data.textDirection = test.direction;
        std::unique_ptr<RComponentDocument> edited = MakeEdited(test.type, data);
        // The script captures the row by reference, which holds because DoModal plays it before
        // the loop moves on.
        m_Runner.Queue(RHeadlineDlg::kTemplateId,
                       RDialogScript()
                           .Do([&](CDialog& dialog)
                               { EXPECT_EQ(Editor(dialog).GetEdit().GetMaxLines(), test.maxLines); })
                           .Click(IDOK));
        RHeadlineDlg editor(edited.get());
        ASSERT_EQ(editor.DoModal(), IDOK);
        std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetComponentType(), RMBCString(test.madeType));
        EXPECT_EQ(DataOf(*made), data);
    }
}

TEST_F(HeadlineEditorTest, TheSizeOfTheResultIsTheDocumentsDefaultForItsType)
{
    // Declared first so that it outlives both the dialog and the component made for it. Its
    // default size is compared directly, so this test does not depend on a particular number.
    RStandaloneDocument document;
    m_Runner.Queue(RHeadlineDlg::kTemplateId, RDialogScript().Click(IDOK));
    RHeadlineDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(&document);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSize(), document.GetDefaultObjectSize(RMBCString("Headline")));
}

// Outline styles 0 and 1 show no outline button, 2 and 5 use the outline colour, and 4 and 7 the
// alternate one. For the shadow button a soft shadow comes first, then the projection, then the
// plain shadow; with none of them it is hidden.
TEST_F(HeadlineEditorTest, OutlineAndShadowColourButtonsFollowTheHeadline)
{
    struct Case
    {
        int outline;
        int shadow;
        int projection;
        bool softShadow;
        bool outlineShown;
        bool shadowShown;
        RSolidColor outlineColor; // when shown
        RSolidColor shadowColor;  // when shown
    };
    // The first four repeat the colours in Styled() and must stay equal to them. The soft colour
    // is set on the component below.
    const RSolidColor outline(1, 2, 3), alternate(4, 5, 6), shadow(7, 8, 9), projection(10, 11, 12),
        soft(13, 14, 15);
    const Case cases[] = {
        {0, 0, 0, false, false, false, {}, {}},        {1, 0, 0, false, false, false, {}, {}},
        {2, 0, 0, false, true, false, outline, {}},    {4, 0, 0, false, true, false, alternate, {}},
        {7, 0, 0, false, true, false, alternate, {}},  {5, 1, 0, false, true, true, outline, shadow},
        {0, 1, 1, false, false, true, {}, projection}, {0, 1, 1, true, false, true, {}, soft},
        {0, 0, 0, true, false, true, {}, soft},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.outline << " " << test.shadow << " " << test.projection << " "
                                        << test.softShadow);
        RHeadlineData data = Styled();
        data.outlineStyle = test.outline;
        data.shadowEffect = test.shadow;
        data.projectionEffect = test.projection;
        std::unique_ptr<RComponentDocument> edited = MakeEdited("Headline", data);
        RSoftShadowSettings settings;
        settings.on = test.softShadow;
        settings.color = soft;
        // The soft shadow belongs to the component, not to the headline's data, so it has to be
        // set separately before the dialog opens.
        edited->SetShadowSettings(settings);
        m_Runner.Queue(RHeadlineDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   RHeadlineDlg& editor = Editor(dialog);
                                   // Each colour button has a second control, 1010 for the outline
                                   // and 1011 for the shadow, that must appear and disappear along
                                   // with it.
                                   EXPECT_EQ(Shown(dialog, 1013), test.outlineShown);
                                   EXPECT_EQ(Shown(dialog, 1010), test.outlineShown);
                                   EXPECT_EQ(Shown(dialog, 1014), test.shadowShown);
                                   EXPECT_EQ(Shown(dialog, 1011), test.shadowShown);
                                   if (test.outlineShown)
                                   {
                                       EXPECT_EQ(editor.GetOutlineColor(), test.outlineColor);
                                       // The getter and the painted well are checked separately,
                                       // since a button can hold the right colour without having
                                       // been redrawn. Hidden buttons are skipped, so the empty
                                       // colours in the table are not compared.
                                       EXPECT_EQ(WellColour(dialog, 1013), test.outlineColor.GetValue());
                                   }
                                   if (test.shadowShown)
                                   {
                                       EXPECT_EQ(editor.GetShadowColor(), RColor(test.shadowColor));
                                       EXPECT_EQ(WellColour(dialog, 1014), test.shadowColor.GetValue());
                                   }
                                   // The face colour must be the same in each row, whatever the
                                   // outline and shadows are.
                                   EXPECT_EQ(editor.GetFaceColor(), data.faceColor);
                                   EXPECT_EQ(WellColour(dialog, 1012), RGB(200, 10, 10));
                               })
                           .Click(IDCANCEL));
        RHeadlineDlg editor(edited.get());
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
    }
}

TEST_F(HeadlineEditorTest, OkAndCancelShowTheirBitmaps)
{
    // The chosen pixel has the same colour in both bitmaps, so the check shows that each button's
    // face is painted, not which of the two it carries.
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               // Inside the border, which is the bitmaps' key colour.
                               EXPECT_EQ(FacePixel(dialog, IDOK, 22197, 5, 5), RGB(59, 111, 168));
                               EXPECT_EQ(FacePixel(dialog, IDCANCEL, 22209, 5, 5), RGB(59, 111, 168));
                           })
                       .Click(IDCANCEL));
    RHeadlineDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// The height of a single line depends on how it was reached. In an area of 200 by 100 the first
// layout is 0.37 * 200 = 74 high, but after going to two lines and back it is 0.37 * 100 = 37.
TEST_F(HeadlineEditorTest, OneLineToTwoFillsThePreviewAndBackUsesTheHeightFactor)
{
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineDlg& editor = Editor(dialog);
                               const RRealRect area = PreviewArea(editor);
                               // An empty area would make the size comparisons below meaningless,
                               // so the script stops here.
                               ASSERT_GT(area.Width(), 0);
                               // The first layout is 0.37 of the width.
                               EXPECT_FLOAT_EQ(PreviewFrame(editor).Height(), 0.37f * area.Width());

                               // This changes just the text box; the preview takes the text, and
                               // with it the new layout, when the focus leaves.
                               dialog.SetDlgItemText(1000, "One\r\nTwo");
                               LeaveTheText(dialog);
                               RRealRect frame = PreviewFrame(editor);
                               // Two lines fill the area less one unit in each direction, and the
                               // frame stays centred.
                               EXPECT_FLOAT_EQ(frame.Width(), area.Width() - 1);
                               EXPECT_FLOAT_EQ(frame.Height(), area.Height() - 1);
                               EXPECT_FLOAT_EQ(frame.GetCenterPoint().x, area.GetCenterPoint().x);
                               EXPECT_FLOAT_EQ(frame.GetCenterPoint().y, area.GetCenterPoint().y);

                               // The focus is still on Cancel from the step before. It must return
                               // to the box first, or there would be no loss of focus to pass on
                               // the second text.
                               dialog.GetDlgItem(1000)->SetFocus();
                               dialog.SetDlgItemText(1000, "One");
                               LeaveTheText(dialog);
                               frame = PreviewFrame(editor);
                               EXPECT_FLOAT_EQ(frame.Width(), area.Width());
                               EXPECT_FLOAT_EQ(frame.Height(), 0.37f * area.Height());
                               EXPECT_FLOAT_EQ(frame.GetCenterPoint().y, area.GetCenterPoint().y);
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).text, RMBCString("One"));
                           })
                       .Click(IDCANCEL));
    RHeadlineDlg editor(nullptr);
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

// In an area of 200 by 100 the headline starts 37 wide and 200 high once turned, then shrinks to
// 18.5 by 100 to fit.
TEST_F(HeadlineEditorTest, AVerticalHeadlineIsLaidOutTurnedAndShrunkIntoThePreview)
{
    RHeadlineData data = Styled();
    data.text = "Up";
    data.textDirection = 4;
    std::unique_ptr<RComponentDocument> edited = MakeEdited("VerticalHeadline", data);
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineDlg& editor = Editor(dialog);
                               const RRealRect area = PreviewArea(editor);
                               const RRealRect frame = PreviewFrame(editor);
                               // 0.37 H by W, turned, then shrunk to the area's height.
                               EXPECT_GT(frame.Height(), frame.Width());
                               EXPECT_LE(frame.Height(), area.Height() + 0.01f);
                               // Shrinking scales both sides alike, so the proportion shows the
                               // layout before it: 37 / 200 and 18.5 / 100 are both 0.185, which
                               // is 0.37 * 100 / 200.
                               EXPECT_NEAR(frame.Width() / frame.Height(),
                                           0.37f * area.Height() / area.Width(), 1e-3);
                               EXPECT_FLOAT_EQ(frame.GetCenterPoint().x, area.GetCenterPoint().x);
                           })
                       .Click(IDCANCEL));
    RHeadlineDlg editor(edited.get());
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
}

TEST_F(HeadlineEditorTest, FontPanelChangesReachThePreviewAndTheResult)
{
    // The list is global and separated by bars, so it is set before the dialog opens and emptied
    // at the end to keep these fonts out of other tests. Serif is entry 1, counted from 0.
    RApplication::m_gsApplicationGlobals.m_FontList = "Sans|Serif";
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineDlg& editor = Editor(dialog);
                               RHeadlineFont& panel = editor.GetFontPanel();
                               panel.GetDlgItem(1003)->SendMessage(BM_CLICK);
                               // The mask looks at the two lowest style bits. The first button
                               // sets bit 1, and the second adds bit 2 without clearing the first,
                               // which gives 3.
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).fontStyle & 3, 1);
                               panel.GetDlgItem(1004)->SendMessage(BM_CLICK);
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).fontStyle & 3, 3);
                               panel.GetDlgItem(1007)->SendMessage(BM_CLICK);
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).justification, 2);
                               panel.SendDlgItemMessage(1002, CB_SETCURSEL, 1);
                               // Setting the selection by message does not notify the parent, so
                               // the change notice that a user's choice would cause is sent by
                               // hand.
                               panel.SendMessage(WM_COMMAND, MAKEWPARAM(1002, CBN_SELCHANGE),
                                                 LPARAM(panel.GetDlgItem(1002)->GetSafeHwnd().id));
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).fontName, RMBCString("Serif"));
                           })
                       .Click(IDOK));
    RHeadlineDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    const RHeadlineData data = DataOf(*made);
    // The same values are checked again on the new component, since reaching the preview does not
    // yet prove that they reach the result.
    EXPECT_EQ(data.fontStyle & 3, 3);
    EXPECT_EQ(data.justification, 2);
    EXPECT_EQ(data.fontName, RMBCString("Serif"));
    RApplication::m_gsApplicationGlobals.m_FontList.Empty();
}

TEST_F(HeadlineEditorTest, TheFaceColourComesFromTheColourDialogAndCancelKeepsIt)
{
    // Scripts are found by dialog name: these two are queued ahead of the headline dialog's,
    // though that dialog opens first. Scripts of the same name are used in order, so the first
    // click on 1012 accepts its green and the second cancels the grey.
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(0, 160, 0))).Click(IDOK));
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(90, 90, 90))).Click(IDCANCEL));
    m_Runner.Queue(RHeadlineDlg::kTemplateId,
                   RDialogScript()
                       .Click(1012)
                       .Do(
                           [](CDialog& dialog)
                           {
                               RHeadlineDlg& editor = Editor(dialog);
                               // The colour has to arrive in three places: the dialog's own value,
                               // the preview's description and the painted button.
                               EXPECT_EQ(editor.GetFaceColor(), RColor(RSolidColor(0, 160, 0)));
                               EXPECT_EQ(DataOf(*editor.GetPreviewComponent()).faceColor,
                                         RColor(RSolidColor(0, 160, 0)));
                               EXPECT_EQ(WellColour(dialog, 1012), RGB(0, 160, 0));
                           })
                       .Click(1012)
                       .Do([](CDialog& dialog) { EXPECT_EQ(WellColour(dialog, 1012), RGB(0, 160, 0)); })
                       .Click(IDOK));
    RHeadlineDlg editor(nullptr);
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(DataOf(*made).faceColor, RColor(RSolidColor(0, 160, 0)));
}

// Clicking a button changes the colour the headline currently draws with. Style 4 therefore
// changes the alternate outline colour and leaves the main one, while the shadow button writes the
// shadow and projection colours together, even with the projection off.
TEST_F(HeadlineEditorTest, OutlineAndShadowColoursGoWhereTheHeadlineDrawsThem)
{
    RHeadlineData data = Styled(); // outline style 4: the alternate colour; a plain shadow
    std::unique_ptr<RComponentDocument> edited = MakeEdited("Headline", data);
    // The first colour goes to the outline button 1013 and the second to the shadow button 1014,
    // in the order of the clicks below.
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(20, 30, 40))).Click(IDOK));
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(50, 60, 70))).Click(IDOK));
    m_Runner.Queue(RHeadlineDlg::kTemplateId, RDialogScript().Click(1013).Click(1014).Click(IDOK));
    RHeadlineDlg editor(edited.get());
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    const RHeadlineData result = DataOf(*made);
    EXPECT_EQ(result.altOutlineColor, RSolidColor(20, 30, 40));
    EXPECT_EQ(result.outlineColor, data.outlineColor);
    EXPECT_EQ(result.shadowColor, RColor(RSolidColor(50, 60, 70)));
    EXPECT_EQ(result.projectionColor, RColor(RSolidColor(50, 60, 70)));
}

// With a soft shadow on, the shadow button changes the colour in the component's settings, not the
// one in the headline's data. CreateComponent must carry these settings over to the new component,
// while the edited one keeps its own.
TEST_F(HeadlineEditorTest, ASoftShadowTakesTheShadowColourAndComesAlongToTheResult)
{
    RHeadlineData data = Styled();
    data.shadowEffect = 0;
    std::unique_ptr<RComponentDocument> edited = MakeEdited("Headline", data);
    RSoftShadowSettings settings;
    settings.on = true;
    edited->SetShadowSettings(settings);
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(50, 60, 70))).Click(IDOK));
    m_Runner.Queue(RHeadlineDlg::kTemplateId, RDialogScript().Click(1014).Click(IDOK));
    RHeadlineDlg editor(edited.get());
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> made = editor.CreateComponent(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetShadowSettings().on);
    EXPECT_EQ(made->GetShadowSettings().color, RSolidColor(50, 60, 70));
    EXPECT_EQ(DataOf(*made).shadowColor, data.shadowColor);
    EXPECT_TRUE(edited->GetShadowSettings().color == settings.color);
}

TEST_F(HeadlineEditorTest, APreviewThatCannotBeMadeShowsTheAlertAndCancels)
{
    // The text is read from the resources first, because the recorder is given the alert's number
    // together with its text.
    const RMBCString text =
        RResourceManager::GetResourceManager().GetResourceString(RHeadlineDlg::kCannotOpenAlert);
    EXPECT_EQ(text, RMBCString("This editor could not be opened."));
    RecordingAlerts alerts({{RHeadlineDlg::kCannotOpenAlert, text}});
    // The dialog needs the global component manager to make its preview, so taking it away forces
    // the failure. The pointer is kept and put back after the inner block, for the tests that
    // follow.
    RComponentManager* manager = RApplication::m_gsApplicationGlobals.m_pComponentManager;
    RApplication::m_gsApplicationGlobals.m_pComponentManager = nullptr;
    {
        // No script is queued, so the dialog has to end by itself. It is also destroyed inside
        // this block, while the manager is still null.
        RHeadlineDlg editor(nullptr);
        EXPECT_EQ(editor.DoModal(), IDCANCEL);
        EXPECT_EQ(editor.CreateComponent(nullptr), nullptr);
    }
    RApplication::m_gsApplicationGlobals.m_pComponentManager = manager;
    // Exactly one alert is expected, and the assertion guards the access to the first entry below.
    ASSERT_EQ(alerts.Requests().size(), 1u);
    EXPECT_EQ(alerts.Requests()[0].text, text);
}
} // namespace
