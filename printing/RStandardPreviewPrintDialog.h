// Print dialogs with a plain preview: the project as it will print, nothing
// to pick in it. The control is the framework's preview control as it is.
#pragma once

#include "framework/printing/RPreviewCtrl.h"
#include "printing/RGenericPrintDialog.h"

#include <memory>

class RStandardPreviewCtrl : public RPreviewCtrl
{
public:
    ~RStandardPreviewCtrl() override = default;
};

class RStandardPreviewPrintDialog : public RGenericPrintDialog
{
public:
    RStandardPreviewPrintDialog(UINT templateId, CWnd* parent);
    ~RStandardPreviewPrintDialog() override;

    RPreviewCtrl* GetPreviewCtrl() override { return m_pPreviewCtrl.get(); }
    virtual RStandardPreviewCtrl* CreatePreviewCtrl();

private:
    std::unique_ptr<RStandardPreviewCtrl> m_pPreviewCtrl;
};
