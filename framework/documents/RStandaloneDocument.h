// The document of a file or a dialog: a platform document that owns its
// components, runs actions and keeps their undo history, and has a printer
// and merge-data slot. Its components go into files as one CDOC chunk.
#pragma once

#include "framework/components/IComponentInfo.h"
#include "framework/documents/RDocument.h"
#include "framework/documents/RUndoManager.h"
#include "platform/shell/CDocument.h"

#include <memory>

class RFileFormat;
class RFileFormatCollection;
class RMergeData;
class RPrinter;
class RSaveAsData;

class RStandaloneDocument : public CDocument, public RDocument, public IComponentInfo
{
public:
    RStandaloneDocument();
    ~RStandaloneDocument() override;

    // The class library's route reaches the document from its views; the
    // document's own command map (and what it routes to) answers there
    // after the platform's map. A handler that throws is reported and the
    // command counts as not taken.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Runs the action's Do. Success records an undoable action and marks the
    // document modified (a transparent one leaves the mark as it was); a
    // failure deletes the action, records nothing and answers false.
    bool SendAction(std::unique_ptr<RAction> action) override;
    void BeginMultiUndo() override;
    void EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId) override;
    void CancelMultiUndo() override;
    RUndoManager& GetUndoManager() { return m_UndoManager; }
    const RUndoManager& GetUndoManager() const { return m_UndoManager; }

    // Modified while the undo history is away from the last save, or when
    // set; clearing it makes the present state the saved one.
    BOOL IsModified() const override;
    void SetModifiedFlag(BOOL modified = TRUE) override;

    // The printer, not owned (printers belong to the print manager).
    RPrinter* GetPrinterA() const { return m_pPrinter; }
    void SetPrinterA(RPrinter* printer) { m_pPrinter = printer; }
    // The merge data, owned; fCreate lets a derived document make a list.
    virtual RMergeData* GetMergeData(bool fCreate);
    void SetMergeData(std::unique_ptr<RMergeData> mergeData);

    // Writes a CDOC child of the selected chunk with a COMP chunk per
    // component; reading finds it (none: no components). A damaged CDOC
    // throws kDataFormatInvalid and leaves the components as they were.
    void Read(RChunkStorage& storage, EReadReason reason) override;
    void Write(RChunkStorage& storage, EWriteReason reason) const override;

    // --- Files. Opening asks the application's open formats for the one
    // whose CheckFile takes the file; a failure is reported and answers
    // FALSE, and the document is not kept.
    BOOL OnOpenDocument(const char* path) override;
    const CString& GetDocumentFilename() const { return GetPathName(); }
    // The formats the document can be saved in; the framework's has none.
    virtual void GetSaveFileFormats(RFileFormatCollection& formats);
    // Installs the format OnSave uses; the framework's installs none.
    virtual void SetDefaultFileFormat();
    RFileFormat* GetDefaultFileFormat() const { return m_pDefaultFileFormat.get(); }
    // Saves into the document's file when it has one and is modified;
    // answers whether the file holds the document now.
    virtual bool OnSave();
    // Saves into path in the save format of its type, else the default
    // format; the path becomes the document's. Failures are reported.
    bool DoSave(const RMBCString& path);

    // --- File commands. Save writes into the document's file, or asks as Save
    // As does when it has none. Save As asks for a name in the save formats'
    // file dialog. Close asks first whether a modified document is to be
    // saved; cancelling that, or a save that fails, keeps it open.
    static constexpr UINT kFileCloseCommand = 0xE102;
    static constexpr UINT kFileSaveCommand = 0xE103;
    static constexpr UINT kFileSaveAsCommand = 0xE104;
    // The tool strip's Save button.
    static constexpr UINT kSaveButtonCommand = 8009;
    // "Save the changes to ...?", the document's title in place of its %s.
    static constexpr std::uint32_t kSaveChangesQuestion = 6515;
    bool SaveWithName();
    bool SaveAskingName();
    bool SaveModified();
    // Saves in the formats of data, asking for the name (proposing data's)
    // when fAskName is set; the first of them writes a name of no type of
    // theirs. Failures are reported; an export keeps the document's name.
    bool OnFileSave(bool fAskName, RSaveAsData& data);

    // IComponentInfo: the framework's defaults.
    RRealSize GetMaxObjectSize(const RMBCString& componentType) override;
    RRealSize GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect) override;
    RRealSize GetDefaultObjectSize(const RMBCString& componentType) override;
    RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) override;
    RDocument* GetTopLevelDocument() override { return this; }

protected:
    DECLARE_MESSAGE_MAP()
    void InstallDefaultFileFormat(std::unique_ptr<RFileFormat> format);

private:
    // The save dialog for the formats' types; empty when cancelled.
    RMBCString AskSaveName(const RFileFormatCollection& formats, const CString& proposedName);
    // Writes path in format; a failure is reported and answers false.
    bool WriteReporting(RFileFormat& format, const RMBCString& path);
    LRESULT OnFileSave(const MSG& message);
    LRESULT OnFileSaveAs(const MSG& message);
    LRESULT OnFileClose(const MSG& message);

    RUndoManager m_UndoManager;
    std::unique_ptr<RFileFormat> m_pDefaultFileFormat;
    RPrinter* m_pPrinter = nullptr;
    std::unique_ptr<RMergeData> m_pMergeData;
};
