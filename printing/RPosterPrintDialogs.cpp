/*
 * Runs the poster size list of two print dialogs and the mirror check box of the sign dialog. The
 * shared base loads the stored list index on the first attach, fills the list when the dialog
 * opens, and writes the index back together with the sheet count it stands for. The sign dialog
 * also writes the size while attaching and refreshes the preview on a change; the calendar dialog
 * writes it on apply. Signs of the greeting project type get another title and have the mirror
 * option hidden and held at off.
 */
#include "printing/RPosterPrintDialogs.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

#include <string>

namespace
{

// The sign band is 14 units taller to hold the mirror option, which SignControls places at 30,
// below the list.
constexpr SHORT kPosterBandHeight = 28;
constexpr SHORT kSignBandHeight = 42;

std::vector<DialogItemTemplate> PosterControls()
{
    // The list's height of 120 includes its dropped-down part, so it may exceed the 28-unit band.
    return {
        MakeChildItem("Static", 2018, 0, 0, 118, 10, SS_LEFT, "Poster size:"),
        MakeChildItem("ComboBox", RPosterPrintDialog::kPosterSize, 0, 11, 118, 120,
                      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    };
}

std::vector<DialogItemTemplate> SignControls()
{
    std::vector<DialogItemTemplate> items = PosterControls();
    for (DialogItemTemplate& item : MakeCaptionedOption(RSignPrintDialog::kMirrorOption, 0, 30, 118,
                                                        BS_AUTOCHECKBOX | WS_TABSTOP,
                                                        "Print mirrored for iron-ons"))
        items.push_back(std::move(item));
    return items;
}

} // namespace

RPosterPrintDialog::RPosterPrintDialog(UINT templateId, const std::vector<DialogItemTemplate>& ownControls,
                                       SHORT height, CWnd* parent)
    : RStandardPreviewPrintDialog(templateId, parent)
{
    AddKindControls(ownControls, height);
}

void RPosterPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    RStandardPreviewPrintDialog::AttachPrintPrefs(prefs);
    // The first attach opens on the stored size, never on the dialog's blank one.
    if (!m_bAttached)
    {
        // Later attaches keep the size picked in the dialog instead of reloading the stored one.
        m_bAttached = true;
        m_nPosterSizeIndex = prefs.m_nPosterSize;
    }
}

BOOL RPosterPrintDialog::OnInitDialog()
{
    RStandardPreviewPrintDialog::OnInitDialog();
    // The list is unsorted, so entry i keeps its place and means (i + 1) x (i + 1) sheets;
    // WritePosterSize relies on this order.
    for (int tiles = 1; tiles <= RPrintPrefs::kLastPosterSize + 1; ++tiles)
    {
        const std::string text = tiles == 1 ? std::string("One sheet")
                                            : std::to_string(tiles) + " x " + std::to_string(tiles) + " sheets";
        SendDlgItemMessage(kPosterSize, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendDlgItemMessage(kPosterSize, CB_SETCURSEL, static_cast<WPARAM>(m_nPosterSizeIndex));
    return TRUE;
}

void RPosterPrintDialog::WritePosterSize(RPrintPrefs& prefs) const
{
    prefs.m_nPosterSize = m_nPosterSizeIndex;
    // The print job takes the square root of this count to get its tiles per side, so it must be a
    // square: index 2 stores 9 pages, 3 across and 3 down.
    prefs.m_nPosterPages = (m_nPosterSizeIndex + 1) * (m_nPosterSizeIndex + 1);
}

LRESULT RPosterPrintDialog::OnPosterSizeChange(const MSG&)
{
    const auto index = static_cast<int>(SendDlgItemMessage(kPosterSize, CB_GETCURSEL));
    // CB_GETCURSEL gives -1 when nothing is selected; the last valid index then stays.
    if (index >= 0 && index <= RPrintPrefs::kLastPosterSize)
        m_nPosterSizeIndex = index;
    return 0;
}

BEGIN_MESSAGE_MAP(RSignPrintDialog, RPosterPrintDialog)
ON_CONTROL(BN_CLICKED, RSignPrintDialog::kMirror, &RSignPrintDialog::OnMirror)
ON_CONTROL(CBN_SELCHANGE, RPosterPrintDialog::kPosterSize, &RSignPrintDialog::OnSignPosterSizeChange)
END_MESSAGE_MAP()

RSignPrintDialog::RSignPrintDialog(CWnd* parent) : RPosterPrintDialog(kTemplateId, SignControls(), kSignBandHeight, parent)
{
    SetCaptionedOptions({kMirrorOption});
}

bool RSignPrintDialog::IsGreeting() const
{
    const RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    return project != nullptr && project->GetProjectType() == kGreetingType;
}

void RSignPrintDialog::AttachPrintPrefs(RPrintPrefs& prefs)
{
    RPosterPrintDialog::AttachPrintPrefs(prefs);
    // On a repeated attach this puts the dialog's own choice into the newly attached preferences.
    WritePosterSize(prefs);
    m_bMirror = prefs.m_bMirror != 0 ? 1 : 0;
    // A hidden mirror option never mirrors.
    if (IsGreeting())
        m_bMirror = 0;
}

void RSignPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RPosterPrintDialog::ApplyToPrintPrefs(prefs);
    WritePosterSize(prefs);
    prefs.m_bMirror = static_cast<std::uint8_t>(m_bMirror != 0 && !IsGreeting() ? 1 : 0);
}

void RSignPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RPosterPrintDialog::DoDataExchange(exchange);
    DDX_Check(exchange, kMirror, m_bMirror);
}

BOOL RSignPrintDialog::OnInitDialog()
{
    RPosterPrintDialog::OnInitDialog();
    if (IsGreeting())
    {
        SetKindTitle(kGreetingTitle, kGreetingHelpId);
        HideOption(kMirror);
    }
    return TRUE;
}

LRESULT RSignPrintDialog::OnMirror(const MSG&)
{
    // The automatic check box flips itself on each click, so flipping the member keeps both in
    // step without reading the control.
    m_bMirror = m_bMirror != 0 ? 0 : 1;
    UpdatePreview(false);
    return 0;
}

LRESULT RSignPrintDialog::OnSignPosterSizeChange(const MSG& message)
{
    OnPosterSizeChange(message);
    UpdatePreview(false);
    return 0;
}

BEGIN_MESSAGE_MAP(RCalendarPrintDialog, RPosterPrintDialog)
ON_CONTROL(CBN_SELCHANGE, RPosterPrintDialog::kPosterSize, &RCalendarPrintDialog::OnPosterSizeChange)
END_MESSAGE_MAP()

RCalendarPrintDialog::RCalendarPrintDialog(CWnd* parent)
    : RPosterPrintDialog(kTemplateId, PosterControls(), kPosterBandHeight, parent)
{
}

void RCalendarPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RPosterPrintDialog::ApplyToPrintPrefs(prefs);
    WritePosterSize(prefs);
}
