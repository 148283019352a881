#include "app/RCorvaneDocument.h"

#include "framework/merge/RMergeData.h"
#include "projects/RProject.h"

RCorvaneDocument::RCorvaneDocument() = default;

RCorvaneDocument::RCorvaneDocument(RPrinter* printer) : m_pPrinter(printer)
{
}

RCorvaneDocument::~RCorvaneDocument() = default;

void RCorvaneDocument::SetProject(std::unique_ptr<RProject> project)
{
    m_pProject = std::move(project);
}

RMergeData* RCorvaneDocument::GetMergeData(bool) const
{
    return m_pMergeData.get();
}

void RCorvaneDocument::SetMergeData(std::unique_ptr<RMergeData> mergeData)
{
    m_pMergeData = std::move(mergeData);
}

void RCorvaneDocument::InvalidateAllViews(bool)
{
    ++m_nInvalidations;
}
