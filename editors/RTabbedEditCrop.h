// The image editor's crop page: the picture in the crop view, crop shapes
// from a popup, a drawn outline, applying and removing the crop, a quarter
// turn, zoom and undo. Every change is one step of the crop document.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapStatic.h"
#include "platform/controls/CBitmapButton.h"
#include "platform/gdi/GdiClasses.h"

#include <array>
#include <memory>

class RBitmapMenu;
class RComponentDocument;
class REditCropDocument;
class REditCropView;
class RTabbedEditImage;

class RTabbedEditCrop : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 13113;
    enum EControl : int
    {
        kShapeButton = 1000,
        kNewPathButton = 1001,
        kApplyButton = 1002,
        kRotateButton = 1003,
        kRemoveButton = 1004,
        kUndoButton = 2000,
        kZoomInButton = 2001,
        kZoomOutButton = 2002,
        kCropViewControl = 2003,
    };

    explicit RTabbedEditCrop(RTabbedEditImage& editor);
    ~RTabbedEditCrop() override;

    // After every step and undo: buttons and the editor's OK and Reset.
    void UpdateControls();

    // Places crop shape id (14115 to 14123); false when there is none.
    bool ApplyCropShape(int id);
    // Applies a pending shape or outline; false when it failed or was refused.
    bool ApplyCrop();

    REditCropDocument* GetCropDocument() const { return m_pDocument.get(); }
    REditCropView* GetCropView() const { return m_pView; }
    const CFont& GetPageFont() const { return m_PageFont; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The labels beside the buttons, drawn over the background.
    static constexpr std::array<int, 8> kLabelIds{2005, 2006, 2010, 2009, 2011, 2008, 2004, 2007};
    // Each button's faces: normal, pressed, focused, disabled.
    struct RButtonFaces
    {
        int control;
        UINT normal, pressed, focused, disabled;
    };
    static constexpr std::array<RButtonFaces, 8> kButtonFaces{{
        {kShapeButton, 13132, 13133, 13131, 13130},
        {kNewPathButton, 13140, 13141, 13139, 13138},
        {kApplyButton, 13136, 13137, 13135, 13134},
        {kRemoveButton, 13144, 13145, 13143, 13142},
        {kZoomInButton, 13152, 13150, 13151, 13153},
        {kZoomOutButton, 13156, 13154, 13155, 13146},
        {kUndoButton, 13148, 13157, 13147, 13149},
        {kRotateButton, 13160, 13158, 13159, 13161},
    }};

    void CreateCropEditor();
    void LoadFacesAndFont();
    // Labels and buttons show the page's background; edits, lists and
    // scroll bars keep their own colours.
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
    void OnShowWindow(bool show, LPARAM status);
    void OnShapeMenu();
    // Fills an empty menu with the bitmap items of menu resource id.
    static void BuildBitmapMenu(RBitmapMenu& menu, UINT id);
    void OnNewPath();
    void OnRemoveClipPath();
    void OnRotate();
    void OnUndo();
    void OnZoomIn();
    void OnZoomOut();
    void CommitClipPath();
    void RemoveCropShape();
    void AttachWorking();
    void DetachWorking();
    void Enable(int id, bool enable) const;
    bool HasFocus(int id) const;
    void Focus(int id) const;

    RTabbedEditImage& m_Editor;
    RComponentDocument* m_pWorking = nullptr;
    std::unique_ptr<REditCropDocument> m_pDocument;
    std::unique_ptr<REditCropView> m_pViewHolder; // the page owns its control's view
    REditCropView* m_pView = nullptr;
    std::unique_ptr<RBitmapMenu> m_pShapeMenu; // rebuilt each time it opens
    bool m_fShapesAllowed = true;
    std::array<RBitmapStatic, 8> m_Labels;
    std::array<CBitmapButton, 8> m_Buttons; // in the order of kButtonFaces
    CFont m_PageFont;
};
