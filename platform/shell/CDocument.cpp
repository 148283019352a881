/*
 * Keeps a document and its views linked in both directions, and ends the document's life when its
 * last view goes. AddView and RemoveView change the list and the view's m_pDocument together.
 * Closing destroys the frames, whose views then leave through RemoveView; m_closing keeps those
 * removals from starting a second close.
 */
#include "platform/shell/CDocument.h"

#include "platform/shell/CDocTemplate.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/shell/CView.h"

#include <algorithm>

CDocument::~CDocument()
{
    // The pointers are cleared directly, not through RemoveView, which could start a close during
    // destruction.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_template)
        m_template->RemoveDocument(this);
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    // A view belongs to one document at a time. Taking the last view from an automatic document
    // closes and deletes that document.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view->m_pDocument = nullptr;
    // This may delete the document, so nothing may touch it afterwards.
    if (m_views.empty() && m_bAutoDelete && !m_closing)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject)
{
    const std::vector<CView*> views = m_views; // an update may close a view
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::SetTitle(const char* title)
{
    m_title = CString(title);
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
}

void CDocument::SetPathName(const char* path)
{
    m_pathName = CString(path);
    const std::string& full = m_pathName.Str();
    // "/docs/plan.txt" has its last slash at 5, so the title is "plan.txt"; a path without a slash
    // is used whole.
    const std::size_t slash = full.find_last_of('/');
    SetTitle(slash == std::string::npos ? full.c_str() : full.c_str() + slash + 1);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    m_closing = true;
    // Destroying a frame destroys its views, which leave this document.
    while (!m_views.empty())
    {
        // Each pass takes the front view afresh because destroying a frame can remove several
        // views at once. A view still at the front is removed by hand, so every pass shortens the
        // list.
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view);
    }
    m_closing = false;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}
