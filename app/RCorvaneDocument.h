// The program's project document: it owns the project its params describe,
// answers the framework's questions about components (sizes, insertion,
// the active view), follows printer changes and reads and writes the
// native project file.
#pragma once

#include "app/RProjectParams.h"
#include "framework/core/ErrorCodes.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework_templates/RCommandMap.h"

#include <cstdint>
#include <memory>
#include <optional>

class RBitmapImage;
class RComponentDocument;
class RSolidColor;
class RMergeData;
class RPrinter;
class RProject;
class RCancelPrintingSignal;

class RCorvaneDocument : public RStandaloneDocument
{
public:
    // The undo name of a component added by a command or a browser.
    static constexpr std::uint16_t kAddComponentUndoId = 10208;
    // What a new document's title begins with.
    static constexpr std::uint32_t kDefaultTitleStringId = 7943;
    static constexpr YCommandId kSaveAsHTMLCommand = 8052;
    // Opens the merge list's entries for choosing (the list made first
    // when there is none).
    static constexpr YCommandId kMergeListCommand = 11071;
    // A record of a category no project class serves.
    static constexpr YException kNoProjectClass = 0xF00B;
    static constexpr EProjCategory kLabelCategory = 6;
    static constexpr EProjCategory kRoundLabelCategory = 16;
    static constexpr std::uint32_t kPrinterQuestionStringId = 6513;
    static constexpr std::uint32_t kFontsSubstitutedStringId = 6530;
    // Printer comparisons: similar printers, and a stored printer among the installed.
    static constexpr std::uint32_t kSimilarPrinterMask = 1038;
    static constexpr std::uint32_t kStoredPrinterMask = 54;
    static constexpr std::uint32_t kStoredPrinterFlags = 0x24;
    // A printer the user picks, or the document's own taken again: switch to it
    // always, and lay out for its settings.
    static constexpr std::uint32_t kPickedPrinterFlags = 0x28;
    static constexpr YChunkTag kThumbnailTag = MakeChunkTag("TMBN");
    static constexpr YChunkTag kProjectTag = MakeChunkTag("IKD5");

    RCorvaneDocument();
    ~RCorvaneDocument() override;

    // Builds the project of the record's category and lays it out for the
    // document's printer. fromFile: the params come from a file; checkPaper:
    // the printer is asked whether it takes the paper. A category without a
    // project class throws kNoProjectClass and the document keeps no project.
    void CreateProject(const RProjectParams& params, bool fromFile, bool checkPaper);
    // 7943, a space, the project's default title, a space, then what followed
    // 7943 in the current title.
    void SetDefaultTitle();
    // Shows the document's frames with their views brought up to date.
    void InitialUpdate();

    // Null before CreateProject.
    const RProjectParams* GetProjectParams() const { return m_Params ? &*m_Params : nullptr; }

    // Null before a project is set; the document deletes it.
    RProject* GetProject() const { return m_pProject.get(); }
    void SetProject(std::unique_ptr<RProject> project);

    // Puts a component made by a command (fNew) or pasted into the document
    // at the active view's insertion point as one undoable step.
    void AddComponentAction(std::unique_ptr<RComponentDocument> component, bool fNew);
    static RComponentAttributes GetDefaultComponentAttributes(const RMBCString& componentType);

    // --- The RDocument side.
    // The current panel's view; while the panel has none, the first view
    // that shows the document (null when none does).
    RView* GetActiveView() const override;
    int GetViewIndex(const RView* view) const override;
    RView* GetViewByIndex(int index) const override;
    // Only components the active view shows count.
    RComponentDocument* GetComponentWithUniqueId(std::uint32_t uniqueId) const override;
    // Calendars and the special headlines are never inserted; other types
    // as the project allows.
    bool CanInsertComponent(const RMBCString& componentType) const override;
    void FreeDocumentContents() override;
    // The project shows or hides its own menus; the status bar follows the
    // window that is now active.
    void OnXActivate(bool fActivating) override;

    // Repaints every view of the document. The count lets a caller tell that
    // a change reached the views.
    void InvalidateAllViews(bool erase) override;
    int GetInvalidationCount() const { return m_nInvalidations; }

    // --- Printers.
    // A printer's settings or the set of printers changed: flags 0x1 the
    // printer may have gone, 0x4 settings, 0x8 the default, 0x20 always.
    virtual void ChangePrinter(RPrinter* printer, std::uint32_t flags);
    // Settles the printer a file was written for: an installed one, the
    // stored one kept as a template, or the default printer.
    virtual void ResolveStoredPrinter(RPrinter* stored, bool fAsk);
    bool FollowsDefaultPrinter() const { return m_fFollowsDefaultPrinter; }

    // --- Merge data. With fCreate and no list yet the user picks a kind and
    // the new list becomes the document's.
    RMergeData* GetMergeData(bool fCreate) override;
    std::uint32_t GetMergeDataKind() const { return m_MergeDataKind; }

    // --- The native file: [TMBN] then IKD5 with the params, the printer,
    // the merge kind, the components and the project's chunks.
    void Write(RChunkStorage& storage, EWriteReason reason) const override;
    void Read(RChunkStorage& storage, EReadReason reason) override;
    // readMode 0 an ordinary open, 2 from a ready-made collection. A failure
    // throws and leaves the document with no project, its merge data and
    // the printer it had.
    void ReadContents(RChunkStorage& storage, EReadReason reason, std::uint32_t readMode);
    virtual void WriteMergeDataKind(RChunkStorage& storage) const;
    virtual void ReadMergeDataKind(RChunkStorage& storage);
    void WriteThumbnail(RChunkStorage& storage, EWriteReason reason) const;
    // The TMBN chunk of the native file, holding image as PNG; nothing when
    // the image cannot be exported.
    static void WriteThumbnailImage(RChunkStorage& storage, const RBitmapImage& image);

    // --- Printing and previews, handed to the project.
    // With the quick flag a project other than a label sheet prints at once;
    // label sheets always show their print dialog.
    bool PreparePrinting(bool fQuick);
    void Print(RCancelPrintingSignal* cancelSignal);
    bool CanPrint() const;
    // The project as a web page at path: the page and a JPEG of each panel
    // it shows, beside it. Throws the failing step's code before the page is
    // written.
    virtual void WriteHTML(const RMBCString& path);
    // The caller owns the bitmap; null without a project.
    RBitmapImage* GetPreviewBitmap(const RIntSize& size, const RSolidColor& background, std::uint32_t depth);
    // The font sizes the project's kind offers.
    const RFontSizeInfo* GetFontSizeInfo() const;
    // The components, then the project: its print form on a printing surface.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;

    // --- Saving: the native format, and the ready-made one in authoring mode.
    void GetSaveFileFormats(RFileFormatCollection& formats) override;
    void SetDefaultFileFormat() override;
    // A document opened from a ready-made is written even when unchanged.
    bool OnSave() override;

    // --- The IComponentInfo side, 1/1440 inch.
    RRealSize GetMaxObjectSize(const RMBCString& componentType) override;
    RRealSize GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect) override;
    RRealSize GetDefaultObjectSize(const RMBCString& componentType) override;
    RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) override;

    // Commands go to the project first.
    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

private:
    // The print preferences print on the document's printer.
    void FollowPrinterInPrintPrefs();
    std::unique_ptr<RProject> MakeProject(const RProjectParams& params, bool fromFile);
    void OnSaveAsHTML();
    void OnUpdateSaveAsHTML(RCommandUI& commandUI);
    void OnMergeList();
    void OnUpdateMergeList(RCommandUI& commandUI);

    // The current panel's width and height; the framework's first view's
    // size when there is no panel.
    RRealSize GetReferenceSize() const;

    std::optional<RProjectParams> m_Params;
    std::unique_ptr<RProject> m_pProject;
    std::uint32_t m_MergeDataKind = 0;
    bool m_fFollowsDefaultPrinter = true;
    // The window is activated when it is made, before its project exists:
    // a project that comes later is activated then.
    bool m_fActive = false;
    int m_nInvalidations = 0;

    using YCommandMap = RCommandMap<RCorvaneDocument, RStandaloneDocument>;
    static const YCommandMap m_CommandMap;
};
