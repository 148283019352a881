// The colour dialog: the class library's CColorDialog over ChooseColor. Qt's
// colour picker, embedded over the dialog's area, and scripts both move the
// chosen colour this dialog keeps.
#pragma once

#include "platform/commondlg/CommDlg.h"
#include "platform/dialogs/CDialog.h"

#include <QPointer>

#include <memory>

class QColorDialog;

class RColorDialogFrame : public CDialog
{
public:
    RColorDialogFrame(COLORREF start, CWnd* parent);
    ~RColorDialogFrame() override;

    void Choose(COLORREF colour);
    COLORREF Chosen() const { return m_colour; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;

private:
    void Unlink();

    COLORREF m_colour;
    QPointer<QColorDialog> m_qt;
    // The context of the picker's connections: gone with the window, so a
    // picker Qt deletes later never calls into this object.
    std::unique_ptr<QObject> m_link;
};

class CColorDialog
{
public:
    explicit CColorDialog(COLORREF start = 0, DWORD flags = 0, CWnd* parent = nullptr);

    int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc;
};
