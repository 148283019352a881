#include "printing/RPrintJob.h"

#include "framework/printing/RPrinter.h"
#include "framework/printing/RPrinterDrawingSurface.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <memory>

void RPrintJob::Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& transform,
                           RPrinter* printer, const RIntRect& printableRect, RPrinterStatus* status)
{
    m_pProject = project;
    m_pSurface = surface;
    m_Transform = transform;
    m_pPrinter = printer;
    m_PrintableRect = printableRect;
    m_pStatus = status;
}

void RPrintJob::Prepare(RProject* project, int)
{
    m_pProject = project;
    m_pSurface = nullptr;
    m_pPrinter = project->GetPrintPrefs() != nullptr ? project->GetPrintPrefs()->GetPrinter() : nullptr;
    if (m_pPrinter == nullptr)
        m_pPrinter = project->GetDocumentPrinter();
    m_PrintableRect = m_pPrinter->GetPrintableArea();
}

void RPrintJob::Run()
{
    if (m_pSurface != nullptr)
    {
        PrintCopies();
        return;
    }
    const std::unique_ptr<RPrinterDrawingSurface> surface(m_pPrinter->CreateDrawingSurface(nullptr));
    surface->SetDocumentInfo(m_pProject->GetDefaultTitle(), m_pPrinter->GetPortName());
    if (!surface->OpenDocument() || !surface->OpenPage())
        ThrowException(kCannotOpenOrWrite);
    // Sheet units onto the page, whose origin is the printable area's corner.
    m_Transform = R2dTransform();
    RPrinter::GetBaseTransform(m_Transform, surface->GetDPI().width);
    m_Transform.PreTranslate(static_cast<float>(-m_PrintableRect.left),
                             static_cast<float>(-m_PrintableRect.top));
    m_pSurface = surface.get();
    PrintCopies();
    m_pSurface = nullptr;
    if (surface->IsPrintingCanceled())
        ThrowException(kPrintingCancelled);
    if (!surface->ClosePage() || !surface->CloseDocument())
        ThrowException(kCannotOpenOrWrite);
}

void RPrintJob::PrintCopies()
{
    const RFullPanelBitmapRun run(m_pProject);
    for (int p = 0; p < m_pProject->GetPanelCount(); ++p)
    {
        RPanel* panel = m_pProject->GetPanel(p);
        const RIInfoArray& items = panel->GetItemInfos();
        for (int i = 0; i < items.Count(); ++i)
        {
            if (!items[i].IsSelected() || !items[i].IsActive())
                continue;
            m_pSurface->Save();
            panel->GetDeviceTransform(*m_pSurface, m_Transform, m_pPrinter, m_PrintableRect, i, 0, false);
            m_pSurface->Restore();
            ++m_nPrintedItems;
        }
    }
}
