// The document of one project: it owns the project, knows the printer the
// project is laid out for and holds the merge list the project prints with.
#pragma once

#include <memory>

class RMergeData;
class RPrinter;
class RProject;

class RCorvaneDocument
{
public:
    RCorvaneDocument();
    explicit RCorvaneDocument(RPrinter* printer);
    virtual ~RCorvaneDocument();
    RCorvaneDocument(const RCorvaneDocument&) = delete;
    RCorvaneDocument& operator=(const RCorvaneDocument&) = delete;

    RPrinter* GetPrinterA() const { return m_pPrinter; }
    void SetPrinterA(RPrinter* printer) { m_pPrinter = printer; }

    // Null before a project is set; the document deletes it.
    RProject* GetProject() const { return m_pProject.get(); }
    void SetProject(std::unique_ptr<RProject> project);

    // The document's address or custom list, or null. A list is made only by
    // the merge commands, so create is never answered with a new one yet.
    RMergeData* GetMergeData(bool create) const;
    // The document owns the list.
    void SetMergeData(std::unique_ptr<RMergeData> mergeData);

    // Repaints every view of the document. The count lets a caller tell that
    // a change reached the views.
    void InvalidateAllViews(bool erase);
    int GetInvalidationCount() const { return m_nInvalidations; }

private:
    RPrinter* m_pPrinter = nullptr;
    std::unique_ptr<RProject> m_pProject;
    std::unique_ptr<RMergeData> m_pMergeData;
    int m_nInvalidations = 0;
};
