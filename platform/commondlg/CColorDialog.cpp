#include "platform/commondlg/CColorDialog.h"

#include "platform/dialogs/BasicControls.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/window/WindowSurface.h"

#include <QApplication>
#include <QColorDialog>

#include <tuple>

namespace
{
DialogTemplate ColorTemplate()
{
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = "Color";
    frame.cx = 260;
    frame.cy = 190;
    for (const auto& [id, text, x] : {std::tuple{IDOK, "OK", 160}, std::tuple{IDCANCEL, "Cancel", 208}})
    {
        DialogItemTemplate button;
        button.className = "Button";
        button.id = static_cast<WORD>(id);
        button.text = text;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        button.x = static_cast<SHORT>(x);
        button.y = 170;
        button.cx = 44;
        button.cy = 14;
        frame.items.push_back(button);
    }
    return frame;
}

QColor ToQt(COLORREF colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
} // namespace

RColorDialogFrame::RColorDialogFrame(COLORREF start, CWnd* parent) : m_colour(start)
{
    m_pParentWnd = parent;
    InitModalIndirect(ColorTemplate(), ResourceName::FromText(kColorDialogName));
}

void RColorDialogFrame::Choose(COLORREF colour)
{
    m_colour = colour & 0x00FFFFFF;
    if (m_qt && m_qt->currentColor() != ToQt(m_colour))
        m_qt->setCurrentColor(ToQt(m_colour));
}

BOOL RColorDialogFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* host = GetWindowWidget(m_hWnd);
    if (host && qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        m_qt = new QColorDialog(ToQt(m_colour), host);
        m_qt->setWindowFlags(Qt::Widget);
        m_qt->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
        QObject::connect(m_qt, &QColorDialog::currentColorChanged, m_qt,
                         [this](const QColor& colour)
                         { m_colour = RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
                                          static_cast<BYTE>(colour.blue())); });
        m_qt->show();
    }
    return TRUE;
}

CColorDialog::CColorDialog(COLORREF start, DWORD flags, CWnd* parent)
{
    m_cc.hwndOwner = parent ? parent->GetSafeHwnd() : HWND();
    m_cc.rgbResult = start;
    m_cc.Flags = flags | (start ? CC_RGBINIT : 0);
}

int CColorDialog::DoModal()
{
    return ChooseColor(&m_cc) ? IDOK : IDCANCEL;
}

BOOL ChooseColor(CHOOSECOLOR* description)
{
    if (!description)
        return FALSE;
    RColorDialogFrame frame(description->Flags & CC_RGBINIT ? description->rgbResult : 0,
                            CWnd::FromHandle(description->hwndOwner));
    if (frame.DoModal() != IDOK)
        return FALSE;
    description->rgbResult = frame.Chosen();
    return TRUE;
}
