// The framework's side of a standalone program's start and end: InitInstance
// sets up the application globals and the failure reporting, then hands over
// to the program's Initialize; Shutdown undoes it.
#pragma once

#include "framework/actions/RScript.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/text/RMBCString.h"

#include <functional>
#include <memory>
#include <vector>

class CDocTemplate;
class RAction;
class RMdiChildFrame;
class RStandaloneDocument;
class RStandaloneView;

class RStandaloneApplication : public RApplication
{
public:
    RStandaloneApplication();
    ~RStandaloneApplication() override;

    // Fills the globals (this application, the resource manager as the
    // source of alert texts, the cursor, a shared off-screen surface, the
    // font list, the paper set), installs ReportException as the reporter of
    // failures caught in the event loop, then answers Initialize.
    virtual bool InitInstance();
    // The program's start-up; the framework's answers true.
    virtual bool Initialize(RApplicationGlobals& globals);
    // Takes the reporter, the string source and the globals' services away.
    virtual void Shutdown();

    // The program folder, ending in "/".
    static RMBCString GetApplicationPath();

    // --- Documents. The registered factory makes the documents, the file
    // formats read and write them; the application keeps the open ones.
    using YCreateDocument = std::function<std::unique_ptr<RStandaloneDocument>()>;
    using YCreateFrame = std::function<RMdiChildFrame*()>;
    using YCreateView = std::function<RStandaloneView*()>;
    // Documents without windows.
    void RegisterDocument(YCreateDocument create, RFileFormatCollection formats);
    // Documents that open in a child frame of the main MDI frame showing
    // their view; resourceId names the frame's menu and the document's
    // strings, as a document template's.
    void RegisterDocument(UINT resourceId, YCreateDocument create, YCreateFrame frames, YCreateView views,
                          RFileFormatCollection formats);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
    // A new, empty document in the list (in its window, when registered
    // with one); null without a registration or when its window fails.
    virtual RStandaloneDocument* CreateNewDocument();
    // Reads the file through the format of its type into a new document
    // (and its window) and puts the path first in the recent files. Null,
    // with nothing added, when no format reads it or reading fails.
    RStandaloneDocument* OpenFile(const RMBCString& path);
    // Closes its windows and deletes an open document.
    void CloseDocument(RStandaloneDocument* document);
    bool IsOpenDocument(const RStandaloneDocument* document) const;
    const std::vector<std::unique_ptr<RStandaloneDocument>>& GetDocuments() const { return m_Documents; }
    const RFileFormatCollection& GetFileFormats() const { return m_FileFormats; }

    // Most recent first, without repeats, at most kMaxRecentFiles.
    static constexpr std::size_t kMaxRecentFiles = 4;
    void AddToRecentFileList(const RMBCString& path);
    const std::vector<RMBCString>& GetRecentFiles() const { return m_RecentFiles; }

    // --- Scripts. Actions sent to the application are recorded into the
    // script being recorded, never performed (whoever sends one has done
    // the work already); the action is deleted. False when nothing was
    // recorded.
    bool SendAction(std::unique_ptr<RAction> action);
    // The application's actions made again by name for a replay: the new
    // file action; null for any other name.
    virtual std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script);
    RScript& GetScript() { return m_Script; }
    // Performs each recorded action once; nothing is recorded meanwhile.
    bool ReplayScript();

    // The new-file command: a new document, recorded as one script entry.
    void OnFileNew();

private:
    YCreateDocument m_CreateDocument;
    RFileFormatCollection m_FileFormats;
    std::vector<std::unique_ptr<RStandaloneDocument>> m_Documents;
    // After the documents: it closes their windows before they go.
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::vector<RMBCString> m_RecentFiles;
    RScript m_Script;

    std::unique_ptr<RCursor> m_pCursor;
    std::unique_ptr<ROffscreenDrawingSurface> m_pOffscreenSurface;
    bool m_fStarted = false;
};
