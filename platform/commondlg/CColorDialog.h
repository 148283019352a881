// The colour dialog: the class library's CColorDialog over ChooseColor. Qt's
// own colour dialog, embedded, mirrors the choice into the dialog's model.
#pragma once

#include "platform/commondlg/CommDlg.h"
#include "platform/dialogs/CDialog.h"

class QColorDialog;

class RColorDialogFrame : public CDialog
{
public:
    RColorDialogFrame(COLORREF start, CWnd* parent);

    void Choose(COLORREF colour);
    COLORREF Chosen() const { return m_colour; }

protected:
    BOOL OnInitDialog() override;

private:
    COLORREF m_colour;
    QColorDialog* m_qt = nullptr;
};

class CColorDialog
{
public:
    explicit CColorDialog(COLORREF start = 0, DWORD flags = 0, CWnd* parent = nullptr);

    int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;
};
