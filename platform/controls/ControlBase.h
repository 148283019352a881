// The common part of every control: the object behind the window (found
// through the window's extra bytes), notifications to the parent, and the
// Qt widget that mirrors the control's state over its window.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowSurface.h"
#include "platform/window/WindowWidget.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <string_view>

class RControl
{
public:
    explicit RControl(HWND window) : m_window(window) {}
    virtual ~RControl();
    RControl(const RControl&) = delete;
    RControl& operator=(const RControl&) = delete;

    HWND Window() const { return m_window; }
    virtual LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam);
    // For a subclass that paints the control itself (see DropControlMirror).
    void DropMirror() { delete m_mirror.data(); }

protected:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE)); }
    UINT Id() const { return static_cast<UINT>(GetDlgCtrlID(m_window)); }
    HWND Parent() const { return GetParent(m_window); }
    bool Focused() const { return GetFocus() == m_window; }
    std::string Text() const;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProc(m_window, message, wParam, lParam);
    }
    // WM_COMMAND with the code in the high word.
    void NotifyCommand(WORD code) const;
    // WM_NOTIFY with the header filled in; answers the parent's result.
    LRESULT NotifyParent(NMHDR& header, UINT code) const;

    // The mirror fills the client area and takes no input: input reaches
    // the window as messages and the control's own code answers it.
    template <class TWidget, class... TArgs>
    TWidget* MakeMirror(TArgs&&... args)
    {
        QWidget* host = GetWindowWidget(m_window);
        if (!host)
            return nullptr;
        auto* widget = new TWidget(std::forward<TArgs>(args)..., host);
        AdoptMirror(widget);
        return widget;
    }
    QWidget* Mirror() const { return m_mirror.data(); }

    // The control's background as its parent answers colorMessage (a
    // WM_CTLCOLOR* message): the brush it gives, the face colour when it
    // gives none, or the parent's own pixels for the hollow brush.
    void PaintBackground(HDC dc, const RECT& client, UINT colorMessage) const;

    // An owner-draw request to the parent (which reflects it to the
    // control's object); the context is the caller's.
    void SendDrawItem(UINT type, UINT item, UINT action, UINT state, HDC dc, const RECT& rect,
                      std::uintptr_t data) const;
    // The parent's height for an item of an owner-draw list, asked from
    // height and kept within 1..255 (height itself without a parent).
    UINT SendMeasureItem(UINT type, int item, UINT width, UINT height, std::uintptr_t data) const;
    // The parent's order of two items of a sorted owner-draw list without
    // strings: negative, 0 or positive (0 without a parent).
    int SendCompareItem(UINT type, std::uintptr_t first, std::uintptr_t second) const;

    HFONT m_font;

private:
    void AdoptMirror(QWidget* widget);

    HWND m_window;
    QPointer<QWidget> m_mirror;
};

// Text helpers: controls count characters, windows carry UTF-8.
std::u32string FromUtf8(std::string_view text);
std::string ToUtf8(std::u32string_view text);
// Copies text into buffer (size bytes, terminated), cut on a character
// boundary; answers the bytes copied.
LRESULT CopyTextOut(std::string_view text, char* buffer, std::size_t size);
// Case-insensitive comparison as list boxes sort and find.
int CompareNoCase(std::string_view left, std::string_view right);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// A small triangle in the middle of rect, in the brush and pen selected
// into dc, pointing up or left (towards the start) or down or right.
void DrawControlArrow(HDC dc, const RECT& rect, bool horizontal, bool towardsStart);

// Registers class name with a procedure that makes a TControl at
// WM_NCCREATE and deletes it after WM_NCDESTROY.
template <class TControl>
LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<RControl*>(GetWindowLongPtr(window, 0));
    if (!control)
    {
        if (message != WM_NCCREATE)
            return DefWindowProc(window, message, wParam, lParam);
        control = new TControl(window);
        SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(control));
    }
    if (message == WM_NCDESTROY)
    {
        SetWindowLongPtr(window, 0, 0);
        const LRESULT result = control->Proc(message, wParam, lParam);
        delete control;
        return result;
    }
    return control->Proc(message, wParam, lParam);
}

void RegisterControlClass(const char* name, WNDPROC procedure, UINT classStyle);

// The control object behind a window of one of our classes, or null.
template <class TControl>
TControl* ControlOf(HWND window)
{
    return dynamic_cast<TControl*>(reinterpret_cast<RControl*>(GetWindowLongPtr(window, 0)));
}
