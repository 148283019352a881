// The bar that label projects show at the right of the main frame to move
// between the labels of a sheet: a picture of the sheet where a click picks
// a label, the current label's number and the count,
// Previous and Next (wrapping round), and Copy, Paste, Paste to all and
// Clear of a label's contents and background colour, each change undoable.
#pragma once

#include "app/frame/RBitmapDialogBar.h"
#include "framework/controls/RBitmapStatic.h"
#include "framework/controls/RFlyoverButton.h"
#include "framework/graphics/RColor.h"
#include "framework_templates/RCommandTarget.h"
#include "platform/gdi/GdiClasses.h"
#include "printing/RLabelPanelPreviewCtrl.h"

#include <array>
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
    static constexpr UINT kLabelCaption = 1256;
    static constexpr UINT kCountCaption = 1259;
    static constexpr UINT kPreview = 1258;
    static constexpr UINT kPasteQuestion = 10154;
    static constexpr UINT kPasteToAllQuestion = 10155;

    // FALSE when the bar belongs to this frame already or the window fails.
    // The bar takes its background picture with its template.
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
    // The face of the bar's numbers and captions; null until it is made.
    CFont* GetBarFont() { return m_Font.GetSafeHandle().id ? &m_Font : nullptr; }
    // Label 1's print choice back on, the current label's panel flags
    // cleared, the document's printer taken again and the picture rebuilt.
    void Refresh();

    RLabelNavigatorDialogBar();
    ~RLabelNavigatorDialogBar() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    static constexpr std::size_t kButtonCount = 6;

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
    // The label count, its caption, the label number and its caption.
    std::array<RBitmapStatic, 4> m_Statics;
    CFont m_Font;
    std::array<RFlyoverButton, kButtonCount> m_Buttons;
    RPreviewSource m_PreviewSource;
};

// The main frame's label bar, null without the program's main frame.
RLabelNavigatorDialogBar* GetMainLabelNavigatorDialogBar();
