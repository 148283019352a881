// The program's project document: it holds the project that its params
// describe, takes its title from the project's kind, and repaints its views
// when the project changes.
#pragma once

#include "app/RProjectParams.h"
#include "framework/documents/RStandaloneDocument.h"

#include <memory>
#include <optional>

class RProject;

class RCorvaneDocument : public RStandaloneDocument
{
public:
    RCorvaneDocument();
    ~RCorvaneDocument() override;

    // Builds the project the params describe. fromFile: the params come from
    // a file; checkPaper: the printer is asked whether it takes the paper.
    void CreateProject(const RProjectParams& params, bool fromFile, bool checkPaper);
    // The project kind's list name.
    void SetDefaultTitle();
    // Shows the document's frames with their views brought up to date.
    void InitialUpdate();

    // Null before CreateProject.
    const RProjectParams* GetProjectParams() const { return m_Params ? &*m_Params : nullptr; }

    // Null before a project is set; the document deletes it.
    RProject* GetProject() const { return m_pProject.get(); }
    void SetProject(std::unique_ptr<RProject> project);

    // Repaints every view of the document. The count lets a caller tell that
    // a change reached the views.
    void InvalidateAllViews(bool erase);
    int GetInvalidationCount() const { return m_nInvalidations; }

private:
    std::optional<RProjectParams> m_Params;
    std::unique_ptr<RProject> m_pProject;
    int m_nInvalidations = 0;
};
