/*
 * Drives a print or preview run through nested loops over sides, copies, sheets, items, panels and
 * tiles, with label, banner and non-posterizable jobs supplying their own versions of some levels.
 * Initialize or Prepare must come first, as they settle the surface, printer, preferences and
 * merge list that the loops read. The loop positions live in members, so a method finds its panel,
 * item and tile there rather than in arguments. For each tile the job gives the panel its merge
 * entry, builds a transform and draws. A cancel or failure travels up as an exception, and Run
 * ends the status and aborts the document before passing it on.
 */
#include "printing/RPrintJob.h"

#include "app/RCorvaneDocument.h"
#include "framework/core/RAlert.h"
#include "framework/images/RSharedPictureRun.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "framework/printing/RPrinterDrawingSurface.h"
#include "framework/printing/RPrinterStatus.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/Threads.h"
#include "platform/window/Timers.h"
#include "printing/REnvelopeFeed.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr DWORD kTurnPaperPauseMs = 1000;
constexpr DWORD kPumpStepMs = 10;

// One second with the messages dispatched, so the status window's Cancel can end it early.
void ProcessEventsForASecond(RCancelPrintingSignal& signal)
{
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: a start of 0xFFFFFF00 and a
    // present count of 0x100 give 512 ms.
    while (!signal.IsCancelled() && GetTickCount() - start < kTurnPaperPauseMs)
    {
        MSG message{};
        // The queue is emptied before each sleep, so a click on Cancel is handled before the
        // signal is tested again.
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        Sleep(kPumpStepMs);
    }
}

RPrintJob::RWait& TurnPaperWait()
{
    // One wait is shared by the jobs of the process; it is built on first use and stays until
    // SetTurnPaperWait replaces it.
    static RPrintJob::RWait wait = ProcessEventsForASecond;
    return wait;
}

// Halves away from zero.
LONG RoundToNearest(float value)
{
    // The cast cuts toward zero, so the half is added in the value's own direction: 2.5 gives 3
    // and -2.5 gives -3.
    return static_cast<LONG>(value >= 0.0f ? value + 0.5f : value - 0.5f);
}

} // namespace

void RPrintJob::SetTurnPaperWait(RWait wait)
{
    // An empty function brings the default wait back, so the stored one can be called without a
    // test.
    TurnPaperWait() = wait ? std::move(wait) : RWait(ProcessEventsForASecond);
}

RPrintJob::~RPrintJob()
{
    // Only a surface that Prepare created is destroyed here; one passed to Initialize stays the
    // caller's. The flag also makes the cast valid, since it is set together with a printer's own
    // surface.
    if (m_bOwnsSurface)
        RPrinter::DestroyDrawingSurface(static_cast<RPrinterDrawingSurface*>(m_pSurface));
}

// Fills in what the caller supplies before calling Prepare, which fetches a printer, surface or
// preferences only where the pointer is still null.
void RPrintJob::Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& base,
                           RPrinter* printer, const RIntRect& printable, RPrinterStatus* status)
{
    m_pSurface = surface;
    m_pStatus = status;
    m_PrintableRect = printable;
    m_pPrinter = printer;
    m_BaseTransform = base;
    m_pPrefs = project->GetPrintPrefs();
    Prepare(project, nullptr);
}

void RPrintJob::Prepare(RProject* project, RCancelPrintingSignal* cancelSignal)
{
    m_pProject = project;
    if (m_pPrefs == nullptr)
        m_pPrefs = project->GetPrintPrefs();
    if (m_pPrefs == nullptr)
        ThrowException(kRequiredDataMissing);
    m_nSide = m_pPrefs->m_nSide;
    if (m_pPrinter == nullptr)
        m_pPrinter = project->GetDocumentPrinter();
    // One signal for the surface and the status display, so the display's Cancel stops the run.
    m_pCancelSignal = cancelSignal;
    if (m_pSurface == nullptr)
    {
        if (m_pCancelSignal == nullptr)
            m_pCancelSignal = &m_OwnCancelSignal;
        m_pSurface = m_pPrinter->CreateDrawingSurface(m_pCancelSignal);
        m_bOwnsSurface = true;
    }
    // A preview is recognised by its surface, so this must wait until the surface is settled.
    // InitializeMerge below depends on the result when it counts entries.
    m_bPreview = IsPreview();
    if (RPrinterDrawingSurface* printerSurface = GetPrinterSurface())
        printerSurface->SetColoringBookMode(m_pPrefs->m_bColoringBook != 0);
    // Nine poster pages give 3 tiles per side. The lower limit of 1 matters because
    // BuildPageTransform divides by this number.
    m_nTilesPerSide = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_pPrefs->m_nPosterPages))));
    InitializeMerge();
    // The shared status display is used only for a real print run whose caller passed neither a
    // signal nor a status of its own.
    if (!m_bPreview && cancelSignal == nullptr && m_pStatus == nullptr)
    {
        m_pStatus = RPrintManager::GetPrintManager().GetStatus();
        if (m_pCancelSignal == nullptr)
            m_pCancelSignal = &m_OwnCancelSignal;
    }
}

RPanel* RPrintJob::GetCurrentPanel()
{
    return m_pProject->GetPanel(m_nPanelIndex);
}

template <class F>
void RPrintJob::ForEachPanelOfSide(F&& printPanel)
{
    // The walk runs on the member because GetCurrentPanel reads it. Afterwards the index stands
    // one past the side's last panel, so code that needs a panel must call ResetPanelIndex first.
    const int end = GetEndPanel();
    for (m_nPanelIndex = GetFirstPanel(); m_nPanelIndex < end; ++m_nPanelIndex)
        printPanel();
}

void RPrintJob::ReportMergeFailures()
{
    if (m_Failures.Count() > 0 && !m_bPreview)
        RAlert::AlertUser(kNoEntriesPrintedAlert);
}

void RPrintJob::FindNextMergeEntry()
{
    if (!m_bMerging)
        return;
    // Cleared first, so that each way out without a match reports that there is no entry.
    m_bHaveMergeEntry = false;
    // The entries of this copy are used up.
    if (m_nMergeIndex >= m_nSelectedMergeCount)
        return;
    for (; m_MergeIterator != m_MergeEnd; ++m_MergeIterator)
    {
        RMergeEntry* entry = *m_MergeIterator;
        if (!entry->IsSelected())
            continue;
        // An entry is tested by associating it with the project, and the iterator stays on the
        // first one accepted. The search therefore changes what the panels show, even if that
        // entry is not printed next.
        if (m_pProject->Associate(entry))
        {
            m_bHaveMergeEntry = true;
            return;
        }
        m_Failures.Append(entry->GetName());
    }
}

void RPrintJob::NextRecord()
{
    NextMergeEntry();
}

void RPrintJob::NextMergeEntry()
{
    if (!m_bMerging)
        return;
    // The index counts entries used, while the iterator is a place in the whole list. With A, C
    // selected and B not, using A leaves the index at 1 and the iterator on C.
    ++m_nMergeIndex;
    if (m_MergeIterator != m_MergeEnd)
        ++m_MergeIterator;
    FindNextMergeEntry();
}

int RPrintJob::GetFirstPanel()
{
    // With 4 panels, 2 per side, side 0 covers panels 0 and 1 and side 1 covers 2 and 3. A
    // one-sided project starts at 0 whatever the side.
    if (m_nSide == 0 || m_pProject->GetPrintSideCount() < 2)
        return 0;
    return m_pProject->GetProjInfo().m_PanelsPerSide;
}

int RPrintJob::GetEndPanel()
{
    // A one-sided sheet prints every panel: the record's per-side count is capped for big sheets.
    if (m_nSide == 1 || m_pProject->GetPrintSideCount() < 2)
        return m_pProject->GetPanelCount();
    return std::min<int>(m_pProject->GetProjInfo().m_PanelsPerSide, m_pProject->GetPanelCount());
}

int RPrintJob::GetPanelsPerSide()
{
    return std::max(GetEndPanel() - GetFirstPanel(),
                    static_cast<int>(m_pProject->GetProjInfo().m_MaxItemCount));
}

int RPrintJob::GetPageCount()
{
    const RIntSize grid = m_pProject->GetTileGrid();
    const int end = GetEndPanel();
    // One panel with room for 4 items gives 4 entries per sheet, so 10 selected entries need 3
    // sheets. The guards keep an empty project from dividing by zero and a job without merging at
    // one sheet.
    const int perSheet = end > 0 ? std::max(end, GetPanelsPerSide()) / end : 1;
    const int sheets = std::max(1, DivideRoundingUp(m_nSelectedMergeCount, std::max(1, perSheet)));
    const int sides = m_bPreview ? 1 : m_pProject->GetPrintSideCount();
    return sides * m_pPrefs->m_nCopies * m_pPrefs->m_nPosterPages * grid.width * grid.height * sheets;
}

int RPrintJob::GetItemCount()
{
    return m_pProject->GetPrintItemCount() * m_pPrefs->m_nCopies * m_pPrefs->m_nPosterPages;
}

int RPrintJob::CountSelectedItems()
{
    RPanel* panel = GetCurrentPanel();
    if (panel == nullptr)
        return 0;
    int count = 0;
    const RIInfoArray& items = panel->GetItemInfos();
    for (int i = 0; i < items.Count(); ++i)
    {
        if (items[i].m_State == RIInfo::kSelected)
            ++count;
    }
    return count;
}

const RIInfo* RPrintJob::GetCurrentItemInfo()
{
    RPanel* panel = GetCurrentPanel();
    const int index = GetItemIndex();
    // PrintItems takes its item count from the side's first panel, so a panel with a shorter list
    // can be asked for an index past its end. The null makes such a cell count as neither selected
    // nor active.
    if (panel == nullptr || index < 0 || index >= panel->GetItemInfos().Count())
        return nullptr;
    return &panel->GetItemInfos()[index];
}

bool RPrintJob::IsCurrentItemSelected()
{
    const RIInfo* item = GetCurrentItemInfo();
    return item != nullptr && item->m_State == RIInfo::kSelected;
}

bool RPrintJob::IsCurrentItemActive()
{
    const RIInfo* item = GetCurrentItemInfo();
    return item != nullptr && item->IsActive();
}

void RPrintJob::CountMergeEntries()
{
    m_nSelectedMergeCount = m_bPreview ? 1 : m_pMergeData->CountSelected();
    // A list with nothing selected turns merging off, and the job then prints like one without a
    // list.
    if (m_nSelectedMergeCount <= 0)
        m_bMerging = false;
}

int RPrintJob::GetPosterPageCount()
{
    // A preview draws one tile, matching BuildPageTransform, which does not enlarge a preview.
    return m_bPreview ? 1 : m_pPrefs->m_nPosterPages;
}

int RPrintJob::GetItemsPerPanel()
{
    RPanel* panel = GetCurrentPanel();
    return panel != nullptr ? panel->GetMaxItemCount() : 0;
}

int RPrintJob::GetItemIndex()
{
    return m_nItemIndex;
}

int RPrintJob::GetLastPanel()
{
    return GetEndPanel() + GetFirstPanel() - 1;
}

RPrinterDrawingSurface* RPrintJob::GetPrinterSurface() const
{
    // Null for a surface that is not a printer's; callers use this to skip page and document
    // handling in a preview.
    return dynamic_cast<RPrinterDrawingSurface*>(m_pSurface);
}

void RPrintJob::BeginPage()
{
    RPrinterDrawingSurface* surface = GetPrinterSurface();
    if (surface == nullptr)
        return;
    // A refusal that no one asked for is a failure to report, not a cancel.
    const YException refused =
        surface->IsPrintingCanceled() ? kPrintingCancelled : static_cast<YException>(kCannotOpenOrWrite);
    // What is already open is left alone, so several panels can share one page and several copies
    // one document.
    if (!surface->IsDocumentOpen() && !surface->OpenDocument())
        ThrowException(surface->IsPrintingCanceled() ? kPrintingCancelled : refused);
    if (!surface->IsPageOpen() && !surface->OpenPage())
        ThrowException(surface->IsPrintingCanceled() ? kPrintingCancelled : refused);
}

void RPrintJob::EndPage()
{
    RPrinterDrawingSurface* surface = GetPrinterSurface();
    // PrintSheets calls this even when the tiles have closed their own pages. Returning here keeps
    // such a call from counting a page twice in the status.
    if (surface == nullptr || !surface->IsPageOpen())
        return;
    if (!surface->ClosePage())
        ThrowException(surface->IsPrintingCanceled() ? kPrintingCancelled : kCannotOpenOrWrite);
    if (m_pStatus != nullptr)
        m_pStatus->PrintPage();
}

void RPrintJob::CloseOpenDocument()
{
    RPrinterDrawingSurface* surface = GetPrinterSurface();
    if (surface == nullptr || !surface->IsDocumentOpen())
        return;
    // Tested before closing, so a cancelled document reaches the abort in PrintCopies instead of
    // being finished.
    if (surface->IsPrintingCanceled())
        ThrowException(kPrintingCancelled);
    if (!surface->CloseDocument())
        ThrowException(surface->IsPrintingCanceled() ? kPrintingCancelled : kCannotOpenOrWrite);
}

void RPrintJob::AbortOpenDocument()
{
    if (RPrinterDrawingSurface* surface = GetPrinterSurface())
    {
        // Run calls this as well as PrintCopies, because a document kept open between passes can
        // meet a failure outside PrintCopies.
        if (surface->IsDocumentOpen())
            surface->AbortDocument();
    }
}

void RPrintJob::InitializeMerge()
{
    RCorvaneDocument* document = m_pProject->GetDocument();
    m_pMergeData = document != nullptr ? document->GetMergeData(false) : nullptr;
    m_pPrefs->m_nMergeMode = m_pMergeData != nullptr ? m_pMergeData->GetListKind() : 0;
    m_pPrefs->m_pMergeData = m_pMergeData;
    // Merging needs both a list and a project that shows fields from it; a list alone changes
    // nothing in the output.
    m_bMerging = m_pMergeData != nullptr && m_pProject->HasMergeFields();
    if (!m_bMerging)
        return;
    m_MergeIterator = m_pMergeData->GetMergeListStart();
    m_MergeEnd = m_pMergeData->GetMergeListEnd();
    // Counting comes first: the search compares the merge index with this count, and stops at once
    // if the count has turned merging off.
    CountMergeEntries();
    FindNextMergeEntry();
}

void RPrintJob::ResetPanelIndex()
{
    m_nPanelIndex = GetFirstPanel();
}

void RPrintJob::Restart()
{
    m_nMergeIndex = 0;
    m_nPanelIndex = 0;
    m_nItemIndex = 0;
    m_nTileIndex = 0;
    // Run stores the side of the present pass in the preferences, so reading it back here keeps
    // the pass on its side.
    m_nSide = m_pPrefs->m_nSide;
    // True lets a job without merging print at all, as PrintPanels asks for it. When merging, the
    // search in InitializeMerge sets the real value, and it needs the merge index already back at
    // 0.
    m_bHaveMergeEntry = true;
    InitializeMerge();
}

void RPrintJob::RenderItem()
{
    // A failure is collected by the project that runs the job, once.
    m_pProject->RenderCutMarks(*m_pSurface, m_OutputTransform, m_pPrinter, 0);
    GetCurrentPanel()->GetDeviceTransform(*m_pSurface, m_OutputTransform, m_pPrinter, m_PrintableRect,
                                          m_nItemIndex, 0, false);
    RPrinterDrawingSurface* surface = GetPrinterSurface();
    // Asked after each item, so a cancel during drawing stops the run here rather than at the end
    // of the page.
    if (surface != nullptr && surface->IsPrintingCanceled())
        ThrowException(kPrintingCancelled);
}

void RPrintJob::AskToTurnPaper()
{
    // Without a main window no one can turn the paper: the second side is not printed.
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow == nullptr || !mainWindow->GetSafeHwnd())
        ThrowException(kPrintingCancelled);
    for (int asked = 1;; ++asked)
    {
        // The message is sent, not posted, so the run stands still until the main window answers.
        // The signal is read after the pause, so a Cancel pressed during it still counts against a
        // positive answer.
        const LRESULT answer = ::SendMessage(mainWindow->GetSafeHwnd(), WM_APP, 0, 0);
        RCancelPrintingSignal& signal = m_pCancelSignal != nullptr ? *m_pCancelSignal : m_OwnCancelSignal;
        TurnPaperWait()(signal);
        if (answer == kTurnPaperCancel || signal.IsCancelled())
            ThrowException(kPrintingCancelled);
        if (answer != kTurnPaperBusy)
            return;
        // Limits how often a busy window is asked again; giving up is treated as a cancel.
        if (asked >= kMostBusyAnswers)
            ThrowException(kPrintingCancelled);
    }
}

void RPrintJob::PreferProjectPaper()
{
    RPrinter::EPaperSize previousPaper = RPrinter::kLetter;
    RPrinter::EOrientation previousOrientation = RPrinter::kPortrait;
    m_pPrinter->PreferPaper(static_cast<RPrinter::EPaperSize>(m_pProject->GetPrintPaperSize()),
                            m_pProject->GetOrientation() == 1 ? RPrinter::kLandscape : RPrinter::kPortrait,
                            previousPaper, previousOrientation);
}

// Makes one pass per side, beginning with the side in the preferences and switching after each: a
// first side of 1 with two sides prints 1, then 0. The preferences carry the present side during
// the run and get the first one back whether it succeeds or throws.
void RPrintJob::Run()
{
    RCorvaneDocument* document = m_pProject->GetDocument();
    const RMBCString title =
        document != nullptr ? RMBCString(document->GetTitle().GetString()) : m_pProject->GetDefaultTitle();
    const int passes = m_bPreview ? 1 : m_pProject->GetPrintSideCount();
    // A file has no paper to turn over: its passes follow one another in
    // one document, as a two-sided printer takes them.
    const bool filePrinter = !m_bPreview && m_pPrinter->IsPdfPrinter();
    const int firstSide = m_pPrefs->m_nSide;
    m_nSide = firstSide;
    bool started = false;
    if (!m_bPreview)
        for (int panel = 0; panel < m_pProject->GetPanelCount(); ++panel)
            if (RPanelView* view = m_pProject->GetPanel(panel)->GetPanelView())
                view->PrepareImagesForPrinting();
    try
    {
        for (int pass = 0; pass < passes; ++pass)
        {
            m_pPrefs->m_nSide = m_nSide;
            m_pPrefs->m_nPanelIndex = 0;
            // Only the last pass of a file closes the document; on paper each pass closes its own.
            m_bKeepDocumentOpen = filePrinter && pass + 1 < passes;
            if (m_nSide != firstSide && !filePrinter)
                AskToTurnPaper();
            PreferProjectPaper();
            // The status starts once, in the first pass, with totals that already include both
            // sides. The flag also tells the exits whether there is a status to end.
            if (!started && m_pStatus != nullptr)
            {
                m_pStatus->StartStatus(m_pPrinter->GetPrinterName(), title, m_pCancelSignal, GetItemCount(),
                                       GetPageCount());
                started = true;
            }
            SetDocumentInfo(title);
            PrintCopies();
            m_nSide = m_nSide == 1 ? 0 : 1;
        }
    }
    catch (...)
    {
        m_pPrefs->m_nSide = firstSide;
        if (started)
            m_pStatus->EndStatus();
        AbortOpenDocument();
        // The panels are put right after a failure too, so a cancelled run does not leave them on
        // a looked-ahead entry.
        EndMerge();
        throw;
    }
    m_pPrefs->m_nSide = firstSide;
    if (started)
        m_pStatus->EndStatus();
    EndMerge();
    if (filePrinter)
        ShowWrittenFile();
}

void RPrintJob::ShowWrittenFile() const
{
    const RPrinterDrawingSurface* surface = GetPrinterSurface();
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (surface == nullptr || surface->GetOutputFile().IsEmpty() || frame == nullptr || !frame->GetSafeHwnd())
        return;
    frame->SetMessageText(RAlert::FormatAlertString(kWrittenFileString, {surface->GetOutputFile()}).c_str());
}

void RPrintJob::EndMerge()
{
    // Looking ahead for the next entry gave every panel that entry.
    if (!m_bMerging)
        return;
    for (auto it = m_pProject->GetPanels().Start(); it != m_pProject->GetPanels().End(); ++it)
    {
        // Each panel goes back to the first entry recorded for it during the run, or to none if
        // nothing was recorded.
        const auto first = m_FirstEntries.find(*it);
        (*it)->Associate(first != m_FirstEntries.end() ? first->second : nullptr);
    }
}

void RPrintJob::ShowNoEntry()
{
    RPanel* panel = GetCurrentPanel();
    panel->Associate(nullptr);
    // try_emplace keeps an earlier record, so a panel that has already shown an entry is still
    // given that one at the end.
    m_FirstEntries.try_emplace(panel, nullptr);
}

void RPrintJob::PrintCopies()
{
    // This and the picture run below live until the function returns, and so span the copies of
    // the pass.
    const RFullPanelBitmapRun run(m_pProject);
    // Cells and copies of one photo draw one bitmap of it, which a PDF stores once.
    const RSharedPictureRun pictures;
    try
    {
        for (m_nCopyIndex = 0; m_nCopyIndex < m_pPrefs->m_nCopies; ++m_nCopyIndex)
        {
            // Each copy starts the merge list again, so two copies of ten entries print the ten in
            // order twice.
            Restart();
            PrintSheets();
            if (m_bPreview)
                break;
        }
        // One print document per pass: side one goes out before the paper is turned.
        if (!m_bKeepDocumentOpen)
            CloseOpenDocument();
    }
    catch (...)
    {
        // No half-drawn sheet reaches the printer.
        AbortOpenDocument();
        throw;
    }
}

void RPrintJob::PrintSheets()
{
    for (;;)
    {
        // Ten entries on a panel with four selected items take three rounds, using 4, 4 and 2.
        // Comparing with this number afterwards shows whether the round used an entry.
        const int consumed = m_nMergeIndex;
        ResetPanelIndex();
        PrintItems();
        // Closes the sheet for jobs whose PrintTiles leaves the page open to collect several
        // panels.
        EndPage();
        // Until the selected entries are used up; a sheet that took none would take none again.
        if (!m_bMerging || m_bPreview || !m_bHaveMergeEntry || m_nMergeIndex == consumed)
            return;
    }
}

void RPrintJob::PrintItems()
{
    // Read once, from the side's first panel, which PrintSheets has just made current.
    const int items = GetItemsPerPanel();
    for (m_nItemIndex = 0; m_nItemIndex < items; ++m_nItemIndex)
    {
        // The panels of the side share one entry for this item; the job moves to the next record
        // only after the whole walk.
        PrintPanels();
        NextRecord();
    }
}

void RPrintJob::PrintPanels()
{
    ForEachPanelOfSide(
        [this]
        {
            // A preview also draws active cells that are not selected, and does so even without a
            // merge entry.
            if ((IsCurrentItemSelected() || (m_bPreview && IsCurrentItemActive())) &&
                (m_bHaveMergeEntry || m_bPreview))
                PrintTiles();
        });
}

void RPrintJob::PrintTiles()
{
    // ApplyMergeEntry does not step past an entry that fits, so the nine pages of a 3 x 3 poster
    // show the same record.
    const int tiles = GetPosterPageCount();
    for (m_nTileIndex = 0; m_nTileIndex < tiles; ++m_nTileIndex)
    {
        // The entry first: a tile left without one is not opened, so no record prints twice.
        ApplyMergeEntry();
        if (!HasEntryToPrint())
            continue;
        BeginPage();
        BuildPageTransform();
        RenderItem();
        EndPage();
    }
}

void RPrintJob::ApplyMergeEntry()
{
    RPanel* panel = GetCurrentPanel();
    if (m_bMerging)
    {
        bool applied = false;
        while (m_bHaveMergeEntry && m_MergeIterator != m_MergeEnd)
        {
            RMergeEntry* entry = *m_MergeIterator;
            // The project may have accepted an entry that this panel refuses. Such an entry is
            // noted as a failure and used up, and the loop tries the next.
            if (panel->Associate(entry))
            {
                m_FirstEntries.try_emplace(panel, entry);
                applied = true;
                break;
            }
            m_Failures.Append(entry->GetName());
            NextMergeEntry();
        }
        m_bHaveMergeEntry = applied;
    }
    // When a print run has no entry left, the panel is not blanked here, as the tile is skipped
    // anyway; a preview still has to draw the empty panel.
    if (!m_bMerging || (m_bPreview && !m_bHaveMergeEntry))
        ShowNoEntry();
}

// Builds the transform from panel to page. Each Pre call acts on a point before the steps already
// in T, so the order is read from the bottom up: mirror, enlarge, move back by the tile's offset,
// place on the sheet, then remove the margins.
void RPrintJob::BuildPageTransform()
{
    RPanel* panel = GetCurrentPanel();
    const RIntRect A = panel->GetPrintableArea(m_pPrinter);

    R2dTransform T;
    // The open page's dots; without a page, the printer's.
    if (RPrinterDrawingSurface* surface = GetPrinterSurface())
    {
        const int dots = surface->IsPageOpen() ? surface->GetDPI().width : 0;
        m_pPrinter->GetBaseTransform(T, dots > 0 ? dots : m_pPrinter->GetResolution());
    }
    const bool wide = m_pProject->GetOrientation() == 1;
    m_pPrinter->CalcOrientationTransform(wide, T);

    const RIntRect P = m_pPrinter->GetPrintableArea();
    const RSize<LONG> paper = m_pPrinter->GetPaperArea();
    const LONG pw = paper.width;
    const LONG ph = paper.height;
    // Takes out the margins the printer cannot reach. If project and paper lie differently, the
    // axes change places: with pw 850 and P.right 825, y moves by -25 and x by the top margin.
    if (wide == (m_pPrinter->GetOrientation() == RPrinter::kLandscape))
        T.PreTranslate(static_cast<float>(-P.left), static_cast<float>(-P.top));
    else
        T.PreTranslate(static_cast<float>(-P.top), static_cast<float>(P.right - pw));

    const RIntSize grid = m_pProject->GetTileGrid();
    const LONG cols = grid.width;
    const LONG rows = grid.height;
    ApplyPreviewOffset(T);

    const LONG n = m_bPreview ? 1 : m_nTilesPerSide;
    const auto s = static_cast<float>(n);
    // With n = 3 and one column in the grid, tile 5 is column 2 of row 1.
    const LONG col = m_nTileIndex % (n * cols);
    const LONG row = m_nTileIndex / (n * cols);

    const RIntRect S(RoundToNearest(A.left * s), RoundToNearest(A.top * s), RoundToNearest(A.right * s),
                     RoundToNearest(A.bottom * s));

    // The first column and row begin at the enlarged page's own corner, later ones at the edge of
    // what the printer reaches.
    m_PrintableRect.left = col > 0 && n > 1 ? P.left : S.left;
    m_PrintableRect.top = row > 0 && n > 1 ? P.top : S.top;
    m_PrintableRect.right = P.right;
    m_PrintableRect.bottom = P.bottom;

    // The first tile is narrower, as it starts at S.left. With P from 25 to 825 and S.left 50,
    // firstW is 775 and stepW 800, so column 2 starts at 800 + 775 = 1575.
    const LONG firstW = (n > 1 ? P.right : S.right) - S.left;
    const LONG firstH = (n > 1 ? P.bottom : S.bottom) - S.top;
    const LONG stepW = n > 1 ? P.right - P.left : firstW;
    const LONG stepH = n > 1 ? P.bottom - P.top : firstH;
    const LONG offX = col > 0 ? (col - 1) * stepW + firstW : 0;
    const LONG offY = row > 0 ? (row - 1) * stepH + firstH : 0;

    T.PreTranslate(static_cast<float>(-S.left), static_cast<float>(-S.top));

    const LONG mW = pw - (P.right - P.left);
    const LONG mH = ph - (P.bottom - P.top);
    // Counts both margins of a sheet once for each joint between tiles: mW 50 and three tiles
    // across give 100. Half of it, 50, is taken off below, which splits the shift between the two
    // sides.
    const LONG adjX = n > 1 ? mW * (n * cols - 1) : 0;
    const LONG adjY = n > 1 ? (rows * n - 1) * mH : 0;
    T.PreTranslate(static_cast<float>(m_PrintableRect.left - adjX / 2),
                   static_cast<float>(m_PrintableRect.top - adjY / 2));

    // The offset is in enlarged units, so it must go in before the scale, which then acts on a
    // point first.
    T.PreTranslate(static_cast<float>(-offX), static_cast<float>(-offY));
    T.PreScale(s, s);

    if (m_pPrefs->m_bMirror != 0)
    {
        // Mirrors left to right about the middle of the printable area: with P from 25 to 825 the
        // centre is 425, and x = 100 becomes 750.
        const float cx = static_cast<float>((P.left + P.right) / 2);
        const float cy = static_cast<float>((P.top + P.bottom) / 2);
        T.PreTranslate(cx, cy);
        T.PreScale(-1.0f, 1.0f);
        T.PreTranslate(-cx, -cy);
    }

    // Set anew from A instead of S: the placement above needed enlarged units, while the drawing
    // gets the area in the page's own.
    m_PrintableRect.left = col > 0 && n > 1 ? P.left : A.left;
    m_PrintableRect.top = row > 0 && n > 1 ? P.top : A.top;
    if (m_bPreview)
    {
        // A preview shows every tile at once: each sheet's printable part.
        m_PrintableRect.right = m_PrintableRect.left + cols * (A.right - A.left);
        m_PrintableRect.bottom = m_PrintableRect.top + rows * (A.bottom - A.top);
    }
    else if (n == 1)
    {
        // What the printer reaches, where the page's tile lies: the transform moves it back onto the sheet.
        m_PrintableRect.Offset(RIntSize(offX, offY));
        if (m_pPrefs->m_bMirror != 0)
        {
            // Reflecting swaps the edges: with a sum of 850, a range of 100 to 500 becomes 350 to
            // 750, and left stays below right.
            const LONG twiceCentre = P.left + P.right;
            m_PrintableRect = RIntRect(twiceCentre - m_PrintableRect.right, m_PrintableRect.top,
                                       twiceCentre - m_PrintableRect.left, m_PrintableRect.bottom);
        }
    }
    m_OutputTransform = T * m_BaseTransform;
}

bool RPrintJob::IsPreview()
{
    return GetPrinterSurface() == nullptr;
}

void RPrintJob::SetDocumentInfo(const RMBCString& title)
{
    if (RPrinterDrawingSurface* surface = GetPrinterSurface())
        surface->SetDocumentInfo(title, m_pPrinter->GetPortName());
}

void RPrintJob::ApplyPreviewOffset(R2dTransform& transform)
{
    if (!m_bPreview)
        return;
    const RIntRect P = m_pPrinter->GetPrintableArea();
    const RSize<LONG> paper = m_pPrinter->GetPaperArea();
    const RIntSize grid = m_pProject->GetTileGrid();
    // A grid of one tile gives no shift. Two tiles across, a paper width of 850 and P.right of 825
    // move the drawing by 25.
    transform.PreTranslate(static_cast<float>((paper.width - P.right) * (grid.width - 1)),
                           static_cast<float>((paper.height - P.bottom) * (grid.height - 1)));
}

void RPrintJob::ApplyFeedPosition(R2dTransform& transform, RPrinter*)
{
    RPanel* panel = GetCurrentPanel();
    if (m_pPrefs == nullptr || panel == nullptr)
        return;
    ApplyEnvelopeFeed(transform, m_pPrefs->m_eFeedPosition, m_pProject->GetPaperRect(), panel->GetSize(true));
}

// ---------------------------------------------------------------------------

void RNonPosterizablePrintJob::PrintTiles()
{
    // One tile only, so the poster size has no effect here. The page is left open after drawing,
    // so the next panel or item lands on the same sheet until PrintSheets ends it.
    ApplyMergeEntry();
    if (!HasEntryToPrint())
        return;
    BeginPage();
    BuildPageTransform();
    RenderItem();
}

// ---------------------------------------------------------------------------

RLabelPrintJob::~RLabelPrintJob()
{
    // The project must outlive the job, since the saved states are written back through it here.
    if (!m_bSaved || m_pProject == nullptr)
        return;
    // The run's "every cell after the first sheet" was the job's, not the user's.
    const YPanelCollection& panels = m_pProject->GetPanels();
    auto saved = m_SavedStates.begin();
    for (auto it = panels.Start(); it != panels.End() && saved != m_SavedStates.end(); ++it, ++saved)
    {
        RIInfoArray& items = (*it)->GetItemInfos();
        // States are matched by position, and the double limit covers a panel whose item list has
        // changed length since it was saved.
        for (int i = 0; i < items.Count() && i < static_cast<int>(saved->size()); ++i)
            items[i].m_State = (*saved)[static_cast<std::size_t>(i)];
    }
}

void RLabelPrintJob::SaveSelection()
{
    // Initialize saves and then reaches Prepare, which asks again. Only the first call counts, so
    // states changed by EndPage cannot replace the user's.
    if (m_bSaved)
        return;
    m_SavedStates.clear();
    const YPanelCollection& panels = m_pProject->GetPanels();
    for (auto it = panels.Start(); it != panels.End(); ++it)
    {
        const RIInfoArray& items = (*it)->GetItemInfos();
        std::vector<std::int32_t>& states = m_SavedStates.emplace_back();
        for (int i = 0; i < items.Count(); ++i)
            states.push_back(items[i].m_State);
    }
    m_bSaved = true;
}

void RLabelPrintJob::Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& base,
                                RPrinter* printer, const RIntRect& printable, RPrinterStatus* status)
{
    // Set ahead of the base class, because SaveSelection reads the panels through it.
    m_pProject = project;
    SaveSelection();
    RNonPosterizablePrintJob::Initialize(project, surface, base, printer, printable, status);
}

void RLabelPrintJob::Prepare(RProject* project, RCancelPrintingSignal* cancelSignal)
{
    m_pProject = project;
    SaveSelection();
    RNonPosterizablePrintJob::Prepare(project, cancelSignal);
}

bool RLabelPrintJob::IsPanelPerLabel()
{
    const RPanel* first = m_pProject->GetPanel(GetFirstPanel());
    // Tells a sheet made of several one-item panels from a sheet whose labels are the cells of one
    // panel.
    return GetEndPanel() - GetFirstPanel() > 1 && first != nullptr && first->GetMaxItemCount() <= 1;
}

void RLabelPrintJob::NextRecord()
{
    const bool perLabel = IsPanelPerLabel();
    // The walk over the panels has left the index past the end, and the selection test below needs
    // a real panel.
    ResetPanelIndex();
    // A sheet of label panels has taken its entries label by label.
    if (!perLabel && IsCurrentItemSelected())
        NextMergeEntry();
}

void RLabelPrintJob::PrintPanels()
{
    if (!IsPanelPerLabel())
    {
        RNonPosterizablePrintJob::PrintPanels();
        return;
    }
    // Every label shows its own entry, not the one entry of the sheet. A
    // label without merge fields shows none, so it takes none: the entry
    // goes to the next label that shows it instead of being lost.
    ForEachPanelOfSide(
        [this]
        {
            const bool selected = IsCurrentItemSelected();
            if ((selected || m_bPreview) && (m_bHaveMergeEntry || m_bPreview))
                PrintTiles();
            if ((selected || m_bPreview) && (!m_bMerging || GetCurrentPanel()->HasMergeFields()))
                NextMergeEntry();
        });
}

int RLabelPrintJob::GetPageCount()
{
    int selected = 0;
    const YPanelCollection& panels = m_pProject->GetPanels();
    for (auto it = panels.Start(); it != panels.End(); ++it)
    {
        const RIInfoArray& items = (*it)->GetItemInfos();
        for (int i = 0; i < items.Count(); ++i)
            selected += items[i].m_State == RIInfo::kSelected ? 1 : 0;
    }
    // With no label selected this counts one sheet, which also avoids dividing by zero.
    const int sheets = selected > 0 ? std::max(1, DivideRoundingUp(m_nSelectedMergeCount, selected)) : 1;
    return m_pPrefs->m_nCopies * sheets;
}

void RLabelPrintJob::CountMergeEntries()
{
    // A preview counts as many entries as there are labels, so each label can show its own; the
    // base job's count of 1 would stop after the first.
    const int labels = IsPanelPerLabel() ? GetEndPanel() - GetFirstPanel() : GetItemsPerPanel();
    m_nSelectedMergeCount = m_bPreview ? labels : m_pMergeData->CountSelected();
    if (m_nSelectedMergeCount <= 0)
        m_bMerging = false;
}

void RLabelPrintJob::EndPage()
{
    RPrinterDrawingSurface* surface = GetPrinterSurface();
    // Asked before the base class closes the page, since afterwards it could not be told whether a
    // sheet was really finished.
    const bool pageWasOpen = surface != nullptr && surface->IsPageOpen();
    RNonPosterizablePrintJob::EndPage();
    if (!pageWasOpen)
        return;
    // A partly used first sheet is followed by full sheets: every label of the
    // side, whether it is a cell of one panel or a panel of its own.
    // Inside a pass over the panels: a walk of its own.
    const YPanelCollection& panels = m_pProject->GetPanels();
    auto it = panels.Start();
    const int end = GetEndPanel();
    for (int p = 0; p < end && it != panels.End(); ++p, ++it)
    {
        RPanel* panel = *it;
        // Labels without merge fields keep their selection, as further entries would not change
        // what they show.
        if (p < GetFirstPanel() || !panel->HasMergeFields())
            continue;
        RIInfoArray& items = panel->GetItemInfos();
        for (int i = 0; i < items.Count(); ++i)
        {
            // If a sheet of 10 labels starts at the fifth, 16 entries fill 6 labels there and 10
            // on the next sheet. Excluded cells stay out, and the destructor undoes the change.
            if (items[i].m_State != RIInfo::kExcluded)
                items[i].m_State = RIInfo::kSelected;
        }
    }
}

void RLabelPrintJob::ApplyMergeEntry()
{
    // In a preview, active cells that are not selected are drawn too; they appear without an entry
    // and use none up.
    if (IsCurrentItemSelected())
        RNonPosterizablePrintJob::ApplyMergeEntry();
    else
        ShowNoEntry();
}

// ---------------------------------------------------------------------------

void RBannerPrintJob::NextRecord()
{
    ResetPanelIndex();
    NextMergeEntry();
}

int RBannerPrintJob::GetPageCount()
{
    const int pages = m_pPrefs->m_nCopies * CountSelectedItems();
    // Two copies of 5 selected pages with 3 entries make 30 pages. A count of 0 means no merging
    // and must not multiply the total away.
    return m_nSelectedMergeCount != 0 ? pages * m_nSelectedMergeCount : pages;
}

int RBannerPrintJob::GetItemCount()
{
    const int items = RPrintJob::GetItemCount();
    return m_nSelectedMergeCount != 0 ? items * CountSelectedItems() : items;
}

void RBannerPrintJob::CountMergeEntries()
{
    // Stays 0 without merging, unlike the base job's 1 in a preview; the page and item counts test
    // for that.
    m_nSelectedMergeCount = m_bMerging ? m_pMergeData->CountSelected() : 0;
    if (m_nSelectedMergeCount <= 0)
        m_bMerging = false;
}

int RBannerPrintJob::GetPosterPageCount()
{
    if (m_bPreview)
        return 1;
    // The banner's length comes from its grid, one page per cell, and the poster page count plays
    // no part.
    const RIntSize grid = m_pProject->GetTileGrid();
    return grid.width * grid.height;
}

void RBannerPrintJob::RenderItem()
{
    const int item = m_nItemIndex;
    // Each page draws item 0, and BuildPageTransform moves it by the tile index to show the right
    // part. The former index is put back on both ways out.
    m_nItemIndex = 0;
    try
    {
        RPrintJob::RenderItem();
    }
    catch (...)
    {
        m_nItemIndex = item;
        throw;
    }
    m_nItemIndex = item;
}

void RBannerPrintJob::PrintSheets()
{
    for (;;)
    {
        const int consumed = m_nMergeIndex;
        ResetPanelIndex();
        if (m_bHaveMergeEntry || m_bPreview)
        {
            // One round prints a whole banner for one entry; there is no loop over items or
            // panels.
            PrintTiles();
            NextRecord();
        }
        EndPage();
        if (!m_bMerging || m_bPreview || !m_bHaveMergeEntry || m_nMergeIndex == consumed)
            return;
    }
}

void RBannerPrintJob::PrintTiles()
{
    const int tiles = GetPosterPageCount();
    // Applied once for the whole banner, so its pages cannot end up with different entries.
    ApplyMergeEntry();
    if (!HasEntryToPrint())
        return;
    for (m_nTileIndex = 0; m_nTileIndex < tiles; ++m_nTileIndex)
    {
        // A page left out still uses up its tile index, so the pages after it keep their place in
        // the banner.
        if (!IsCurrentItemSelected() && !m_bPreview)
            continue;
        BeginPage();
        BuildPageTransform();
        RenderItem();
        EndPage();
    }
}
