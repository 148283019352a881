// The document side of the standalone application: the document list, the
// recent files, and script recording and replay.
#include "framework/application/RStandaloneApplication.h"

#include "framework/application/RFileNewAction.h"
#include "framework/documents/RStandaloneDocument.h"

#include <algorithm>

bool RFileNewAction::Do()
{
    return m_pApplication != nullptr && m_pApplication->CreateNewDocument() != nullptr;
}

void RStandaloneApplication::RegisterDocument(YCreateDocument create, RFileFormatCollection formats)
{
    m_CreateDocument = std::move(create);
    m_FileFormats = std::move(formats);
}

RStandaloneDocument* RStandaloneApplication::CreateNewDocument()
{
    if (!m_CreateDocument)
        return nullptr;
    std::unique_ptr<RStandaloneDocument> document = m_CreateDocument();
    if (document == nullptr)
        return nullptr;
    m_Documents.push_back(std::move(document));
    return m_Documents.back().get();
}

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
    document->SetModifiedFlag(FALSE);
    m_Documents.push_back(std::move(document));
    AddToRecentFileList(path);
    return m_Documents.back().get();
}

void RStandaloneApplication::CloseDocument(RStandaloneDocument* document)
{
    std::erase_if(m_Documents, [document](const auto& open) { return open.get() == document; });
}

void RStandaloneApplication::AddToRecentFileList(const RMBCString& path)
{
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

bool RStandaloneApplication::ReplayScript()
{
    return m_Script.Replay([this](const RMBCString& name, RScript& script)
                           { return CreateScriptAction(name, script); },
                           [](std::unique_ptr<RAction> action) { return action->Do(); });
}

void RStandaloneApplication::OnFileNew()
{
    if (CreateNewDocument() != nullptr)
        SendAction(std::make_unique<RFileNewAction>(this));
}
