/*
 * Prepares the label and banner print dialogs as they open and carries the banner's options into
 * the settings. Both let the selectable preview dialog do its own setup first and then adjust the
 * result. The banner adds its buttons in the constructor, picks the fitting pair once the project
 * is known, and passes the choice through DoDataExchange to m_nBannerChoice and on to the settings
 * in ApplyToPrintPrefs.
 */
#include "printing/RKindPrintDialogs.h"

#include "app/RCorvaneDocument.h"
#include "platform/dialogs/DataExchange.h"
#include "printing/MergeDialogLayout.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

namespace
{
constexpr SHORT kBannerBandHeight = 26;
} // namespace

BOOL RLabelPrintDialog::OnInitDialog()
{
    // The sheet is laid out for the document's own printer before it is shown.
    RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    if (RCorvaneDocument* document = project != nullptr ? project->GetDocument() : nullptr)
        document->ChangePrinter(document->GetPrinterA(), RCorvaneDocument::kPickedPrinterFlags);
    RSelectablePreviewPrintDialog::OnInitDialog();
    // The sheet opens with every label that can print picked.
    GetSelectablePreviewCtrl()->SelectAll();
    return TRUE;
}

RBannerPrintDialog::RBannerPrintDialog(CWnd* parent) : RSelectablePreviewPrintDialog(kTemplateId, parent)
{
    // WS_GROUP on the first button of each pair makes the pairs separate radio groups. Both pairs
    // take the same two rows, y 0 and 13, because OnInitDialog hides one of them.
    const DWORD first = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP;
    AddKindControls({MakeChildItem("Button", kWideChoices[0], 0, 0, 118, 10, first, "Print &left to right"),
                     MakeChildItem("Button", kWideChoices[1], 0, 13, 118, 10, BS_AUTORADIOBUTTON, "Print &right to left"),
                     MakeChildItem("Button", kTallChoices[0], 0, 0, 118, 10, first, "Print &top to bottom"),
                     MakeChildItem("Button", kTallChoices[1], 0, 13, 118, 10, BS_AUTORADIOBUTTON, "Print &bottom to top")},
                    kBannerBandHeight);
}

void RBannerPrintDialog::ApplyToPrintPrefs(RPrintPrefs& prefs)
{
    RSelectablePreviewPrintDialog::ApplyToPrintPrefs(prefs);
    prefs.m_nBannerChoice = m_nBannerChoice;
    prefs.m_bVerticalBanner = static_cast<std::uint8_t>(m_bVertical != 0 ? 1 : 0);
}

BOOL RBannerPrintDialog::OnInitDialog()
{
    RSelectablePreviewPrintDialog::OnInitDialog();
    // Orientation 0 picks the tall pair, so 1000 and 1001 are hidden while 1002 and 1003 show
    // disabled. Without a project the wide pair stays.
    RProject* project = m_pPrefs != nullptr ? m_pPrefs->GetProject() : nullptr;
    if (project != nullptr && project->GetOrientation() == 0)
        m_bVertical = 1;
    for (const int id : m_bVertical ? kWideChoices : kTallChoices)
        HideOption(id);
    for (const int id : m_bVertical ? kTallChoices : kWideChoices)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    // The base ran while m_bVertical could still be 0, so the choice is loaded again, now into the
    // pair that shows.
    UpdateData(FALSE);
    return TRUE;
}

void RBannerPrintDialog::DoDataExchange(CDataExchange* exchange)
{
    RSelectablePreviewPrintDialog::DoDataExchange(exchange);
    DDX_Radio(exchange, m_bVertical ? kTallChoices[0] : kWideChoices[0], m_nBannerChoice);
}
