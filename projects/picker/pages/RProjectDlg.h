// The picker's first page: a button per kind of the kind list (at most
// seventeen) and a preview of the focused kind; File Open and Exit/Cancel
// are the last two rows.
#pragma once

#include "projects/picker/RProjectEntry.h"
#include "projects/picker/pages/RPickerPage.h"

#include <array>

class RProjectDlg : public RPickerPage
{
public:
    static constexpr UINT kTemplateId = 141;
    static constexpr int kFirstButton = 1010;
    static constexpr int kPreviewButton = 1027;

    RProjectDlg();

    // The process-wide kind list: read once, from "PROJECT_CONFIG" of the
    // current resource module when it has one.
    static const RKindList& GetKindList();
    // For tests: the list the next GetKindList reads afresh.
    static void ForgetKindList();

    void SetNotFirstStart(bool notFirstStart) { m_fNotFirstStart = notFirstStart; }
    void ChooseKind(int kind);
    int GetChosenKind() const { return m_nChosenKind; }
    int GetCurrentKind() const { return m_nCurrentKind; }
    std::uint32_t GetNextPageBitmap() const { return m_nNextPageBitmap; }
    UINT GetPreviewBitmap() const { return m_nPreviewBitmap; }

    BOOL OnInitDialog() override;
    void OnPageOK() override;
    void OnPageBack() override;

public:
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnButtonFocus(int id) override;
    void PaintPage(CDC& dc) override;

private:
    void ClickButton(int id);

    std::array<RBitmapButton, 17> m_KindButtons;
    RBitmapButton m_Preview;
    int m_nChosenKind = 0;
    std::uint32_t m_nNextPageBitmap = 0;
    bool m_fNotFirstStart = false;
    bool m_fButtonsShown = true;
    int m_nCurrentKind = -1;
    UINT m_nPreviewBitmap = 27015;
};
