/*
 * Builds Qt actions and submenus from a copy of a menu's items, for a popup and a menu bar alike.
 * A submenu starts empty; when it is about to show, the update pass runs and the submenu is filled
 * from the model, which prepares the next level in the same way.
 */
#include "platform/menus/MenuMirror.h"

#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/window/ExceptionReporter.h"

#include <QMenu>
#include <QMenuBar>

namespace
{
QString TextOf(const RMenuItemInfo& item)
{
    return QString::fromStdString(item.text);
}

void AddCommand(QWidget& target, const RMenuItemInfo& item)
{
    auto* action = new QAction(TextOf(item), &target);
    action->setData(item.id);
    action->setEnabled(item.IsEnabled());
    if (item.flags & MF_CHECKED)
    {
        // Other items stay uncheckable, so a click cannot make Qt toggle a mark on them.
        action->setCheckable(true);
        action->setChecked(true);
    }
    target.addAction(action);
}

QMenu* AddSubmenu(QWidget& parent, const RMenuItemInfo& item, UINT position, HWND owner)
{
    auto* submenu = new QMenu(TextOf(item), &parent);
    submenu->setEnabled(item.IsEnabled());
    const HMENU handle = item.popup;
    QObject::connect(submenu, &QMenu::aboutToShow, submenu,
                     [submenu, handle, position, owner]
                     {
                         CallFromLoop(
                             [&]
                             {
                                 // The pass comes first so that changes it makes to the model are
                                 // in the fill.
                                 RunMenuUpdatePass(owner, handle, position);
                                 FillQtMenu(*submenu, handle, owner);
                             });
                     });
    return submenu;
}

// Submenus made by an earlier fill go with their actions.
template <class TTarget>
void Clear(TTarget& target)
{
    // clear() removes the submenus' actions but does not delete the QMenu children, which would
    // pile up with each refill.
    for (QMenu* child : target.template findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
    target.clear();
}

// A menu and a menu bar fill alike from the menu's items.
template <class TTarget>
void Fill(TTarget& target, HMENU menu, HWND owner)
{
    Clear(target);
    // A handle that is not a live menu leaves the target empty.
    const auto items = GetMenuItems(menu);
    if (!items)
        return;
    // Separators count too, so this matches the item's index in the model.
    UINT position = 0;
    for (const RMenuItemInfo& item : *items)
    {
        if (item.IsSeparator())
            target.addSeparator();
        else if (item.IsPopup())
            target.addMenu(AddSubmenu(target, item, position, owner));
        else
            AddCommand(target, item);
        ++position;
    }
}
} // namespace

void FillQtMenu(QMenu& target, HMENU menu, HWND owner)
{
    Fill(target, menu, owner);
}

void FillQtMenuBar(QMenuBar& target, HMENU menu, HWND owner)
{
    Fill(target, menu, owner);
}
