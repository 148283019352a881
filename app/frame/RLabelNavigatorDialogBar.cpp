#include "app/frame/RLabelNavigatorDialogBar.h"

#include "app/RCorvaneMainframe.h"
#include "framework/actions/RViewActions.h"
#include "framework/core/RAlert.h"
#include "framework/documents/RDocument.h"
#include "framework/views/RView.h"
#include "platform/resources/Modules.h"
#include "platform/shell/CCmdUI.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CWinApp.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <memory>
#include <string>

namespace
{
constexpr char kResourceLibrary[] = "Resource.dll";

RPanelView* LabelView(const RProject* project, int index)
{
    RPanel* panel = project ? project->GetPanel(index) : nullptr;
    return panel ? panel->GetPanelView() : nullptr;
}

void SendColorAction(RPanelView* view, const RColor& color)
{
    if (view && view->GetRDocument())
        view->GetRDocument()->SendAction(std::make_unique<RChangePaneViewBackgroundColorAction>(view, color));
}
} // namespace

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
ON_MESSAGE(UM_LABEL_CLICKED, &RLabelNavigatorDialogBar::OnLabelClicked)
ON_MESSAGE(UM_PANEL_SWITCHED, &RLabelNavigatorDialogBar::OnPanelSwitched)
END_MESSAGE_MAP()

BOOL RLabelNavigatorDialogBar::Create(CFrameWnd* frame, RProject* project)
{
    if (m_hWnd && m_pFrame == frame)
        return FALSE;
    m_pProject = project;
    // A new project's first activation comes while the project picker's
    // resource library is current; the bar's template is in the program's.
    const HINSTANCE current = AfxGetResourceHandle();
    if (const HMODULE resources = GetModuleHandle(kResourceLibrary))
        AfxSetResourceHandle(resources);
    const BOOL created = CDialogBar::Create(
        frame, kTemplateId, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_FLYBY | CBRS_TOOLTIPS, kBarId);
    AfxSetResourceHandle(current);
    if (!created)
        return FALSE;
    m_pFrame = frame;
    m_CurrentLabel = 0;
    ShowLabelNumber();
    return TRUE;
}

void RLabelNavigatorDialogBar::SetProject(RProject* project)
{
    m_pProject = project;
}

void RLabelNavigatorDialogBar::Activate()
{
    if (m_pProject)
        m_CurrentLabel = m_pProject->GetCurrentPanelIndex();
    ShowLabelNumber();
}

void RLabelNavigatorDialogBar::Deactivate()
{
    SetProject(nullptr);
}

bool RLabelNavigatorDialogBar::IsShownFor(const RProject* project) const
{
    return m_hWnd && project && m_pProject == project && IsWindowVisible();
}

void RLabelNavigatorDialogBar::ShowLabelNumber()
{
    if (!m_hWnd)
        return;
    const int count = m_pProject ? m_pProject->GetPanelCount() : 0;
    for (auto [id, value] : {std::pair{kLabelNumber, m_CurrentLabel + 1}, std::pair{kLabelCount, count}})
        if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        {
            item->ShowWindow(SW_HIDE);
            item->SetWindowText(std::to_string(value).c_str());
            item->ShowWindow(SW_SHOW);
        }
}

void RLabelNavigatorDialogBar::SendToMainWindow(UINT command) const
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, command, 0);
}

void RLabelNavigatorDialogBar::GoToLabel(int index)
{
    m_CurrentLabel = index;
    m_pProject->SwitchPanel(index);
    ShowLabelNumber();
}

LRESULT RLabelNavigatorDialogBar::OnPrevious(const MSG&)
{
    ClearHoverButton();
    if (m_pProject)
        GoToLabel(m_CurrentLabel == 0 ? m_pProject->GetPanelCount() - 1 : m_CurrentLabel - 1);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnNext(const MSG&)
{
    ClearHoverButton();
    if (m_pProject)
        GoToLabel(m_CurrentLabel + 1 >= m_pProject->GetPanelCount() ? 0 : m_CurrentLabel + 1);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnCopy(const MSG&)
{
    ClearHoverButton();
    if (RPanelView* view = LabelView(m_pProject, m_CurrentLabel))
        m_RememberedColor = view->GetBackgroundColor();
    SendToMainWindow(kSelectAllCommand);
    SendToMainWindow(kCopyCommand);
    SendToMainWindow(kSelectNoneCommand);
    return 0;
}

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
    ClearHoverButton();
    ClearLabel(m_CurrentLabel);
    return 0;
}

LRESULT RLabelNavigatorDialogBar::OnPaste(const MSG&)
{
    ClearHoverButton();
    if (!m_pProject)
        return 0;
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
    ClearHoverButton();
    if (RAlert::QueryUser(kPasteToAllQuestion) != kAlertYes || !m_pProject)
        return 0;
    const int current = m_CurrentLabel;
    if (RPanelView* view = LabelView(m_pProject, current))
        m_RememberedColor = view->GetBackgroundColor();
    SendToMainWindow(kSelectAllCommand);
    SendToMainWindow(kCopyCommand);
    ClearHoverButton();
    for (int label = 0; label < m_pProject->GetPanelCount(); ++label)
    {
        if (label == current)
            continue;
        GoToLabel(label);
        ClearLabel(label);
        ApplyRememberedColor(label);
    }
    GoToLabel(current);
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

LRESULT RLabelNavigatorDialogBar::OnPanelSwitched(const MSG& message)
{
    m_CurrentLabel = static_cast<int>(message.wParam);
    if (m_pProject)
        m_pProject->SetCurrentPanel(m_CurrentLabel);
    ShowLabelNumber();
    return 0;
}

RLabelNavigatorDialogBar* GetMainLabelNavigatorDialogBar()
{
    auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd());
    return frame ? frame->GetLabelNavigatorDialogBar() : nullptr;
}
