/*
 * Prepares a project for printing and, if that succeeds, keeps a printer status window alive
 * throughout its Print call.
 */
#include "printing/RPrintCommand.h"

#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinterStatusWindow.h"
#include "platform/shell/CWinApp.h"
#include "projects/RProject.h"

bool PrintProject(RProject& project)
{
    if (!project.PreparePrinting())
        return false;
    RPrinterStatusWindow window(*RPrintManager::GetPrintManager().GetStatus(), AfxGetMainWnd());
    project.Print(nullptr);
    return true;
}
