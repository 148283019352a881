// The colour dialog: the class library's CColorDialog over ChooseColor, on a
// dialog of our own that keeps the chosen colour.
#pragma once

#include "platform/commondlg/CommDlg.h"
#include "platform/dialogs/CDialog.h"

class RColorDialogFrame : public CDialog
{
public:
    RColorDialogFrame(COLORREF start, CWnd* parent);

    void Choose(COLORREF colour);
    COLORREF Chosen() const { return m_colour; }

private:
    COLORREF m_colour;
};

class CColorDialog
{
public:
    explicit CColorDialog(COLORREF start = 0, DWORD flags = 0, CWnd* parent = nullptr);

    int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;
};
