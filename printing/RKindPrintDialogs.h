// The print dialog of each kind of project, by its template. Each shows the
// generic choices over the standard preview; the kinds' own options join
// them in place.
#pragma once

#include "printing/RCardPrintDialogs.h"
#include "printing/RFeedPrintDialogs.h"
#include "printing/RPostCardPrintDialog.h"
#include "printing/RPosterPrintDialogs.h"
#include "printing/RSelectablePreviewPrintDialog.h"
#include "printing/RStandardPreviewPrintDialog.h"
#include "printing/RTitledPrintDialogs.h"

template <UINT TemplateId>
class RKindPrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = TemplateId;
    explicit RKindPrintDialog(CWnd* parent = nullptr) : RStandardPreviewPrintDialog(TemplateId, parent) {}
};

// Every label of the sheet shows; the dialog opens with all that can print picked.
class RLabelPrintDialog : public RSelectablePreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1510;
    explicit RLabelPrintDialog(CWnd* parent = nullptr) : RSelectablePreviewPrintDialog(kTemplateId, parent) {}
    RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
    BOOL OnInitDialog() override;
};

// A wide banner offers the choice in one pair of buttons, a tall one in the
// other. The choice is kept with the settings but printing reads none of it,
// so the buttons show disabled.
class RBannerPrintDialog : public RSelectablePreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1518;
    static constexpr int kWideChoices[2] = {1000, 1001};
    static constexpr int kTallChoices[2] = {1002, 1003};

    explicit RBannerPrintDialog(CWnd* parent = nullptr);
    RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
    void ApplyToPrintPrefs(RPrintPrefs& prefs) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    int m_bVertical = 0;
    int m_nBannerChoice = 0;
};

class RPhotoPrintDialog : public RKindPrintDialog<1519>
{
    using RKindPrintDialog::RKindPrintDialog;
};
