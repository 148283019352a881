// A project's persistence, print runs, previews, thumbnail and cut marks.
#include "projects/RProject.h"

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/application/RCursor.h"
#include "framework/core/ReportException.h"
#include "framework/fileformats/RFileType.h"
#include "framework/images/RBitmapImage.h"
#include "framework/printing/RPrinter.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/RCommandUI.h"
#include "framework_templates/UnitConversion.h"
#include "printing/RPrintCommand.h"
#include "printing/RPrintJob.h"
#include "printing/RPrintPrefsKinds.h"
#include "projects/RPanel.h"
#include "projects/RViewPlaceSaver.h"

#include <algorithm>
#include <memory>

namespace
{

// At 90 units to a sixteenth, an inch is 1440 logical units; the gap of 22 is thus about a quarter
// of a sixteenth.
constexpr LONG kLogicalSixteenthInch = 90;
constexpr LONG kCutMarkGap = 22;
constexpr int kMaxReportedFailures = 4;

bool IsAnyOf(EProjType type, std::initializer_list<EProjType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Both ends of a range belong to it: {7, 10} holds 7 and 10 but not 11.
bool InRanges(EProjType type, std::initializer_list<std::pair<EProjType, EProjType>> ranges)
{
    for (const auto& [first, last] : ranges)
    {
        if (type >= first && type <= last)
            return true;
    }
    return false;
}

// Print and GetPreviewBitmap keep the returned saver and restore the printer's preference through
// it; the two preparing methods drop it.
RPaperPreferenceSaver PreferPrintPaper(RPrinter& printer, const RProject& project)
{
    return RPaperPreferenceSaver::Prefer(printer, static_cast<RPrinter::EPaperSize>(project.GetPrintPaperSize()),
                                         project.GetOrientation() == 1 ? RPrinter::kLandscape
                                                                       : RPrinter::kPortrait);
}

} // namespace

// A record with its own sheet overrules the project's paper size.
std::int32_t RProject::GetPrintPaperSize() const
{
    if ((m_ProjInfo.m_Flags & RProjInfo::kOwnSheetFlag) != 0)
        return static_cast<std::int32_t>(m_ProjInfo.m_OwnPaperSizeCopy);
    return m_PaperSize;
}

// The caller owns the result, which is null for an unlisted category and for a type that
// categories 1, 4 and 12 do not list. In those, type 8 falls in {7, 10} and gets half-page card
// prefs, type 12 gets certificate prefs, and type 19 gets none. A project without prefs cannot
// print, and the printing methods test for that.
RPrintPrefs* RProject::CreatePrintPrefs()
{
    RPrintPrefs* prefs = nullptr;
    switch (m_Category)
    {
    case 0:
    case 14:
        prefs = new RSignPrintPrefs;
        break;
    case 1:
    case 4:
    case 12:
        if (InRanges(
                m_ProjectType,
                {{7, 10}, {15, 18}, {77, 80}, {102, 105}, {107, 112}, {115, 116}, {128, 131}, {136, 137}}))
            prefs = new RHalfPageCardPrintPrefs;
        else if (IsAnyOf(m_ProjectType, {1, 11, 12, 13, 14, 28, 29, 140, 141, 142, 143}))
            prefs = new RCertificatePrintPrefs;
        break;
    case 2:
    case 9:
        prefs = new RLetterheadPrintPrefs;
        break;
    case 3:
        prefs = new RCalendarPrintPrefs;
        break;
    case 5:
        prefs = new REnvelopePrintPrefs;
        if (m_ProjectType == 27)
            prefs->m_eFeedPosition = 6;
        break;
    case 6:
    case 16:
        prefs = new RLabelPrintPrefs;
        break;
    case 7:
    case 8:
        prefs = new RBusinessCardPrintPrefs;
        break;
    case 10:
        prefs = new RPostCardPrintPrefs;
        break;
    case 11:
        prefs = new RBannerPrintPrefs;
        break;
    case 13:
        prefs = new RTestPagePrefs;
        break;
    case 15:
        prefs = new RPhotoPrintPrefs;
        break;
    case 17:
        prefs = new RStatementPrintPrefs;
        break;
    default:
        break;
    }
    return prefs;
}

RPrintJob* RProject::CreatePrintJob()
{
    return new RPrintJob;
}

// Takes the pointer by reference and clears it, so the caller is not left holding a deleted job.
void RProject::DeletePrintJob(RPrintJob*& job)
{
    delete job;
    job = nullptr;
}

// Panels are written in order, one chunk each, with no index added here; Read matches them by
// position, so the order must not change.
void RProject::Write(RChunkStorage& storage)
{
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
    {
        storage.AddChunk(kPanelChunkTag);
        (*it)->Write(storage);
        // Back to the parent, so that the next chunk becomes a sibling of this one and not its
        // child.
        storage.SelectParentChunk();
    }
    WritePrintPrefs(storage);
}

void RProject::WritePrintPrefs(RArchive& archive)
{
    if (m_pPrintPrefs == nullptr)
        return;
    // The list may have been made or opened since the last print, and its
    // file and selection are kept with the project; a list of no stored
    // kind would not be there to take them when the file is opened.
    if (m_pDocument != nullptr)
        m_pPrintPrefs->SetMergeData(m_pDocument->GetMergeDataKind() != 0 ? m_pDocument->GetMergeData(false)
                                                                         : nullptr);
    // Only chunk storage gets a tagged, versioned chunk. Any other archive receives the bare
    // prefs, and ReadPrintPrefs makes the same distinction.
    auto* storage = dynamic_cast<RChunkStorage*>(&archive);
    if (storage != nullptr)
    {
        storage->AddChunk(kPrintPrefsChunkTag);
        storage->SetCurrentChunkCurrentDataVersion(kPrintPrefsDataVersion);
    }
    m_pPrintPrefs->Write(archive);
    if (storage != nullptr)
        storage->SelectParentChunk();
}

void RProject::Read(RChunkStorage& storage, int reason, int readMode)
{
    RChunkStorage::RChunkSearcher search = storage.Start(kPanelChunkTag, 0);
    // Panels past the last chunk stay as they were made; extra chunks are not read.
    for (auto it = m_Panels.Start(); it != m_Panels.End() && !search.End(); ++it)
    {
        (*it)->Read(storage, reason, readMode);
        ++search;
    }
    // If the panels ran out first, the search still stands inside a chunk, as with three chunks
    // and two panels. Stepping out puts the storage back at the level where the print prefs are
    // looked up.
    if (!search.End())
        storage.SelectParentChunk();

    // The merge data has to be attached before the prefs are read, because ReadPrintPrefs passes
    // it on to the object it reads into.
    if (m_pPrintPrefs != nullptr)
        m_pPrintPrefs->SetMergeData(m_pDocument != nullptr ? m_pDocument->GetMergeData(false) : nullptr);
    ReadPrintPrefs(storage);
    // The stored prefs have just replaced the value CreatePrintPrefs set for this type, so it is
    // set again.
    if (m_pPrintPrefs != nullptr && m_ProjectType == 27)
        m_pPrintPrefs->m_eFeedPosition = 6;
}

void RProject::ReadPrintPrefs(RArchive& archive)
{
    if (m_pPrintPrefs == nullptr)
        return;
    // Reading goes into a temporary and is assigned at the end, so an exception halfway leaves the
    // project's prefs as they were.
    RPrintPrefs read;
    read.SetMergeData(m_pPrintPrefs->GetMergeData());
    auto* storage = dynamic_cast<RChunkStorage*>(&archive);
    if (storage == nullptr)
    {
        read.Read(archive);
        m_pPrintPrefs->Assign(read);
        return;
    }
    RChunkStorage::RChunkSearcher search = storage->Start(kPrintPrefsChunkTag, 0);
    // A file without this chunk keeps the prefs the project already has.
    if (search.End())
        return;
    read.Read(*storage);
    storage->SelectParentChunk();
    m_pPrintPrefs->Assign(read);
}

void RProject::CopyPrintPrefsTo(RPrintPrefs& out) const
{
    if (m_pPrintPrefs == nullptr)
        return;
    out = *m_pPrintPrefs;
    // The dialog pointer belongs to the project's own prefs and does not travel with a copy;
    // CopyPrintPrefsFrom likewise keeps the one it had.
    out.m_pDialog = nullptr;
}

void RProject::CopyPrintPrefsFrom(const RPrintPrefs& in)
{
    if (m_pPrintPrefs == nullptr)
        return;
    RGenericPrintDialog* dialog = m_pPrintPrefs->m_pDialog;
    *m_pPrintPrefs = in;
    m_pPrintPrefs->m_pDialog = dialog;
}

bool RProject::PreparePrinting()
{
    if (m_pPrintPrefs == nullptr)
        return false;
    const RViewPlaceSaver keepView(*this);
    {
        // The inner block ends the wait cursor before the print dialog opens.
        RWaitCursor wait;
        m_pPrintPrefs->Initialize(this);
        RPrinter* printer = GetDocumentPrinter();
        (void)PreferPrintPaper(*printer, *this);
        printer->Update(0, 1);
    }
    const bool print = m_pPrintPrefs->RunPrintDialog();
    // The dialog may have switched to another printer, which does not have the project's paper
    // preference yet. This runs after a cancel too.
    if (RPrinter* chosen = m_pPrintPrefs->GetPrinter())
        (void)PreferPrintPaper(*chosen, *this);
    return print;
}

// Prepares a run without a dialog by fixing what the user would have chosen: one item on the
// panel, one copy and no coloring book. These are set after Initialize, and the panel index is
// read after it as well.
bool RProject::PrepareUnattendedPrinting()
{
    if (m_pPrintPrefs == nullptr)
        return false;
    m_pPrintPrefs->Initialize(this);
    RPrinter* printer = GetDocumentPrinter();
    (void)PreferPrintPaper(*printer, *this);
    printer->Update(0, 1);
    if (RPanel* panel = GetPanel(m_pPrintPrefs->m_nPanelIndex))
        panel->SetItemCount(1);
    m_pPrintPrefs->m_nCopies = 1;
    m_pPrintPrefs->m_bColoringBook = 0;
    return CanPrint();
}

// Failures do not leave this method. They are gathered in the job, reported once printing is over,
// and a cancel by the user is not counted as one.
void RProject::Print(RCancelPrintingSignal* cancelSignal)
{
    if (m_pPrintPrefs == nullptr)
        return;
    const RViewPlaceSaver keepView(*this);
    RPaperPreferenceSaver saver = PreferPrintPaper(*GetDocumentPrinter(), *this);
    RPrintJob* job = CreatePrintJob();
    try
    {
        job->Prepare(this, cancelSignal);
        job->Run();
    }
    catch (YException code)
    {
        if (code != kPrintingCancelled)
            job->GetExceptionCollection().Append(code);
    }
    catch (...)
    {
        job->GetExceptionCollection().Append(kUnknownError);
    }
    // Reached after a failure too, since both handlers swallow the exception, and done before any
    // message is shown.
    saver.Restore();
    const RExceptionCollection& failures = job->GetExceptionCollection();
    int reported = 0;
    // Of six failures the first four are reported, so that a bad run does not bury the user in
    // messages.
    for (auto it = failures.Start(); it != failures.End() && reported < kMaxReportedFailures;
         ++it, ++reported)
        ReportException(*it);
    job->ReportMergeFailures();
    // Deleted last, because the failures listed above live inside the job.
    DeletePrintJob(job);
}

void RProject::OnFilePrint()
{
    (void)PrintProject(*this);
}

void RProject::OnUpdateFilePrint(RCommandUI& commandUI)
{
    if (m_pPrintPrefs != nullptr)
        commandUI.Enable();
    else
        commandUI.Disable();
}

// Unlike Print, this passes exceptions on to the caller, after ending the merge and deleting the
// job. Merge failures are reported only when the copies went through.
void RProject::PrintToSurface(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                              const RIntRect& rect, RPrinterStatus* status)
{
    RPrintJob* job = CreatePrintJob();
    try
    {
        job->Initialize(this, &surface, transform, printer, rect, status);
        job->PrintCopies();
        job->EndMerge();
        job->ReportMergeFailures();
    }
    catch (...)
    {
        job->EndMerge();
        DeletePrintJob(job);
        throw;
    }
    DeletePrintJob(job);
}

// Draws the whole sheet, or the grid of tiles, as large as fits within max while keeping its
// proportions. The caller owns the bitmap; null means the page has no size.
RBitmapImage* RProject::GetPreviewBitmap(const RIntSize& max, const RColor& background, std::uint32_t depth)
{
    RRealSize limit(static_cast<float>(max.width), static_cast<float>(max.height));
    ScreenToLogicalUnits(limit);
    const RIntSize tiles = GetTileGrid();
    RRealSize total(static_cast<float>(tiles.width * m_PaperRect.Width()),
                    static_cast<float>(tiles.height * m_PaperRect.Height()));
    if ((m_ProjInfo.m_Flags & RProjInfo::kOwnSheetFlag) != 0 && m_Orientation == 1)
        std::swap(total.width, total.height);
    // A page without a size has no picture.
    if (total.width <= 0.0f || total.height <= 0.0f)
        return nullptr;

    RPrinter* printer = GetDocumentPrinter();
    RPaperPreferenceSaver saver = PreferPrintPaper(*printer, *this);
    // The smaller ratio makes both sides fit. A sheet of 2000 by 4000 in a limit of 1000 by 1000
    // gives 0.5 and 0.25, so it is drawn at 0.25 as 500 by 1000.
    const float scale = std::min(limit.width / total.width, limit.height / total.height);
    RRealSize fitted(total.width * scale, total.height * scale);
    fitted = RRealSize(static_cast<float>(static_cast<LONG>(fitted.width)),
                       static_cast<float>(static_cast<LONG>(fitted.height)));
    LogicalToScreenUnits(fitted);
    // A very narrow sheet could round to nothing, so each side keeps at least one pixel.
    const auto width = static_cast<std::uint32_t>(std::max<LONG>(1, RoundToLong(fitted.width)));
    const auto height = static_cast<std::uint32_t>(std::max<LONG>(1, RoundToLong(fitted.height)));

    auto image = std::make_unique<RBitmapImage>();
    image->Initialize(width, height, depth);
    ROffscreenDrawingSurface surface;
    // The surface only borrows the bitmap, so it must let go of it on both ways out, before the
    // bitmap is destroyed or handed to the caller.
    surface.SetImage(image.get());
    const RIntRect bounds(0, 0, static_cast<LONG>(width), static_cast<LONG>(height));
    surface.SetFillColor(background);
    surface.SetPenColor(RColor());
    surface.FillRectangle(bounds);

    // Sheet units to the bitmap's pixels; items clip to the printable area.
    const RRealSize pixels = LogicalToPixelsFactors(GetScreenDPI());
    R2dTransform transform;
    transform.PreScale(scale * pixels.width, scale * pixels.height);
    const RIntRect printable = printer->GetPrintableArea();
    // The job's page transform starts at the printable corner; the picture shows the whole sheet.
    transform.PreTranslate(static_cast<float>(printable.left), static_cast<float>(printable.top));
    // Preview mode must be ended on the exception path as well, or the printer would stay in it.
    printer->StartPreview();
    try
    {
        PrintToSurface(surface, transform, printer, printable, nullptr);
    }
    catch (...)
    {
        printer->EndPreview();
        surface.ReleaseImage();
        throw;
    }
    printer->EndPreview();
    surface.ReleaseImage();
    saver.Restore();
    return image.release();
}

RBitmapImage* RProject::CreateThumbnail(bool)
{
    RPanel* panel = GetPanel(0);
    if (panel == nullptr)
        return nullptr;
    return panel->CreateBitmap(RIntSize(202, 213), RColor(kColorWhite), 8);
}

bool RProject::WantsCutMarks() const
{
    return m_pPrintPrefs != nullptr && m_pPrintPrefs->m_bCutMarks != 0;
}

// Draws short marks outside the block of items, in line with the cuts between them. Only first-row
// and first-column items are measured, so the items must form a regular grid.
void RProject::DrawCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter*,
                            const RIntSize& grid)
{
    RPanel* panel = GetCurrentPanel();
    const LONG columns = grid.width;
    const LONG rows = grid.height;
    // A single item has no neighbour to measure a gap from, so it gets no marks.
    if (panel == nullptr || (columns < 2 && rows < 2) || columns < 1 || rows < 1)
        return;
    const RIInfoArray& items = panel->GetItemInfos();
    // Each cell of the grid needs an item, as the lookup below is not checked. With two columns
    // and three rows, item(2, 1) is index 5, so six are needed.
    if (items.Count() < columns * rows)
        return;
    auto item = [&](LONG row, LONG column) -> const RIntRect&
    { return items[static_cast<int>(row * columns + column)].m_Rect; };

    surface.SetPenColor(RColor(kColorBlack));
    surface.SetPenWidth(1);
    surface.SetPenStyle(kInsideFramePen);

    LONG gapX = columns > 1 ? item(0, 1).left - item(0, 0).right : 0;
    LONG gapY = rows > 1 ? item(1, 0).top - item(0, 0).bottom : 0;
    // With one column there is no horizontal gap to measure, so the vertical one serves for both;
    // one row does the reverse. The early return has made sure that one of them is real.
    if (columns == 1)
        gapX = gapY;
    if (rows == 1)
        gapY = gapX;
    // The outer cuts lie half a gap outside the items, as far as the inner cuts do: a gap of 20
    // puts them 10 away.
    const LONG hx = gapX / 2;
    const LONG hy = gapY / 2;

    const LONG left = item(0, 0).left - hx;
    const LONG right = item(0, columns - 1).right + hx;
    const LONG top = item(0, 0).top - hy;
    const LONG bottom = item(rows - 1, 0).bottom + hy;

    // A rectangle with no width or no height comes out as a line.
    auto tick = [&](LONG x1, LONG y1, LONG x2, LONG y2)
    {
        surface.FrameRectangle(RRealRect(static_cast<float>(x1), static_cast<float>(y1),
                                         static_cast<float>(x2), static_cast<float>(y2)),
                               transform);
    };
    const LONG nearEnd = kCutMarkGap;
    // A mark runs from 22 to 112 units outside the block, which leaves the items themselves
    // unmarked.
    const LONG farEnd = kCutMarkGap + kLogicalSixteenthInch;

    std::vector<LONG> verticalLines{left};
    // The cut falls in the middle of the gap: between a right edge at 100 and a left edge at 120
    // it is at 110. Three columns give four lines, counting both outer edges.
    for (LONG c = 0; c + 1 < columns; ++c)
        verticalLines.push_back(item(0, c).right + (item(0, c + 1).left - item(0, c).right) / 2);
    verticalLines.push_back(right);
    std::vector<LONG> horizontalLines{top};
    for (LONG r = 0; r + 1 < rows; ++r)
        horizontalLines.push_back(item(r, 0).bottom + (item(r + 1, 0).top - item(r, 0).bottom) / 2);
    horizontalLines.push_back(bottom);

    // Each line is marked at both ends only, so a grid of two by two gets three lines each way and
    // twelve marks.
    for (LONG x : verticalLines)
    {
        tick(x, top - farEnd, x, top - nearEnd);
        tick(x, bottom + nearEnd, x, bottom + farEnd);
    }
    for (LONG y : horizontalLines)
    {
        tick(left - farEnd, y, left - nearEnd, y);
        tick(right + nearEnd, y, right + farEnd, y);
    }
}

void RProject::AddFileTypes(RFileTypeCollection& collection)
{
    // One type stands for each file type offered. Name and extension come from its table record,
    // so each number listed must have one.
    for (EProjType type : {7, 0, 140, 21, 117, 2, 22, 23, 3, 20, 139, 74, 1, 43, 148})
    {
        const RProjInfo* record = RProjInfoTable::TheProjInfoTable().GetProjInfo(type);
        collection.Merge(RFileType(record->m_FirstName, {record->m_FileExtension}));
    }
}
