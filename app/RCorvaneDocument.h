// The program's project document: it holds the project that its params
// describe and takes its title from the project's kind.
#pragma once

#include "app/RProjectParams.h"
#include "framework/documents/RStandaloneDocument.h"

#include <optional>

class RCorvaneDocument : public RStandaloneDocument
{
public:
    // Builds the project the params describe. fromFile: the params come from
    // a file; checkPaper: the printer is asked whether it takes the paper.
    void CreateProject(const RProjectParams& params, bool fromFile, bool checkPaper);
    // The project kind's list name.
    void SetDefaultTitle();
    // Shows the document's frames with their views brought up to date.
    void InitialUpdate();

    // Null before CreateProject.
    const RProjectParams* GetProjectParams() const { return m_Params ? &*m_Params : nullptr; }

private:
    std::optional<RProjectParams> m_Params;
};
