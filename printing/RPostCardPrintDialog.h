// The post card print dialog: which side prints, single cards or the
// two-panel card, and cut marks. A layout choice changes the project's kind
// at once, so the preview shows it; a dialog that ends without printing puts
// the project's kind back.
#pragma once

#include "platform/gdi/GdiClasses.h"
#include "printing/RSelectablePreviewPrintDialog.h"

#include <array>

class RPostCardPrintDialog : public RSelectablePreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1516;
    static constexpr int kCutMarks = 2021;
    static constexpr int kFirstSide = 2022;
    static constexpr int kSecondSide = 2023;
    static constexpr std::array<int, 3> kLayouts{1000, 1001, 1002};
    static constexpr std::array<UINT, 3> kLayoutBitmaps{22004, 22005, 22006};
    static constexpr int kTwoPanelLayout = 2;
    static constexpr RCaptionedOption kCutMarksOption{kCutMarks, 1233};
    static constexpr RCaptionedOption kFirstSideOption{kFirstSide, 1234};
    static constexpr RCaptionedOption kSecondSideOption{kSecondSide, 1235};

    explicit RPostCardPrintDialog(CWnd* parent = nullptr);

    void AttachPrintPrefs(RPrintPrefs& prefs) override;
    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    void KeepSettingsOnCancel(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;

    int GetSideChoice() override { return m_nSideChoice; }
    RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
    int GetLayoutChoice() const { return m_nLayoutChoice; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    LRESULT OnOptionChanged(const MSG& message);
    LRESULT OnSingleLayout(const MSG& message);
    LRESULT OnSheetLayout(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void ChangeProjectToLayout();
    void EnableCutMarks(bool enable);

    bool m_bAttached = false;
    int m_nSideChoice = 0;
    int m_nLayoutChoice = 0;
    int m_bCutMarks = 0;
    int m_nOpeningType = -1;
    std::array<CBitmap, 3> m_LayoutBitmaps;
};
