// The document's printer: following printer changes and settling the
// printer a file was written for.
#include "app/RCorvaneDocument.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/core/RAlert.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework/views/RView.h"
#include "printing/RPrintPrefs.h"
#include "projects/RProject.h"

namespace
{

// Bits of the flags that ChangePrinter tests; one call may carry several. kMayHaveGone also makes
// it take the default printer instead of the one passed in.
constexpr std::uint32_t kMayHaveGone = 0x1;
constexpr std::uint32_t kSettingsChanged = 0x4;
constexpr std::uint32_t kDefaultChanged = 0x8;
constexpr std::uint32_t kAlways = 0x20;

bool IsAuthoring()
{
    return RApplication::m_gsApplicationGlobals.m_fAuthoring;
}


// The PDF printer has no paper of its own: one that names the stored
// printer is that printer, set to the stored paper, rather than missing.
RPrinter* PdfPrinterTakingStoredPaper(const RPrintManager& manager, const RPrinter& stored)
{
    // Paper is left out of the comparison because it is set below. Null tells ResolveStoredPrinter
    // to treat the printer as missing.
    RPrinter* named = manager.FindPrinter(stored, RPrinter::kCompareName | RPrinter::kCompareDriver);
    if (named == nullptr || named->IsTemplate() || !named->IsPdfPrinter() ||
        !named->IsPaperSupported(stored.GetPaperSize()))
        return nullptr;
    // PreferPaper hands back the earlier settings, which are dropped: the stored paper is meant to
    // stay in force.
    RPrinter::EPaperSize previousPaper;
    RPrinter::EOrientation previousOrientation;
    named->PreferPaper(stored.GetPaperSize(), stored.GetOrientation(), previousPaper, previousOrientation);
    return named;
}
} // namespace

void RCorvaneDocument::FollowPrinterInPrintPrefs()
{
    if (m_pProject && m_pProject->GetPrintPrefs() != nullptr)
        m_pProject->GetPrintPrefs()->SetPrinter(GetPrinterA());
}

// Decides whether a printer change concerns this document and, if so, takes the printer over and
// lays the panels out again. The views are redrawn in either case.
void RCorvaneDocument::ChangePrinter(RPrinter* printer, std::uint32_t flags)
{
    RPrinter* current = GetPrinterA();
    const bool similar =
        current != nullptr && printer != nullptr && current->IsSimilar(*printer, kSimilarPrinterMask);
    // A new default matters only to a document that follows the default. Changed settings or a
    // lost printer matter only when the printer passed in is similar to the document's own.
    const bool act = (flags & kAlways) != 0 || (m_fFollowsDefaultPrinter && (flags & kDefaultChanged) != 0) ||
                     (similar && (flags & (kSettingsChanged | kMayHaveGone)) != 0);
    if (act)
    {
        // Saved before the layout and put back after it, so that the panels keep their scales. The
        // restore also runs when the user declines the change.
        YPanelPrintableAreaScaleCollection scales;
        if (m_pProject)
            m_pProject->SavePanelScales(scales);
        bool change = true;
        RPrinter* use = printer;
        if ((flags & kMayHaveGone) != 0)
        {
            // A document with its own printer asks before leaving it; one that follows the default
            // moves over without a question.
            if (!m_fFollowsDefaultPrinter && similar)
                change = RAlert::QueryUser(kPrinterQuestionStringId) == kAlertYes;
            if (change)
                use = RPrintManager::GetPrintManager().GetDefaultPrinter();
        }
        // Without a default printer to move to, the document keeps its current one.
        if (change && use != nullptr)
        {
            SetPrinterA(use);
            FollowPrinterInPrintPrefs();
            if (m_pProject)
                m_pProject->LayoutPanels(use, static_cast<int>(flags));
        }
        if (m_pProject)
            m_pProject->RestorePanelScales(scales);
    }
    InvalidateAllViews(true);
}

// Settles the printer read from a file: an installed match is used, otherwise the stored one is
// kept as a template or the default takes its place. A null printer changes nothing.
void RCorvaneDocument::ResolveStoredPrinter(RPrinter* stored, bool fAsk)
{
    if (stored == nullptr)
        return;
    RPrintManager& manager = RPrintManager::GetPrintManager();
    RPrinter* found = manager.FindPrinter(*stored, kStoredPrinterMask);
    if (found == nullptr)
        found = PdfPrinterTakingStoredPaper(manager, *stored);
    if (found != nullptr && !found->IsTemplate())
    {
        found->Update(0, 1);
        SetPrinterA(found);
        // Cleared before ChangePrinter, which reads it to decide whether to act and whether to
        // ask.
        m_fFollowsDefaultPrinter = false;
        ChangePrinter(GetPrinterA(), kStoredPrinterFlags);
    }
    else
    {
        // Authoring keeps the stored printer unasked. Otherwise the user chooses, with Yes meaning
        // the default; when fAsk is false the default is taken silently.
        bool keepStored = IsAuthoring();
        if (!keepStored && fAsk)
            keepStored = RAlert::QueryUser(kPrinterQuestionStringId) != kAlertYes;
        if (keepStored)
        {
            // Here found is either null or already a template, and a template is used again rather
            // than added twice.
            RPrinter* kept = found != nullptr ? found : manager.AddPrinterA(*stored);
            SetPrinterA(kept);
            kept->MakeTemplate(RPrinter::kTemplateKeptStored);
            m_fFollowsDefaultPrinter = false;
            FollowPrinterInPrintPrefs();
            if (m_pProject)
                m_pProject->LayoutPanels(kept, static_cast<int>(kStoredPrinterFlags));
        }
        else
        {
            // Laid out for the stored printer first, so the change to the
            // default keeps the panels' contents where they were.
            SetPrinterA(stored);
            if (m_pProject)
                m_pProject->LayoutPanels(stored, static_cast<int>(kStoredPrinterFlags));
            SetPrinterA(manager.GetDefaultPrinter());
            ChangePrinter(GetPrinterA(), kStoredPrinterFlags);
        }
    }
    if (RView* view = GetActiveView())
        view->XUpdateAllViews(kUpdateRedraw, 0);
}
