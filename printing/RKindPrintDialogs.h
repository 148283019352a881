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

class RBannerPrintDialog : public RSelectablePreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1518;
    explicit RBannerPrintDialog(CWnd* parent = nullptr) : RSelectablePreviewPrintDialog(kTemplateId, parent) {}
    RSelectablePreviewCtrl* CreatePreviewCtrl() override { return new RMultiplePanelSelectablePreviewCtrl; }
};
class RPhotoPrintDialog : public RKindPrintDialog<1519>
{
    using RKindPrintDialog::RKindPrintDialog;
};
