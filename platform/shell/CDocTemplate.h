// A document template: the kinds of document, frame and view that belong
// together under one resource id, and the documents made from it. Opening a
// document makes the document, its frame and its view, in that order.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDocument;
class CFrameWnd;
class CView;

class CDocTemplate
{
public:
    using RDocumentFactory = std::function<CDocument*()>;
    using RFrameFactory = std::function<CFrameWnd*()>;
    using RViewFactory = std::function<CView*()>;

    CDocTemplate(UINT resourceId, RDocumentFactory documents, RFrameFactory frames, RViewFactory views);
    // Closes the documents still open.
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_resourceId; }
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }

    // A null path makes a new document (OnNewDocument), else opens the path
    // (OnOpenDocument). Null when any part fails; what was made is undone.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
    CDocument* CreateNewDocument();
    // The frame for the document, as a child of the application's main window.
    CFrameWnd* CreateNewFrame(CDocument* document);
    // OnInitialUpdate for the frame's views, then activation and showing.
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // Keeps the template's document strings, as they are while the template is
    // added: a resource library switched in later (a dialog's own) cannot hide
    // them.
    void LoadTemplate();
    // A new document without a title gets the template's document name and
    // the next running number.
    void SetDefaultTitle(CDocument* document);

    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);

private:
    UINT m_resourceId;
    RDocumentFactory m_documentFactory;
    RFrameFactory m_frameFactory;
    RViewFactory m_viewFactory;
    std::vector<CDocument*> m_documents;
    std::optional<std::string> m_documentStrings;
    int m_untitledCount = 0;
};
