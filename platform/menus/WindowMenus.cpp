/*
 * Ties each top-level window to its menu model and to the QMenuBar that mirrors it. SetMenu
 * replaces the entry and drops the old bar; DrawMenuBar makes a bar when there is none and refills
 * it from the model. A destroy hook removes the entry with its window. The shared table is guarded
 * by a non-recursive mutex, held for table access and released before bars are built or deleted
 * and menus destroyed.
 */
#include "platform/menus/WindowMenus.h"

#include "platform/menus/MenuMirror.h"
#include "platform/menus/Menus.h"
#include "platform/window/ExceptionReporter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowWidget.h"

#include <QEvent>
#include <QMenuBar>
#include <QPointer>

#include <mutex>
#include <unordered_map>

namespace
{
// Keeps the bar as wide as the window's widget.
class RBarSizer : public QObject
{
public:
    // The bar owns the sizer, so deleting the bar also ends the filtering.
    RBarSizer(QMenuBar* bar) : QObject(bar), m_bar(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Fit(static_cast<QWidget*>(watched)->width());
        // False lets the widget handle its own resize as well.
        return false;
    }
    void Fit(int width) { m_bar->setGeometry(0, 0, width, m_bar->sizeHint().height()); }

private:
    QMenuBar* m_bar;
};

struct RWindowMenu
{
    HMENU menu;
    // Turns null when the bar is deleted, for instance along with its parent widget, so a later
    // draw can tell that it needs a new one.
    QPointer<QMenuBar> bar;
};

std::mutex& Lock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::unordered_map<std::uint32_t, RWindowMenu>& Menus()
{
    static auto* menus = new std::unordered_map<std::uint32_t, RWindowMenu>;
    return *menus;
}

// A dead window's menu goes with it, and so does its entry.
void ForgetWindowMenu(HWND window)
{
    HMENU menu;
    {
        std::lock_guard lock(Lock());
        const auto found = Menus().find(window.id);
        if (found == Menus().end())
            return;
        // The handle is copied and the entry erased under the lock; the menu is destroyed after
        // the lock is gone. The IsMenu test covers a menu the program has already destroyed
        // itself.
        menu = found->second.menu;
        Menus().erase(found);
    }
    if (IsMenu(menu))
        DestroyMenu(menu);
}

bool IsTopLevel(HWND window)
{
    return IsWindow(window) && !(GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD);
}

QMenuBar* MakeBar(HWND window)
{
    QWidget* widget = GetWindowWidget(window);
    if (!widget)
        return nullptr;
    auto* bar = new QMenuBar(widget);
    auto* sizer = new RBarSizer(bar);
    widget->installEventFilter(sizer);
    // The bar is also the connection's context, so the handler, which captures just the window
    // handle, goes with it.
    QObject::connect(bar, &QMenuBar::triggered, bar,
                     [window](QAction* action)
                     {
                         CallFromLoop(
                             [&]
                             {
                                 const UINT id = action->data().toUInt();
                                 // The menu is looked up at the moment of choosing, so a menu
                                 // replaced or an item greyed since the bar was filled decides by
                                 // its present state.
                                 const UINT state = GetMenuState(GetMenu(window), id, MF_BYCOMMAND);
                                 if (id != 0 && state != 0xFFFFFFFF && !(state & (MF_GRAYED | MF_DISABLED)))
                                     PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
                             });
                     });
    sizer->Fit(widget->width());
    // A child widget added to a parent that is already visible stays hidden until it is shown.
    bar->show();
    return bar;
}
} // namespace

BOOL SetMenu(HWND window, HMENU menu)
{
    if (!IsTopLevel(window) || (menu && !IsMenu(menu)))
        return FALSE;
    // The static initialiser registers the hook once, on the first call that passes the checks
    // above.
    static const bool hooked = []
    {
        AddWindowDestroyHook(&ForgetWindowMenu);
        return true;
    }();
    (void)hooked;
    QPointer<QMenuBar> old;
    {
        std::lock_guard lock(Lock());
        auto& entry = Menus()[window.id];
        old = entry.bar;
        entry = RWindowMenu{menu, nullptr};
        if (!menu)
            Menus().erase(window.id);
    }
    // Deleted outside the lock, since tearing down a widget can run other code that asks for the
    // menu. Deleting null, when there was no bar, does nothing.
    delete old.data();
    if (menu)
        DrawMenuBar(window);
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    if (!IsWindow(window))
        return HMENU();
    std::lock_guard lock(Lock());
    const auto found = Menus().find(window.id);
    return found == Menus().end() || !IsMenu(found->second.menu) ? HMENU() : found->second.menu;
}

BOOL DrawMenuBar(HWND window)
{
    const HMENU menu = GetMenu(window);
    if (!menu)
        return FALSE;
    QPointer<QMenuBar> bar;
    {
        std::lock_guard lock(Lock());
        bar = Menus()[window.id].bar;
    }
    // Without a widget MakeBar gives null; the entry then keeps its menu, and a later call tries
    // again.
    if (!bar)
    {
        bar = MakeBar(window);
        std::lock_guard lock(Lock());
        Menus()[window.id].bar = bar;
    }
    if (bar)
    {
        FillQtMenuBar(*bar, menu, window);
        // The height follows the items.
        if (QWidget* widget = bar->parentWidget())
            bar->setGeometry(0, 0, widget->width(), bar->sizeHint().height());
    }
    return TRUE;
}

int GetMenuBarHeight(HWND window)
{
    // Asked before locking, because GetMenu takes the same mutex. It also ensures that the entry
    // lookup below does not add one for a window without a menu.
    if (!GetMenu(window))
        return 0;
    std::lock_guard lock(Lock());
    const QPointer<QMenuBar>& bar = Menus()[window.id].bar;
    return bar ? bar->height() : 0;
}
