/*
 * Moves a label project from label to label, keeping m_CurrentLabel, the project's current panel
 * and the label marked in the picture in step. The bar's own moves run through GoToLabel; a switch
 * reported to it arrives in OnPanelSwitched. Contents are copied, cleared and pasted by commands
 * sent to the main window, so a label must be current before they can reach it, while its
 * background colour travels apart in m_RememberedColor. The bar owns the sheet picture and the
 * control borrows it; the idle update replaces it once its source differs. After Deactivate,
 * SetProject must supply a project before Activate can show a sheet.
 */
#include "app/frame/RLabelNavigatorDialogBar.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/frame/RDialogBar.h"
#include "framework/actions/RViewActions.h"
#include "framework/application/RCursor.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/core/RAlert.h"
#include "framework/documents/RDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/views/RView.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CWinApp.h"
#include "printing/PreviewGeometry.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <memory>
#include <string>

namespace
{
constexpr char kResourceLibrary[] = "Resource.dll";

// A new project's first activation comes while the project picker's resource
// library is current; the bar's template and pictures are in the program's.
class RProgramResources
{
public:
    RProgramResources() : m_Previous(AfxGetResourceHandle())
    {
        // GetModuleHandle finds a library that is loaded already and loads none; when it finds
        // nothing, the current handle stays in use.
        if (const HMODULE resources = GetModuleHandle(kResourceLibrary))
            AfxSetResourceHandle(resources);
    }
    // Runs on each way out of the scope, so a failed Create also leaves the caller's resource
    // library current.
    ~RProgramResources() { AfxSetResourceHandle(m_Previous); }
    // A copy would restore the old handle a second time, perhaps after another library had been
    // made current.
    RProgramResources(const RProgramResources&) = delete;
    RProgramResources& operator=(const RProgramResources&) = delete;

private:
    HINSTANCE m_Previous;
};

// Normal, pushed, lit and disabled looks; stepping lights up pushed.
constexpr RBarButtonFaces kFaces[] = {
    {RLabelNavigatorDialogBar::kPreviousButton, RFlyoverButton::kPlain, {26004, 26002, 26002, 26003, 0}},
    {RLabelNavigatorDialogBar::kNextButton, RFlyoverButton::kPlain, {26008, 26006, 26006, 26007, 0}},
    {RLabelNavigatorDialogBar::kCopyButton, RFlyoverButton::kPlain, {26012, 26010, 26013, 26011, 0}},
    {RLabelNavigatorDialogBar::kPasteButton, RFlyoverButton::kPlain, {26016, 26014, 26017, 26015, 0}},
    {RLabelNavigatorDialogBar::kPasteToAllButton, RFlyoverButton::kPlain, {26020, 26018, 26021, 26019, 0}},
    {RLabelNavigatorDialogBar::kClearButton, RFlyoverButton::kPlain, {26024, 26022, 26025, 26023, 0}},
};

// Entry i is bound to m_Statics[i] in DoDataExchange, which counts by the size of m_Statics: the
// two must keep the same length and order.
constexpr UINT kStaticIds[] = {RLabelNavigatorDialogBar::kLabelCount, RLabelNavigatorDialogBar::kCountCaption,
                               RLabelNavigatorDialogBar::kLabelNumber,
                               RLabelNavigatorDialogBar::kLabelCaption};

// A missing project or panel gives null, so callers test just the result.
RPanelView* LabelView(const RProject* project, int index)
{
    RPanel* panel = project ? project->GetPanel(index) : nullptr;
    return panel ? panel->GetPanelView() : nullptr;
}

// The colour goes through the document as an action, which is what makes the change undoable;
// without a view or its document nothing happens.
void SendColorAction(RPanelView* view, const RColor& color)
{
    if (view && view->GetRDocument())
        view->GetRDocument()->SendAction(std::make_unique<RChangePaneViewBackgroundColorAction>(view, color));
}
} // namespace

// The range from kNextButton to kPasteButton covers 1115, 1116 and 1117. The other buttons' ids
// are not adjacent to these and need entries of their own.
BEGIN_MESSAGE_MAP(RLabelNavigatorDialogBar, RBitmapDialogBar)
ON_COMMAND(kPreviousButton, &RLabelNavigatorDialogBar::OnPrevious)
ON_COMMAND(kNextButton, &RLabelNavigatorDialogBar::OnNext)
ON_COMMAND(kCopyButton, &RLabelNavigatorDialogBar::OnCopy)
ON_COMMAND(kPasteButton, &RLabelNavigatorDialogBar::OnPaste)
ON_COMMAND(kPasteToAllButton, &RLabelNavigatorDialogBar::OnPasteToAll)
ON_COMMAND(kClearButton, &RLabelNavigatorDialogBar::OnClear)
ON_UPDATE_COMMAND_UI(kPreviousButton, &RLabelNavigatorDialogBar::OnUpdateButton)
ON_UPDATE_COMMAND_UI_RANGE(kNextButton, kPasteButton, &RLabelNavigatorDialogBar::OnUpdateButton)
ON_UPDATE_COMMAND_UI(kPasteToAllButton, &RLabelNavigatorDialogBar::OnUpdateButton)
ON_UPDATE_COMMAND_UI(kClearButton, &RLabelNavigatorDialogBar::OnUpdateButton)
ON_UPDATE_COMMAND_UI(kPreview, &RLabelNavigatorDialogBar::OnUpdatePreview)
ON_MESSAGE(UM_LABEL_CLICKED, &RLabelNavigatorDialogBar::OnLabelClicked)
ON_MESSAGE(UM_PANEL_SWITCHED, &RLabelNavigatorDialogBar::OnPanelSwitched)
END_MESSAGE_MAP()

RLabelNavigatorDialogBar::RLabelNavigatorDialogBar() = default;

// The picture window goes before the bitmap it shows.
RLabelNavigatorDialogBar::~RLabelNavigatorDialogBar()
{
    // Members are destroyed in reverse order of declaration, so m_pPreviewBitmap is freed while
    // m_Preview still exists. Taking the bitmap away here keeps the control from holding a pointer
    // to freed memory.
    m_Preview.SetPreviewBitmap(nullptr, 0);
}

BOOL RLabelNavigatorDialogBar::Create(CFrameWnd* frame, RProject* project)
{
    // m_pFrame is set only once the window exists, so a creation that failed can be tried again
    // with the same frame.
    if (m_hWnd && m_pFrame == frame)
        return FALSE;
    m_pProject = project;
    // Lives until Create returns, because the template, the button faces and the background are
    // loaded at different steps below.
    const RProgramResources resources;
    if (!CDialogBar::Create(frame, kTemplateId,
                            CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_FLYBY | CBRS_TOOLTIPS, kBarId))
        return FALSE;
    m_pFrame = frame;
    m_CurrentLabel = 0;
    // The picture control must be attached before SetProject hands it the project and before
    // Refresh sends it messages.
    m_Preview.SubclassDlgItem(kPreview, this);
    SetProject(project);
    PrepareButtons(m_Buttons, kFaces);
    for (RFlyoverButton& button : m_Buttons)
        button.m_fTransparent = TRUE;
    // PrepareButtons has bound the statics by now, so they have windows to take the font. If the
    // font cannot be made they keep the one they have.
    if (RBitmapBackDlg::CreateDialogFont(m_Font))
        for (RBitmapStatic& text : m_Statics)
            text.SetFont(&m_Font, FALSE);
    SetBackgroundBitmap(kBackgroundBitmap);
    ShowLabelNumber();
    Refresh();
    return TRUE;
}

void RLabelNavigatorDialogBar::DoDataExchange(CDataExchange* exchange)
{
    for (std::size_t i = 0; i < m_Statics.size(); ++i)
        DDX_Control(exchange, static_cast<int>(kStaticIds[i]), m_Statics[i]);
}

void RLabelNavigatorDialogBar::SetProject(RProject* project)
{
    m_pProject = project;
    m_Preview.SetProject(project, this);
    if (!project)
        m_Preview.DisableDrawing();
}

void RLabelNavigatorDialogBar::Activate()
{
    // The label is set before Refresh, which marks m_CurrentLabel in the picture. Without a
    // project the old number stays.
    if (m_pProject)
        m_CurrentLabel = m_pProject->GetCurrentPanelIndex();
    Refresh();
    ShowLabelNumber();
}

void RLabelNavigatorDialogBar::Deactivate()
{
    SetProject(nullptr);
}

// Until the control has a window the rectangle is empty, which RebuildPreview takes as no room for
// a picture.
RIntRect RLabelNavigatorDialogBar::GetPreviewRect() const
{
    RECT client{};
    if (m_Preview.GetSafeHwnd())
        m_Preview.GetClientRect(&client);
    return RIntRect(client);
}

void RLabelNavigatorDialogBar::Refresh()
{
    if (!m_pProject)
        return;
    RWaitCursor wait;
    // The first panel's item infos hold the print choice: active items that were not selected
    // become selected, the others are left as they are.
    if (RPanel* first = m_pProject->GetPanel(0))
        for (int i = 0; i < first->GetItemInfos().Count(); ++i)
            if (RIInfo& item = first->GetItemInfos()[i];
                item.IsActive() && item.m_State == RIInfo::kNotSelected)
                item.m_State = RIInfo::kSelected;
    if (RPanel* current = m_pProject->GetCurrentPanel())
    {
        current->SetFlagB(false);
        current->SetFlagA(0);
    }
    // The printer is taken again before RebuildPreview records the picture's source. In the other
    // order, a change to the invalidation count made here would cause a second rebuild at the next
    // idle update.
    if (RCorvaneDocument* document = m_pProject->GetDocument())
        document->ChangePrinter(document->GetPrinterA(), RCorvaneDocument::kPickedPrinterFlags);
    m_Preview.SendMessage(UM_SELECT_LABEL, static_cast<WPARAM>(m_CurrentLabel), 0);
    RebuildPreview();
}

// Without a document the count is -1 and the printer null, the same values a fresh RPreviewSource
// has.
RLabelNavigatorDialogBar::RPreviewSource RLabelNavigatorDialogBar::GetPreviewSource() const
{
    const RIntRect area = GetPreviewRect();
    const RCorvaneDocument* document = m_pProject ? m_pProject->GetDocument() : nullptr;
    return RPreviewSource{m_pProject, document ? document->GetInvalidationCount() : -1,
                          document ? document->GetPrinterA() : nullptr, area.Width(), area.Height()};
}

void RLabelNavigatorDialogBar::RebuildPreview()
{
    // Recorded before the picture is made, so a preview that yields no bitmap is not tried again
    // at each idle update but only when the source changes.
    m_PreviewSource = GetPreviewSource();
    m_Preview.DisableDrawing();
    // The control lets go of the old bitmap before reset frees it; swapping these two steps would
    // leave it with a dangling pointer.
    m_Preview.SetPreviewBitmap(nullptr, 0);
    m_pPreviewBitmap.reset();
    const RIntRect area = GetPreviewRect();
    if (m_pProject && area.Width() > 0 && area.Height() > 0)
        m_pPreviewBitmap.reset(m_pProject->GetPreviewBitmap(RIntSize(area.Width(), area.Height()),
                                                            RColor(kColorWhite), GetPreviewBitmapDepth()));
    if (m_pPreviewBitmap)
    {
        m_Preview.EnableDrawing();
        m_Preview.SetPreviewBitmap(m_pPreviewBitmap.get(), 0);
    }
    if (m_Preview.GetSafeHwnd())
        m_Preview.Invalidate(TRUE);
}

// Rebuilding the whole sheet on every idle pass would cost a full preview of
// up to 9801 labels; only a change to what it shows makes a new one.
LRESULT RLabelNavigatorDialogBar::OnUpdatePreview(const MSG& message)
{
    CommandUIOf(message)->Enable(TRUE);
    // For example, an invalidation count going from 7 to 8, or a control made one pixel wider,
    // makes the sources differ; RebuildPreview then stores the new one and the next pass finds
    // them equal.
    if (m_pProject && !(GetPreviewSource() == m_PreviewSource))
        RebuildPreview();
    return 0;
}

// A null project answers false even while the bar has none itself.
bool RLabelNavigatorDialogBar::IsShownFor(const RProject* project) const
{
    return m_hWnd && project && m_pProject == project && IsWindowVisible();
}

void RLabelNavigatorDialogBar::ShowLabelNumber()
{
    if (!m_hWnd)
        return;
    const int count = m_pProject ? m_pProject->GetPanelCount() : 0;
    // Labels count from 0 inside and from 1 on screen: with 10 panels and m_CurrentLabel 0 the bar
    // shows 1 and 10.
    for (auto [id, value] : {std::pair{kLabelNumber, m_CurrentLabel + 1}, std::pair{kLabelCount, count}})
        if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        {
            // Hiding the control makes the bar repaint the background beneath it, so the old
            // digits do not show through the new text.
            item->ShowWindow(SW_HIDE);
            item->SetWindowText(std::to_string(value).c_str());
            item->ShowWindow(SW_SHOW);
        }
}

void RLabelNavigatorDialogBar::SendToMainWindow(UINT command) const
{
    // SendMessage returns after the command has been handled, which lets callers rely on the order
    // of a sequence such as select all, copy, select none.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, command, 0);
}

// Callers make sure there is a project and pass an index within its panels; neither is checked
// here.
void RLabelNavigatorDialogBar::GoToLabel(int index)
{
    m_CurrentLabel = index;
    m_pProject->SwitchPanel(index);
    m_Preview.SendMessage(UM_SELECT_LABEL, static_cast<WPARAM>(index), 0);
    ShowLabelNumber();
}

LRESULT RLabelNavigatorDialogBar::OnPrevious(const MSG&)
{
    ReleaseBarButton(kPreviousButton);
    // Wraps backwards: with 10 panels, label 0 goes to 9 and label 9 to 8.
    if (m_pProject)
        GoToLabel(m_CurrentLabel == 0 ? m_pProject->GetPanelCount() - 1 : m_CurrentLabel - 1);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnNext(const MSG&)
{
    ReleaseBarButton(kNextButton);
    // With 10 panels, label 9 gives 10 >= 10 and goes to 0. The comparison also brings an index
    // beyond the last panel back to 0.
    if (m_pProject)
        GoToLabel(m_CurrentLabel + 1 >= m_pProject->GetPanelCount() ? 0 : m_CurrentLabel + 1);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnCopy(const MSG&)
{
    ReleaseBarButton(kCopyButton);
    // The colour is remembered here because pasting sets it by an action of its own, apart from
    // the copied components.
    if (RPanelView* view = LabelView(m_pProject, m_CurrentLabel))
        m_RememberedColor = view->GetBackgroundColor();
    SendToMainWindow(kSelectAllCommand);
    SendToMainWindow(kCopyCommand);
    SendToMainWindow(kSelectNoneCommand);
    return 0;
}

// Index serves the colour alone; the two commands work on the view being edited, so index must be
// the current label.
void RLabelNavigatorDialogBar::ClearLabel(int index)
{
    if (!m_pProject)
        return;
    SendToMainWindow(kSelectAllCommand);
    SendToMainWindow(kDeleteCommand);
    SendColorAction(LabelView(m_pProject, index), RColor(kColorWhite));
}

// The remembered colour and the copied components onto label index, which
// is current.
void RLabelNavigatorDialogBar::ApplyRememberedColor(int index)
{
    SendColorAction(LabelView(m_pProject, index), m_RememberedColor);
    SendToMainWindow(kPasteInPlaceCommand);
    SendToMainWindow(kSelectNoneCommand);
}

bool RLabelNavigatorDialogBar::CurrentLabelHasComponents() const
{
    const RPanelView* view = LabelView(m_pProject, m_CurrentLabel);
    return view && view->GetRDocument() && view->GetRDocument()->GetComponentCollection().Count() > 0;
}

LRESULT RLabelNavigatorDialogBar::OnClear(const MSG&)
{
    ReleaseBarButton(kClearButton);
    ClearLabel(m_CurrentLabel);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnPaste(const MSG&)
{
    ReleaseBarButton(kPasteButton);
    // Pasting goes through the view being edited: none, nothing to paste into.
    if (!m_pProject || !GetActiveObjectView())
        return 0;
    // Only a label with components is asked about and cleared. On an empty one the paste goes
    // ahead at once, replacing its background colour without a question.
    if (CurrentLabelHasComponents())
    {
        if (RAlert::QueryUser(kPasteQuestion) != kAlertYes)
            return 0;
        ClearLabel(m_CurrentLabel);
    }
    ApplyRememberedColor(m_CurrentLabel);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnPasteToAll(const MSG&)
{
    ReleaseBarButton(kPasteToAllButton);
    if (RAlert::QueryUser(kPasteToAllQuestion) != kAlertYes || !m_pProject)
        return 0;
    // GoToLabel changes m_CurrentLabel in the loop, so the source label is kept to be skipped and
    // returned to. With 4 labels and source 2, the loop fills 0, 1 and 3.
    const int current = m_CurrentLabel;
    if (RPanelView* view = LabelView(m_pProject, current))
        m_RememberedColor = view->GetBackgroundColor();
    // The source is copied afresh, so whatever an earlier Copy had remembered is replaced.
    SendToMainWindow(kSelectAllCommand);
    SendToMainWindow(kCopyCommand);
    ClearHoverButton();
    for (int label = 0; label < m_pProject->GetPanelCount(); ++label)
    {
        if (label == current)
            continue;
        GoToLabel(label);
        // Tested after the switch and before ClearLabel, so a label that could not be pasted into
        // is not emptied either.
        if (!GetActiveObjectView())
            continue;
        ClearLabel(label);
        ApplyRememberedColor(label);
    }
    GoToLabel(current);
    // Back on the source label, this drops the selection that copying made there.
    SendToMainWindow(kSelectNoneCommand);
    return 0;
}

// The buttons stay enabled: without a project they do nothing.
LRESULT RLabelNavigatorDialogBar::OnUpdateButton(const MSG& message)
{
    CommandUIOf(message)->Enable(TRUE);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnLabelClicked(const MSG& message)
{
    if (m_pProject)
        GoToLabel(static_cast<int>(message.wParam));
    return 0;
}

// The switch is recorded with SetCurrentPanel; going through GoToLabel would ask the project to
// switch panels once more.
LRESULT RLabelNavigatorDialogBar::OnPanelSwitched(const MSG& message)
{
    m_CurrentLabel = static_cast<int>(message.wParam);
    if (m_pProject)
        m_pProject->SetCurrentPanel(m_CurrentLabel);
    m_Preview.SendMessage(UM_SELECT_LABEL, static_cast<WPARAM>(m_CurrentLabel), 0);
    ShowLabelNumber();
    return 0;
}

// The cast gives null for a missing main window as well as for one of another class.
RLabelNavigatorDialogBar* GetMainLabelNavigatorDialogBar()
{
    auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd());
    return frame ? frame->GetLabelNavigatorDialogBar() : nullptr;
}
