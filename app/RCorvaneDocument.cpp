#include "app/RCorvaneDocument.h"

#include "framework/actions/RComponentActions.h"
#include "framework/components/RComponentDocument.h"
#include "framework/printing/RPrintManager.h"
#include "framework/views/RPaneView.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CView.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <algorithm>
#include <array>
#include <vector>

RCorvaneDocument::RCorvaneDocument() = default;

RCorvaneDocument::~RCorvaneDocument() = default;

void RCorvaneDocument::CreateProject(const RProjectParams& params, bool, bool)
{
    m_Params = params;
}

void RCorvaneDocument::SetDefaultTitle()
{
    if (m_Params)
        SetTitle(m_Params->GetProjInfo().m_SecondName.c_str());
}

void RCorvaneDocument::InitialUpdate()
{
    CDocTemplate* docTemplate = GetDocTemplate();
    if (!docTemplate)
        return;
    std::vector<CFrameWnd*> frames;
    for (CView* view : CDocument::GetViews())
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    for (CFrameWnd* frame : frames)
        docTemplate->InitialUpdateFrame(frame, this, TRUE);
}

void RCorvaneDocument::SetProject(std::unique_ptr<RProject> project)
{
    m_pProject = std::move(project);
}

void RCorvaneDocument::InvalidateAllViews(bool erase)
{
    ++m_nInvalidations;
    RStandaloneDocument::InvalidateAllViews(erase);
    UpdateAllViews(nullptr);
}

RComponentAttributes RCorvaneDocument::GetDefaultComponentAttributes(const RMBCString& componentType)
{
    return RComponentAttributes::GetDefaultComponentAttributes(componentType);
}

RComponentAttributes RCorvaneDocument::GetDefaultObjectAttributes(const RMBCString& componentType)
{
    return GetDefaultComponentAttributes(componentType);
}

RView* RCorvaneDocument::GetActiveView() const
{
    RPanel* panel = m_pProject ? m_pProject->GetCurrentPanel() : nullptr;
    if (panel != nullptr && panel->GetPanelView() != nullptr)
        return panel->GetPanelView();
    // Until a panel has its own view, the window's view shows the project.
    return RStandaloneDocument::GetActiveView();
}

int RCorvaneDocument::GetViewIndex(const RView* view) const
{
    if (m_pProject)
        for (int index = 0; index < m_pProject->GetPanelCount(); ++index)
            if (RPanel* panel = m_pProject->GetPanel(index);
                panel->GetPanelView() != nullptr && panel->GetPanelView() == view)
                return index;
    return RStandaloneDocument::GetViewIndex(view);
}

RView* RCorvaneDocument::GetViewByIndex(int index) const
{
    if (RPanel* panel = m_pProject ? m_pProject->GetPanel(index) : nullptr;
        panel != nullptr && panel->GetPanelView() != nullptr)
        return panel->GetPanelView();
    return RStandaloneDocument::GetViewByIndex(index);
}

RComponentDocument* RCorvaneDocument::GetComponentWithUniqueId(std::uint32_t uniqueId) const
{
    RView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    for (RComponentView* componentView : view->GetZOrderState())
    {
        RComponentDocument* component = componentView->GetComponentDocument();
        if (component->GetComponentAttributes().GetUniqueId() == uniqueId)
            return component;
    }
    return nullptr;
}

bool RCorvaneDocument::CanInsertComponent(const RMBCString& componentType) const
{
    static constexpr std::array<const char*, 6> kNeverInserted{
        "Yearly Calendar", "Monthly Calendar", "Weekly Calendar",
        "Daily Calendar",  "SpecialHeadline",  "VerticalSpecialHeadline",
    };
    for (const char* name : kNeverInserted)
        if (componentType == RMBCString(name))
            return false;
    return m_pProject != nullptr && m_pProject->CanAddComponent(componentType);
}

void RCorvaneDocument::FreeDocumentContents()
{
    if (m_pProject)
        if (RView* view = GetActiveView())
            view->DeactivateComponent();
    m_pProject.reset();
    RStandaloneDocument::FreeDocumentContents();
}

void RCorvaneDocument::AddComponentAction(std::unique_ptr<RComponentDocument> component, bool fNew)
{
    if (!component)
        return;
    RView* view = GetActiveView();
    const RRealRect bounds = component->GetBoundingRect();
    const RRealPoint point = view != nullptr ? view->GetInsertionPoint(RRealSize(bounds.Width(), bounds.Height()))
                                             : bounds.GetCenterPoint();
    IComponentSelection* selection = view != nullptr ? view->GetSelection() : nullptr;
    if (fNew)
    {
        const RRealPoint centre = bounds.GetCenterPoint();
        component->Offset(point.x - centre.x, point.y - centre.y);
        SendAction(std::make_unique<RNewComponentAction>(std::move(component), this, selection,
                                                         kAddComponentUndoId));
    }
    else
        SendAction(std::make_unique<RPasteComponentHereAction>(this, std::move(component), point, selection));
}
