// What a save under a new name is asked with besides the document's own
// formats: the name the dialog proposes and the formats it offers. An export
// writes the file and leaves the document's name, title and modified flag as
// they were, so that a later Save still writes the project.
#pragma once

#include "framework/fileformats/RFileFormat.h"
#include "framework/text/RMBCString.h"

class RSaveAsData
{
public:
    explicit RSaveAsData(const RMBCString& proposedName) : m_ProposedName(proposedName) {}
    virtual ~RSaveAsData() = default;

    const RMBCString& GetProposedName() const { return m_ProposedName; }
    RFileFormatCollection& GetFormats() { return m_Formats; }
    virtual bool IsExport() const { return false; }

private:
    RMBCString m_ProposedName;
    RFileFormatCollection m_Formats;
};

// The web page of a project: an export.
class RSaveAsHTMLData : public RSaveAsData
{
public:
    using RSaveAsData::RSaveAsData;
    bool IsExport() const override { return true; }
};
