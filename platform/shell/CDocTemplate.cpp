/*
 * Makes documents with their frames and views from three factories, and keeps a list of the
 * documents it made. OpenDocumentFile runs the whole sequence: document, frame (whose creation
 * makes the view), loading, title, then first update and showing. The list and each document's
 * m_template pointer change together in AddDocument and RemoveDocument, and a document's
 * destructor also calls RemoveDocument.
 */
#include "platform/shell/CDocTemplate.h"

#include "platform/shell/CDocument.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "platform/shell/CView.h"
#include "platform/shell/CWinApp.h"

#include <algorithm>

CDocTemplate::CDocTemplate(UINT resourceId, RDocumentFactory documents, RFrameFactory frames,
                           RViewFactory views)
    : m_resourceId(resourceId), m_documentFactory(std::move(documents)), m_frameFactory(std::move(frames)),
      m_viewFactory(std::move(views))
{
}

CDocTemplate::~CDocTemplate()
{
    // A document that deletes itself leaves the list through its destructor. After the close the
    // pointer is only compared until the list proves the document still exists; removing it then
    // lets the loop end.
    while (!m_documents.empty())
    {
        CDocument* document = m_documents.back();
        document->OnCloseDocument();
        // A document that does not delete itself stays its owner's, but
        // no longer belongs to a template.
        if (!m_documents.empty() && m_documents.back() == document)
            RemoveDocument(document);
    }
}

void CDocTemplate::AddDocument(CDocument* document)
{
    if (!document || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
        return;
    m_documents.push_back(document);
    document->m_template = this;
}

// Only unlinks the document and never deletes it. An unknown document is ignored, so a second
// removal does no harm.
void CDocTemplate::RemoveDocument(CDocument* document)
{
    const auto found = std::find(m_documents.begin(), m_documents.end(), document);
    if (found == m_documents.end())
        return;
    m_documents.erase(found);
    document->m_template = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_documentFactory ? m_documentFactory() : nullptr;
    if (document)
        AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    CFrameWnd* frame = m_frameFactory ? m_frameFactory() : nullptr;
    if (!frame)
        return nullptr;
    // The context travels through LoadFrame as the window's creation parameter and comes back in
    // CFrameWnd::OnCreate, where m_newView makes the view.
    CCreateContext context;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    context.m_newView = m_viewFactory;
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &context))
    {
        if (!frame->GetSafeHwnd())
            delete frame; // never had a window, so nothing deletes it
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (!frame || !frame->GetSafeHwnd())
        return;
    // The frame's first view in the document's order becomes the active one, unless the frame
    // already has one. Views get their initial update before the frame is shown.
    CView* pane = nullptr;
    if (document)
        for (CView* view : document->GetViews())
            if (view->GetParentFrame() == frame)
            {
                if (!pane)
                    pane = view;
                view->SendMessage(WM_INITIALUPDATE);
            }
    if (pane && !frame->GetActiveView())
        frame->SetActiveView(pane);
    if (!makeVisible)
        return;
    frame->ShowWindow(SW_SHOW);
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->MDIActivate();
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
}

CDocument* CDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    // Without a view the document would close itself on the first removal;
    // it stays until the frame holds one.
    const BOOL autoDelete = document->m_bAutoDelete;
    // Only the flag's value at creation counts later, so it is put back as soon as the frame
    // attempt ends, whether or not that worked.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document);
    document->m_bAutoDelete = autoDelete;
    if (!frame)
    {
        RemoveDocument(document);
        delete document;
        return nullptr;
    }
    const BOOL opened = path ? document->OnOpenDocument(path) : document->OnNewDocument();
    if (!opened)
    {
        // Destroying the frame takes the views with it, and with them an
        // automatic document.
        document->m_bAutoDelete = FALSE;
        // With the flag off, losing the last view does not make the document delete itself, so the
        // delete below is the only one.
        frame->DestroyWindow();
        RemoveDocument(document);
        delete document;
        return nullptr;
    }
    if (path)
        document->SetPathName(path);
    else
        SetDefaultTitle(document);
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CDocTemplate::LoadTemplate()
{
    CString strings;
    strings.LoadString(m_resourceId);
    m_documentStrings = strings.Str();
}

// Numbers count up per template and are not reused after a document closes. A document that
// already has a title uses up no number.
void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    if (!document || !document->GetTitle().IsEmpty())
        return;
    if (!m_documentStrings)
        LoadTemplate();
    // The document name is the second newline-separated part.
    const std::string& text = *m_documentStrings;
    // "Main\nReport\nRep" has newlines at 4 and 11, so the name is the 6 characters from 5,
    // "Report", and the first title is "Report1". Without a second newline the length is huge and
    // substr stops at the end of the text.
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? std::string::npos : text.find('\n', first + 1);
    std::string name =
        first == std::string::npos ? std::string("Untitled") : text.substr(first + 1, second - first - 1);
    // An empty second part, as in "Main\n\nRep", also falls back to "Untitled".
    if (name.empty())
        name = "Untitled";
    document->SetTitle((name + std::to_string(++m_untitledCount)).c_str());
}
