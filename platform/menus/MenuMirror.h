// Plain menus shown by Qt: a QMenu or a window's QMenuBar mirrors the model
// as it stands (texts, check marks, enabled states); nothing is read back
// from Qt. Submenus refill after their update pass each time they show.
#pragma once

#include "platform/WinTypes.h"

class QMenu;
class QMenuBar;

// Action data is the command id.
void FillQtMenu(QMenu& target, HMENU menu, HWND owner);
// The bar's top-level items: submenus as menus, commands as actions.
void FillQtMenuBar(QMenuBar& target, HMENU menu, HWND owner);
