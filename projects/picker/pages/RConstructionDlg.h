// The picker's "how to start" page: option 1 a blank project, option 2 a
// ready-made one, with a preview by kind and option.
#pragma once

#include "controls/picture/CPictureCtrl.h"
#include "framework/controls/RBitmapStatic.h"
#include "projects/picker/pages/RPickerPage.h"

// Both options share the base page's m_nSelection, and the picture shown depends on that choice
// together with m_nKind. The picker sets the kind from outside. A choice can arrive by command, by
// arrow key or by a button taking the focus.
class RConstructionDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 131;

    RConstructionDlg() : RPickerPage(kTemplateId, 215) { m_fDoubleClickIsOK = true; }

    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    // n 1 or 2.
    void SelectOption(int n);
    int GetOption() const { return m_nSelection; }
    UINT GetPreviewBitmap() const { return m_nPreviewBitmap; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::vector<int> FocusRing() const override { return {IDOK, IDCANCEL, 1045}; }
    // The two option buttons are one stop in the focus ring. Button 1015 counts as entry 1045, and
    // ControlForRingEntry turns the entry back into a control.
    int RingEntryOf(int id) const override { return id == 1015 ? 1045 : id; }
    int ControlForRingEntry(int entry) const override;
    bool OnArrowKey(int focusedId, UINT key) override;
    void OnButtonFocus(int id) override;
    void PaintPage(CDC& dc) override;

private:
    void UpdatePreview();

    RBitmapStatic m_BlankLabel;      // 1030
    RBitmapStatic m_ReadyMadeLabel;  // 1029
    RBitmapButton m_BlankButton;     // 1015
    RBitmapButton m_ReadyMadeButton; // 1045
    CPictureCtrl m_Preview;          // 1134
    int m_nKind = 0;
    // Resource id of the preview picture, 0 at first.
    UINT m_nPreviewBitmap = 0;
};
