/*
 * Implements the standard "Button" class for push buttons, check boxes, radios, group boxes and
 * owner-drawn buttons. The check, pushed and image state lives in RButton; Sync copies it to a Qt
 * widget, the mirror, which supplies the look. Owner-drawn buttons have no mirror and send a draw
 * item request instead. Mouse, space key and BM_CLICK input ends in Click, which updates the auto
 * styles and then sends BN_CLICKED. Code that changes the state must call Sync or redraw
 * afterwards, or the screen keeps the old look.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/RadioGroups.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{
class RButton : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            MakeButtonMirror();
            return Default(message, wParam, lParam);
        case WM_SETTEXT:
        {
            // The text is stored first because Sync reads it back through Text().
            const LRESULT result = Default(message, wParam, lParam);
            Sync();
            return result;
        }
        case WM_GETDLGCODE:
            return DialogCode();
        case BM_GETCHECK:
            return static_cast<LRESULT>(m_check);
        case BM_SETCHECK:
            if (Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON || Kind() == BS_GROUPBOX)
                return 0;
            // A two-state button cannot show the third state, so BST_INDETERMINATE becomes
            // BST_CHECKED there. An owner-drawn button keeps a check as well; with no mirror to
            // update, the caller has to ask for the repaint, as CBitmapButton::SetCheck does.
            m_check = wParam == BST_INDETERMINATE && !ThreeState()
                          ? BST_CHECKED
                          : (wParam & (BST_CHECKED | BST_INDETERMINATE));
            Sync();
            return 0;
        case BM_GETSTATE:
            return static_cast<LRESULT>(m_check | (m_pushed ? BST_PUSHED : 0) | (Focused() ? BST_FOCUS : 0));
        case BM_SETSTATE:
            SetPushed(wParam != 0);
            return 0;
        case BM_SETSTYLE:
        {
            // Only the low word, which holds the button styles, is replaced; the window styles in
            // the high word stay. Kind() reads the style afresh on each call, so the new kind
            // counts at once for input and painting.
            const DWORD style = (Style() & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            SetWindowLongPtr(Window(), GWL_STYLE, static_cast<LONG_PTR>(style));
            if (auto* push = dynamic_cast<QPushButton*>(Mirror()))
                push->setDefault(Kind() == BS_DEFPUSHBUTTON);
            return 0;
        }
        case BM_CLICK:
            Click();
            return 0;
        case BM_SETIMAGE:
        {
            // The previous handle goes back to the caller and is not deleted here, so the button
            // does not own its image.
            const std::uint32_t previous = m_image;
            m_image = static_cast<std::uint32_t>(lParam);
            m_imageType = static_cast<UINT>(wParam);
            Sync();
            return static_cast<LRESULT>(previous);
        }
        case BM_GETIMAGE:
            return wParam == m_imageType ? static_cast<LRESULT>(m_image) : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A double click counts as a press too, so the second of two fast clicks also pushes
            // the button. The capture keeps moves and the release coming here when the pointer
            // leaves the window.
            SetFocus(Window());
            SetCapture(Window());
            SetPushed(true);
            if (message == WM_LBUTTONDBLCLK && (Kind() == BS_OWNERDRAW || IsRadio()))
                NotifyCommand(BN_DOUBLECLICKED);
            return 0;
        case WM_MOUSEMOVE:
            // While the button is held, it pops up when the pointer leaves it and goes down again
            // when the pointer returns.
            if (GetCapture() == Window())
                SetPushed(Inside(lParam));
            return 0;
        case WM_LBUTTONUP:
        {
            // A release whose press began elsewhere is not a click.
            if (GetCapture() != Window())
                return 0;
            // Decided before SetPushed(false) clears m_pushed. Click runs last, when the capture
            // is free and the button is up, so whatever handles BN_CLICKED may open a dialog or
            // take the capture.
            const bool click = m_pushed && Inside(lParam);
            ReleaseCapture();
            SetPushed(false);
            if (click)
                Click();
            return 0;
        }
        case WM_KEYDOWN:
            // The key's auto-repeat does no harm: SetPushed returns early when nothing changes.
            if (wParam == static_cast<WPARAM>(VK_SPACE))
                SetPushed(true);
            return 0;
        case WM_KEYUP:
            // Needs m_pushed, so a space that was pressed in another window and released here does
            // not click.
            if (wParam == static_cast<WPARAM>(VK_SPACE) && m_pushed)
            {
                SetPushed(false);
                Click();
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (Kind() == BS_OWNERDRAW)
                DrawNow(ODA_FOCUS);
            return 0;
        case WM_ENABLE:
            // The base handles the change first; the repaint is then needed because DrawState
            // reports ODS_DISABLED.
            RControl::Proc(message, wParam, lParam);
            if (Kind() == BS_OWNERDRAW)
                InvalidateRect(Window(), nullptr, FALSE);
            return 0;
        case WM_PAINT:
            // Owner-drawn buttons paint by request, check boxes, radios and group boxes lay down a
            // background, and push buttons go to the default handling.
            if (Kind() == BS_OWNERDRAW)
            {
                PAINTSTRUCT paint;
                if (const HDC dc = BeginPaint(Window(), &paint))
                {
                    Draw(dc, ODA_DRAWENTIRE);
                    EndPaint(Window(), &paint);
                }
                return 0;
            }
            if (ShowsItsParent())
            {
                // Check boxes, radios and group boxes draw their mirror
                // over what the parent's colour answer puts under it, as
                // captions do.
                PAINTSTRUCT paint;
                if (const HDC dc = BeginPaint(Window(), &paint))
                {
                    RECT client;
                    GetClientRect(Window(), &client);
                    PaintBackground(dc, client, WM_CTLCOLORSTATIC);
                    EndPaint(Window(), &paint);
                }
                return 0;
            }
            return Default(message, wParam, lParam);
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    DWORD Kind() const { return Style() & BS_TYPEMASK; }
    bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
    bool ThreeState() const { return Kind() == BS_3STATE || Kind() == BS_AUTO3STATE; }
    bool IsCheckBox() const { return Kind() == BS_CHECKBOX || Kind() == BS_AUTOCHECKBOX || ThreeState(); }
    bool ShowsItsParent() const { return IsCheckBox() || IsRadio() || Kind() == BS_GROUPBOX; }

    // Besides telling the dialog how to treat the button, this answer is how Click recognises the
    // radios among its siblings. Both radio kinds must therefore keep DLGC_RADIOBUTTON.
    LRESULT DialogCode() const
    {
        switch (Kind())
        {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    }

    bool Inside(LPARAM point) const
    {
        RECT client;
        GetClientRect(Window(), &client);
        // The coordinates are signed: under capture the pointer can be left of or above the
        // window. The right and bottom edges are outside, so in a width of 80, x = 79 is in and 80
        // is not.
        const int x = GET_X_LPARAM(point);
        const int y = GET_Y_LPARAM(point);
        return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    }

    void SetPushed(bool pushed)
    {
        // Mouse moves call this constantly during a press; only a real change redraws.
        if (pushed == m_pushed)
            return;
        m_pushed = pushed;
        if (Kind() == BS_OWNERDRAW)
            DrawNow(ODA_SELECT);
        else
            Sync();
    }

    // The auto styles change their own check before the parent hears of it;
    // an auto radio clears the other radios of its group run only.
    void Click()
    {
        // Kept in a local because the messages below run other windows' code; BN_CLICKED is sent
        // only if this window is still there.
        const HWND self = Window();
        switch (Kind())
        {
        case BS_AUTOCHECKBOX:
            // From BST_INDETERMINATE this also goes to BST_CHECKED.
            m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // The cycle is unchecked, checked, indeterminate, then unchecked again.
            m_check = m_check == BST_UNCHECKED ? BST_CHECKED
                      : m_check == BST_CHECKED ? BST_INDETERMINATE
                                               : BST_UNCHECKED;
            break;
        case BS_AUTORADIOBUTTON:
            m_check = BST_CHECKED;
            // Siblings get BM_SETCHECK rather than a click, so they clear without sending a
            // BN_CLICKED of their own. Plain radios in the run are cleared too, since they give
            // the same dialog code.
            for (const HWND sibling : GetGroupRun(self))
                if (sibling != self && (SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                    SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
            break;
        default:
            break;
        }
        Sync();
        if (IsWindow(self))
            NotifyCommand(BN_CLICKED);
    }

    UINT DrawState() const
    {
        UINT state = 0;
        if (m_pushed)
            state |= ODS_SELECTED;
        if (Focused())
            state |= ODS_FOCUS;
        if (!IsWindowEnabled(Window()))
            state |= ODS_DISABLED;
        // The indeterminate state is not reported; only a full check sets ODS_CHECKED.
        if (m_check == BST_CHECKED)
            state |= ODS_CHECKED;
        return state;
    }

    void Draw(HDC dc, UINT action)
    {
        RECT client;
        GetClientRect(Window(), &client);
        SendDrawItem(ODT_BUTTON, 0, action, DrawState(), dc, client, 0);
    }

    void DrawNow(UINT action)
    {
        // Draws at once on a window DC instead of waiting for WM_PAINT, so the action passed on
        // tells the owner what changed.
        if (const HDC dc = GetDC(Window()))
        {
            Draw(dc, action);
            ReleaseDC(Window(), dc);
        }
    }

    void MakeButtonMirror()
    {
        switch (Kind())
        {
        case BS_OWNERDRAW:
            // Without a mirror, Sync returns at its first test and the owner's drawing is all
            // there is.
            return;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            if (auto* box = MakeMirror<QCheckBox>())
                box->setTristate(ThreeState());
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            // Qt's grouping never decides: our run rule does.
            if (auto* radio = MakeMirror<QRadioButton>())
                radio->setAutoExclusive(false);
            break;
        case BS_GROUPBOX:
            MakeMirror<QGroupBox>();
            break;
        default:
            if (auto* push = MakeMirror<QPushButton>())
                push->setDefault(Kind() == BS_DEFPUSHBUTTON);
            break;
        }
        // Brings in the caption, which the window may already have when it is created.
        Sync();
    }

    void Sync()
    {
        QWidget* mirror = Mirror();
        if (!mirror)
            return;
        const QString text = QString::fromStdString(Text());
        // QGroupBox is no QAbstractButton and has only a title to set, so it is handled before the
        // cast below.
        if (auto* group = dynamic_cast<QGroupBox*>(mirror))
        {
            group->setTitle(text);
            return;
        }
        auto* button = dynamic_cast<QAbstractButton*>(mirror);
        if (!button)
            return;
        // Needs both the BS_BITMAP style and an image; otherwise the text is shown. The text is
        // emptied beside an image so that the image stands alone.
        if ((Style() & BS_BITMAP) && m_imageType == IMAGE_BITMAP && m_image)
        {
            const QImage image = BitmapToImage(HBITMAP(HGDIOBJ(m_image)));
            button->setIcon(QIcon(QPixmap::fromImage(image)));
            button->setIconSize(image.size());
            button->setText(QString());
        }
        else
            button->setText(text);
        button->setDown(m_pushed);
        // Check boxes take the full three-state value, while a radio knows only on and off. A push
        // button is not checkable by default, so its check is left alone.
        if (auto* box = dynamic_cast<QCheckBox*>(button))
            box->setCheckState(m_check == BST_CHECKED         ? Qt::Checked
                               : m_check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
        else if (button->isCheckable() || dynamic_cast<QRadioButton*>(button))
            button->setChecked(m_check == BST_CHECKED);
    }

    WPARAM m_check = BST_UNCHECKED;
    bool m_pushed = false;
    std::uint32_t m_image = 0;
    // Starts as IMAGE_BITMAP, so BM_GETIMAGE for a bitmap answers 0 until an image is set.
    UINT m_imageType = IMAGE_BITMAP;
};
} // namespace

void RegisterButtonClass()
{
    RegisterControlClass("Button", &ControlProc<RButton>, CS_DBLCLKS);
}
