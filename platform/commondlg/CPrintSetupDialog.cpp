/*
 * Builds the print setup dialog from an in-memory template and copies the chosen paper and
 * orientation back to the printer. The constructor fixes the paper list and lays out one radio
 * button per entry; from then on a button's id minus kPaperFirst is its index in m_papers, which
 * Choose and OnOK both rely on. OnInitDialog checks the buttons for the printer's current values
 * and OnOK reads them back. The printer is held by reference, so it must outlive the dialog.
 */
#include "platform/commondlg/CPrintSetupDialog.h"

#include "platform/commondlg/CommDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"

#include <algorithm>

namespace
{
const char* PaperText(EPrinterPaper paper)
{
    switch (paper)
    {
    case EPrinterPaper::kLetter:
        return "Letter";
    case EPrinterPaper::kLegal:
        return "Legal";
    case EPrinterPaper::kA4:
        return "A4";
    case EPrinterPaper::kB5:
        return "B5";
    case EPrinterPaper::kTabloid:
        return "Tabloid";
    case EPrinterPaper::kA3:
        return "A3";
    }
    return "";
}

DialogItemTemplate Control(WORD id, const char* text, DWORD style, SHORT x, SHORT y)
{
    DialogItemTemplate item;
    item.className = "Button";
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
    item.x = x;
    item.y = y;
    item.cx = 60;
    item.cy = 12;
    return item;
}

DialogTemplate SetupTemplate(const RPrinterInfo& printer, const std::vector<EPrinterPaper>& papers)
{
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = "Page Setup - " + printer.name;
    frame.cx = 150;
    // At least two rows are counted, because the two orientation buttons need them even beside a
    // single paper: one paper gives 2 * 14 + 34 = 62, five give 104.
    frame.cy = static_cast<SHORT>(std::max<std::size_t>(papers.size(), 2) * 14 + 34);
    // WS_GROUP on the first paper and again on Portrait makes two separate radio groups; without
    // the second one, picking an orientation would clear the paper.
    for (std::size_t index = 0; index < papers.size(); ++index)
        frame.items.push_back(Control(static_cast<WORD>(kPaperFirst + index), PaperText(papers[index]),
                                      BS_AUTORADIOBUTTON | (index == 0 ? WS_GROUP : 0), 7,
                                      static_cast<SHORT>(7 + 14 * index)));
    frame.items.push_back(Control(kPortraitButton, "&Portrait", BS_AUTORADIOBUTTON | WS_GROUP, 80, 7));
    frame.items.push_back(Control(kLandscapeButton, "&Landscape", BS_AUTORADIOBUTTON, 80, 21));
    const SHORT row = static_cast<SHORT>(frame.cy - 20);
    DialogItemTemplate ok = Control(IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP, 36, row);
    ok.cx = 50;
    DialogItemTemplate cancel = Control(IDCANCEL, "Cancel", BS_PUSHBUTTON, 92, row);
    cancel.cx = 50;
    frame.items.push_back(ok);
    frame.items.push_back(cancel);
    return frame;
}
} // namespace

CPrintSetupDialog::CPrintSetupDialog(RPrinterInfo& printer, CWnd* parent) : m_printer(printer)
{
    m_pParentWnd = parent;
    m_papers = printer.supportedPapers;
    // A printer that lists no papers still offers its current one, so the id range given to
    // CheckRadioButton is never empty.
    if (m_papers.empty())
        m_papers.push_back(printer.paper);
    InitModalIndirect(SetupTemplate(printer, m_papers), ResourceName::FromText(kPrintSetupDialogName));
}

BOOL CPrintSetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Cleared at each start, so a run that is cancelled reports no change even after an earlier
    // OK.
    m_changed = false;
    Choose(m_printer.paper, m_printer.orientation);
    return TRUE;
}

void CPrintSetupDialog::Choose(EPrinterPaper paper, EPrinterOrientation orientation)
{
    const auto found = std::find(m_papers.begin(), m_papers.end(), paper);
    if (found != m_papers.end())
        CheckRadioButton(kPaperFirst, kPaperFirst + static_cast<int>(m_papers.size()) - 1,
                         kPaperFirst + static_cast<int>(found - m_papers.begin()));
    CheckRadioButton(kPortraitButton, kLandscapeButton,
                     orientation == EPrinterOrientation::kLandscape ? kLandscapeButton : kPortraitButton);
}

void CPrintSetupDialog::OnOK()
{
    // Starting from the printer's own paper keeps it when no paper button is checked.
    EPrinterPaper paper = m_printer.paper;
    for (std::size_t index = 0; index < m_papers.size(); ++index)
        if (IsDlgButtonChecked(kPaperFirst + static_cast<int>(index)) == BST_CHECKED)
            paper = m_papers[index];
    const EPrinterOrientation orientation = IsDlgButtonChecked(kLandscapeButton) == BST_CHECKED
                                                ? EPrinterOrientation::kLandscape
                                                : EPrinterOrientation::kPortrait;
    // Compared before the assignments below, which would make both sides equal.
    m_changed = paper != m_printer.paper || orientation != m_printer.orientation;
    m_printer.paper = paper;
    m_printer.orientation = orientation;
    EndDialog(IDOK);
}
