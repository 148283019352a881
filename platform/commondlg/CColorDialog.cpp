/*
 * Runs a modal dialog with its own OK and Cancel around Qt's colour picker. CColorDialog fills a
 * CHOOSECOLOR, ChooseColor runs an RColorDialogFrame from it, and the frame's m_colour is the
 * value that comes back. The picker reports changes into m_colour and Choose pushes them the other
 * way, so both agree until the window is destroyed.
 */
#include "platform/commondlg/CColorDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/window/WindowWidget.h"

#include <QApplication>
#include <QColorDialog>

#include <tuple>

namespace
{
// The picker's area in dialog units; the buttons sit below it.
constexpr SHORT kColorAreaWidth = 260;
constexpr SHORT kColorAreaHeight = 166;

DialogTemplate ColorTemplate()
{
    DialogTemplate frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.caption = "Color";
    frame.cx = kColorAreaWidth;
    // The extra 24 units hold the buttons: they start at 166 + 4 = 170 and end at 184 of 190.
    frame.cy = kColorAreaHeight + 24;
    for (const auto& [id, text, x] : {std::tuple{IDOK, "OK", 160}, std::tuple{IDCANCEL, "Cancel", 208}})
    {
        DialogItemTemplate button;
        button.className = "Button";
        button.id = static_cast<WORD>(id);
        button.text = text;
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        button.x = static_cast<SHORT>(x);
        button.y = kColorAreaHeight + 4;
        button.cx = 44;
        button.cy = 14;
        frame.items.push_back(button);
    }
    return frame;
}

QColor ToQt(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

COLORREF FromQt(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
               static_cast<BYTE>(colour.blue()));
}
} // namespace

RColorDialogFrame::RColorDialogFrame(COLORREF start, CWnd* parent) : m_colour(start)
{
    m_pParentWnd = parent;
    InitModalIndirect(ColorTemplate(), ResourceName::FromText(kColorDialogName));
}

RColorDialogFrame::~RColorDialogFrame()
{
    Unlink();
}

void RColorDialogFrame::Choose(COLORREF colour)
{
    // The high byte is dropped because FromQt yields none, and the comparison below would
    // otherwise never match. Setting the picker only on a difference avoids a needless signal; the
    // one it does send stores the same colour again.
    m_colour = colour & 0x00FFFFFF;
    if (m_qt && FromQt(m_qt->currentColor()) != m_colour)
        m_qt->setCurrentColor(ToQt(m_colour));
}

BOOL RColorDialogFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* host = GetWindowWidget(m_hWnd);
    // Qt widgets need a QApplication. Without one the dialog still runs, and Choose alone moves
    // the colour.
    if (!host || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return TRUE;
    m_qt = new QColorDialog(ToQt(m_colour), host);
    m_qt->setWindowFlags(Qt::Widget); // QDialog makes itself a window otherwise
    m_qt->setOptions(QColorDialog::DontUseNativeDialog | QColorDialog::NoButtons);
    RECT area{0, 0, kColorAreaWidth, kColorAreaHeight};
    MapDialogRect(m_hWnd, &area);
    m_qt->setGeometry(0, 0, area.right, area.bottom);
    m_link = std::make_unique<QObject>();
    // m_link is the context object, so resetting it cuts this connection and the captured this is
    // no longer used.
    QObject::connect(m_qt, &QColorDialog::currentColorChanged, m_link.get(),
                     [this](const QColor& colour) { m_colour = FromQt(colour); });
    m_qt->show();
    return TRUE;
}

void RColorDialogFrame::Unlink()
{
    m_link.reset();
    m_qt = nullptr;
}

LRESULT RColorDialogFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Before the base class handles the message, as the picker is a child of the window's widget
    // and goes with it.
    if (message == WM_DESTROY)
        Unlink();
    return CDialog::WindowProc(message, wParam, lParam);
}

CColorDialog::CColorDialog(COLORREF start, DWORD flags, CWnd* parent)
{
    m_cc.hwndOwner = parent ? parent->GetSafeHwnd() : HWND();
    m_cc.rgbResult = start;
    // A start of 0 needs no flag: ChooseColor begins at 0 when CC_RGBINIT is missing.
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
    // Cancelling leaves rgbResult as the caller set it, so GetColor then still answers the start
    // colour.
    if (frame.DoModal() != IDOK)
        return FALSE;
    description->rgbResult = frame.Chosen();
    return TRUE;
}
