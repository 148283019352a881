// The document side of the standalone application: the document list, the
// recent files, and script recording and replay.
#include "framework/application/RStandaloneApplication.h"

#include "framework/application/RFileNewAction.h"
#include "framework/application/RMdiChildFrame.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/views/RStandaloneView.h"
#include "platform/shell/CDocTemplate.h"

#include <algorithm>

// Goes straight to CreateNewDocument and not through OnFileNew, so performing the action makes a
// document without recording a further action.
bool RFileNewAction::Do()
{
    return m_pApplication != nullptr && m_pApplication->CreateNewDocument() != nullptr;
}

// Drops any template left by an earlier registration, so CreateNewDocument falls back to calling
// the factory itself. The overload that takes frames and views builds on this one and adds the
// template afterwards.
void RStandaloneApplication::RegisterDocument(YCreateDocument create, RFileFormatCollection formats)
{
    m_pDocTemplate.reset();
    m_CreateDocument = std::move(create);
    m_FileFormats = std::move(formats);
}

void RStandaloneApplication::RegisterDocument(UINT resourceId, YCreateDocument create, YCreateFrame frames,
                                              YCreateView views, RFileFormatCollection formats)
{
    // Has to come before the template is made, because this call resets m_pDocTemplate.
    RegisterDocument(std::move(create), std::move(formats));
    // The list owns the documents, so the template never deletes one.
    m_pDocTemplate = std::make_unique<CDocTemplate>(
        resourceId,
        [this]() -> CDocument*
        {
            // Reads the member at the time of the call, since the create parameter was already
            // moved into it.
            std::unique_ptr<RStandaloneDocument> document = m_CreateDocument();
            if (document == nullptr)
                return nullptr;
            document->m_bAutoDelete = FALSE;
            // Ownership travels through the template as a raw pointer; CreateNewDocument puts it
            // back into a unique_ptr.
            return document.release();
        },
        [frames = std::move(frames)]() -> CFrameWnd* { return frames ? frames() : nullptr; },
        [views = std::move(views)]() -> CView* { return views ? views() : nullptr; });
}

// Makes a document through the template when one is registered, otherwise straight from the
// factory. Null when nothing is registered or no document came back, and the list then stays as it
// was.
RStandaloneDocument* RStandaloneApplication::CreateNewDocument()
{
    if (!m_CreateDocument)
        return nullptr;
    std::unique_ptr<RStandaloneDocument> document;
    if (m_pDocTemplate != nullptr)
        document.reset(dynamic_cast<RStandaloneDocument*>(m_pDocTemplate->OpenDocumentFile(nullptr)));
    else
        document = m_CreateDocument();
    if (document == nullptr)
        return nullptr;
    m_Documents.push_back(std::move(document));
    return m_Documents.back().get();
}

bool RStandaloneApplication::IsOpenDocument(const RStandaloneDocument* document) const
{
    return std::any_of(m_Documents.begin(), m_Documents.end(),
                       [document](const auto& open) { return open.get() == document; });
}

// Reads the file into a new document before any window exists. The document joins the list and the
// path joins the recent files only at the end, so a missing reader, a failed read or a failed
// frame returns null with both unchanged.
RStandaloneDocument* RStandaloneApplication::OpenFile(const RMBCString& path)
{
    RFileFormat* format = m_FileFormats.FindReader(path);
    if (format == nullptr || !m_CreateDocument)
        return nullptr;
    std::unique_ptr<RStandaloneDocument> document = m_CreateDocument();
    if (document == nullptr)
        return nullptr;
    try
    {
        format->Read(*document, path);
    }
    catch (YException)
    {
        return nullptr;
    }
    document->SetPathName(path.c_str());
    // Filling the document may have marked it as changed, though it still matches its file.
    document->SetModifiedFlag(FALSE);
    if (m_pDocTemplate != nullptr)
    {
        // This document came directly from the factory, not through the template's callback that
        // turns auto-delete off. Left on, OnCloseDocument would delete an object the unique_ptr
        // still owns.
        document->m_bAutoDelete = FALSE;
        m_pDocTemplate->AddDocument(document.get());
        CFrameWnd* frame = m_pDocTemplate->CreateNewFrame(document.get());
        if (frame == nullptr)
        {
            document->OnCloseDocument(); // a half-made window goes with it
            return nullptr;
        }
        // Comes after the read, so the views' first update already finds the loaded content.
        m_pDocTemplate->InitialUpdateFrame(frame, document.get(), TRUE);
    }
    m_Documents.push_back(std::move(document));
    AddToRecentFileList(path);
    return m_Documents.back().get();
}

void RStandaloneApplication::CloseDocument(RStandaloneDocument* document)
{
    // Compares addresses only, so a null pointer or one to a document already closed is ignored
    // without being dereferenced.
    if (!IsOpenDocument(document))
        return;
    // Its windows go first, while the views can still leave the document.
    if (!document->CDocument::GetViews().empty())
        document->OnCloseDocument();
    std::erase_if(m_Documents, [document](const auto& open) { return open.get() == document; });
}

void RStandaloneApplication::AddToRecentFileList(const RMBCString& path)
{
    // Removing the path first moves a known file to the front instead of listing it twice: A, B, C
    // with B opened again becomes B, A, C. The oldest entries fall off the end.
    std::erase(m_RecentFiles, path);
    m_RecentFiles.insert(m_RecentFiles.begin(), path);
    if (m_RecentFiles.size() > kMaxRecentFiles)
        m_RecentFiles.resize(kMaxRecentFiles);
}

bool RStandaloneApplication::SendAction(std::unique_ptr<RAction> action)
{
    // Recorded only: performing a new-file action here would make a second
    // document beside the one its sender made.
    return action != nullptr && m_Script.Record(*action);
}

std::unique_ptr<RAction> RStandaloneApplication::CreateScriptAction(const RMBCString& actionName,
                                                                    RScript& /*script*/)
{
    if (actionName == RMBCString(kFileNewActionName))
        return std::make_unique<RFileNewAction>(this);
    return nullptr;
}

// Gives the script two callbacks: one turns a recorded name into an action, the other performs it
// with Do and not SendAction, so neither records the action again.
bool RStandaloneApplication::ReplayScript()
{
    return m_Script.Replay([this](const RMBCString& name, RScript& script)
                           { return CreateScriptAction(name, script); },
                           [](std::unique_ptr<RAction> action) { return action->Do(); });
}

void RStandaloneApplication::OnFileNew()
{
    // Recorded only once the document exists, so a failed attempt is not replayed later.
    if (CreateNewDocument() != nullptr)
        SendAction(std::make_unique<RFileNewAction>(this));
}
