#include "projects/RGreetingCardProject.h"

#include "printing/RPrintJob.h"
#include "projects/RPanel.h"

RPrintJob* RGreetingCardProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}

void RGreetingCardProject::LayoutPanels(RPrinter* printer, int reason)
{
    RProject::LayoutPanels(printer, reason);
    for (int index = 0; index < GetPanelCount(); ++index)
    {
        RPanel* panel = GetPanel(index);
        panel->BalanceContentMargins();
        panel->FitBackdrop();
        panel->FitBorder();
    }
    // The panels were activated on their strips: fit the view to the page.
    if (RPanel* current = GetCurrentPanel())
        current->Activate();
}
