#include "platform/commondlg/CColorDialog.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"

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

} // namespace

RColorDialogFrame::RColorDialogFrame(COLORREF start, CWnd* parent) : m_colour(start)
{
    m_pParentWnd = parent;
    InitModalIndirect(ColorTemplate(), ResourceName::FromText(kColorDialogName));
}

void RColorDialogFrame::Choose(COLORREF colour)
{
    m_colour = colour & 0x00FFFFFF;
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
