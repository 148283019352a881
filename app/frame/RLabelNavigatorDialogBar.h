// The bar that label projects show at the right of the main frame to move
// between the labels of a sheet: a picture of the sheet where a click picks
// a label, the current label's number and the count,
// Previous and Next (wrapping round), and Copy, Paste, Paste to all and
// Clear of a label's contents and background colour, each change undoable.
#pragma once

#include "app/frame/RBitmapDialogBar.h"
#include "framework/graphics/RColor.h"
#include "framework_templates/RCommandTarget.h"
#include "printing/RLabelPanelPreviewCtrl.h"

#include <cstdint>
#include <memory>

class CFrameWnd;
class RBitmapImage;
class RPrinter;
class RProject;

class RLabelNavigatorDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 26030;
    static constexpr UINT kBarId = 26030;
    static constexpr UINT kBackgroundBitmap = 26001;
    static constexpr UINT kPreviousButton = 1254;
    static constexpr UINT kNextButton = 1115;
    static constexpr UINT kCopyButton = 1116;
    static constexpr UINT kPasteButton = 1117;
    static constexpr UINT kPasteToAllButton = 1257;
    static constexpr UINT kClearButton = 1261;
    static constexpr UINT kLabelNumber = 1255;
    static constexpr UINT kLabelCount = 1260;
    static constexpr UINT kPreview = 1258;
    static constexpr UINT kPasteQuestion = 10154;
    static constexpr UINT kPasteToAllQuestion = 10155;

    // FALSE when the bar belongs to this frame already or the window fails.
    BOOL Create(CFrameWnd* frame, RProject* project);
    void SetProject(RProject* project);
    // The project's current panel becomes the current label.
    void Activate();
    void Deactivate();
    // Shown and navigating project.
    bool IsShownFor(const RProject* project) const;

    int GetCurrentLabel() const { return m_CurrentLabel; }
    RProject* GetProject() const { return m_pProject; }
    RIntRect GetPreviewRect() const;
    RLabelPanelPreviewCtrl* GetPreviewCtrl() { return &m_Preview; }
    // Label 1's print choice back on, the current label's panel flags
    // cleared, the document's printer taken again and the picture rebuilt.
    void Refresh();

    RLabelNavigatorDialogBar();
    ~RLabelNavigatorDialogBar() override;

private:
    // What the sheet picture was made from; a new picture only when it differs.
    struct RPreviewSource
    {
        const RProject* project = nullptr;
        int invalidations = -1;
        const RPrinter* printer = nullptr;
        LONG width = 0;
        LONG height = 0;
        friend bool operator==(const RPreviewSource&, const RPreviewSource&) = default;
    };
    RPreviewSource GetPreviewSource() const;
    void RebuildPreview();
    void GoToLabel(int index);
    void ShowLabelNumber();
    void SendToMainWindow(YCommandId command) const;
    void ClearLabel(int index);
    void ApplyRememberedColor(int index);
    bool CurrentLabelHasComponents() const;

    LRESULT OnPrevious(const MSG& message);
    LRESULT OnNext(const MSG& message);
    LRESULT OnCopy(const MSG& message);
    LRESULT OnPaste(const MSG& message);
    LRESULT OnPasteToAll(const MSG& message);
    LRESULT OnClear(const MSG& message);
    LRESULT OnUpdateButton(const MSG& message);
    LRESULT OnUpdatePreview(const MSG& message);
    LRESULT OnLabelClicked(const MSG& message);
    LRESULT OnPanelSwitched(const MSG& message);
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pFrame = nullptr;
    RProject* m_pProject = nullptr;
    int m_CurrentLabel = 0;
    RColor m_RememberedColor;
    RLabelPanelPreviewCtrl m_Preview;
    std::unique_ptr<RBitmapImage> m_pPreviewBitmap;
    RPreviewSource m_PreviewSource;
};

// The main frame's label bar, null without the program's main frame.
RLabelNavigatorDialogBar* GetMainLabelNavigatorDialogBar();
