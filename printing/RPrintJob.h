// A print run of a project: every selected, active item of every panel,
// placed by its panel on the surface it prints on. The project makes the job
// of its kind, runs it and reads back the failures it collected.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/core/ErrorCodes.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RRect.h"

class RDrawingSurface;
class RPrinter;
class RPrinterStatus;
class RProject;

// The failure codes of one run, in the order they happened.
using RExceptionCollection = RArray<YException>;

class RPrintJob
{
public:
    RPrintJob() = default;
    virtual ~RPrintJob() = default;
    RPrintJob(const RPrintJob&) = delete;
    RPrintJob& operator=(const RPrintJob&) = delete;

    // Printing onto a surface the caller owns: a preview or a page already open.
    virtual void Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& transform,
                            RPrinter* printer, const RIntRect& printableRect, RPrinterStatus* status);
    // Printing a document on the print preferences' printer.
    virtual void Prepare(RProject* project, int argument);
    // Throws a failure code; kPrintingCancelled when the run was cancelled.
    virtual void Run();
    // Each printable item once, on the surface in hand.
    virtual void PrintCopies();

    RExceptionCollection& GetExceptionCollection() { return m_Exceptions; }
    int GetPrintedItemCount() const { return m_nPrintedItems; }

protected:
    RProject* m_pProject = nullptr;
    RDrawingSurface* m_pSurface = nullptr;
    R2dTransform m_Transform;
    RPrinter* m_pPrinter = nullptr;
    RIntRect m_PrintableRect;
    RPrinterStatus* m_pStatus = nullptr;
    RExceptionCollection m_Exceptions{4};
    int m_nPrintedItems = 0;
};

// Greeting cards, note pads, photos, post cards and trifolds: never spread over several sheets.
class RNonPosterizablePrintJob : public RPrintJob
{
};

// Labels, round labels and business cards.
class RLabelPrintJob : public RPrintJob
{
};

// Banners, tile by tile.
class RBannerPrintJob : public RPrintJob
{
};
