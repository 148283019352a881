// The printing loop of one project: passes for the two sides of the paper,
// copies, sheets, printable items, panels and poster tiles, each copy filled
// from the selected entries of the document's merge list. On a printer
// surface it opens one print document per pass, asks the user to turn the
// paper before the second side, keeps the status display going and can be
// cancelled; on any other surface it draws a preview (one pass, one copy, one
// tile). It collects the failure codes it meets and the merge entries that
// were refused.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/core/ErrorCodes.h"
#include "framework/merge/RMergeData.h"
#include "framework/printing/RCancelPrintingSignal.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RList.h"
#include "framework_templates/RRect.h"
#include "platform/WinTypes.h"

#include <functional>
#include <unordered_map>
#include <vector>

class RDrawingSurface;
class RIInfo;
class RPanel;
class RPrintPrefs;
class RPrinter;
class RPrinterDrawingSurface;
class RPrinterStatus;
class RProject;

// The failure codes of one run, in the order they happened.
class RExceptionCollection : public RList<YException>
{
public:
    ~RExceptionCollection() override = default;
};

// The names of the merge entries that the project or a panel refused.
class RFailureList : public RList<RMBCString>
{
public:
    ~RFailureList() override = default;
};

class RPrintJob
{
public:
    // The main window's answers to the turn-paper question.
    static constexpr LRESULT kTurnPaperBusy = 0;
    static constexpr LRESULT kTurnPaperCancel = 2;
    // Busy answers after which the job gives up: the UI thread never loops without a way out.
    static constexpr int kMostBusyAnswers = 60;
    static constexpr UINT kNoEntriesPrintedAlert = 6532;
    // "Printed to %s": the file a print to a file wrote.
    static constexpr UINT kWrittenFileString = 7540;

    // The pause between two turn-paper questions; the default processes events for one second.
    using RWait = std::function<void(RCancelPrintingSignal& signal)>;
    static void SetTurnPaperWait(RWait wait);

    RPrintJob() = default;
    // Destroys the surface the job made.
    virtual ~RPrintJob();
    RPrintJob(const RPrintJob&) = delete;
    RPrintJob& operator=(const RPrintJob&) = delete;

    // Printing onto a surface the caller owns (previews, thumbnails): then PrintCopies.
    virtual void Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& base,
                            RPrinter* printer, const RIntRect& printable, RPrinterStatus* status);
    // Printing on the preferences' printer: then Run. Without a cancel signal the
    // job uses its own and shows the print manager's status display with it.
    virtual void Prepare(RProject* project, RCancelPrintingSignal* cancelSignal);
    virtual RPanel* GetCurrentPanel();
    // Alert 6532 when entries were refused (never in preview).
    virtual void ReportMergeFailures();
    virtual void FindNextMergeEntry();
    virtual void NextRecord();
    virtual void NextMergeEntry();
    virtual int GetFirstPanel();
    virtual int GetEndPanel();
    virtual int GetPanelsPerSide();
    virtual int GetPageCount();
    virtual int GetItemCount();
    virtual int CountSelectedItems();
    virtual bool IsCurrentItemSelected();
    // An inactive item cannot be printed: the preview leaves it out too.
    bool IsCurrentItemActive();
    virtual void CountMergeEntries();
    virtual int GetPosterPageCount();
    virtual int GetItemsPerPanel();
    virtual int GetItemIndex();
    virtual int GetLastPanel();
    virtual void BeginPage();
    virtual void EndPage();
    virtual void InitializeMerge();
    virtual void ResetPanelIndex();
    virtual void Restart();
    virtual void RenderItem();
    // Throws a failure code; kPrintingCancelled when the run was cancelled.
    virtual void Run();
    virtual void PrintCopies();
    virtual void PrintSheets();
    virtual void PrintItems();
    virtual void PrintPanels();
    virtual void PrintTiles();
    virtual void ApplyMergeEntry();
    virtual void BuildPageTransform();
    virtual bool IsPreview();
    virtual void SetDocumentInfo(const RMBCString& title);
    static int DivideRoundingUp(int a, int b) { return (a + b - 1) / b; }
    virtual void ApplyPreviewOffset(R2dTransform& transform);
    // The envelope feed's move and turn of the current panel; nothing without preferences.
    virtual void ApplyFeedPosition(R2dTransform& transform, RPrinter* printer);

    // After a merge run, previews too, each panel shows the entry it took
    // first, as the first sheet has it, not the last one printed.
    void EndMerge();

    RExceptionCollection& GetExceptionCollection() { return m_Exceptions; }
    const RFailureList& GetFailures() const { return m_Failures; }
    RCancelPrintingSignal* GetCancelSignal() const { return m_pCancelSignal; }
    const R2dTransform& GetOutputTransform() const { return m_OutputTransform; }
    const RIntRect& GetPrintableRect() const { return m_PrintableRect; }
    void SetTileIndex(int tile) { m_nTileIndex = tile; }

protected:
    // The record of the current item of the current panel; null past its items.
    const RIInfo* GetCurrentItemInfo();
    RPrinterDrawingSurface* GetPrinterSurface() const;
    // Closes the pass's print document; a cancel or a refusal throws.
    void CloseOpenDocument();
    // Nothing of the open document reaches the printer.
    void AbortOpenDocument();
    // The status bar names the file a print to a file wrote.
    void ShowWrittenFile() const;
    // The current panel shows its fields' captions; so it does after the run
    // when it took no entry before.
    void ShowNoEntry();
    // Whether the tile or item in hand may be drawn: a merge run draws only with an entry.
    bool HasEntryToPrint() const { return !m_bMerging || m_bHaveMergeEntry || m_bPreview; }
    void AskToTurnPaper();
    void PreferProjectPaper();
    // Calls printPanel with m_nPanelIndex on every panel of the side.
    template <class F>
    void ForEachPanelOfSide(F&& printPanel);

    RExceptionCollection m_Exceptions;
    RCancelPrintingSignal m_OwnCancelSignal;
    RCancelPrintingSignal* m_pCancelSignal = nullptr;
    RDrawingSurface* m_pSurface = nullptr;
    R2dTransform m_BaseTransform;
    R2dTransform m_OutputTransform;
    RPrinter* m_pPrinter = nullptr;
    RIntRect m_PrintableRect;
    RPrinterStatus* m_pStatus = nullptr;
    RMergeData* m_pMergeData = nullptr;
    RMergeData::YEntryIterator m_MergeIterator;
    RMergeData::YEntryIterator m_MergeEnd;
    RFailureList m_Failures;
    // The entry each panel took first in this run.
    std::unordered_map<RPanel*, RMergeEntry*> m_FirstEntries;
    bool m_bMerging = false;
    int m_nSelectedMergeCount = 0;
    int m_nMergeIndex = 0;
    int m_nPanelIndex = 0;
    int m_nSide = 0;
    int m_nCopyIndex = 0;
    int m_nItemIndex = 0;
    int m_nTileIndex = 0;
    RProject* m_pProject = nullptr;
    RPrintPrefs* m_pPrefs = nullptr;
    bool m_bHaveMergeEntry = true;
    int m_nTilesPerSide = 1;
    bool m_bOwnsSurface = false;
    bool m_bPreview = false;
    // A file printer takes every pass into one document: it stays open
    // between the passes.
    bool m_bKeepDocumentOpen = false;
};

// Greeting cards, note pads, photos, post cards and trifolds: one page per
// panel, never spread over several sheets; the sheet loop closes the page.
class RNonPosterizablePrintJob : public RPrintJob
{
public:
    void PrintTiles() override;
};

// Labels, round labels and business cards: every selected cell of a sheet on
// one page; after a merge sheet every cell that is not excluded prints. The
// cells' selection is the document's: the job gives it back when it ends.
class RLabelPrintJob : public RNonPosterizablePrintJob
{
public:
    ~RLabelPrintJob() override;
    void Initialize(RProject* project, RDrawingSurface* surface, const R2dTransform& base, RPrinter* printer,
                    const RIntRect& printable, RPrinterStatus* status) override;
    void Prepare(RProject* project, RCancelPrintingSignal* cancelSignal) override;
    void NextRecord() override;
    int GetPageCount() override;
    void CountMergeEntries() override;
    void EndPage() override;
    void ApplyMergeEntry() override;
    void PrintPanels() override;

private:
    void SaveSelection();
    // Each label a panel of its own (one item each): every printed label takes the next entry.
    bool IsPanelPerLabel();
    std::vector<std::vector<std::int32_t>> m_SavedStates;
    bool m_bSaved = false;
};

// Banners: each selected sheet of the banner is a tile of its own.
class RBannerPrintJob : public RPrintJob
{
public:
    void NextRecord() override;
    int GetPageCount() override;
    int GetItemCount() override;
    void CountMergeEntries() override;
    int GetPosterPageCount() override;
    int GetItemIndex() override { return m_nTileIndex; }
    void RenderItem() override;
    void PrintSheets() override;
    void PrintTiles() override;
};
