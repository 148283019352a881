/*
 * Keeps a project's panels and its own working copy of the project-info record, and places the
 * panels on the sheet. Construction applies the record; Initialize must then create the panels,
 * lay them out and fill them. ApplyProjectInfo settles orientation, panel count and turned values
 * in the copy, and LayoutPanels derives the paper rectangle from them and hands out its parts, so
 * a changed record needs a new layout after it. Rendering goes to the current panel, while the
 * counting, merge and scale operations walk the collection. The paper-support answer stored by the
 * latest layout or check feeds CanPrint.
 */
#include "projects/RProject.h"

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "framework/actions/RViewActions.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/core/RAlert.h"
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinter.h"
#include "printing/RPrintCommand.h"
#include "printing/RPrintPrefs.h"
#include "projects/ComponentTables.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RSwitchPanelAction.h"

#include <algorithm>

// The print command and the print button share one pair of handlers, so the same test enables
// both. The route entry names a function, not a stored panel, because the current panel changes
// with SetCurrentPanel.
const RProject::YCommandMap RProject::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(kFilePrintCommand, &RProject::OnFilePrint,
                                        &RProject::OnUpdateFilePrint),
    YCommandMap::HandleAndUpdateCommand(kPrintButtonCommand, &RProject::OnFilePrint,
                                        &RProject::OnUpdateFilePrint),
    YCommandMap::HandleAndUpdateCommandRange(kSelectPanelFirstCommand, kSelectPanelLastCommand,
                                             &RProject::OnSelectPanel, &RProject::OnUpdateSelectPanel),
    YCommandMap::HandleCommand(kUnavailableCommand, &RProject::OnUnavailable),
    YCommandMap::HandleCommand(kReapplyProjectInfoCommand, &RProject::OnReapplyProjectInfo),
    YCommandMap::RouteFunction(&RProject::GetCurrentPanel),
};

namespace
{

RPrinter::EPaperSize ToPrinterPaper(std::int32_t paper)
{
    // The code passes through unchanged, so a project's paper codes must keep the printer
    // enumeration's values.
    return static_cast<RPrinter::EPaperSize>(paper);
}

RPrinter::EOrientation ToPrinterOrientation(std::int32_t orientation)
{
    // Only 1 means landscape; 0 and every other value give portrait.
    return orientation == 1 ? RPrinter::kLandscape : RPrinter::kPortrait;
}

bool IsAnyOf(EProjType type, std::initializer_list<EProjType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A sheet of labels holds a panel per cell: its panels are stored in one step.
int PanelStep(const RProjInfo& record)
{
    const RSheetLayout& layout = record.m_Layout;
    // 3 columns by 10 rows need 30 places and get the minimum of 64; 99 by 99 labels get 9801 at
    // once. The upper limit matches the 16-bit panel index.
    return std::max(64, std::clamp(layout.m_Columns * layout.m_Rows, 0, 0xFFFF));
}

} // namespace

bool IsLetterPaperSet()
{
    // An exact comparison, not a bit test: a flag word that holds anything besides this value
    // answers false.
    return RApplication::m_gsApplicationGlobals.m_uFlags == kPaperSetLetter;
}

RProject::RProject(RCorvaneDocument* document, const RProjectParams& params)
    : m_Panels(PanelStep(params.GetProjInfo())), m_pDocument(document)
{
    // Orientation and paper must be in place before the record is applied: some categories leave
    // the orientation alone, and the turning of the layout depends on it. No panel exists yet, so
    // ApplyProjectInfo creates none here.
    m_ProjInfo = params.GetProjInfo();
    m_Orientation = params.GetOrientation();
    m_PaperSize = params.GetPaperSize();
    // The base operations: a kind is not built yet.
    RProject::ApplyProjectInfo(m_ProjInfo);
    m_pPrintPrefs = RProject::CreatePrintPrefs();
}

RProject::~RProject()
{
    // The label bar never keeps a project that is gone.
    RLabelNavigatorDialogBar* bar = GetMainLabelNavigatorDialogBar();
    if (bar && bar->GetProject() == this)
        bar->SetProject(nullptr);
    // Within the destructor this virtual call reaches RProject's own version, not one of a derived
    // kind.
    DeletePrintPrefs();
    DeleteAllItems(m_Panels);
}

RPrinter* RProject::GetDocumentPrinter() const
{
    // The document's printer wins, then the preferences' printer, then the print manager's
    // default. The null tests let this work without a document, and after the preferences are
    // deleted.
    if (m_pDocument != nullptr && m_pDocument->GetPrinterA() != nullptr)
        return m_pDocument->GetPrinterA();
    if (m_pPrintPrefs != nullptr && m_pPrintPrefs->GetPrinter() != nullptr)
        return m_pPrintPrefs->GetPrinter();
    return RPrintManager::GetPrintManager().GetDefaultPrinter();
}

// Copies the record, then adapts the copy to the orientation. It is also used on a living project,
// whose panels are then added to and initialized again but not laid out; the caller does that with
// LayoutPanels.
void RProject::ApplyProjectInfo(const RProjInfo& record)
{
    m_ProjInfo = record;
    m_Category = record.m_Category;
    m_ProjectType = record.m_ProjectType;
    m_RecordWord = static_cast<std::uint32_t>(record.m_PaperScaling);
    m_RepeatsPanelLayout = record.RepeatsPanelLayout() != 0 ? 1 : 0;
    m_Flag1 = record.GetFlag1() != 0 ? 1 : 0;
    m_Flag2 = record.GetFlag2() != 0 ? 1 : 0;
    m_Flag3 = record.GetFlag3() != 0 ? 1 : 0;
    m_PanelCount = record.m_PanelCount;

    const RSheetLayout& layout = record.m_Layout;
    // Taken before any exchange of columns and rows, which would not alter the product. Clamping
    // keeps it in 16 bits.
    const auto cells = static_cast<std::uint16_t>(std::clamp(layout.m_Columns * layout.m_Rows, 0, 0xFFFF));
    // The category may overrule the orientation from the params. Categories 6 and 16 also replace
    // the record's panel count with one panel per cell, so 2 columns by 5 rows give 10 panels.
    // Categories not named here keep both values.
    switch (m_Category)
    {
    case 2:
    case 17:
        m_Orientation = 0;
        break;
    case 5:
    case 9:
    case 14:
        m_Orientation = 1;
        break;
    case 6:
    case 16:
        m_Orientation = 0;
        m_PanelCount = cells;
        break;
    case 4:
        // In category 4 the type decides, and a type in neither list keeps the orientation it had.
        if (IsAnyOf(m_ProjectType,
                    {9, 10, 11, 12, 15, 16, 77, 78, 102, 103, 108, 109, 112, 116, 129, 131, 136, 140, 141}))
            m_Orientation = 0;
        else if (IsAnyOf(m_ProjectType, {7, 8, 13, 14, 17, 18, 79, 80, 104, 105, 107, 110, 111, 115, 128, 130,
                                         137, 142, 143}))
            m_Orientation = 1;
        break;
    default:
        break;
    }

    // An upright project turns only the angle at index 1. A wide one with the swap flag exchanges
    // the axes of its layout: 2 columns by 5 rows become 5 by 2, pitch, margins and card size
    // follow, and all three angles become 90. These tests must come after the switch, which may
    // have changed the orientation.
    if (m_Orientation == 0 && (m_ProjInfo.m_Flags & RProjInfo::kTurnedPanelFlags) != 0)
    {
        m_ProjInfo.m_PanelAngles[1] = 90.0f;
    }
    else if (m_Orientation == 1 && (m_ProjInfo.m_Flags & RProjInfo::kSwapWhenWideFlag) != 0)
    {
        RSheetLayout& swapped = m_ProjInfo.m_Layout;
        std::swap(swapped.m_Columns, swapped.m_Rows);
        std::swap(swapped.m_Pitch.x, swapped.m_Pitch.y);
        std::swap(swapped.m_Margins.x, swapped.m_Margins.y);
        std::swap(swapped.m_CardSize.x, swapped.m_CardSize.y);
        m_ProjInfo.m_PanelAngles = {90.0f, 90.0f, 90.0f};
    }
    // The stored copy loses these two bits, so GetProjInfo and GetProjectParams hand out a record
    // without them.
    m_ProjInfo.m_Flags &= ~(0x40u | 0x80u);

    // Skipped during construction, when there are no panels. Later the collection only grows here:
    // a record with fewer panels leaves the surplus in place, so GetPanelCount can exceed
    // GetKeptPanelCount.
    if (m_Panels.Count() > 0)
    {
        const RPanelPreferencesRead read(this);
        while (m_Panels.Count() < m_PanelCount)
            m_Panels.Append(
                CreatePanel(static_cast<std::uint16_t>(m_Panels.Count()), GetDocumentPrinter(), 0));
        std::uint16_t index = 0;
        for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it, ++index)
            (*it)->InitializeFromProject(index);
    }

    if (m_ProjectType == 77 || m_ProjectType == 78)
        m_ProjInfo.m_PanelAngles[2] = 180.0f;
}

// Has to run after the constructor, because CreatePanel and LayoutPanels are virtual and must
// reach the derived kind. The paper rectangle is set before the panels are created, and the
// default components wait until the panels have been laid out.
void RProject::Initialize(RPrinter* printer, int flag, bool checkPaper)
{
    RPaperPreferenceSaver saver = RPaperPreferenceSaver::Prefer(*printer, ToPrinterPaper(m_PaperSize),
                                                                ToPrinterOrientation(m_Orientation));
    m_PaperRect = ComputePaperRect(printer);
    {
        const RPanelPreferencesRead read(this);
        for (std::uint16_t index = 0; index < m_PanelCount; ++index)
            m_Panels.Append(CreatePanel(index, printer, flag));
    }
    LayoutPanels(printer, 4);
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
        (*it)->CreateDefaultComponents(flag);
    if (checkPaper)
    {
        // Code 6 is no printer's paper: a project on its own sheet asks for the record's paper.
        const bool ownSheet = (m_ProjInfo.m_Flags & RProjInfo::kOwnSheetFlag) != 0 && m_PaperSize == 6;
        const auto asked = static_cast<std::int32_t>(ownSheet ? m_ProjInfo.m_OwnPaperSizeCopy : m_PaperSize);
        // Replaces the answer that the layout stored for m_PaperSize itself. An unsupported paper
        // alerts the user but does not stop the project from opening; CanPrint then refuses.
        m_PaperSupported = printer->IsPaperSupported(ToPrinterPaper(asked)) ? 1 : 0;
        if (m_PaperSupported == 0)
            RAlert::AlertUser(kPaperUnsupportedAlert);
    }
    saver.Restore();
}

RIntRect RProject::ComputePaperRectFor(const RProjInfo& record, RPrinter*, std::int32_t paper,
                                       std::int32_t orientation)
{
    // Without its own sheet, a record takes the rectangle of the printer paper. Otherwise paper
    // and orientation play no part and the layout gives the size.
    if ((record.m_Flags & RProjInfo::kOwnSheetFlag) == 0)
        return RPrinter::CalcPaperRect(ToPrinterPaper(paper), ToPrinterOrientation(orientation));
    const RSheetLayout& layout = record.m_Layout;
    // The sheet runs from its origin to the far edge of the last panel. With a margin of 0.5 inch,
    // panels 2 inches wide, a pitch of 2.25 and 3 columns, the width is 2.5 + 2 * 2.25 = 7 inches,
    // in logical units.
    const LONG width = InchesToLogicalUnits(layout.m_Margins.x + layout.m_PanelSize.x) +
                       InchesToLogicalUnits(layout.m_Pitch.x) * (layout.m_Columns - 1);
    const LONG height = InchesToLogicalUnits(layout.m_Margins.y + layout.m_PanelSize.y) +
                        InchesToLogicalUnits(layout.m_Pitch.y) * (layout.m_Rows - 1);
    return RIntRect(0, 0, width, height);
}

RIntRect RProject::ComputePaperRect(RPrinter* printer) const
{
    return ComputePaperRectFor(m_ProjInfo, printer, m_PaperSize, m_Orientation);
}

void RProject::LayoutPanels(RPrinter* printer, int reason)
{
    RPaperPreferenceSaver saver = RPaperPreferenceSaver::Prefer(*printer, ToPrinterPaper(m_PaperSize),
                                                                ToPrinterOrientation(m_Orientation));
    m_PaperRect = ComputePaperRect(printer);
    // When the layout repeats, the sheet is split for half the panels and the second half uses the
    // same places again. With 4 panels n is 2, and panels 0 and 2 share a rectangle, as do 1 and
    // 3.
    const auto n = static_cast<std::uint16_t>(m_RepeatsPanelLayout != 0 ? m_PanelCount / 2 : m_PanelCount);
    RIntRectList rects;
    SplitSheet(m_PaperRect, n, m_Orientation == 0, rects);
    if (m_RepeatsPanelLayout != 0)
    {
        // The count is fixed before the loop because the list grows while it is copied.
        const int split = rects.Count();
        for (int i = 0; i < split; ++i)
            rects.Append(rects[i]);
    }
    int index = 0;
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it, ++index)
    {
        RPanel* panel = *it;
        // SplitSheet gives no rectangles for counts other than 1 to 4, and an odd repeating count
        // leaves its last panel over. Such panels still get a layout, but an unplaced one.
        if (index < rects.Count())
        {
            panel->Layout(printer, rects[index], m_PaperRect);
        }
        else
        {
            LayoutUnplaced(*panel, printer, m_PaperRect);
        }
        panel->Activate();
    }
    // Runs before the restore, so that the support test and the preferences' update happen while
    // the paper preference set above still holds.
    FinishLayout(printer, reason);
    saver.Restore();
}

void RProject::LayoutUnplaced(RPanel& panel, RPrinter* printer, const RIntRect& paperRect)
{
    // The panel gets an empty rectangle but the real paper rectangle, and then each of its items
    // is made inactive and unselected.
    panel.Layout(printer, RIntRect(), paperRect);
    for (int i = 0; i < panel.GetItemInfos().Count(); ++i)
    {
        panel.GetItemInfos()[i].m_Active = 0;
        panel.GetItemInfos()[i].m_State = RIInfo::kNotSelected;
    }
}

void RProject::FinishLayout(RPrinter* printer, int reason)
{
    m_PaperSupported = printer->IsPaperSupported(ToPrinterPaper(m_PaperSize)) ? 1 : 0;
    if (m_pPrintPrefs != nullptr)
    {
        // Without a document the preferences keep the printer they have. OnLayoutPanels receives
        // the printer used for this layout, which may be a different one.
        if (m_pDocument != nullptr)
            m_pPrintPrefs->SetPrinter(m_pDocument->GetPrinterA());
        m_pPrintPrefs->OnLayoutPanels(printer, reason);
    }
}

// Appends to the list without emptying it. The direction matters only for 2 and 3 parts; 4 parts
// are always quarters, in the order top left, top right, bottom left, bottom right.
void RProject::SplitSheet(const RIntRect& sheet, std::uint16_t count, bool divideWidth, RIntRectList& out)
{
    LONG w = sheet.Width();
    LONG h = sheet.Height();
    switch (count)
    {
    case 1:
        out.Append(sheet);
        break;
    case 2:
        if (divideWidth)
            w /= 2;
        else
            h /= 2;
        out.Append(RIntRect(sheet.left, sheet.top, sheet.left + w, sheet.top + h));
        // The last part is measured back from the far edge, so a rounding remainder falls between
        // the parts and both outer edges stay exact: a width of 101 gives 0 to 50 and 51 to 101.
        out.Append(RIntRect(sheet.right - w, sheet.bottom - h, sheet.right, sheet.bottom));
        break;
    case 3:
        if (divideWidth)
            w /= 3;
        else
            h /= 3;
        out.Append(RIntRect(sheet.left, sheet.top, sheet.left + w, sheet.top + h));
        if (divideWidth)
            out.Append(RIntRect(sheet.left + w, sheet.top, sheet.left + 2 * w, sheet.bottom));
        else
            out.Append(RIntRect(sheet.left, sheet.top + h, sheet.right, sheet.top + 2 * h));
        // A width of 100 gives 0 to 33, 33 to 66 and 67 to 100; the spare unit lies before the
        // last part.
        out.Append(RIntRect(sheet.right - w, sheet.bottom - h, sheet.right, sheet.bottom));
        break;
    case 4:
    {
        const LONG w2 = w / 2;
        const LONG h2 = h / 2;
        out.Append(RIntRect(sheet.left, sheet.top, sheet.left + w2, sheet.top + h2));
        out.Append(RIntRect(sheet.right - w2, sheet.top, sheet.right, sheet.top + h2));
        out.Append(RIntRect(sheet.left, sheet.bottom - h2, sheet.left + w2, sheet.bottom));
        out.Append(RIntRect(sheet.right - w2, sheet.bottom - h2, sheet.right, sheet.bottom));
        break;
    }
    default:
        break;
    }
}

void RProject::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    if (RPanel* panel = GetCurrentPanel())
        panel->Render(surface, transform, rect);
}

void RProject::RenderCutMarks(RDrawingSurface&, const R2dTransform&, RPrinter*, int)
{
}

bool RProject::SetCurrentPanel(int index)
{
    // The index is stored unchecked. One outside the collection makes GetCurrentPanel answer null,
    // and Render then draws nothing.
    m_CurrentPanel = static_cast<std::uint32_t>(index);
    if (RPanel* panel = GetCurrentPanel())
        panel->Activate();
    if (m_pDocument != nullptr)
        m_pDocument->InvalidateAllViews(true);
    return true;
}

// Panel switching.
void RProject::SwitchPanel(int index)
{
    if (m_pDocument != nullptr)
    {
        // Editing on the old panel ends first; undo brings both back as one step.
        RPanel* old = GetCurrentPanel();
        RPanelView* oldView = old != nullptr ? old->GetPanelView() : nullptr;
        m_pDocument->BeginMultiUndo();
        try
        {
            // A panel without a view has no editing to end. The deactivation must be sent before
            // the switch, inside the same undo group.
            if (oldView != nullptr)
                m_pDocument->SendAction(std::make_unique<RDeactivateComponentAction>(oldView));
            if (m_pDocument->SendAction(std::make_unique<RSwitchPanelAction>(this, index)))
                m_pDocument->EndMultiUndo(RSwitchPanelAction::kUndoStringId, RSwitchPanelAction::kRedoStringId);
            else
                m_pDocument->CancelMultiUndo(); // a refused switch is no step
        }
        catch (...)
        {
            // The group opened above has to be closed on this path too, or later actions would
            // fall into it.
            m_pDocument->CancelMultiUndo();
            throw;
        }
    }
    // The panel now current: a refused switch left the old one.
    RSwitchPanelAction::CheckPanelButtons(GetCurrentPanelIndex());
}

void RProject::OnSelectPanel(YCommandId command)
{
    SwitchPanel(static_cast<int>(command - kSelectPanelFirstCommand));
}

void RProject::OnUnavailable()
{
    RAlert::AlertUser(kUnavailableAlert);
}

void RProject::OnReapplyProjectInfo()
{
    // A copy: a custom label's record is the project's own.
    const RProjInfo record = GetRecordForType(m_ProjectType);
    // The record comes first, since the layout reads the orientation and panel count it sets.
    ApplyProjectInfo(record);
    LayoutPanels(GetDocumentPrinter(), 4);
    if (m_pDocument != nullptr)
        m_pDocument->InvalidateAllViews(true);
}

void RProject::OnUpdateSelectPanel(RCommandUI& commandUI)
{
    const int index = static_cast<int>(commandUI.GetCommandId() - kSelectPanelFirstCommand);
    // With a single panel there is nothing to choose and every item is disabled. Three panels
    // enable the items for 0 to 2 and disable the rest.
    if (GetPanelCount() >= 2 && index < GetPanelCount())
    {
        commandUI.Enable();
        commandUI.SetCheck(index == GetCurrentPanelIndex());
    }
    else
        commandUI.Disable();
}

void RProject::PreRead(RChunkStorage& storage, int reason, int readMode)
{
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
        (*it)->PreRead(storage, reason, readMode);
}

RIntRect RProject::GetPrintableArea() const
{
    return GetDocumentPrinter()->GetAdjustedPrintableArea(ToPrinterPaper(m_PaperSize),
                                                          ToPrinterOrientation(m_Orientation));
}

void RProject::DeletePrintPrefs()
{
    delete m_pPrintPrefs;
    // The null lets a second call do nothing, makes CanPrint answer false and sends
    // GetDocumentPrinter on to the default printer.
    m_pPrintPrefs = nullptr;
}

YFloatPair RProject::GetPanelSize(int index, std::int32_t paper) const
{
    // Only indexes 1 and 2 have sizes of their own; all others use the layout's panel size. A 5 by
    // 7 inch panel with a paper scale of 0.5 and 1 comes out as 2.5 by 7.
    const YFloatPair size = index == 1   ? m_ProjInfo.m_Panel1Size
                            : index == 2 ? m_ProjInfo.m_Panel2Size
                                         : m_ProjInfo.m_Layout.m_PanelSize;
    const YFloatPair scale = GetPaperScale(paper);
    return YFloatPair{size.x * scale.x, size.y * scale.y};
}

YFloatPair RProject::GetPaperScale(std::int32_t paper) const
{
    switch (paper)
    {
    case RProjectParams::kLetter:
        return m_ProjInfo.m_LetterScale;
    case RProjectParams::kLegal:
        return m_ProjInfo.m_LegalScale;
    case RProjectParams::kA4:
        return m_ProjInfo.m_A4Scale;
    case RProjectParams::kB5:
        return m_ProjInfo.m_B5Scale;
    case RProjectParams::kTabloid:
        return m_ProjInfo.m_TabloidScale;
    case RProjectParams::kA3:
        return m_ProjInfo.m_A3Scale;
    default:
        // A paper without a scale in the record leaves sizes as they are.
        return YFloatPair{1.0f, 1.0f};
    }
}

// Call it before the panels' scales change and RestorePanelScales afterwards. Entries follow panel
// order and carry no panel identity.
void RProject::SavePanelScales(YPanelPrintableAreaScaleCollection& out) const
{
    out.Empty();
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
        out.Append(RPanelPrintableAreaScale(YFloatPair{0.0f, 0.0f}, (*it)->GetScale(), YFloatPair{}));
}

void RProject::RestorePanelScales(const YPanelPrintableAreaScaleCollection& scales)
{
    // Panels and entries are paired by position, and the walk ends with the shorter list. The
    // contents are scaled by new over saved: a panel saved at 0.5 and now at 0.75 has its contents
    // enlarged 1.5 times.
    auto record = scales.Start();
    for (auto it = m_Panels.Start(); it != m_Panels.End() && record != scales.End(); ++it, ++record)
    {
        const YFloatPair scale = (*it)->GetScale();
        // A record without a scale cannot give a ratio: the contents stay.
        const float rx = record->scale.x != 0.0f ? scale.x / record->scale.x : 1.0f;
        const float ry = record->scale.y != 0.0f ? scale.y / record->scale.y : 1.0f;
        (*it)->ScaleContents(record->translation, YFloatPair{rx, ry}, 0.0f);
    }
}

void RProject::SetPanelScale(const float& scale)
{
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
        (*it)->SetScale(YFloatPair{scale, scale});
}

RPanel* RProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    // The caller puts the panel into m_Panels, which the destructor empties by deleting its items.
    return new RPanel(index, printer, this, m_pDocument, flag);
}

void RProject::OnDisplayChange()
{
    for (int index = 0; index < GetPanelCount(); ++index)
        GetPanel(index)->OnDisplayChange();
}

RPanel* RProject::GetPanel(int index) const
{
    // Negative indexes give null as well, so callers must test the result.
    return index >= 0 && index < m_Panels.Count() ? m_Panels[index] : nullptr;
}

int RProject::GetPanelIndex(const RPanel* panel) const
{
    int index = 0;
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it, ++index)
    {
        if (*it == panel)
            return index;
    }
    // A panel that is not in this project also gives 0, the same answer as the first panel.
    return 0;
}

void RProject::GetProjectParams(RProjectParams& out) const
{
    out.SetProjectType(m_ProjectType);
    out.SetOrientation(m_Orientation);
    out.SetPaperSize(m_PaperSize);
    // Hands out the working copy, with any exchanged axes and turned angles, not the table's
    // record.
    out.SetProjInfo(m_ProjInfo);
}

int RProject::GetPrintSideCount() const
{
    // Uses the record's own count, not m_PanelCount, which some categories replace with the number
    // of cells. Four panels at two per side give 2; the answer is never higher.
    return m_ProjInfo.m_PanelCount > m_ProjInfo.m_PanelsPerSide ? 2 : 1;
}

int RProject::GetPrintItemCount() const
{
    int count = 0;
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
        count += (*it)->GetPrintItemCount();
    return count;
}

bool RProject::CanPrint() const
{
    if (m_pPrintPrefs == nullptr)
        return false;
    const RPrinter* printer = m_pPrintPrefs->GetPrinter();
    // A missing printer does not forbid printing here, but a template printer does.
    if (printer != nullptr && printer->IsTemplate())
        return false;
    return m_PaperSupported != 0;
}

bool RProject::HasMergeFields() const
{
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
    {
        if ((*it)->HasMergeFields())
            return true;
    }
    return false;
}

bool RProject::Associate(RMergeEntry* entry)
{
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it)
    {
        // Stops at the first panel that refuses; the panels before it have already been given the
        // entry. A project without panels answers true.
        if (!(*it)->Associate(entry))
            return false;
    }
    return true;
}

RMBCString RProject::GetDefaultTitle() const
{
    // Types beyond the table have only the project's own record to name them; the others take
    // their name from the table, not from the copy.
    if (m_ProjectType >= RProjInfoTable::GetProjectTypeCount())
        return m_ProjInfo.m_SecondName;
    return RProjInfoTable::TheProjInfoTable().GetProjInfo(m_ProjectType)->m_SecondName;
}

RMBCString RProject::GetFileTypeName() const
{
    if (m_ProjectType >= RProjInfoTable::GetProjectTypeCount())
        return m_ProjInfo.m_FirstName;
    return RProjInfoTable::TheProjInfoTable().GetProjInfo(m_ProjectType)->m_FirstName;
}

bool RProject::CanAddComponent(const RMBCString& typeName) const
{
    return IsComponentAllowed(typeName, m_ProjInfo.m_Restrictions);
}
