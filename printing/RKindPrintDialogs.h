// The print dialog of each kind of project, by its template. Each shows the
// generic choices over the standard preview; the kinds' own options join
// them in place.
#pragma once

#include "printing/RCardPrintDialogs.h"
#include "printing/RFeedPrintDialogs.h"
#include "printing/RPostCardPrintDialog.h"
#include "printing/RPosterPrintDialogs.h"
#include "printing/RStandardPreviewPrintDialog.h"
#include "printing/RTitledPrintDialogs.h"

template <UINT TemplateId>
class RKindPrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = TemplateId;
    explicit RKindPrintDialog(CWnd* parent = nullptr) : RStandardPreviewPrintDialog(TemplateId, parent) {}
};

class RLabelPrintDialog : public RKindPrintDialog<1510>
{
    using RKindPrintDialog::RKindPrintDialog;
};
class RBannerPrintDialog : public RKindPrintDialog<1518>
{
    using RKindPrintDialog::RKindPrintDialog;
};
class RPhotoPrintDialog : public RKindPrintDialog<1519>
{
    using RKindPrintDialog::RKindPrintDialog;
};
