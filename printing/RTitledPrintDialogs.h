// The print dialogs of certificates and letterheads: the generic choices,
// under a title or help of their own for some kinds of project.
#pragma once

#include "printing/RStandardPreviewPrintDialog.h"

class RCertificatePrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1511;

    explicit RCertificatePrintDialog(CWnd* parent = nullptr) : RStandardPreviewPrintDialog(kTemplateId, parent) {}
    BOOL OnInitDialog() override;
};

class RLetterheadPrintDialog : public RStandardPreviewPrintDialog
{
public:
    static constexpr UINT kTemplateId = 1513;
    static constexpr int kNotePadType = 19;

    explicit RLetterheadPrintDialog(CWnd* parent = nullptr) : RStandardPreviewPrintDialog(kTemplateId, parent) {}
    BOOL OnInitDialog() override;
};
