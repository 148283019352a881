// The model of one printable piece: its panels, project type, orientation and
// paper, its own copy of the type's project-info record, the placing of the
// panels on the printer's sheet, persistence, printing and previews, and the
// print preferences it owns. Project kinds override the virtual operations.
#pragma once

#include "app/RProjInfo.h"
#include "app/RProjectParams.h"
#include "framework/R2dTransform.h"
#include "framework/core/ErrorCodes.h"
#include "framework_templates/RCommandMap.h"
#include "framework_templates/RCommandUI.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RRect.h"
#include "projects/RPanelMenuItems.h"
#include "projects/RPanelPrintableAreaScale.h"

#include <cstdint>

class RArchive;
class RBitmapImage;
class RCancelPrintingSignal;
class RChunkStorage;
class RColor;
class RCommandUI;
class RCorvaneDocument;
class RDrawingSurface;
class RFileTypeCollection;
class RMBCString;
class RMergeEntry;
class RPanel;
class RPrintJob;
class RPrintPrefs;
class RPrinter;
class RPrinterStatus;

// In sheet order, side by side: a sheet of 9801 labels is looked up by
// number and walked many times.
using YPanelCollection = RArray<RPanel*>;
using RIntRectList = RArray<RIntRect>;

// a when the program offers the Letter paper set only, else b.
template <class T>
T ChooseByPaperSet(T a, T b);
bool IsLetterPaperSet();

template <class T>
T ChooseByPaperSet(T a, T b)
{
    return IsLetterPaperSet() ? a : b;
}

class RProject : public RCommandTarget
{
public:
    static constexpr std::uint32_t kPanelChunkTag = 0x50414E4C;      // PANL
    static constexpr std::uint32_t kPrintPrefsChunkTag = 0x50524558; // PREX
    static constexpr std::uint16_t kPanelDataVersion = 6;
    static constexpr std::uint16_t kPrintPrefsDataVersion = 12;
    static constexpr std::uint32_t kPaperUnsupportedAlert = 6552;
    static constexpr YCommandId kSelectPanelFirstCommand = 8274;
    static constexpr YCommandId kSelectPanelLastCommand = 8279;
    static constexpr YCommandId kUnavailableCommand = 8969;
    static constexpr YCommandId kReapplyProjectInfoCommand = 8953;
    static constexpr std::uint32_t kUnavailableAlert = 6620;

    RProject(RCorvaneDocument* document, const RProjectParams& params);
    ~RProject() override;
    RProject(const RProject&) = delete;
    RProject& operator=(const RProject&) = delete;

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    // Called once after construction: creates and lays out the panels.
    void Initialize(RPrinter* printer, int flag, bool checkPaper);

    virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
    virtual void PrintToSurface(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                const RIntRect& rect, RPrinterStatus* status);
    virtual void RenderCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                int further);
    virtual void LayoutPanels(RPrinter* printer, int reason);
    virtual bool SetCurrentPanel(int index);
    // The user's change of the current panel, as an undoable step.
    void SwitchPanel(int index);
    virtual void Read(RChunkStorage& storage, int reason, int readMode);
    virtual void Write(RChunkStorage& storage);
    // The printed page at most max screen pixels large; the caller owns it.
    // Null when the page has no size or the project cannot print.
    virtual RBitmapImage* GetPreviewBitmap(const RIntSize& max, const RColor& background,
                                           std::uint32_t depth);
    virtual RBitmapImage* CreateThumbnail(bool unused);
    virtual void PreRead(RChunkStorage& storage, int reason, int readMode);
    // The paper asked for, with the type that is its twin for that paper;
    // the components keep their place on the new page.
    virtual void ChangePaperSize(std::int32_t paper);
    const RIntRect& GetPaperRect() const { return m_PaperRect; }
    virtual RIntRect GetPrintableArea() const;
    virtual RPrintJob* CreatePrintJob();
    virtual RPrintPrefs* CreatePrintPrefs();
    virtual void DeletePrintJob(RPrintJob*& job);
    virtual void DeletePrintPrefs();
    virtual RIntSize GetTileGrid() const { return RIntSize(1, 1); }
    // Inches.
    virtual YFloatPair GetPanelSize(int index, std::int32_t paper) const;
    virtual YFloatPair GetPaperScale(std::int32_t paper) const;
    virtual void SavePanelScales(YPanelPrintableAreaScaleCollection& out) const;
    virtual void RestorePanelScales(const YPanelPrintableAreaScaleCollection& scales);
    virtual void SetPanelScale(const float& scale);
    // The type asked for, on the paper of its class. A type whose record
    // makes another kind of project changes nothing.
    virtual void ChangeProjectType(EProjType type);
    // The twin and paper-class rules; uses no project state.
    virtual void ValidateTypeAndPaper(EProjType& type, std::int32_t& paper) const;
    // Mode 0 a paper change, 1 a type change; any other mode sets nothing.
    // The smaller paper goes second, so the layout never meets a page too
    // small for the type. The document counts as changed.
    virtual void ChangeProjectTypeAndPaper(EProjType type, std::int32_t paper, int mode);
    virtual RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag);
    // The document calls it when its project gains or loses the active
    // state: the kind's menu and bar changes, then the menu bar is redrawn.
    void Activate(bool active);
    bool IsActive() const { return m_fActive; }
    // The panel buttons and menu items for the record's panel count, the
    // label bar for labels, and the main bar's link to the active view.
    virtual void ActivateProjectUI();
    // Takes away exactly what activation put in.
    virtual void DeactivateProjectUI();
    virtual void ApplyProjectInfo(const RProjInfo& record);
    // The type's record from the table (a custom label keeps its own), laid
    // out again; a card keeps its spread-question word.
    virtual void SetProjectType(EProjType type);
    // The panels rescale and move their components to keep their place;
    // losing the printer's support for the paper alerts once.
    virtual void SetPaperSize(std::int32_t paper);

    static RIntRect ComputePaperRectFor(const RProjInfo& record, RPrinter* printer, std::int32_t paper,
                                        std::int32_t orientation);
    RIntRect ComputePaperRect(RPrinter* printer) const;
    static void SplitSheet(const RIntRect& sheet, std::uint16_t count, bool divideWidth, RIntRectList& out);

    const RProjInfo& GetProjInfo() const { return m_ProjInfo; }
    const YPanelCollection& GetPanels() const { return m_Panels; }
    // Null past the end.
    RPanel* GetPanel(int index) const;
    int GetPanelIndex(const RPanel* panel) const;
    int GetPanelCount() const { return m_Panels.Count(); }
    // Every panel's view hears of a change of the screen.
    void OnDisplayChange();
    int GetCurrentPanelIndex() const { return static_cast<int>(m_CurrentPanel); }
    RPanel* GetCurrentPanel() const { return GetPanel(GetCurrentPanelIndex()); }
    EProjType GetProjectType() const { return m_ProjectType; }
    EProjCategory GetProjectCategory() const { return m_Category; }
    std::int32_t GetOrientation() const { return m_Orientation; }
    std::int32_t GetPaperSize() const { return m_PaperSize; }
    // The paper that printing asks the printer for: a record on its own
    // sheet names its own paper, every other project prints on its paper.
    std::int32_t GetPrintPaperSize() const;
    std::uint32_t GetRecordWord() const { return m_RecordWord; }
    RCorvaneDocument* GetDocument() const { return m_pDocument; }
    RPrintPrefs* GetPrintPrefs() const { return m_pPrintPrefs; }
    std::uint16_t GetKeptPanelCount() const { return m_PanelCount; }
    bool IsPaperSupported() const { return m_PaperSupported != 0; }
    // The document's printer; without a document the preferences' printer.
    RPrinter* GetDocumentPrinter() const;

    void GetProjectParams(RProjectParams& out) const;
    int GetPrintSideCount() const;
    int GetPrintItemCount() const;
    bool CanPrint() const;
    bool HasMergeFields() const;
    bool Associate(RMergeEntry* entry);
    RMBCString GetDefaultTitle() const;
    RMBCString GetFileTypeName() const;
    // False when the record's restriction word forbids the component type.
    bool CanAddComponent(const RMBCString& typeName) const;

    void WritePrintPrefs(RArchive& archive);
    void ReadPrintPrefs(RArchive& archive);
    void CopyPrintPrefsTo(RPrintPrefs& out) const;
    void CopyPrintPrefsFrom(const RPrintPrefs& in);
    // Answers whether the user chose to print; false without preferences.
    bool PreparePrinting();
    // Prepares what the kind's print dialog prints when OK is pressed at
    // once: one copy, no colouring book, the rest as the project stored it.
    // False without preferences or when the project cannot print.
    bool PrepareUnattendedPrinting();
    // Runs the print job and reports its first four failures and the refused
    // merge entries. Null: the job uses its own signal and the status display.
    void Print(RCancelPrintingSignal* cancelSignal);
    // File > Print: the print dialog, then the run; disabled without print preferences.
    void OnFilePrint();
    void OnUpdateFilePrint(RCommandUI& commandUI);
    void DrawCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                      const RIntSize& grid);
    static void AddFileTypes(RFileTypeCollection& collection);
    // The print preferences exist and ask for cut marks.
    bool WantsCutMarks() const;

protected:
    // A panel the sheet has no place for: shown, never printed.
    static void LayoutUnplaced(RPanel& panel, RPrinter* printer, const RIntRect& paperRect);
    // After every panel is placed: the paper's support and the preferences' update.
    void FinishLayout(RPrinter* printer, int reason);

    YPanelCollection m_Panels;
    RCorvaneDocument* m_pDocument;
    std::uint32_t m_CurrentPanel = 0;
    EProjCategory m_Category = 0;
    EProjType m_ProjectType = 0;
    std::int32_t m_Orientation = 0;
    std::int32_t m_PaperSize = 0;
    std::uint32_t m_RecordWord = 0;
    RIntRect m_PaperRect;
    std::uint8_t m_RepeatsPanelLayout = 0;
    std::uint8_t m_Flag1 = 0;
    std::uint8_t m_Flag2 = 0;
    std::uint8_t m_Flag3 = 0;
    std::uint16_t m_PanelCount = 0;
    RProjInfo m_ProjInfo;
    RPrintPrefs* m_pPrintPrefs = nullptr;
    std::uint8_t m_PaperSupported = 1;

private:
    bool IsLabelProject() const;
    void ActivateLabelBar();
    void DeactivateLabelBar();

    bool m_fActive = false;
    RPanelMenuItems m_PanelMenuItems;

private:
    // The record a type change applies: the table's, or the project's own
    // for a type the table does not hold.
    const RProjInfo& GetRecordForType(EProjType type) const;
    // Commands 8274 to 8279 choose panel 0 to 5.
    void OnSelectPanel(YCommandId command);
    void OnUpdateSelectPanel(RCommandUI& commandUI);
    // Command 8969 tells the user it is not available; 8953 applies the
    // type's record again and lays the panels out.
    void OnUnavailable();
    void OnReapplyProjectInfo();

    using YCommandMap = RCommandMap<RProject, RCommandTarget>;
    static const YCommandMap m_CommandMap;
};
