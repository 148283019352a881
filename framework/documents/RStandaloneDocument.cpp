/*
 * Runs a file's document: commands come in through the platform's message route, actions go
 * through the undo history, and files go through interchangeable formats. Whether the document is
 * modified rests on two marks, the platform's flag and the undo manager's distance from its clean
 * point, and saving or opening clears both. The save commands end in WriteReporting, which turns
 * exceptions into a report and false, so name and marks change only after a successful write.
 * Close depends on the answer of SaveModified.
 */
#include "framework/documents/RStandaloneDocument.h"

#include "framework/actions/RUndoableAction.h"
#include "framework/application/RMFCCommandUI.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/components/RComponentDocument.h"
#include "framework/core/ErrorCodes.h"
#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"
#include "framework/documents/RSaveAsData.h"
#include "framework/fileformats/RFileFormat.h"
#include "framework/merge/RMergeData.h"

#include "platform/commondlg/CFileDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <exception>
#include <filesystem>
#include <string>

BEGIN_MESSAGE_MAP(RStandaloneDocument, CDocument)
ON_COMMAND(kFileSaveCommand, &RStandaloneDocument::OnFileSave)
ON_COMMAND(kSaveButtonCommand, &RStandaloneDocument::OnFileSave)
ON_COMMAND(kFileSaveAsCommand, &RStandaloneDocument::OnFileSaveAs)
ON_COMMAND(kFileCloseCommand, &RStandaloneDocument::OnFileClose)
END_MESSAGE_MAP()

RStandaloneDocument::RStandaloneDocument() = default;

RStandaloneDocument::~RStandaloneDocument()
{
    // Undo steps refer to components: they go before the components do.
    m_UndoManager.FreeAllActions();
    // In a destructor this virtual call no longer reaches an override in a derived class, so a
    // derived document must free its own extras itself.
    FreeDocumentContents();
}

BOOL RStandaloneDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CDocument::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    const RCommandMapBase* map = GetRCommandMap();
    // Only commands and their update queries go to the command map; help and other notification
    // codes are left to the rest of the route.
    if (map == nullptr || id == ID_HELP || (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI))
        return FALSE;
    try
    {
        // A non-null handlerInfo means the caller only asks whether a handler exists, so the last
        // argument is then false.
        if (code == CN_COMMAND)
            return map->DispatchCommand(id, this, handlerInfo == nullptr) ? TRUE : FALSE;
        if (extra == nullptr)
            return FALSE;
        // For an update query extra carries the platform's CCmdUI, which is wrapped so the command
        // map can work with it.
        RMFCCommandUI commandUI(*static_cast<CCmdUI*>(extra));
        return map->DispatchUpdate(commandUI, this) ? TRUE : FALSE;
    }
    catch (...)
    {
        ReportCaughtException(std::current_exception());
        return FALSE;
    }
}

bool RStandaloneDocument::SendAction(std::unique_ptr<RAction> action)
{
    if (action == nullptr || !action->Do())
        return false; // a failed action is never recorded
    // Read before AddAction, which can move the history off its clean point; the transparent case
    // below needs the state from before.
    const bool wasClean = !m_UndoManager.DocDirty();
    const bool transparent = action->IsTransparent();
    bool recorded = false;
    if (action->IsUndoable())
    {
        if (auto* undoable = dynamic_cast<RUndoableAction*>(action.get()))
        {
            // Ownership passes from action to the undo manager, so action is empty from here on.
            // An action that calls itself undoable but is no RUndoableAction stays in action, goes
            // unrecorded and is deleted on return.
            action.release();
            m_UndoManager.AddAction(std::unique_ptr<RUndoableAction>(undoable));
            recorded = true;
        }
    }
    if (transparent)
    {
        // Recording a transparent action on a clean document would make it look modified, so the
        // new position becomes the clean one. If changes were already unsaved, the clean point
        // stays where it was and the document remains modified.
        if (wasClean && !m_UndoManager.IsInMultiUndo())
            m_UndoManager.MarkClean();
    }
    else if (!m_UndoManager.IsInMultiUndo())
        InvalidateAllViews(false);
    // The history knows nothing of this change, so the platform's flag has to carry it; undoing
    // other steps does not clear that flag.
    if (!transparent && !recorded)
        CDocument::SetModifiedFlag(TRUE); // performed, but nothing can undo it
    return true;
}

void RStandaloneDocument::BeginMultiUndo()
{
    m_UndoManager.BeginMultiUndo();
}

void RStandaloneDocument::EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId)
{
    m_UndoManager.EndMultiUndo(undoStringId, redoStringId);
    // With groups nested two deep, the first End leaves the manager still in a group and draws
    // nothing; the End that closes the outer one redraws once for all the steps.
    if (!m_UndoManager.IsInMultiUndo())
        InvalidateAllViews(false);
}

void RStandaloneDocument::CancelMultiUndo()
{
    m_UndoManager.CancelMultiUndo();
    InvalidateAllViews(false);
}

BOOL RStandaloneDocument::IsModified() const
{
    // Either mark is enough. Undoing back to the clean point clears the second, but a flag set for
    // an unrecorded change still keeps the document modified.
    return CDocument::IsModified() || m_UndoManager.DocDirty();
}

void RStandaloneDocument::SetModifiedFlag(BOOL modified)
{
    // Setting touches only the platform's flag, while clearing must also move the history's clean
    // point, or IsModified would go on answering true.
    CDocument::SetModifiedFlag(modified);
    if (!modified)
        m_UndoManager.MarkClean();
}

RMergeData* RStandaloneDocument::GetMergeData(bool /*fCreate*/)
{
    return m_pMergeData.get();
}

void RStandaloneDocument::SetMergeData(std::unique_ptr<RMergeData> mergeData)
{
    m_pMergeData = std::move(mergeData);
}

void RStandaloneDocument::Read(RChunkStorage& storage, EReadReason reason)
{
    // Searching and reading move the storage's selection, so the starting chunk is remembered and
    // selected again on success and before an exception is passed on.
    const YChunkId start = storage.GetSelectedChunk();
    RChunkStorage::RChunkSearcher found = storage.Start(kComponentDataTag, 0);
    if (found.End())
    {
        TakeComponents(RComponentCollection());
        return;
    }
    RComponentCollection components;
    try
    {
        components = ReadComponents(storage, reason);
    }
    catch (...)
    {
        storage.SetSelectedChunk(start);
        throw;
    }
    storage.SetSelectedChunk(start);
    // The history refers to the components being replaced.
    m_UndoManager.FreeAllActions();
    // Reached only when every component was read; until here the old components and their history
    // are untouched.
    TakeComponents(std::move(components));
}

void RStandaloneDocument::Write(RChunkStorage& storage, EWriteReason reason) const
{
    storage.AddChunk(kComponentDataTag);
    WriteComponents(storage, reason);
    storage.SelectParentChunk();
}

// The three size queries ignore the component type and give the framework's general sizes; only
// the default attributes depend on it. Derived documents override them to set limits of their own.
RRealSize RStandaloneDocument::GetMaxObjectSize(const RMBCString& /*componentType*/)
{
    return DefaultMaxObjectSize();
}

RRealSize RStandaloneDocument::GetMinObjectSize(const RMBCString& /*componentType*/, bool /*fKeepAspect*/)
{
    return DefaultMinObjectSize();
}

RRealSize RStandaloneDocument::GetDefaultObjectSize(const RMBCString& /*componentType*/)
{
    return DefaultObjectSize();
}

RComponentAttributes RStandaloneDocument::GetDefaultObjectAttributes(const RMBCString& componentType)
{
    return RComponentAttributes::GetDefaultComponentAttributes(componentType);
}

BOOL RStandaloneDocument::OnOpenDocument(const char* path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    RFileFormatCollection formats;
    // When the application is not a standalone one, the collection stays empty and an existing
    // file ends as kUnknownFormat.
    if (auto* application =
            dynamic_cast<RStandaloneApplication*>(RApplication::m_gsApplicationGlobals.m_pApplication))
        application->GetOpenFileFormats(formats);
    try
    {
        // A file that is not there is no file of an unknown format.
        std::error_code unreadable;
        // An error while looking, such as a denied folder, gives kCannotOpenOrWrite; a clean
        // answer that nothing is there gives kNotFound.
        if (!std::filesystem::exists(path, unreadable))
            ThrowException(unreadable ? kCannotOpenOrWrite : kNotFound);
        RFileFormat* format = formats.FindFormatForFile(RMBCString(path));
        if (format == nullptr)
            ThrowException(kUnknownFormat);
        format->Read(*this, RMBCString(path));
    }
    catch (YException code)
    {
        ReportException(code);
        return FALSE;
    }
    catch (const std::exception&)
    {
        ReportException(kUnknownError);
        return FALSE;
    }
    // What was just loaded equals the file, so no older step may be undone into it, and both
    // modified marks are cleared.
    m_UndoManager.FreeAllActions();
    m_UndoManager.MarkClean();
    CDocument::SetModifiedFlag(FALSE);
    return TRUE;
}

void RStandaloneDocument::GetSaveFileFormats(RFileFormatCollection&)
{
}

void RStandaloneDocument::SetDefaultFileFormat()
{
}

void RStandaloneDocument::InstallDefaultFileFormat(std::unique_ptr<RFileFormat> format)
{
    // The former format is destroyed here, so a pointer got earlier from GetDefaultFileFormat must
    // not be used afterwards.
    m_pDefaultFileFormat = std::move(format);
}

bool RStandaloneDocument::OnSave()
{
    // Without a file name this answers false and asks nothing; SaveWithName is the one that turns
    // to the dialog. An unmodified document answers true without writing.
    if (GetPathName().IsEmpty())
        return false;
    if (!IsModified())
        return true;
    return DoSave(RMBCString(GetPathName().GetString()));
}

bool RStandaloneDocument::DoSave(const RMBCString& path)
{
    RFileFormatCollection formats;
    GetSaveFileFormats(formats);
    RFileFormat* format = formats.FindWriter(path);
    if (format == nullptr)
    {
        // The default format is installed on first need and then kept. If SetDefaultFileFormat
        // installs none, the save ends as kUnknownFormat.
        if (!m_pDefaultFileFormat)
            SetDefaultFileFormat();
        format = m_pDefaultFileFormat.get();
    }
    if (format == nullptr)
    {
        ReportException(kUnknownFormat);
        return false;
    }
    if (!WriteReporting(*format, path))
        return false;
    // Name and marks follow only a completed write, so after a failure the document keeps its old
    // name and still counts as modified.
    SetPathName(path.c_str());
    SetModifiedFlag(FALSE);
    return true;
}

bool RStandaloneDocument::WriteReporting(RFileFormat& format, const RMBCString& path)
{
    try
    {
        // A YException is reported with its own code, a standard exception as kUnknownError; both
        // lead to the false at the end.
        format.Write(*this, path);
        return true;
    }
    catch (YException code)
    {
        ReportException(code);
    }
    catch (const std::exception&)
    {
        ReportException(kUnknownError);
    }
    return false;
}

bool RStandaloneDocument::SaveWithName()
{
    if (GetPathName().IsEmpty())
        return SaveAskingName();
    return OnSave();
}

RMBCString RStandaloneDocument::AskSaveName(const RFileFormatCollection& formats, const CString& proposedName)
{
    // The types the document is saved as, one per writing format.
    RFileTypeCollection types;
    // Formats that can only read are left out, and Merge drops repeated types, so each type is
    // offered once.
    for (const auto& format : formats.GetFormats())
        if (format->CanWrite())
            types.Merge(format->GetFileType());
    const RMBCString filter = types.GetFileDialogFilter();
    std::string extension;
    // The first extension of the first type becomes the one the dialog adds to a name typed
    // without any.
    if (!types.GetTypes().empty() && !types.GetTypes().front().GetExtensions().empty())
        extension = types.GetTypes().front().GetExtensions().front().c_str();
    CFileDialog dialog(FALSE, extension.empty() ? nullptr : extension.c_str(),
                       proposedName.IsEmpty() ? nullptr : proposedName.GetString(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.IsEmpty() ? nullptr : filter.c_str());
    if (dialog.DoModal() != IDOK)
        return RMBCString();
    return RMBCString(dialog.GetPathName().GetString());
}

bool RStandaloneDocument::SaveAskingName()
{
    RFileFormatCollection formats;
    GetSaveFileFormats(formats);
    // A document without a file proposes its title; otherwise its full path is proposed. A
    // cancelled dialog gives an empty path, which stops before DoSave.
    const RMBCString path = AskSaveName(formats, GetPathName().IsEmpty() ? GetTitle() : GetPathName());
    return !path.IsEmpty() && DoSave(path);
}

bool RStandaloneDocument::OnFileSave(bool fAskName, RSaveAsData& data)
{
    // Without asking, the proposed name is itself the path written to, so it must then be
    // complete.
    const RMBCString path =
        fAskName ? AskSaveName(data.GetFormats(), CString(data.GetProposedName().c_str())) : data.GetProposedName();
    if (path.IsEmpty())
        return false;
    RFileFormat* format = data.GetFormats().FindWriter(path);
    // For a path whose type no format writes, the first format that can write is used and the path
    // stays as given. DoSave differs: it turns to the document's default format.
    if (format == nullptr)
        for (const auto& offered : data.GetFormats().GetFormats())
            if (offered->CanWrite())
            {
                format = offered.get();
                break;
            }
    if (format == nullptr)
    {
        ReportException(kUnknownFormat);
        return false;
    }
    if (!WriteReporting(*format, path))
        return false;
    if (!data.IsExport())
    {
        SetPathName(path.c_str());
        SetModifiedFlag(FALSE);
    }
    return true;
}

// True means the caller may go on and drop the document: nothing was modified, the save worked, or
// the user chose No. Cancel, a cancelled name dialog and a failed save all give false.
bool RStandaloneDocument::SaveModified()
{
    if (!IsModified())
        return true;
    const RMBCString question =
        RAlert::FormatAlertString(kSaveChangesQuestion, {RMBCString(GetTitle().GetString())});
    switch (AfxMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES:
        return SaveWithName();
    case IDNO:
        return true;
    default:
        return false;
    }
}

LRESULT RStandaloneDocument::OnFileSave(const MSG&)
{
    // The answer can be dropped, because a failed write has already been reported and a cancelled
    // dialog needs no message.
    SaveWithName();
    return 0;
}

LRESULT RStandaloneDocument::OnFileSaveAs(const MSG&)
{
    SaveAskingName();
    return 0;
}

LRESULT RStandaloneDocument::OnFileClose(const MSG&)
{
    // Closing may delete this document, as the class library does with documents by default, so
    // nothing after OnCloseDocument may use a member.
    if (SaveModified())
        OnCloseDocument();
    return 0;
}
