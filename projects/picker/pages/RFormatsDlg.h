// The picker's format page: two format buttons for most kinds, a sheet
// list for stickers, and for post cards a paper choice.
#pragma once

#include "controls/page/RBitmapListBox.h"
#include "controls/picture/CPictureCtrl.h"
#include "framework/controls/RBitmapStatic.h"
#include "projects/picker/pages/RPickerPage.h"

#include <array>

// The picker sets kind, start option and format first and then calls SetupForKind, which brings
// the controls in line with them. Afterwards the getters give the user's choice. The format number
// is kept in the base page's m_nSelection.
class RFormatsDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 132;
    static constexpr int kPaperCombo = 1023;
    static constexpr int kSheetList = 1097;
    static constexpr int kLayoutArea = 1104;

    RFormatsDlg();

    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    void SetStartOption(int option) { m_nStartOption = option; }
    void SetCalendarOption(int option) { m_nCalendarOption = option; }
    // Forget the kind the page was set up for, so the next setup refills it.
    void ForgetSetupKind() { m_nSetupKind = -1; }
    // Only stores the number. Unlike SelectFormat, it leaves buttons, focus and preview alone
    // until SetupForKind runs.
    void SetFormat(int format) { m_nSelection = format; }
    int GetFormat() const { return m_nSelection; }

    void SetupForKind();
    void SelectFormat(int n);
    std::int32_t GetPaperSize() const;
    int GetStickerSheet() const;
    UINT GetPreviewBitmap() const { return m_nPreviewBitmap; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    std::vector<int> FocusRing() const override;
    // Both format buttons share entry 1001 of the focus ring, and ControlForRingEntry picks the
    // one that is selected.
    int RingEntryOf(int id) const override { return id == 1044 ? 1001 : id; }
    int ControlForRingEntry(int entry) const override;
    bool OnArrowKey(int focusedId, UINT key) override;
    void OnButtonFocus(int id) override;

private:
    void FillPaperCombo();
    void UpdateLabels();
    void LayoutButtons(int n);
    void ShowButtons(int n);
    void UpdatePreview();
    int FormatOfControl(int id) const;

    CWnd m_PaperCombo;
    RBitmapStatic m_Title;
    RBitmapListBox m_SheetList;
    std::array<RBitmapStatic, 6> m_Labels;
    std::array<RBitmapButton, 6> m_Buttons;
    CPictureCtrl m_Preview;
    int m_nKind = -1;
    int m_nStartOption = 0;
    // The kind of the last finished setup. -1 matches no kind, so the first sticker setup fills
    // the sheet list.
    int m_nSetupKind = -1;
    int m_nCalendarOption = 0;
    UINT m_nPreviewBitmap = 0;
};
