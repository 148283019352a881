/*
 * Runs the headline editor on one page: text, font panel, ready-made grid, and buttons for the
 * face, outline and shadow colours. Every change goes straight into the preview headline, and
 * UpdatePreview then redraws it. After a ready-made is applied, UpdateControls reads the headline
 * back into the members and controls, so the headline is the source of what the dialog shows. The
 * colour handlers run the other way, from the button's colour to the headline, and then clear the
 * ready-made choice.
 */
#include "editors/RHeadlineDlg.h"

#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/window/Window.h"

namespace
{
constexpr int kLabels[4] = {1196, 1009, 1010, 1011};
constexpr int kOutlineLabel = 1010;
constexpr int kShadowLabel = 1011;
constexpr int kFaceButton = 1012;
constexpr int kOutlineButton = 1013;
constexpr int kShadowButton = 1014;
// Up, down and focus faces of OK and Cancel; up, down, focus and disabled
// faces of the colour buttons.
constexpr UINT kOkFaces[3] = {22197, 22195, 22196};
constexpr UINT kCancelFaces[3] = {22209, 22207, 22208};
constexpr UINT kColorFaces[4] = {23118, 23116, 23117, 23119};

// Styles 4 and 7 keep their colour in the alternate outline colour. UpdateControls reads and
// OnOutlineColor writes through this one test, so that both reach the same colour.
bool UsesAltOutline(int outlineStyle)
{
    return outlineStyle == 4 || outlineStyle == 7;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineDlg, RHeadlineEditorBase)
ON_CONTROL(EN_KILLFOCUS, RHeadlineDlg::kTextEdit, &RHeadlineDlg::OnKillFocusText)
ON_CONTROL(BN_CLICKED, kFaceButton, &RHeadlineDlg::OnFaceColor)
ON_CONTROL(BN_CLICKED, kOutlineButton, &RHeadlineDlg::OnOutlineColor)
ON_CONTROL(BN_CLICKED, kShadowButton, &RHeadlineDlg::OnShadowColor)
ON_CONTROL(LBN_SELCHANGE, RHeadlineDlg::kReadyMadeGrid, &RHeadlineDlg::OnReadyMadeSelChange)
ON_CONTROL(LBN_DBLCLK, RHeadlineDlg::kReadyMadeGrid, &RHeadlineDlg::OnReadyMadeDoubleClick)
END_MESSAGE_MAP()

RHeadlineDlg::RHeadlineDlg(RComponentDocument* edited) : RHeadlineEditorBase(kTemplateId, edited)
{
}

RHeadlineDlg::~RHeadlineDlg() = default;

void RHeadlineDlg::DoDataExchange(CDataExchange* exchange)
{
    for (int index = 0; index < 4; ++index)
        DDX_Control(exchange, kLabels[index], m_Labels[index]);
    DDX_Control(exchange, kFaceButton, m_FaceButton);
    DDX_Control(exchange, kOutlineButton, m_OutlineButton);
    DDX_Control(exchange, kShadowButton, m_ShadowButton);
    DDX_Control(exchange, IDOK, m_OK);
    DDX_Control(exchange, IDCANCEL, m_Cancel);
    RHeadlineEditorBase::DoDataExchange(exchange);
}

BOOL RHeadlineDlg::OnInitDialog()
{
    RWaitCursor wait;
    RBitmapBackDlg::OnInitDialog();
    // The font is a member because the labels go on using its handle after this method returns. If
    // it can't be made, they keep the font they have.
    if (CreateDialogFont(m_DialogFont))
        for (RBitmapStatic& label : m_Labels)
            label.SetFont(&m_DialogFont); // repaints the label in it
    for (RBitmapButton* button : {&m_OK, &m_Cancel})
        button->m_fTransparent = TRUE;
    m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2], -1, -1);
    m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2], -1, -1);
    for (RBitmapColorButton* button : {&m_FaceButton, &m_OutlineButton, &m_ShadowButton})
        button->LoadBitmaps(kColorFaces[0], kColorFaces[1], kColorFaces[2], kColorFaces[3]);
    try
    {
        // UpdateControls reads the preview headline and fills the font panel, so both must be made
        // before it runs.
        CreatePreview();
        CreateFontPanel();
        m_Font.ShowWindow(SW_SHOW);
        UpdateControls();
        LimitLines();
        FillReadyMades();
        UpdatePreview();
    }
    catch (...)
    {
        // A preview or panel that cannot be made leaves nothing to edit.
        RAlert::AlertUser(kCannotOpenAlert);
        // Ending the dialog here closes it before it is shown, but the method still runs on to its
        // end.
        EndDialog(IDCANCEL);
    }
    m_Edit.SetFocus();
    // The range 0 to -1 selects the whole text, so typing replaces it.
    m_Edit.SendMessage(EM_SETSEL, 0, LPARAM(-1));
    m_Edit.SendMessage(EM_SCROLLCARET);
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

// Shows a colour button and its label only when the headline has something to colour. Outline
// style 1 hides the outline pair and style 2 shows it; the shadow pair needs a soft shadow, a
// projection or a shadow effect. The values start at 0, so one that isn't filled in counts as off.
void RHeadlineDlg::ShowColorButtons()
{
    int outlineStyle = 0;
    int shadow = 0;
    int projection = 0;
    m_pHeadline->GetOutlineStyle(outlineStyle);
    m_pHeadline->GetShadowEffect(shadow);
    m_pHeadline->GetProjectionEffect(projection);
    m_fOutlineColorShown = outlineStyle > 1;
    m_fShadowColorShown = m_pPreviewComponent->GetShadowSettings().on || projection > 0 || shadow > 0;
    for (int id : {kOutlineButton, kOutlineLabel})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_fOutlineColorShown ? SW_SHOW : SW_HIDE);
    for (int id : {kShadowButton, kShadowLabel})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_fShadowColorShown ? SW_SHOW : SW_HIDE);
}

void RHeadlineDlg::UpdateControls()
{
    // This comes first because it sets the two flags that decide which colours are read below. The
    // colour of a hidden button is left as it was.
    ShowColorButtons();
    RMBCString text;
    m_pHeadline->GetText(text);
    m_Text = CString(text.c_str());
    m_pHeadline->GetFaceColor(m_FaceColor);
    m_FaceButton.SetColor(m_FaceColor);
    if (m_fOutlineColorShown)
    {
        int outlineStyle = 0;
        m_pHeadline->GetOutlineStyle(outlineStyle);
        if (UsesAltOutline(outlineStyle))
            m_pHeadline->GetAltOutlineColor(m_OutlineColor);
        else
            m_pHeadline->GetOutlineColor(m_OutlineColor);
        m_OutlineButton.SetColor(m_OutlineColor);
    }
    if (m_fShadowColorShown)
    {
        int projection = 0;
        m_pHeadline->GetProjectionEffect(projection);
        // The soft shadow wins over the projection, and the projection over the plain shadow
        // effect. OnShadowColor follows the same split between the soft shadow and the other two.
        if (m_pPreviewComponent->GetShadowSettings().on)
            m_ShadowColor = m_pPreviewComponent->GetShadowSettings().color;
        else if (projection > 0)
            m_pHeadline->GetProjectionColor(m_ShadowColor);
        else
            m_pHeadline->GetShadowColor(m_ShadowColor);
        m_ShadowButton.SetColor(m_ShadowColor);
    }
    m_Font.LoadFrom(m_pHeadline.get());
    UpdateData(FALSE);
}

LRESULT RHeadlineDlg::OnKillFocusText(const MSG&)
{
    FlushText();
    return 0;
}

bool RHeadlineDlg::ChooseColor(RColor& color)
{
    // The inner block destroys the colour dialog before the font panel is hidden and shown again.
    bool chosen = false;
    {
        RWinColorDlg dialog(this, 0);
        dialog.SetColor(color);
        if (dialog.DoModal() == IDOK)
        {
            color = dialog.SelectedColor();
            chosen = true;
        }
    }
    // The panel repaints over the dialog that covered it.
    m_Font.ShowWindow(SW_HIDE);
    m_Font.ShowWindow(SW_SHOW);
    return chosen;
}

void RHeadlineDlg::AfterColorChange()
{
    // The headline no longer matches a ready-made.
    m_ReadyMades.SetCurSel(-1);
    UpdatePreview();
}

LRESULT RHeadlineDlg::OnReadyMadeSelChange(const MSG&)
{
    // False means that no ready-made was applied, so there is nothing to read back. Otherwise the
    // whole look may have changed, and the controls, line limit and preview all follow.
    if (!ApplySelectedReadyMade())
        return 0;
    UpdateControls();
    LimitLines();
    UpdatePreview();
    return 0;
}

LRESULT RHeadlineDlg::OnReadyMadeDoubleClick(const MSG&)
{
    // Nothing is applied here; this relies on the selection change from the first click having
    // done it.
    OnOK();
    return 0;
}

LRESULT RHeadlineDlg::OnFaceColor(const MSG&)
{
    // The dialog works on a copy, so cancelling it leaves the member, button and headline
    // untouched.
    RColor color = m_FaceColor;
    if (!ChooseColor(color))
        return 0;
    m_FaceColor = color;
    m_FaceButton.SetColor(color);
    m_pHeadline->SetFaceColor(color);
    AfterColorChange();
    return 0;
}

LRESULT RHeadlineDlg::OnOutlineColor(const MSG&)
{
    RColor color = m_OutlineColor;
    if (!ChooseColor(color))
        return 0;
    // The outline holds one solid colour, so the choice is reduced to that before it goes to the
    // headline.
    m_OutlineColor = color.GetSolidColor(0.0f);
    m_OutlineButton.SetColor(color);
    int outlineStyle = 0;
    m_pHeadline->GetOutlineStyle(outlineStyle);
    if (UsesAltOutline(outlineStyle))
        m_pHeadline->SetAltOutlineColor(m_OutlineColor);
    else
        m_pHeadline->SetOutlineColor(m_OutlineColor);
    AfterColorChange();
    return 0;
}

LRESULT RHeadlineDlg::OnShadowColor(const MSG&)
{
    RColor color = m_ShadowColor;
    if (!ChooseColor(color))
        return 0;
    m_ShadowColor = color;
    m_ShadowButton.SetColor(color);
    if (m_pPreviewComponent->GetShadowSettings().on)
    {
        // The settings are copied, changed in the colour alone and set again, which keeps the rest
        // of the shadow as it was.
        RSoftShadowSettings shadow = m_pPreviewComponent->GetShadowSettings();
        shadow.color = color.GetSolidColor(0.0f);
        m_pPreviewComponent->SetShadowSettings(shadow);
    }
    else
    {
        // Both colours are set, so the choice holds whether the headline shows a shadow effect or
        // a projection, and UpdateControls reads the same colour back either way.
        m_pHeadline->SetShadowColor(color);
        m_pHeadline->SetProjectionColor(color);
    }
    AfterColorChange();
    return 0;
}
