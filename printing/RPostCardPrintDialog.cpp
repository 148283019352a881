/*
 * Runs the postcard print dialog, where a layout click changes the project itself and not just the
 * settings. The first AttachPrintPrefs loads the stored choices into the members, and
 * DoDataExchange moves them between members and buttons and then writes them to the attached
 * settings. Since layout clicks take effect at once, OnInitDialog records the project's type and
 * KeepSettingsOnCancel puts it back.
 */
#include "printing/RPostCardPrintDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPostCardProject.h"

namespace
{

constexpr SHORT kPostCardBandHeight = 86;

std::vector<DialogItemTemplate> PostCardControls()
{
    using Dialog = RPostCardPrintDialog;
    std::vector<DialogItemTemplate> items = {
        MakeChildItem("Static", 0xFFFF, 0, 0, 118, 10, SS_LEFT, "Layout:"),
    };
    // Buttons stand 40 units apart and are 38 wide, which leaves a gap of 2: the second starts at
    // x 40. The first alone carries WS_GROUP, and the cut marks box after them starts the next
    // group, so the layouts form one radio group.
    for (std::size_t i = 0; i < Dialog::kLayouts.size(); ++i)
        items.push_back(MakeChildItem("Button", static_cast<WORD>(Dialog::kLayouts[i]),
                                      static_cast<SHORT>(i * 40), 11, 38, 28,
                                      BS_AUTORADIOBUTTON | BS_BITMAP | WS_TABSTOP | (i == 0 ? WS_GROUP : 0)));
    for (auto&& options : {MakeCaptionedOption(Dialog::kCutMarksOption, 0, 43, 118,
                                               BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, "Print cut marks"),
                           MakeCaptionedOption(Dialog::kFirstSideOption, 0, 57, 118,
                                               BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, "Print the picture side"),
                           MakeCaptionedOption(Dialog::kSecondSideOption, 0, 70, 118, BS_AUTORADIOBUTTON,
                                               "Print the address side")})
        items.insert(items.end(), options.begin(), options.end());
    return items;
}

// The layout a project's kind allows: the two-panel card has its own, single cards any other.
int LayoutForType(EProjType type, int stored)
{
    if (RPostCardProject::IsTwoPanelPostCardType(type))
        return RPostCardPrintDialog::kTwoPanelLayout;
    // A single card cannot keep a stored two-panel layout and falls back to layout 0.
    return stored == RPostCardPrintDialog::kTwoPanelLayout ? 0 : stored;
}

} // namespace

// The options refresh the preview, while the layout buttons, 1000 to 1002, also change the
// project.
BEGIN_MESSAGE_MAP(RPostCardPrintDialog, RSelectablePreviewPrintDialog)
ON_CONTROL(BN_CLICKED, RPostCardPrintDialog::kCutMarks, &RPostCardPrintDialog::OnOptionChanged)
ON_CONTROL(BN_CLICKED, RPostCardPrintDialog::kFirstSide, &RPostCardPrintDialog::OnOptionChanged)
ON_CONTROL(BN_CLICKED, RPostCardPrintDialog::kSecondSide, &RPostCardPrintDialog::OnOptionChanged)
ON_CONTROL(BN_CLICKED, 1000, &RPostCardPrintDialog::OnSingleLayout)
ON_CONTROL(BN_CLICKED, 1001, &RPostCardPrintDialog::OnSheetLayout)
ON_CONTROL(BN_CLICKED, 1002, &RPostCardPrintDialog::OnSheetLayout)
END_MESSAGE_MAP()

RPostCardPrintDialog::RPostCardPrintDialog(CWnd* parent) : RSelectablePreviewPrintDialog(kTemplateId, parent)
{
    AddKindControls(PostCardControls(), kPostCardBandHeight);
    SetCaptionedOptions({kCutMarksOption, kFirstSideOption, kSecondSideOption});
}

void RPostCardPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    RSelectablePreviewPrintDialog::AttachPrintPrefs(prefs);
    // The first attach opens on the stored choices, never on the dialog's blank ones.
    if (!m_bAttached)
    {
        // Later attaches skip this block, so the choices made in the dialog survive and are
        // written to the newly attached settings below.
        m_bAttached = true;
        // Any stored side other than 1 becomes 0, so the value fits the two side buttons.
        m_nSideChoice = prefs.m_nSide == 1 ? 1 : 0;
        m_bCutMarks = prefs.m_bCutMarks != 0 ? 1 : 0;
        RProject* project = prefs.GetProject();
        m_nLayoutChoice = project != nullptr ? LayoutForType(project->GetProjectType(), prefs.m_nPostCardLayout)
                                             : prefs.m_nPostCardLayout;
    }
    ApplyToPrintPrefs(prefs);
}

void RPostCardPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RSelectablePreviewPrintDialog::ApplyToPrintPrefs(prefs);
    prefs.m_nSide = m_nSideChoice;
    prefs.m_nPostCardLayout = m_nLayoutChoice;
    prefs.m_bCutMarks = static_cast<std::uint8_t>(m_bCutMarks != 0 ? 1 : 0);
}

void RPostCardPrintDialog::KeepSettingsOnCancel(RPrintPrefs& prefs)
{
    // Changes the project back only if its type differs from the recorded one; a negative
    // m_nOpeningType means there is nothing to restore.
    RProject* project = prefs.GetProject();
    if (project != nullptr && m_nOpeningType >= 0 && project->GetProjectType() != m_nOpeningType)
        project->ChangeProjectType(static_cast<EProjType>(m_nOpeningType));
}

BOOL RPostCardPrintDialog::OnInitDialog()
{
    // Taken before the base sets up the dialog and before any layout click can change the type.
    // m_pPrefs must already be set here.
    if (RProject* project = m_pPrefs->GetProject())
        m_nOpeningType = project->GetProjectType();
    RSelectablePreviewPrintDialog::OnInitDialog();
    for (std::size_t i = 0; i < kLayouts.size(); ++i)
    {
        // The button uses the bitmap's handle without taking ownership, so the bitmaps are members
        // that outlast this call. One that does not load leaves its button without a picture.
        if (m_LayoutBitmaps[i].LoadBitmap(kLayoutBitmaps[i]))
            SendDlgItemMessage(kLayouts[i], BM_SETIMAGE, IMAGE_BITMAP,
                               static_cast<LPARAM>(HBITMAP(m_LayoutBitmaps[i]).id));
    }
    EnableCutMarks(m_nLayoutChoice != kTwoPanelLayout);
    return TRUE;
}

void RPostCardPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RSelectablePreviewPrintDialog::DoDataExchange(exchange);
    DDX_Radio(exchange, kFirstSide, m_nSideChoice);
    DDX_Radio(exchange, kLayouts[0], m_nLayoutChoice);
    DDX_Check(exchange, kCutMarks, m_bCutMarks);
    // Runs in both directions of the exchange, so after UpdateData(TRUE) the settings already hold
    // what the buttons show.
    if (m_pPrefs != nullptr)
        ApplyToPrintPrefs(*m_pPrefs);
}

void RPostCardPrintDialog::EnableCutMarks(bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kCutMarks), enable ? TRUE : FALSE);
}

LRESULT RPostCardPrintDialog::OnOptionChanged(const MSG&)
{
    // These options leave the project's type alone, so a refresh is enough.
    RefreshPreview();
    return 0;
}

LRESULT RPostCardPrintDialog::OnSingleLayout(const MSG&)
{
    EnableCutMarks(true);
    ChangeProjectToLayout();
    return 0;
}

LRESULT RPostCardPrintDialog::OnSheetLayout(const MSG&)
{
    // The box is cleared before ChangeProjectToLayout, whose UpdateData reads it; done later, a
    // checked box would still reach the settings as cut marks on.
    SendDlgItemMessage(kCutMarks, BM_SETCHECK, BST_UNCHECKED);
    EnableCutMarks(false);
    ChangeProjectToLayout();
    return 0;
}

void RPostCardPrintDialog::ChangeProjectToLayout()
{
    // Brings the clicked button into m_nLayoutChoice first, as the choice below would otherwise go
    // by the previous layout.
    UpdateData(TRUE);
    if (auto* project = dynamic_cast<RPostCardProject*>(m_pPrefs->GetProject()))
    {
        if (m_nLayoutChoice == kTwoPanelLayout)
            project->ChangeToTwoPanelPostCard();
        else
            project->ChangeToPostCard();
    }
    // Runs for a project of another kind too, even though its type was not changed.
    UpdatePreview(false);
}
