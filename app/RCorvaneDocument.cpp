#include "app/RCorvaneDocument.h"

#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CView.h"
#include "projects/RProject.h"

#include <algorithm>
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

void RCorvaneDocument::InvalidateAllViews(bool)
{
    ++m_nInvalidations;
    UpdateAllViews(nullptr);
}
