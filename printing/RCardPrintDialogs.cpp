/*
 * Adds a side choice or a cut marks box to a shared preview print dialog and carries the choice
 * into the print prefs. Each constructor appends its controls, OnInitDialog adapts title and
 * options to the project type, and ApplyToPrintPrefs writes the member that the data exchange
 * keeps in step with the controls. The half-page dialog calls ApplyToPrintPrefs from the exchange
 * itself, the business card dialog when prefs are attached.
 */
#include "printing/RCardPrintDialogs.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

#include <algorithm>
#include <array>

namespace
{

constexpr SHORT kSideBandHeight = 28;
constexpr SHORT kCutMarksBandHeight = 14;
constexpr std::array<int, 8> kNoteCardTypes{15, 16, 17, 18, 77, 78, 79, 80};

// Missing prefs or a missing project give -1, which is neither a note card type nor kNotesType, so
// callers can compare the result without a null check.
int ProjectTypeOf(const RPrintPrefs* prefs)
{
    const RProject* project = prefs != nullptr ? prefs->GetProject() : nullptr;
    return project != nullptr ? project->GetProjectType() : -1;
}

} // namespace

BEGIN_MESSAGE_MAP(RHalfPageCardPrintDialog, RStandardPreviewPrintDialog)
ON_CONTROL(BN_CLICKED, RHalfPageCardPrintDialog::kFirstSide, &RHalfPageCardPrintDialog::OnSide)
ON_CONTROL(BN_CLICKED, RHalfPageCardPrintDialog::kSecondSide, &RHalfPageCardPrintDialog::OnSide)
END_MESSAGE_MAP()

RHalfPageCardPrintDialog::RHalfPageCardPrintDialog(CWnd* parent) : RStandardPreviewPrintDialog(kTemplateId, parent)
{
    // WS_GROUP on the first button alone joins the two into one radio group, from which DDX_Radio
    // counts the index: outside 0, inside 1.
    AddKindControls({MakeChildItem("Button", kFirstSide, 0, 0, 118, 10, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP,
                                   "Print the outside"),
                     MakeChildItem("Button", kSecondSide, 0, 13, 118, 10, BS_AUTORADIOBUTTON, "Print the inside")},
                    kSideBandHeight);
}

void RHalfPageCardPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RStandardPreviewPrintDialog::ApplyToPrintPrefs(prefs);
    prefs.m_nSide = m_nSideChoice;
}

BOOL RHalfPageCardPrintDialog::OnInitDialog()
{
    // Read before the base initialises the dialog: an exchange run by then would write the
    // member's blank 0 over the stored side. Stored values other than 1 count as 0.
    m_nSideChoice = m_pPrefs->m_nSide == 1 ? 1 : 0;
    RStandardPreviewPrintDialog::OnInitDialog();
    const int type = ProjectTypeOf(m_pPrefs);
    if (std::find(kNoteCardTypes.begin(), kNoteCardTypes.end(), type) != kNoteCardTypes.end())
        SetKindTitle(kNoteCardTitle, 0);
    return TRUE;
}

void RHalfPageCardPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RStandardPreviewPrintDialog::DoDataExchange(exchange);
    DDX_Radio(exchange, kFirstSide, m_nSideChoice);
    // Runs in both directions of the exchange, so the prefs match m_nSideChoice before a preview
    // is drawn from them.
    if (m_pPrefs != nullptr)
        ApplyToPrintPrefs(*m_pPrefs);
}

LRESULT RHalfPageCardPrintDialog::OnSide(const MSG&)
{
    // UpdateData overwrites m_nSideChoice through DoDataExchange, so the old value is kept to skip
    // the redraw when the chosen button is clicked again.
    const int previous = m_nSideChoice;
    UpdateData(TRUE);
    if (m_nSideChoice != previous)
        UpdatePreview(false);
    return 0;
}

BEGIN_MESSAGE_MAP(RBusinessCardPrintDialog, RSelectablePreviewPrintDialog)
ON_CONTROL(BN_CLICKED, RBusinessCardPrintDialog::kCutMarks, &RBusinessCardPrintDialog::OnCutMarks)
END_MESSAGE_MAP()

RBusinessCardPrintDialog::RBusinessCardPrintDialog(CWnd* parent) : RSelectablePreviewPrintDialog(kTemplateId, parent)
{
    AddKindControls(MakeCaptionedOption(kCutMarksOption, 0, 0, 118, BS_AUTOCHECKBOX | WS_TABSTOP, "Print cut marks"),
                    kCutMarksBandHeight);
    SetCaptionedOptions({kCutMarksOption});
}

void RBusinessCardPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    RSelectablePreviewPrintDialog::AttachPrintPrefs(prefs);
    // The first attach opens on the stored choice, never on the dialog's blank one.
    if (!m_bAttached)
    {
        m_bAttached = true;
        m_bCutMarks = prefs.m_bCutMarks != 0 ? 1 : 0;
    }
    // On a later attach the dialog's choice wins and is written into the prefs passed in.
    ApplyToPrintPrefs(prefs);
}

void RBusinessCardPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RSelectablePreviewPrintDialog::ApplyToPrintPrefs(prefs);
    // For the notes type the prefs get 0 even while m_bCutMarks is 1; the member itself is not
    // changed.
    prefs.m_bCutMarks = static_cast<std::uint8_t>(m_bCutMarks != 0 && ProjectTypeOf(&prefs) != kNotesType ? 1 : 0);
}

BOOL RBusinessCardPrintDialog::OnInitDialog()
{
    RSelectablePreviewPrintDialog::OnInitDialog();
    if (ProjectTypeOf(m_pPrefs) == kNotesType)
    {
        SetKindTitle(kNotesTitle, kNotesHelpId);
        HideOption(kCutMarks);
    }
    return TRUE;
}

void RBusinessCardPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RSelectablePreviewPrintDialog::DoDataExchange(exchange);
    DDX_Check(exchange, kCutMarks, m_bCutMarks);
}

LRESULT RBusinessCardPrintDialog::OnCutMarks(const MSG&)
{
    RefreshPreview();
    return 0;
}
